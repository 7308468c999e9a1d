#pragma once

#include "domain/entities/piedade_document_type.h"
#include "presentation/models/piedade_document_types.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace paginor {

// The document type of the batch about to start, chosen in a sheet of the six types, and the
// description that names the files of an "Outros" batch. The description lives in the form's
// own text holder (`labelController`: any object with a `text` property), which a choice
// other than "Outros" empties. A choice can be changed but never taken back to none.
class PiedadeDocumentSelectorState
    : public QObject
    , public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The form's current choice as a PiedadeDocumentTypes value (NoType for none); read once,
    // when the field is first built (values set later are ignored).
    Q_PROPERTY(int initialType READ initialType WRITE setInitialType NOTIFY changed)
    Q_PROPERTY(QObject *labelController READ labelController WRITE setLabelController NOTIFY changed)
    // Shown under the field while no type is chosen, in place of the error line; empty for none.
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY changed)
    // The chosen type as a PiedadeDocumentTypes value; NoType while none is chosen.
    Q_PROPERTY(int selected READ selected NOTIFY changed)
    Q_PROPERTY(QString selectedLabel READ selectedLabel NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(bool describesDocument READ describesDocument NOTIFY changed)
    Q_PROPERTY(QString lineText READ lineText NOTIFY changed)
    Q_PROPERTY(bool lineIsError READ lineIsError NOTIFY changed)
    // {type, name, label} of every type, in their declared order (PiedadeDocumentTypes.types).
    Q_PROPERTY(QVariantList types READ types CONSTANT)
    Q_PROPERTY(int descriptionMax READ descriptionMax CONSTANT)

public:
    static inline const QString kHint = QStringLiteral("Selecione o documento");
    static inline const QString kMissingType = QStringLiteral("Selecione o tipo de documento");
    static inline const QString kMissingDescription = QStringLiteral("Informe a descrição do documento");
    static constexpr int kDescriptionMax = 30;

    explicit PiedadeDocumentSelectorState(QObject *parent = nullptr);

    int initialType() const { return initialType_; }
    void setInitialType(int type);
    QObject *labelController() const { return labelController_; }
    void setLabelController(QObject *controller);
    QString note() const { return note_; }
    void setNote(const QString &note);

    std::optional<PiedadeDocumentType> selectedType() const { return selected_; }
    int selected() const;
    QString selectedLabel() const;
    bool hasSelection() const { return selected_.has_value(); }
    bool describesDocument() const { return selected_ == PiedadeDocumentType::outros; }
    QString lineText() const;
    bool lineIsError() const { return !selected_ && note_.isEmpty(); }
    static QVariantList types();
    static int descriptionMax() { return kDescriptionMax; }

    // A choice in the sheet: the type becomes the selection; any type but "Outros" empties
    // the description. Anything but a PiedadeDocumentTypes value changes nothing.
    Q_INVOKABLE void select(const QVariant &type);
    // Empty when the description can name files, else the message under the field.
    Q_INVOKABLE static QString descriptionError(const QString &text);

    // The sheet of the six types as a request for the window's DialogPresenter: it shows this
    // state, so a choice rebuilds it at once; "Incluir" and the close button only close it.
    Q_INVOKABLE QVariantMap sheetRequest();

    static QUrl sheetContent();

    void classBegin() override { }
    void componentComplete() override { initialTaken_ = true; }

signals:
    void changed();
    // After every choice, with the type's PiedadeDocumentTypes value.
    void chosen(int type);

private:
    int initialType_ = PiedadeDocumentTypes::NoType;
    bool initialTaken_ = false;
    QPointer<QObject> labelController_;
    QString note_;
    std::optional<PiedadeDocumentType> selected_;
};

} // namespace paginor
