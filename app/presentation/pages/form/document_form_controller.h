#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/folder_scan.h"
#include "domain/entities/form_options.h"
#include "domain/entities/location_type.h"
#include "domain/entities/piedade_document_type.h"
#include "presentation/navigation/route.h"
#include "presentation/widgets/form/form_text_controller.h"
#include "presentation/widgets/form/location_types.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace paginor {

class AppProvider;
class DialogPresenter;
class DocumentProvider;
class HomeProvider;
class LeaveDocumentFlows;
class Navigator;
class PiedadeProvider;
class TransientMessageQueue;

// The document form's answers and flows: what the document is (locality, competency,
// department and, by department, the activities, the kind of document or a free file name),
// the checks on submit, what is remembered for the next document and the screen that follows.
// It also corrects the naming of loaded PDFs (edit mode) and starts a Piedade batch.
//
// Made as a child of the form's screen: after every wait it goes on only while that screen is
// still shown. The answers are set once by `start` and then change only by the user.
class DocumentFormController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The form being corrected, as its JSON record (a map), or none for a new document.
    Q_PROPERTY(QVariant formData READ formDataValue WRITE setFormDataValue NOTIFY changed)
    Q_PROPERTY(bool deferDraftConflict READ deferDraftConflict WRITE setDeferDraftConflict NOTIFY changed)
    Q_PROPERTY(bool isEditMode READ isEditMode NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY changed)
    Q_PROPERTY(QString submitIcon READ submitIcon NOTIFY changed)

    Q_PROPERTY(paginor::FormTextController *houseNumber READ houseNumberText CONSTANT)
    Q_PROPERTY(paginor::FormTextController *locationName READ locationNameText CONSTANT)
    Q_PROPERTY(paginor::FormTextController *fileName READ fileNameText CONSTANT)
    Q_PROPERTY(paginor::FormTextController *customActivity READ customActivityText CONSTANT)
    Q_PROPERTY(paginor::FormTextController *customDepartment READ customDepartmentText CONSTANT)
    Q_PROPERTY(paginor::FormTextController *otherDocumentName READ otherDocumentText CONSTANT)
    Q_PROPERTY(paginor::FormTextController *additionalData READ additionalDataText CONSTANT)
    Q_PROPERTY(paginor::FormTextController *piedadeDescription READ piedadeDescriptionText CONSTANT)

    // A LocationTypes value, written by the screen as a plain number.
    Q_PROPERTY(int locationType READ locationTypeValue WRITE setLocationTypeValue NOTIFY changed)
    Q_PROPERTY(int month READ month WRITE setMonth NOTIFY changed)
    Q_PROPERTY(int year READ year WRITE setYear NOTIFY changed)
    // Empty while none is chosen.
    Q_PROPERTY(QString department READ departmentName NOTIFY changed)
    Q_PROPERTY(bool otherDepartment READ otherDepartment NOTIFY changed)
    // Raised by every choice of department, also of the same one: the control that follows the
    // department is made anew for each value.
    Q_PROPERTY(int departmentRevision READ departmentRevision NOTIFY changed)
    // What follows the department.
    Q_PROPERTY(FollowingControl followingControl READ followingControl NOTIFY changed)
    Q_PROPERTY(QStringList activities READ activities NOTIFY changed)
    Q_PROPERTY(bool otherActivity READ otherActivity NOTIFY changed)
    // Empty while none is chosen.
    Q_PROPERTY(QString document READ documentName NOTIFY changed)
    Q_PROPERTY(bool otherDocument READ otherDocument NOTIFY changed)
    // The chosen department's document list (empty for the others).
    Q_PROPERTY(QStringList documents READ documents NOTIFY changed)
    // The batch document type as a PiedadeDocumentTypes value; NoType while none is chosen.
    Q_PROPERTY(int piedadeType READ piedadeTypeValue NOTIFY changed)
    Q_PROPERTY(bool typeMissing READ typeMissing NOTIFY changed)
    // The line under the batch type field while no type is chosen; empty for the error line.
    Q_PROPERTY(QString piedadeNote READ piedadeNote NOTIFY changed)
    Q_PROPERTY(bool pickingFolder READ pickingFolder NOTIFY changed)

    Q_PROPERTY(bool allowPiedade READ allowPiedade NOTIFY changed)
    Q_PROPERTY(QString filePrefix READ filePrefix NOTIFY changed)
    // "Importar pasta…" is offered (batch mode on a host that imports folders).
    Q_PROPERTY(bool offersFolderImport READ offersFolderImport NOTIFY changed)
    // The message under each field that failed the last submit, by field name; a field
    // that passed has none.
    Q_PROPERTY(QVariantMap fieldErrors READ fieldErrors NOTIFY changed)
    Q_PROPERTY(QVariantList helpTips READ helpTips CONSTANT)

