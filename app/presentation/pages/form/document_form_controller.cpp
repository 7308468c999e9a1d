/*
 * Holds the answers of the document form, checks them on submit and hands the resulting form data
 * to the document session before the next screen opens. `setServices` has to come before `start`,
 * which fills the answers from a saved form or from the remembered settings and does nothing
 * without services. Setters change the answers and emit `changed`, which also refreshes the
 * messages of fields that failed the last submit. `submit` runs the field checks, then the checks
 * on list choices, saves some answers and passes a built form to `openNext`. That coroutine
 * chooses between the page editor, the kept draft and the scanner.
 */
#include "presentation/pages/form/document_form_controller.h"

#include "core/utils/ignoring_failure.h"
#include "core/utils/required_services.h"
#include "core/utils/string_utils.h"
#include "core/utils/white_space.h"
#include "domain/entities/form_options.h"
#include "domain/repositories/preference_table.h"
#include "domain/services/piedade_naming.h"
#include "presentation/models/piedade_document_types.h"
#include "presentation/navigation/navigator.h"
#include "presentation/pages/form/document_form_exit.h"
#include "presentation/providers/app_provider.h"
#include "presentation/providers/document_provider.h"
#include "presentation/providers/piedade_provider.h"
#include "presentation/widgets/common/dialog_presenter.h"
#include "presentation/widgets/common/leave_document_flows.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "presentation/widgets/form/form_validators.h"

#include <QDate>
#include <QFile>
#include <QJsonObject>

#include <chrono>

