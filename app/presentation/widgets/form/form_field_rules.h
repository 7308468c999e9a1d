#pragma once

#include "presentation/widgets/form/location_types.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// The input rules, limits and checks of the form's text fields as QML reads them
// (`FormFieldRules`). A check answers the message to show, or "" when the field is valid.
class FormFieldRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int locationNameLimit READ locationNameLimit CONSTANT)
    Q_PROPERTY(int departmentNameLimit READ departmentNameLimit CONSTANT)
    Q_PROPERTY(int otherActivityLimit READ otherActivityLimit CONSTANT)
    Q_PROPERTY(int documentNameLimit READ documentNameLimit CONSTANT)
    Q_PROPERTY(int additionalInfoLimit READ additionalInfoLimit CONSTANT)
    Q_PROPERTY(int fileNameLimit READ fileNameLimit CONSTANT)
    Q_PROPERTY(int filePrefixLimit READ filePrefixLimit CONSTANT)

public:
    explicit FormFieldRules(QObject *parent = nullptr);

    static int locationNameLimit();
    static int departmentNameLimit();
    static int otherActivityLimit();
    static int documentNameLimit();
    static int additionalInfoLimit();
    static int fileNameLimit();
    static int filePrefixLimit();

    Q_INVOKABLE static QString houseNumber(const QString &edited);
    // {text, cursor, selectionStart, selectionEnd} of the upper-case text.
    Q_INVOKABLE static QVariantMap upperCase(const QString &text, int cursor, int selectionStart, int selectionEnd,
                                             int maxLength);
    Q_INVOKABLE static QString filePrefix(const QString &previous, const QString &edited);

    Q_INVOKABLE static QString houseNumberError(const QString &text);
    // `selectedType`: a LocationTypes value; a number no type has reads as "casaDeOracao".
    Q_INVOKABLE static QString locationNameError(int selectedType, const QString &text);
    Q_INVOKABLE static QString departmentError(const QString &department);
    Q_INVOKABLE static QString customDepartmentError(bool isOther, const QString &text);
    Q_INVOKABLE static QString otherActivityError(bool showOther, const QString &text);
    Q_INVOKABLE static QString otherDocumentError(bool showOther, const QString &text);
    Q_INVOKABLE static QString fileNameError(const QString &text);
};

} // namespace paginor