public:
    // The control under the department: none while no department is chosen.
    enum class FollowingControl { NoControl, Activities, Documents, FileName };
    Q_ENUM(FollowingControl)

    static inline const QString kNewTitle = QStringLiteral("Novo Documento");
    static inline const QString kEditTitle = QStringLiteral("Editar Documento");
    // The batch type field's message while no type is chosen.
    static inline const QString kNoPiedadeType = QStringLiteral("Selecione o tipo de documento");
    static inline const QString kFolderNote = QStringLiteral("Para importar uma pasta, o tipo é escolhido na revisão.");

    // Field names of `fieldErrors`.
    static inline const QString kHouseNumberField = QStringLiteral("houseNumber");
    static inline const QString kLocationNameField = QStringLiteral("locationName");
    static inline const QString kDepartmentField = QStringLiteral("department");
    static inline const QString kCustomDepartmentField = QStringLiteral("customDepartment");
    static inline const QString kCustomActivityField = QStringLiteral("customActivity");
    static inline const QString kOtherDocumentField = QStringLiteral("otherDocumentName");
    static inline const QString kFileNameField = QStringLiteral("fileName");
    static inline const QString kPiedadeDescriptionField = QStringLiteral("piedadeDescription");

    // The folder import prompt: a scan of the chosen folder, or none (cancelled, or failed
    // with its own message already shown).
    using FolderScanPicker = std::function<QCoro::Task<std::optional<FolderScan>>()>;
    // Whether a screen can be opened in this build.
    using ScreenCheck = std::function<bool(Route)>;

    explicit DocumentFormController(QObject *parent = nullptr);
    ~DocumentFormController() override;

    // What it works with (they must outlive this controller); only those marked may be none.
    struct Services
    {
        AppProvider *settings = nullptr;
        DocumentProvider *document = nullptr;
        // None where the batch mode is not built.
        PiedadeProvider *batch = nullptr;
        Navigator *navigator = nullptr;
        DialogPresenter *dialogs = nullptr;
        TransientMessageQueue *messages = nullptr;
        // May be none.
        HomeProvider *home = nullptr;
    };
    void setServices(Services services);
    // Without a picker the form offers no folder import.
    void setFolderImport(bool hostSupportsFolderImport, FolderScanPicker picker);
    void setScreenCheck(ScreenCheck check) { screenExists_ = std::move(check); }

    // Sets the first answers: from the given form (edit mode) or from what was remembered.
    void start(const std::optional<DocumentFormData> &form);
    // The same from the `formData` property.
    Q_INVOKABLE void start();

    Q_INVOKABLE void chooseDepartment(const QString &department);
    // The activities in ticking order and whether "Outros" is ticked.
    Q_INVOKABLE void setActivities(const QStringList &activities, bool other);
    // `document` empty for none.
    Q_INVOKABLE void setDocument(const QString &document, bool other);
    // A PiedadeDocumentTypes value; anything else changes nothing.
    Q_INVOKABLE void choosePiedadeType(const QVariant &type);

    // Checks the answers, remembers some of them and opens the next screen; a failed check
    // shows its message and leaves everything as it was.
    Q_INVOKABLE void submit();
    // Asks for a folder and, given one, starts a batch without a type on the review screen.
    Q_INVOKABLE void importFolder();
    // The back action.
    Q_INVOKABLE void goBack();

    QCoro::Task<void> openNext(DocumentFormData form);
    QCoro::Task<void> importFolderTask();

    // The form a submit would build from the current answers, checks aside.
    DocumentFormData documentFormData() const;
    // The batch's form for the given type (none for a folder import).
    DocumentFormData piedadeFormData(std::optional<PiedadeDocumentType> type) const;

    // The department list entry a department of a saved file stands for ("Outro" when none).
    static QString departmentEntryFor(const QString &department);

    QVariant formDataValue() const { return formDataValue_; }
    void setFormDataValue(const QVariant &value);
    bool deferDraftConflict() const { return deferDraftConflict_; }
    void setDeferDraftConflict(bool defer);
    bool isEditMode() const { return editForm_.has_value(); }
    QString title() const { return isEditMode() ? kEditTitle : kNewTitle; }
    QString submitLabel() const;
    QString submitIcon() const;

    FormTextController *houseNumberText() { return &houseNumber_; }
    FormTextController *locationNameText() { return &locationName_; }
    FormTextController *fileNameText() { return &fileName_; }
    FormTextController *customActivityText() { return &customActivity_; }
    FormTextController *customDepartmentText() { return &customDepartment_; }
    FormTextController *otherDocumentText() { return &otherDocumentName_; }
    FormTextController *additionalDataText() { return &additionalData_; }
    FormTextController *piedadeDescriptionText() { return &piedadeDescription_; }

    LocationType locationType() const { return locationType_; }
    void setLocationType(LocationType type);
    int locationTypeValue() const { return LocationTypes::of(locationType_); }
    // A number no type has is ignored.
    void setLocationTypeValue(int type);
    int month() const { return month_; }
    void setMonth(int month);
    int year() const { return year_; }
    void setYear(int year);
    const std::optional<QString> &department() const { return department_; }
    QString departmentName() const { return department_.value_or(QString()); }
    bool otherDepartment() const { return otherDepartment_; }
    int departmentRevision() const { return departmentRevision_; }
    FollowingControl followingControl() const;
    QStringList activities() const { return activities_; }
    bool otherActivity() const { return otherActivity_; }
    const std::optional<QString> &document() const { return document_; }
    QString documentName() const { return document_.value_or(QString()); }
    bool otherDocument() const { return otherDocument_; }
    QStringList documents() const { return department_ ? FormOptions::documentsOf(*department_) : QStringList(); }
    const std::optional<PiedadeDocumentType> &piedadeType() const { return piedadeType_; }
    int piedadeTypeValue() const;
    bool typeMissing() const { return typeMissing_; }
    QString piedadeNote() const;
    bool pickingFolder() const { return pickingFolder_; }
    // "Atividade Voluntária" is chosen.
    bool isVolunteer() const { return department_ == FormOptions::kVolunteerDepartment; }
    // The chosen department has a document list.
    bool hasDocumentSelector() const { return department_ && FormOptions::hasDocumentList(*department_); }
    bool allowPiedade() const;
    QString filePrefix() const;
    bool offersFolderImport() const;
    QVariantMap fieldErrors() const { return fieldErrors_; }
    static QVariantList helpTips();