namespace paginor {

namespace {

constexpr std::chrono::milliseconds kFormMessageDuration{4000};

std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

DocumentFormController::DocumentFormController(QObject *parent)
    : QObject(parent)
{
    // Today's month and year stand until `start` sets the real ones, so the screen has a valid
    // period to show from the beginning.
    const QDate today = QDate::currentDate();
    month_ = today.month();
    year_ = today.year();
    connect(this, &DocumentFormController::changed, this, &DocumentFormController::followFieldErrors);
    // The text fields announce typing through their own signal and not through `changed`, so each
    // is connected here for its error to follow what is typed.
    for (FormTextController *text : {&houseNumber_, &locationName_, &fileName_, &customActivity_, &customDepartment_,
                                     &otherDocumentName_, &additionalData_, &piedadeDescription_})
        connect(text, &FormTextController::textChanged, this, &DocumentFormController::followFieldErrors);
}

DocumentFormController::~DocumentFormController() = default;

void DocumentFormController::setServices(Services services)
{
    // The batch and the home provider are left out of this check because both may be none.
    requireServices("DocumentFormController", services.settings, services.document, services.navigator,
                    services.dialogs, services.messages);
    // On a second call the old settings provider is disconnected first; it would otherwise go on
    // emitting `changed` here, or emit it twice if it is the same one.
    if (app_)
        disconnect(app_, nullptr, this, nullptr);
    app_ = services.settings;
    session_ = services.document;
    piedade_ = services.batch;
    navigator_ = services.navigator;
    messages_ = services.messages;
    // Created once as a child of this controller; later calls just give it the new services.
    if (!flows_)
        flows_ = new LeaveDocumentFlows(this);
    flows_->setServices({
        .document = services.document,
        .home = services.home,
        .navigator = services.navigator,
        .dialogs = services.dialogs,
        .messages = services.messages,
    });
    // A new file prefix or a change of the batch mode shows at once; the answers stay.
    connect(app_, &AppProvider::changed, this, &DocumentFormController::changed);
}

void DocumentFormController::setFolderImport(bool hostSupportsFolderImport, FolderScanPicker picker)
{
    hostSupportsFolderImport_ = hostSupportsFolderImport;
    pickFolder_ = std::move(picker);
    emit changed();
}

bool DocumentFormController::hasServices() const
{
    // Both are guarded pointers, so this turns false again if either provider is destroyed while
    // the form lives.
    return app_ && session_;
}

bool DocumentFormController::stillShown() const
{
    return navigator_ && navigator_->isShown(this);
}

bool DocumentFormController::screenExists(Route route) const
{
    // Without a check set, every screen counts as available.
    return !screenExists_ || screenExists_(route);
}

// ---- first answers ----------------------------------------------------------------------

void DocumentFormController::setFormDataValue(const QVariant &value)
{
    formDataValue_ = value;
    emit changed();
}

void DocumentFormController::setDeferDraftConflict(bool defer)
{
    if (deferDraftConflict_ == defer)
        return;
    deferDraftConflict_ = defer;
    emit changed();
}

void DocumentFormController::start()
{
    std::optional<DocumentFormData> form;
    // A value that is not a map converts to an empty one, so it starts a new document just as no
    // value does.
    const QVariantMap record = formDataValue_.toMap();
    if (!record.isEmpty()) {
        try {
            form = DocumentFormData::fromJson(QJsonObject::fromVariantMap(record));
        } catch (...) {
            // A record that cannot be read leaves nothing to correct: the form starts empty.
        }
    }
    start(form);
}

void DocumentFormController::start(const std::optional<DocumentFormData> &form)
{
    if (!hasServices())
        return;
    // Stored before the answers are filled, because `isEditMode` and `filePrefix` read it. The
    // single `changed` at the end then shows mode and answers together.
    editForm_ = form;
    if (form)
        startEditing(*form);
    else
        startNew();
    emit changed();
}

void DocumentFormController::startNew()
{
    const QDate today = QDate::currentDate();
    // Month and year fall back separately: with a saved month 3 and no saved year, the form opens
    // on March of the current year.
    month_ = app_->savedMonth().value_or(today.month());
    year_ = app_->savedYear().value_or(today.year());
    locationType_ = app_->locationType();
    // A setting that was not saved leaves the field's text alone instead of clearing it.
    if (app_->houseNumber())
        houseNumber_.setText(*app_->houseNumber());
    if (app_->locationName())
        locationName_.setText(*app_->locationName());
    if (app_->customDepartment())
        customDepartment_.setText(*app_->customDepartment());
}

void DocumentFormController::startEditing(const DocumentFormData &form)
{
    // The edit mode never offers the batch.
    locationType_ =
        form.locationType() == LocationType::piedade ? LocationType(LocationType::casaDeOracao) : form.locationType();
    month_ = form.month();
    year_ = form.year();
    houseNumber_.setText(form.houseNumber());
    if (form.locationName())
        locationName_.setText(*form.locationName());

    const QString savedDepartment = form.department();
    // A department found in the list gives that entry in the list's own spelling; any other gives
    // the "other" entry, and its name then goes to the custom field.
    department_ = departmentEntryFor(savedDepartment);
    otherDepartment_ = department_ == FormOptions::kOtherDepartment;
    // If the file was saved under the "other" entry itself, the custom field stays empty rather
    // than repeating that label as a name.
    if (otherDepartment_
        && StringUtils::normalizeForFileName(savedDepartment)
            != StringUtils::normalizeForFileName(FormOptions::kOtherDepartment))
        customDepartment_.setText(savedDepartment);

    // A volunteer form has activities in place of a document kind or file name, so the rest does
    // not apply.
    if (form.isVolunteer()) {
        activities_ = form.activities();
        if (form.customActivity() && !form.customActivity()->isEmpty()) {
            otherActivity_ = true;
            customActivity_.setText(*form.customActivity());
        }
        return;
    }
    // `department_` was set above in every case, so reading its value here holds.
    const QStringList &kinds = FormOptions::documentsOf(*department_);
    if (!kinds.isEmpty()) {
        // The saved name is sorted three ways: in the list, it is the chosen document; not in the
        // list, it becomes the text of the other document; empty, neither is chosen and the user
        // has to pick one.
        const QString kind = form.customFileName().value_or(QString());
        if (kinds.contains(kind)) {
            document_ = kind;
        } else if (!kind.isEmpty()) {
            otherDocument_ = true;
            otherDocumentName_.setText(kind);
        }
        if (form.additionalInfo())
            additionalData_.setText(*form.additionalInfo());
        return;
    }
    // Departments without a document list keep the saved name as a free file name.
    if (form.customFileName())
        fileName_.setText(*form.customFileName());
}

// ---- option lists -------------------------------------------------------------------------

QString DocumentFormController::departmentEntryFor(const QString &department)
{
    // Both sides are compared in their file name form, so spellings that normalize alike find the
    // same entry. The first match wins.
    const QString wanted = StringUtils::normalizeForFileName(department);
    for (const QString &entry : FormOptions::departments()) {
        if (StringUtils::normalizeForFileName(entry) == wanted)
            return entry;
    }
    return FormOptions::kOtherDepartment;
}

// ---- answers -------------------------------------------------------------------------------

void DocumentFormController::setLocationType(LocationType type)
{
    if (locationType_ == type)
        return;
    locationType_ = type;
    emit changed();
}

void DocumentFormController::setLocationTypeValue(int type)
{
    // The number comes from the screen; one without a matching type leaves the present type in
    // place.
    if (const std::optional<LocationType> known = LocationTypes::domainOf(type))
        setLocationType(*known);
}

void DocumentFormController::setMonth(int month)
{
    // A month outside 1 to 12, such as 0 or 13, is ignored and not clamped, so `month_` keeps its
    // last valid value.
    if (month < 1 || month > 12 || month_ == month)
        return;
    month_ = month;
    emit changed();
}

void DocumentFormController::setYear(int year)
{
    if (year_ == year)
        return;
    year_ = year;
    emit changed();
}

void DocumentFormController::chooseDepartment(const QString &department)
{
    // There is no early return for the same department: choosing it again also clears the
    // dependent answers and raises the revision. The texts of `fileName_` and `customDepartment_`
    // are kept.
    department_ = department;
    activities_.clear();
    otherActivity_ = false;
    customActivity_.clear();
    otherDepartment_ = department == FormOptions::kOtherDepartment;
    document_.reset();
    otherDocument_ = false;
    otherDocumentName_.clear();
    additionalData_.clear();
    ++departmentRevision_;
    emit changed();
}

void DocumentFormController::setActivities(const QStringList &activities, bool other)
{
    activities_ = activities;
    otherActivity_ = other;
    emit changed();
}

void DocumentFormController::setDocument(const QString &document, bool other)
{
    // Stored as none when empty, so an unchosen document has a single form for the checks and the
    // built form data.
    document_ = nonEmpty(document);
    otherDocument_ = other;
    emit changed();
}

int DocumentFormController::piedadeTypeValue() const
{
    return PiedadeDocumentTypes::of(piedadeType_);
}

void DocumentFormController::choosePiedadeType(const QVariant &value)
{
    // A value that is no type returns before `typeMissing_` is touched, so the missing type
    // message stays until a real choice is made.
    const std::optional<PiedadeDocumentType> type = PiedadeDocumentTypes::typeFrom(value);
    if (!type)
        return;
    piedadeType_ = type;
    typeMissing_ = false;
    emit changed();
}

// ---- derived values ------------------------------------------------------------------------

QString DocumentFormController::submitLabel() const
{
    return isEditMode() ? QStringLiteral("Confirmar e Editar Páginas") : QStringLiteral("Iniciar Scanner");
}

QString DocumentFormController::submitIcon() const
{
    return isEditMode() ? QStringLiteral("check") : QStringLiteral("document_scanner");
}

DocumentFormController::FollowingControl DocumentFormController::followingControl() const
{
    // The order decides: the volunteer department is tested before the document list, and the free
    // file name is what remains for a department with neither.
    if (!department_)
        return FollowingControl::NoControl;
    if (isVolunteer())
        return FollowingControl::Activities;
    if (hasDocumentSelector())
        return FollowingControl::Documents;
    return FollowingControl::FileName;
}

QString DocumentFormController::piedadeNote() const
{
    // Gives way to the message about the missing type, so the two do not share the line under the
    // field.
    return hostSupportsFolderImport_ && !typeMissing_ ? kFolderNote : QString();
}

bool DocumentFormController::allowPiedade() const
{
    // Also false before the services are set, so the batch is not offered until the settings can
    // confirm it.
    return !isEditMode() && app_ && app_->piedadeAvailable();
}

QString DocumentFormController::filePrefix() const
{
    // An edit keeps the prefix of the form data it was opened with: the home screen's
    // "Atualizar Prefixo?" has answered it ("Manter" the file's, or the stored one), and
    // filing the edit under another would rename the file. A new document takes the setting.
    if (editForm_)
        return editForm_->filePrefix();
    return app_ ? app_->filePrefix() : preference::defaultFilePrefix();
}

bool DocumentFormController::offersFolderImport() const
{
    // All four conditions have to hold; a picker alone is not enough when the review screen that
    // takes the folder's scan cannot be opened.
    return locationType_ == LocationType::piedade && hostSupportsFolderImport_ && pickFolder_
        && screenExists(Route::piedadeReview);
}

QVariantList DocumentFormController::helpTips()
{
    const auto tip = [](const QString &icon, const QString &title, const QString &text) {
        return QVariant(QVariantMap{
            {QStringLiteral("icon"), icon}, {QStringLiteral("title"), title}, {QStringLiteral("text"), text}});
    };
    return {tip(QStringLiteral("home"), QStringLiteral("Número da Casa"),
                QStringLiteral("Formato: 00-0000. Será salvo para próximos documentos")),
            tip(QStringLiteral("business"), QStringLiteral("Departamento"),
                QStringLiteral("Escolha o departamento ou selecione \"Outro\" para personalizar")),
            tip(QStringLiteral("calendar_today"), QStringLiteral("Competência"),
                QStringLiteral("Mês e ano de referência do documento"))};
}

// ---- submit --------------------------------------------------------------------------------

QVariantMap DocumentFormController::validateFields() const
{
    // Checks only the fields that the present answers call for. A text left over in a field that
    // is not in use cannot block the submit.
    QVariantMap errors;
    const auto check = [&errors](const QString &field, const std::optional<QString> &message) {
        if (message)
            errors.insert(field, *message);
    };
    if (locationType_ == LocationType::casaDeOracao)
        check(kHouseNumberField, FormValidators::houseNumber(houseNumber_.text()));
    check(kLocationNameField, FormValidators::locationName(locationType_, locationName_.text()));

    // The batch has no department or document fields, so its checks end here. A description is
    // needed only for the `outros` type, and a text that normalizes to nothing counts as missing.
    if (locationType_ == LocationType::piedade) {
        if (piedadeType_ == PiedadeDocumentType::outros
            && !PiedadeNaming::normalizeCustomLabel(piedadeDescription_.text()))
            errors.insert(kPiedadeDescriptionField, QStringLiteral("Informe a descrição do documento"));
        return errors;
    }

    check(kDepartmentField, FormValidators::department(departmentName()));
    check(kCustomDepartmentField, FormValidators::customDepartment(otherDepartment_, customDepartment_.text()));
    // Follows the same choice as the screen. For example, a file name typed before switching to a
    // department with a document list stays in `fileName_` but is no longer checked.
    switch (followingControl()) {
    case FollowingControl::Activities:
        check(kCustomActivityField, FormValidators::otherActivity(otherActivity_, customActivity_.text()));
        break;
    case FollowingControl::Documents:
        check(kOtherDocumentField, FormValidators::otherDocument(otherDocument_, otherDocumentName_.text()));
        break;
    case FollowingControl::FileName:
        check(kFileNameField, FormValidators::fileName(fileName_.text()));
        break;
    case FollowingControl::NoControl:
        break;
    }
    return errors;
}

void DocumentFormController::followFieldErrors()
{
    // Nothing is marked before a submit has failed, so a user filling in a new form sees no errors
    // while typing.
    if (fieldErrors_.isEmpty())
        return;
    const QVariantMap failing = validateFields();
    QVariantMap shown;
    // Goes through the fields already marked, not through all that fail. With house number and
    // file name marked, a valid house number removes the first mark; a department that starts
    // failing meanwhile gets no mark until the next submit.
    for (auto error = fieldErrors_.cbegin(); error != fieldErrors_.cend(); ++error) {
        if (failing.contains(error.key()))
            shown.insert(error.key(), failing.value(error.key()));
    }
    // This also ends the recursion: `changed` is connected to this method, so the emit below calls
    // it again. By then `fieldErrors_` holds the new map, the second pass finds it equal and
    // returns.
    if (shown == fieldErrors_)
        return;
    fieldErrors_ = shown;
    emit changed();
}

void DocumentFormController::showFormError(const QString &text)
{
    if (!messages_)
        return;
    TransientMessage message;
    message.text = text;
    message.duration = kFormMessageDuration;
    message.tone = MessageTone::Error;
    messages_->post(std::move(message));
}

QString DocumentFormController::departmentForForm() const
{
    // A typed name is put in upper case, so "Som" is filed as "SOM". Without a typed name the list
    // entry is used as it stands, also when that is the "other" entry.
    if (otherDepartment_ && !customDepartment_.text().isEmpty())
        return customDepartment_.text().toUpper();
    return department_.value_or(QString());
}

DocumentFormData DocumentFormController::documentFormData() const
{
    DocumentFormData::Fields fields;
    fields.houseNumber = houseNumber_.text();
    fields.department = departmentForForm();
    if (isVolunteer()) {
        fields.activities = activities_;
    } else if (hasDocumentSelector()) {
        // With "other" ticked the typed name counts, even if a listed document was chosen earlier.
        fields.customFileName = otherDocument_ ? std::optional<QString>(otherDocumentName_.text()) : document_;
        // Trimmed before the test, so a text of nothing but white space is stored as none.
        fields.additionalInfo = nonEmpty(WhiteSpace::trim(additionalData_.text()));
    } else {
        fields.customFileName = fileName_.text();
    }
    // `chooseDepartment` clears this flag, so changing away from the volunteer department does not
    // carry its custom activity into the new form.
    if (otherActivity_)
        fields.customActivity = customActivity_.text();
    fields.month = month_;
    fields.year = year_;
    fields.locationType = locationType_;
    // The name is left unset for the other types, although the field may still hold text from an
    // earlier choice.
    if (locationType_ == LocationType::outros)
        fields.locationName = WhiteSpace::trim(locationName_.text());
    fields.filePrefix = filePrefix();
    fields.useNaturalFileName = app_ && app_->naturalFileName();
    return DocumentFormData(std::move(fields));
}

void DocumentFormController::submit()
{
    // A second tap while the form is already giving way does nothing.
    if (!hasServices() || !stillShown())
        return;
    // Assigned and announced even when empty, so messages from an earlier failed submit disappear
    // once the answers pass.
    fieldErrors_ = validateFields();
    emit changed();
    if (!fieldErrors_.isEmpty())
        return;
    // The batch leaves here, so none of the checks and saves below run for it.
    if (locationType_ == LocationType::piedade) {
        submitPiedade();
        return;
    }
    // A missing activity or document belongs to a list and has no entry in `fieldErrors_`, so it
    // is told as a passing message. Coming after the field checks, it appears only once those
    // pass.
    if (isVolunteer()) {
        if (const std::optional<QString> missing = FormValidators::activities(activities_, otherActivity_)) {
            showFormError(*missing);
            return;
        }
    }
    if (hasDocumentSelector()) {
        if (const std::optional<QString> missing = FormValidators::document(documentName(), otherDocument_)) {
            showFormError(*missing);
            return;
        }
    }
    // The name is saved as it is filed, in upper case, and reappears that way in the next new
    // document.
    if (otherDepartment_ && !customDepartment_.text().isEmpty())
        ignoringFailure(app_->saveCustomDepartment(departmentForForm()));
    DocumentFormData form = documentFormData();
    // The saves are not waited for and their failure is ignored: the next screen opens even if
    // nothing could be remembered. They run for an edit as well as for a new document.
    ignoringFailure(app_->saveLocationType(locationType_));
    ignoringFailure(app_->saveCompetency(month_, year_));
    // The batch has already returned, so the other branch concerns the types whose location goes
    // by name.
    if (locationType_ == LocationType::casaDeOracao)
        ignoringFailure(app_->saveHouseNumber(houseNumber_.text()));
    else
        ignoringFailure(app_->saveLocationName(WhiteSpace::trim(locationName_.text())));
    openNext(std::move(form));
}

QCoro::Task<void> DocumentFormController::openNext(DocumentFormData form)
{
    if (!hasServices())
        co_return;
    QPointer<DocumentFormController> self(this);
    // An edit replaces just the form data and keeps the pages already loaded; clearing the
    // document here would lose what is being corrected.
    if (isEditMode()) {
        session_->setFormData(std::move(form));
        navigator_->replace(Screen(Route::documentPages));
        co_return;
    }
    // The question is asked only if the opener left it to this form and a draft really exists;
    // otherwise the new document starts at once.
    if (deferDraftConflict_ && session_->draftSummary()) {
        const std::optional<DraftConflictChoice> choice = co_await flows_->showDraftConflictDialog();
        // A dialog closed without an answer leaves the form open with its answers and the draft
        // untouched, so the user can submit again.
        if (!self || !stillShown() || !choice || !session_)
            co_return;
        // Keeping the draft closes the form with an answer for its opener. The new form data is
        // dropped before it reaches the session.
        if (*choice == DraftConflictChoice::keep) {
            navigator_->pop(documentFormExitValue(DocumentFormExit::continueDraft));
            co_return;
        }
    }
    // Clearing comes first, so the new form data is set on an emptied document and not wiped
    // together with the old one.
    session_->clearDocument();
    session_->setFormData(std::move(form));
    navigator_->replace(Screen(Route::scanner, {{QStringLiteral("fromPiedadeReview"), false}}));
}

// ---- leaving -------------------------------------------------------------------------------

void DocumentFormController::goBack()
{
    if (!hasServices())
        return;
    // Leaving the correction of loaded PDFs drops the pages that were loaded for it.
    if (isEditMode() && session_->hasPages())
        session_->clearDocument();
    // Leaves without a value, which tells this exit apart from the one in `openNext` that asks to
    // continue the draft.
    navigator_->pop();
}

} // namespace paginor
