#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// The option lists of the form's drop-downs and boxes as QML reads them (`FormChoices`).
class FormChoices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList departments READ departments CONSTANT)
    Q_PROPERTY(QStringList volunteerActivities READ volunteerActivities CONSTANT)
    // {value: 1..12, label: "Janeiro"...}.
    Q_PROPERTY(QVariantList months READ months CONSTANT)
    Q_PROPERTY(QString volunteerDepartment READ volunteerDepartment CONSTANT)
    Q_PROPERTY(QString otherDepartment READ otherDepartment CONSTANT)

public:
    explicit FormChoices(QObject *parent = nullptr);

    static QStringList departments();
    static QStringList volunteerActivities();
    static QVariantList months();
    static QString volunteerDepartment();
    static QString otherDepartment();

    // The current local year minus 2 to plus 2, read each time.
    Q_INVOKABLE static QList<int> availableYears();
    // The department's document list; empty for a department without one.
    Q_INVOKABLE static QStringList documentsOf(const QString &department);
    Q_INVOKABLE static bool hasDocumentList(const QString &department);
};

} // namespace paginor