signals:
    void changed();

private:
    bool hasServices() const;
    bool stillShown() const;
    void startNew();
    void startEditing(const DocumentFormData &form);
    bool screenExists(Route route) const;
    // The message under each shown field that fails its check.
    QVariantMap validateFields() const;
    // After any change: the errors of fields that now pass go, the others say what fails now.
    void followFieldErrors();
    void showFormError(const QString &text);
    void submitPiedade();
    void startPiedadeSession(std::optional<PiedadeDocumentType> type);
    QString departmentForForm() const;

    QPointer<AppProvider> app_;
    QPointer<DocumentProvider> session_;
    QPointer<PiedadeProvider> piedade_;
    Navigator *navigator_ = nullptr;
    QPointer<TransientMessageQueue> messages_;
    LeaveDocumentFlows *flows_ = nullptr;
    bool hostSupportsFolderImport_ = false;
    FolderScanPicker pickFolder_;
    ScreenCheck screenExists_;

    QVariant formDataValue_;
    bool deferDraftConflict_ = false;
    std::optional<DocumentFormData> editForm_;

    FormTextController houseNumber_;
    FormTextController locationName_;
    FormTextController fileName_;
    FormTextController customActivity_;
    FormTextController customDepartment_;
    FormTextController otherDocumentName_;
    FormTextController additionalData_;
    FormTextController piedadeDescription_;

    LocationType locationType_ = LocationType::casaDeOracao;
    int month_ = 1;
    int year_ = 2000;
    std::optional<QString> department_;
    bool otherDepartment_ = false;
    int departmentRevision_ = 0;
    QStringList activities_;
    bool otherActivity_ = false;
    std::optional<QString> document_;
    bool otherDocument_ = false;
    std::optional<PiedadeDocumentType> piedadeType_;
    bool typeMissing_ = false;
    bool pickingFolder_ = false;
    QVariantMap fieldErrors_;
};

} // namespace paginor
