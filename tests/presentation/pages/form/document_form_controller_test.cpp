/*
 * Tests how the document form turns its answers into stored form data, a started batch or a field
 * error, and which screen comes next. A typical test fills the settings store, loads it, opens a
 * form, sets its choices and texts, submits, and then reads what the session, the batch, the
 * navigator, the dialogs and the message queue hold. Settings have to be loaded before the form
 * opens, since the form takes its first answers from them. Table-driven tests open a new form per
 * case but share the session, store and navigator, so they clear what a former case may have left.
 */
#include "presentation/pages/form/document_form_controller.h"

#include "presentation/models/piedade_document_types.h"
#include "presentation/pages/form/document_form_exit.h"
#include "presentation/providers/app_provider.h"
#include "presentation/providers/piedade_fixture.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "support/fake_navigator.h"
#include "support/fake_settings_store.h"
#include "support/recording_dialog_presenter.h"

#include <QDate>
#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace paginor {
namespace {

using test::FakeNavigator;

// Button answers for the stored-draft question: keep ends the form and hands the draft back to the
// caller, discard deletes the draft and goes on to capture.
const QString kKeep = QStringLiteral("keep");
const QString kDiscard = QStringLiteral("discard");

// The form over a real document session and batch, the real settings holder over a store in
// memory, and a navigator, dialogs and messages that record what the form does.
class DocumentFormTest : public test::PiedadeTest
{
protected:
    // The queue may report a change more than once while the same message is showing, so a message
    // is recorded only when its text differs from the last one recorded. Two messages with equal
    // text in a row therefore count once in shown_, which matters to a test that checks its size.
    DocumentFormTest()
    {
        QObject::connect(&messages_, &TransientMessageQueue::changed, [this] {
            if (messages_.hasCurrent() && (shown_.isEmpty() || shown_.last().text != messages_.currentText()))
                shown_.append({messages_.currentText(), messages_.currentTone(), messages_.currentDuration()});
        });
    }

    ~DocumentFormTest() override
    {
        // A batch the form started is still listing its target folder.
        waitUntil([this] { return !batch_->isActive() || batch_->existingLoaded(); });
        // The form holds plain pointers to the session, batch, navigator, dialogs and messages, so
        // it goes first, while they all still exist.
        form_.reset();
    }

    // Loads what the store holds, as the start-up gate does.
    void loadSettings() { test::runTask(app_.initialize()); }
    // Batch mode is switched on after the stored settings are loaded. Call this before open(): a
    // form opened without the mode falls back from a remembered batch to the house of prayer.
    void enableBatchMode()
    {
        loadSettings();
        test::runTask(app_.enablePiedade(QDateTime::currentDateTime()));
    }

    // Replaces the form of the previous call, so references from an earlier open(), and a Texts
    // built on one, dangle after the next. The services, screen check and folder picker are in
    // place before start() runs. Passing edit opens the form in edit mode; defer set to true lets
    // submit ask about a stored draft.
    DocumentFormController &open(const std::optional<DocumentFormData> &edit = std::nullopt, bool defer = false)
    {
        form_ = std::make_unique<DocumentFormController>();
        form_->setServices({
            .settings = &app_,
            .document = session_.get(),
            .batch = batch_.get(),
            .navigator = &navigator_,
            .dialogs = &dialogs_,
            .messages = &messages_,
        });
        // Every screen counts as present by default; a test that needs a missing one sets its own
        // check after open().
        form_->setScreenCheck([](Route) { return true; });
        // The picker looks up pickAnswer_ at the moment it is called, so a test can replace the
        // answer before or after opening the form. picks_ counts the calls.
        form_->setFolderImport(true, [this]() -> QCoro::Task<std::optional<FolderScan>> {
            ++picks_;
            co_return co_await pickAnswer_();
        });
        form_->setDeferDraftConflict(defer);
        form_->start(edit);
        return *form_;
    }

    // A stored draft of another document, closed and summarised as the home screen left it.
    void storeDraft()
    {
        // The order matters: there must be pages before the draft is written, and the session is
        // closed before the summary is read, so that the draft is stored but no longer open. A
        // failed ASSERT here leaves only this helper, and the calling test runs on.
        addPages(2);
        ASSERT_TRUE(run(session_->flushDraft()));
        session_->closeKeepingDraft();
        run(session_->loadDraftSummary());
        ASSERT_TRUE(session_->draftSummary().has_value());
    }

    // The smallest set of answers that passes submit for a house of prayer: a number in the
    // 00-0000 form, a department, and a document from that department's list, with false marking
    // it as a listed one.
    void fillTesouraria(DocumentFormController &form)
    {
        form.houseNumberText()->setText(QStringLiteral("22-0001"));
        form.chooseDepartment(QStringLiteral("Tesouraria"));
        form.setDocument(QStringLiteral("Balancete"), false);
    }

    // Points into the navigator's list, so use it at once and not after another screen opens or
    // the list is cleared. Null when nothing was opened.
    const FakeNavigator::Opened *lastOpened() const
    {
        return navigator_.opened.isEmpty() ? nullptr : &navigator_.opened.last();
    }
    // Looks at the last opened screen alone and accepts it only if it took the form's place; the
    // same route opened in another way gives false.
    bool openedScreen(Route route) const
    {
        const FakeNavigator::Opened *last = lastOpened();
        return last && last->kind == FakeNavigator::Kind::replace && last->screen.route == route;
    }

    // A copy of a message taken while it was current, so that it can still be checked after the
    // queue has moved on.
    struct Shown
    {
        QString text;
        MessageTone tone;
        int duration;
    };

    // Members are built from top to bottom and destroyed in reverse. The store comes before app_,
    // which is built on it, and form_ stays last so that what it points to outlives it.
    test::FakeSettingsStore store_;
    // The two callbacks are tasks that finish at once and do nothing, so settings changes have no
    // effect outside the holder and its store.
    AppProvider app_{store_, []() -> QCoro::Task<void> { co_return; }, []() -> QCoro::Task<void> { co_return; }};
    FakeNavigator navigator_;
    test::RecordingDialogPresenter dialogs_;
    TransientMessageQueue messages_;
    QList<Shown> shown_;
    int picks_ = 0;
    // No scan is the answer of a cancelled picker, which makes cancelling the default.
    std::function<QCoro::Task<std::optional<FolderScan>>()> pickAnswer_ =
        []() -> QCoro::Task<std::optional<FolderScan>> { co_return std::nullopt; };
    std::unique_ptr<DocumentFormController> form_;
};

// Shorthand for the text holders of the form.
struct Texts
{
    // Texts t{form} gives this member alone; the default initialisers below then read the text
    // holders from it, so it has to stay the first member. All are references into that one form,
    // and a Texts is of no use once open() has replaced it.
    DocumentFormController &form;
    FormTextController &houseNumber = *form.houseNumberText();
    FormTextController &locationName = *form.locationNameText();
    FormTextController &fileName = *form.fileNameText();
    FormTextController &customActivity = *form.customActivityText();
    FormTextController &customDepartment = *form.customDepartmentText();
    FormTextController &otherDocument = *form.otherDocumentText();
    FormTextController &additionalData = *form.additionalDataText();
    FormTextController &piedadeDescription = *form.piedadeDescriptionText();
};

// House number 22-0001 and March 2019 are fixed because the edit test expects exactly these. The
// custom file name stands for a document kind or a free file name, depending on the department it
// is combined with.
DocumentFormData savedForm(const QString &department, std::optional<QString> customFileName = std::nullopt)
{
    DocumentFormData::Fields fields;
    fields.houseNumber = QStringLiteral("22-0001");
    fields.department = department;
    fields.customFileName = std::move(customFileName);
    fields.month = 3;
    fields.year = 2019;
    return DocumentFormData(fields);
}

// ---- first answers ------------------------------------------------------------------------

TEST_F(DocumentFormTest, AFirstRunStartsOnThisMonthAndAHouseOfPrayerWithNothingChosen)
{
    loadSettings();
    DocumentFormController &form = open();
    const QDate today = QDate::currentDate();

    EXPECT_EQ(form.title(), "Novo Documento");
    EXPECT_EQ(form.submitLabel(), "Iniciar Scanner");
    EXPECT_EQ(form.month(), today.month());
    EXPECT_EQ(form.year(), today.year());
    EXPECT_EQ(form.locationType(), LocationType::casaDeOracao);
    EXPECT_EQ(form.houseNumberText()->text(), "");
    EXPECT_EQ(form.department(), std::nullopt);
    // The control after the department depends on the chosen department, so without one there is
    // none to show.
    EXPECT_EQ(form.followingControl(), DocumentFormController::FollowingControl::NoControl);
    EXPECT_FALSE(form.allowPiedade());
}

TEST_F(DocumentFormTest, ANewFormStartsFromTheRememberedAnswersButWithoutADepartment)
{
    store_.set(preference::locationType, QStringLiteral("outros"));
    store_.set(preference::locationName, QStringLiteral("Setor Sul"));
    store_.set(preference::houseNumber, QStringLiteral("22-0001"));
    store_.set(preference::customDepartment, QStringLiteral("ACAO SOCIAL"));
    store_.set(preference::savedMonth, 11);
    store_.set(preference::savedYear, 2019);
    // The values above reach the form through the settings holder, so they must be in the store
    // before this load.
    loadSettings();
    DocumentFormController &form = open();

    EXPECT_EQ(form.locationType(), LocationType::outros);
    EXPECT_EQ(form.locationNameText()->text(), "Setor Sul");
    EXPECT_EQ(form.houseNumberText()->text(), "22-0001");
    EXPECT_EQ(form.month(), 11);
    EXPECT_EQ(form.year(), 2019);
    EXPECT_EQ(form.department(), std::nullopt);

    // The remembered custom name is already in its text field but has no effect until "Outro" is
    // chosen. That is why the department was still empty just above, although a custom one was
    // stored.
    form.chooseDepartment(QStringLiteral("Outro"));
    EXPECT_TRUE(form.otherDepartment());
    EXPECT_EQ(form.customDepartmentText()->text(), "ACAO SOCIAL");
}

TEST_F(DocumentFormTest, ARememberedBatchOpensInBatchModeOnlyWhileTheModeIsAvailable)
{
    store_.set(preference::locationType, QStringLiteral("piedade"));
    loadSettings();
    // The store asks for a batch, but the mode is off, so the form falls back to the house of
    // prayer. The fallback must not be written to the store: the second form below still finds the
    // remembered batch once the mode is on.
    EXPECT_EQ(open().locationType(), LocationType::casaDeOracao);

    test::runTask(app_.enablePiedade(QDateTime::currentDateTime()));
    DocumentFormController &form = open();
    EXPECT_EQ(form.locationType(), LocationType::piedade);
    EXPECT_TRUE(form.allowPiedade());
    EXPECT_TRUE(form.offersFolderImport());
    EXPECT_EQ(form.piedadeNote(), "Para importar uma pasta, o tipo é escolhido na revisão.");
}

// The screen writes the type as a number, and any number may come.
TEST_F(DocumentFormTest, ALocationNumberThatNamesNoTypeChangesNothing)
{
    loadSettings();
    DocumentFormController &form = open();
    // setProperty returns true because the property exists and takes an int, even when the setter
    // ignores the number. The result therefore says nothing about acceptance, and the location
    // type is checked on its own.
    for (const int number : {3, 7, -1})
        EXPECT_TRUE(form.setProperty("locationType", number));
    EXPECT_EQ(form.locationType(), LocationType::casaDeOracao);
    EXPECT_TRUE(form.setProperty("locationType", int(LocationTypes::Outros)));
    EXPECT_EQ(form.locationType(), LocationType::outros);
    EXPECT_EQ(form.property("locationType").toInt(), int(LocationTypes::Outros));
}

struct EditCase
{
    // A case pairs the data the form is opened with and the state it should show. The saved custom
    // file name ends up in one of three places: document for a listed kind, otherDocumentName for
    // an unlisted one, or fileName when the department has no list.
    const char *name;
    DocumentFormData form;
    QString department;
    bool otherDepartment;
    QString customDepartment;
    QString document;
    bool otherDocument;
    QString otherDocumentName;
    QString additionalData;
    QString fileName;
};

TEST_F(DocumentFormTest, EditingStartsFromTheSavedFileByDepartmentKind)
{
    // Built by hand because savedForm() sets no additional data, which this case needs beside a
    // listed kind.
    DocumentFormData::Fields listed;
    listed.houseNumber = QStringLiteral("22-0001");
    listed.department = QStringLiteral("Tesouraria");
    listed.customFileName = QStringLiteral("Balancete");
    listed.additionalInfo = QStringLiteral("PRIMEIRA QUINZENA");
    listed.month = 3;
    listed.year = 2019;

    // Two cases are easy to misread. "EXTRATO" is not in the list of Tesouraria, so it becomes a
    // free name with otherDocument set. "Outros" is itself an entry in the list of Fundo Bíblico,
    // so it is restored as a listed document and otherDocument stays false.
    const std::vector<EditCase> cases = {
        {"unknown department", savedForm(QStringLiteral("Ação Social"), QStringLiteral("Ata")), "Outro", true,
         "Ação Social", "", false, "", "", "Ata"},
        {"department by its folder form", savedForm(QStringLiteral("JURIDICO"), QStringLiteral("Contrato")), "Jurídico",
         false, "", "", false, "", "", "Contrato"},
        {"listed kind with extra data", DocumentFormData(listed), "Tesouraria", false, "", "Balancete", false, "",
         "PRIMEIRA QUINZENA", ""},
        {"unlisted kind", savedForm(QStringLiteral("Tesouraria"), QStringLiteral("EXTRATO")), "Tesouraria", false, "",
         "", true, "EXTRATO", "", ""},
        {"listed Outros", savedForm(QStringLiteral("Fundo Bíblico"), QStringLiteral("Outros")), "Fundo Bíblico", false,
         "", "Outros", false, "", "", ""},
    };
    loadSettings();
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentFormController &form = open(c.form);
        EXPECT_EQ(form.title(), "Editar Documento");
        EXPECT_EQ(form.submitLabel(), "Confirmar e Editar Páginas");
        EXPECT_EQ(form.departmentName(), c.department);
        EXPECT_EQ(form.otherDepartment(), c.otherDepartment);
        EXPECT_EQ(form.customDepartmentText()->text(), c.customDepartment);
        EXPECT_EQ(form.documentName(), c.document);
        EXPECT_EQ(form.otherDocument(), c.otherDocument);
        EXPECT_EQ(form.otherDocumentText()->text(), c.otherDocumentName);
        EXPECT_EQ(form.additionalDataText()->text(), c.additionalData);
        EXPECT_EQ(form.fileNameText()->text(), c.fileName);
        EXPECT_EQ(form.houseNumberText()->text(), "22-0001");
        EXPECT_EQ(form.month(), 3);
        EXPECT_EQ(form.year(), 2019);
        EXPECT_FALSE(form.allowPiedade());
    }
}

TEST_F(DocumentFormTest, EditingAVolunteerDocumentRestoresItsActivitiesInTheFileOrder)
{
    DocumentFormData::Fields fields;
    fields.houseNumber = QStringLiteral("22-0001");
    fields.department = QStringLiteral("Atividade Voluntária");
    // The activities are deliberately not in alphabetical order, so sorting them on the way in
    // would fail the test.
    fields.activities = {QStringLiteral("GEL"), QStringLiteral("Costura")};
    fields.customActivity = QStringLiteral("Bazar");
    fields.month = 5;
    fields.year = 2024;
    loadSettings();
    DocumentFormController &form = open(DocumentFormData(fields));

    EXPECT_EQ(form.followingControl(), DocumentFormController::FollowingControl::Activities);
    EXPECT_EQ(form.activities(), QStringList({"GEL", "Costura"}));
    // No flag for the extra activity is saved; it follows from the custom activity being present,
    // whose text goes back into its field.
    EXPECT_TRUE(form.otherActivity());
    EXPECT_EQ(form.customActivityText()->text(), "Bazar");
}

TEST_F(DocumentFormTest, ChoosingADepartmentResetsWhatFollowsItAndKeepsTheFreeTexts)
{
    loadSettings();
    DocumentFormController &form = open();
    Texts t{form};
    form.chooseDepartment(QStringLiteral("Tesouraria"));
    form.setDocument(QStringLiteral("Balancete"), false);
    t.additionalData.setText(QStringLiteral("conta"));
    t.fileName.setText(QStringLiteral("Ata"));
    t.customDepartment.setText(QStringLiteral("X"));
    // Read after the first choice. Three more follow, Fundo Bíblico once and Atividade Voluntária
    // twice, which gives the revision + 3 expected at the end.
    const int revision = form.departmentRevision();

    form.chooseDepartment(QStringLiteral("Fundo Bíblico"));
    EXPECT_EQ(form.document(), std::nullopt);
    EXPECT_EQ(t.additionalData.text(), "");
    EXPECT_EQ(form.documents(), QStringList({"Fechamento", "Estoque", "Outros"}));
    // The file name and the custom department are typed texts that do not belong to one
    // department's list, so they survive a change of department. The document and its additional
    // data do belong to it and are cleared.
    EXPECT_EQ(t.fileName.text(), "Ata");
    EXPECT_EQ(t.customDepartment.text(), "X");

    form.chooseDepartment(QStringLiteral("Atividade Voluntária"));
    form.setActivities({QStringLiteral("Costura")}, true);
    t.customActivity.setText(QStringLiteral("Bazar"));
    // Choosing the department that is already chosen is not a no-op: ticked activities, the Outros
    // tick and its text are cleared just as for a different one.
    form.chooseDepartment(QStringLiteral("Atividade Voluntária"));
    EXPECT_TRUE(form.activities().isEmpty());
    EXPECT_FALSE(form.otherActivity());
    EXPECT_EQ(t.customActivity.text(), "");
    // The control after the department is made anew for every choice, the same one too.
    EXPECT_EQ(form.departmentRevision(), revision + 3);
}

// ---- submit -------------------------------------------------------------------------------

struct SubmitCase
{
    // fill sets the answers as the screen would, and check receives the form data that submit left
    // in the session, not the state of the form.
    const char *name;
    std::function<void(DocumentFormController &, Texts &)> fill;
    std::function<void(const DocumentFormData &)> check;
};

TEST_F(DocumentFormTest, SubmitBuildsTheFormByDepartmentKindAndLocationType)
{
    const std::vector<SubmitCase> cases = {
        {"listed document with trimmed extra data",
         [](DocumentFormController &f, Texts &t) {
             t.houseNumber.setText("22-0001");
             f.chooseDepartment("Tesouraria");
             f.setDocument("Depósitos", false);
             t.additionalData.setText("  conta corrente ");
             // Tesouraria has a list of documents, so the name comes from the chosen entry and
             // this text must not show up in the result.
             t.fileName.setText("ignored");
         },
         [](const DocumentFormData &d) {
             EXPECT_EQ(d.department(), "Tesouraria");
             EXPECT_EQ(d.customFileName(), "Depósitos");
             EXPECT_EQ(d.additionalInfo(), "conta corrente");
             EXPECT_TRUE(d.activities().isEmpty());
             EXPECT_EQ(d.locationName(), std::nullopt);
         }},
        {"free document name as typed",
         [](DocumentFormController &f, Texts &t) {
             t.houseNumber.setText("22-0001");
             f.chooseDepartment("Manutenção Preventiva");
             // True marks a free document name, which is taken from its own text field. Unlike the
             // additional data in the case above it is not trimmed: " Laudo " keeps both spaces.
             f.setDocument("", true);
             t.otherDocument.setText(" Laudo ");
         },
         [](const DocumentFormData &d) {
             EXPECT_EQ(d.customFileName(), " Laudo ");
             EXPECT_EQ(d.additionalInfo(), std::nullopt);
         }},
        {"volunteer activities in ticking order with the custom one",
         [](DocumentFormController &f, Texts &t) {
             t.houseNumber.setText("22-0001");
             f.chooseDepartment("Atividade Voluntária");
             f.setActivities({"GEL", "Costura"}, true);
             t.customActivity.setText("Bazar");
         },
         [](const DocumentFormData &d) {
             EXPECT_EQ(d.activities(), QStringList({"GEL", "Costura"}));
             EXPECT_EQ(d.customActivity(), "Bazar");
             EXPECT_EQ(d.customFileName(), std::nullopt);
         }},
        {"volunteer with only Outros",
         [](DocumentFormController &f, Texts &t) {
             t.houseNumber.setText("22-0001");
             f.chooseDepartment("Atividade Voluntária");
             // Ticking Outros alone counts as having chosen an activity. The list stays empty and
             // the custom name carries the whole answer.
             f.setActivities({}, true);
             t.customActivity.setText("Bazar");
         },
         [](const DocumentFormData &d) {
             EXPECT_TRUE(d.activities().isEmpty());
             EXPECT_EQ(d.customActivity(), "Bazar");
         }},
        {"other department in upper case, filed under its folder form",
         [](DocumentFormController &f, Texts &t) {
             t.houseNumber.setText("22-0001");
             f.chooseDepartment("Outro");
             t.customDepartment.setText("Ação Social");
             t.fileName.setText("Ata");
         },
         [](const DocumentFormData &d) {
             // The department keeps its accents and its space in upper case, while the folder path
             // drops both: "Ação Social" is stored as "AÇÃO SOCIAL" and filed under ACAO_SOCIAL,
             // followed by the year 2024 and month 3 as MARCO.
             EXPECT_EQ(d.department(), "AÇÃO SOCIAL");
             EXPECT_EQ(d.customFileName(), "Ata");
             EXPECT_EQ(d.folderPath(), "ACAO_SOCIAL/2024/MARCO");
         }},
        {"another locality by its trimmed name, house number kept as typed",
         [](DocumentFormController &f, Texts &t) {
             f.setLocationType(LocationType::outros);
             // "12" would fail the 00-0000 check for a house of prayer. For another locality the
             // format is not enforced, and the value passes through unchanged.
             t.houseNumber.setText("12");
             t.locationName.setText("  Setor Sul ");
             f.chooseDepartment("Secretaria");
             t.fileName.setText("Ofício");
         },
         [](const DocumentFormData &d) {
             EXPECT_EQ(d.locationType(), LocationType::outros);
             EXPECT_EQ(d.locationName(), "Setor Sul");
             EXPECT_EQ(d.houseNumber(), "12");
             EXPECT_EQ(d.customFileName(), "Ofício");
         }},
    };
    store_.set(preference::filePrefix, QStringLiteral("BR"));
    loadSettings();
    for (const SubmitCase &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentFormController &form = open();
        // Set before fill so that the period is the same on whatever day the test runs; the folder
        // path expected above depends on it.
        form.setMonth(3);
        form.setYear(2024);
        Texts texts{form};
        c.fill(form, texts);
        // The navigator is shared by all cases, so without this a scanner opened by an earlier
        // case could satisfy the check below.
        navigator_.opened.clear();

        form.submit();

        // Checked first and printed with its keys, so that a rejected case names the field at
        // fault and not merely the missing form data.
        EXPECT_TRUE(form.fieldErrors().isEmpty()) << form.fieldErrors().keys().join(",").toStdString();
        ASSERT_TRUE(session_->formData().has_value());
        c.check(*session_->formData());
        EXPECT_EQ(session_->formData()->month(), 3);
        EXPECT_EQ(session_->formData()->year(), 2024);
        ASSERT_TRUE(openedScreen(Route::scanner));
        EXPECT_EQ(lastOpened()->screen.properties.value("fromPiedadeReview"), QVariant(false));
    }
}

TEST_F(DocumentFormTest, ASubmitRemembersTheAnswersForTheNextDocument)
{
    loadSettings();
    DocumentFormController &form = open();
    Texts t{form};
    form.setMonth(7);
    form.setYear(2023);
    t.houseNumber.setText("21-0042");
    form.chooseDepartment("Outro");
    t.customDepartment.setText("Ação Social");
    t.fileName.setText("Ata");
    form.submit();
    // The answers are saved by tasks that may still be running when submit returns, so the test
    // waits for the settings to hold them before reading the values.
    ASSERT_TRUE(waitUntil([this] {
        return app_.customDepartment().has_value() && app_.houseNumber().has_value() && app_.savedYear().has_value();
    }));
    EXPECT_EQ(app_.customDepartment(), "AÇÃO SOCIAL");
    EXPECT_EQ(app_.houseNumber(), "21-0042");
    EXPECT_EQ(app_.savedMonth(), 7);
    EXPECT_EQ(app_.savedYear(), 2023);
    // The location name belongs to another locality, so a submit for a house of prayer must not
    // write it.
    EXPECT_FALSE(store_.calls.contains("save location_name"));

    // Another locality remembers its trimmed name and not the house number.
    store_.calls.clear();
    // This destroys the first form, so form and t must not be used from here on.
    DocumentFormController &other = open();
    Texts o{other};
    other.setLocationType(LocationType::outros);
    o.locationName.setText(" Setor Sul ");
    other.chooseDepartment("Secretaria");
    o.fileName.setText("Ata");
    other.submit();
    ASSERT_TRUE(waitUntil([this] { return app_.locationName().has_value(); }));
    EXPECT_EQ(app_.locationName(), "Setor Sul");
    EXPECT_EQ(app_.storedLocationType(), LocationType::outros);
    EXPECT_FALSE(store_.calls.contains("save house_number"));
}

TEST_F(DocumentFormTest, AFailingStoreDoesNotStopTheSubmit)
{
    // Remembering the answers only serves to prefill the next form. A save that fails must
    // therefore stop neither the stored form data nor the move to the scanner.
    store_.failOn = QStringLiteral("save house_number");
    loadSettings();
    DocumentFormController &form = open();
    fillTesouraria(form);
    form.submit();
    EXPECT_TRUE(openedScreen(Route::scanner));
    EXPECT_TRUE(session_->formData().has_value());
}

struct InvalidCase
{
    const char *name;
    std::function<void(DocumentFormController &, Texts &)> fill;
    // The key under which the form reports the error. It need not match the name of the text
    // holder: the free document name is reported as otherDocumentName.
    QString field;
    QString message;
};

TEST_F(DocumentFormTest, FieldsThatFailTheirCheckShowTheirMessageAndNothingIsStored)
{
    // A valid house number, so that cases about a later field are not mixed with an error from
    // this one. It takes the same parameters as fill and can serve directly as one, as in the "no
    // department" case.
    const auto house = [](DocumentFormController &f, Texts &t) {
        t.houseNumber.setText("22-0001");
        (void)f;
    };
    const std::vector<InvalidCase> cases = {
        {"empty house number", [](DocumentFormController &f, Texts &) { f.chooseDepartment("Jurídico"); },
         "houseNumber", "Informe o número da casa"},
        {"short house number",
         [](DocumentFormController &f, Texts &t) {
             t.houseNumber.setText("12");
             f.chooseDepartment("Jurídico");
         },
         "houseNumber", "Formato inválido. Use 00-0000"},
        {"blank locality name",
         [](DocumentFormController &f, Texts &t) {
             f.setLocationType(LocationType::outros);
             t.locationName.setText("   ");
         },
         "locationName", "Informe o nome da localidade"},
        {"no department", house, "department", "Selecione um departamento"},
        {"empty other department",
         [house](DocumentFormController &f, Texts &t) {
             house(f, t);
             f.chooseDepartment("Outro");
             t.customDepartment.setText("");
         },
         "customDepartment", "Informe o nome do departamento"},
        {"blank other department",
         [house](DocumentFormController &f, Texts &t) {
             house(f, t);
             f.chooseDepartment("Outro");
             t.customDepartment.setText("   ");
         },
         "customDepartment", "Informe o nome do departamento"},
        {"other department of punctuation only",
         [house](DocumentFormController &f, Texts &t) {
             house(f, t);
             f.chooseDepartment("Outro");
             // A name made of punctuation alone counts as no name and gets the same message as an
             // empty or blank one.
             t.customDepartment.setText("!!!");
         },
         "customDepartment", "Informe o nome do departamento"},
        {"Outros activity without its name",
         [house](DocumentFormController &f, Texts &t) {
             house(f, t);
             f.chooseDepartment("Atividade Voluntária");
             // The Outros tick satisfies the need for an activity, so the error lands on the empty
             // name field and not in the message that asks for an activity.
             f.setActivities({}, true);
         },
         "customActivity", "Informe a atividade"},
        {"Outros document without its name",
         [house](DocumentFormController &f, Texts &t) {
             house(f, t);
             f.chooseDepartment("Tesouraria");
             f.setDocument("", true);
         },
         "otherDocumentName", "Informe o nome do documento"},
        {"empty file name",
         [house](DocumentFormController &f, Texts &t) {
             house(f, t);
             // Engenharia has no list of documents or activities, so the file name has to be
             // typed.
             f.chooseDepartment("Engenharia");
         },
         "fileName", "Informe o nome do arquivo"},
    };
    loadSettings();
    for (const InvalidCase &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentFormController &form = open();
        Texts texts{form};
        c.fill(form, texts);
        // Drops the calls made while loading and filling, so that the emptiness check below covers
        // the submit alone. It is strict: any recorded store call fails it, not just a save.
        store_.calls.clear();

        form.submit();

        EXPECT_EQ(form.fieldErrors().value(c.field).toString(), c.message);
        EXPECT_TRUE(navigator_.opened.isEmpty());
        // The session is the same for every case and is never reset, so form data stored by one
        // wrongly accepted case would show in the later ones too.
        EXPECT_FALSE(session_->formData().has_value());
        EXPECT_TRUE(store_.calls.isEmpty()) << store_.calls.join(",").toStdString();
    }
}

// A shown error follows its field: it says what fails now, and goes as soon as the value
// passes; the other errors stay, and none appears before the next submit.
TEST_F(DocumentFormTest, AShownErrorGoesOnceItsFieldIsValid)
{
    struct MendCase
    {
        const char *name;
        std::function<void(DocumentFormController &, Texts &)> mend;
        // The complete set of errors expected after the mend. Comparing the whole map catches a
        // stale error as well as a new one that appears too early.
        QVariantMap errors;
    };
    // Every case starts with errors on the department and the house number. Choosing "Jurídico"
    // clears the first, and its still empty file name adds no error before the next submit. Typing
    // "22-00" does not clear the house number error but changes its text from the missing number
    // to the wrong format.
    const std::vector<MendCase> cases = {
        {"a department chosen",
         [](DocumentFormController &f, Texts &) { f.chooseDepartment("Jurídico"); },
         {{"houseNumber", "Informe o número da casa"}}},
        {"a house number begun",
         [](DocumentFormController &, Texts &t) { t.houseNumber.setText("22-00"); },
         {{"houseNumber", "Formato inválido. Use 00-0000"}, {"department", "Selecione um departamento"}}},
        {"a whole house number",
         [](DocumentFormController &, Texts &t) { t.houseNumber.setText("22-0001"); },
         {{"department", "Selecione um departamento"}}},
        {"the other department named",
         [](DocumentFormController &f, Texts &t) {
             f.chooseDepartment("Outro");
             t.customDepartment.setText("Obras");
         },
         {{"houseNumber", "Informe o número da casa"}}},
    };
    loadSettings();
    for (const MendCase &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentFormController &form = open();
        Texts texts{form};
        texts.houseNumber.setText("");
        texts.customDepartment.setText("");
        form.submit();
        // The map keeps its keys sorted, so this order is fixed whichever field was checked first.
        ASSERT_EQ(form.fieldErrors().keys(), (QStringList{"department", "houseNumber"}));

        c.mend(form, texts);
        EXPECT_EQ(form.fieldErrors(), c.errors);
    }
}

TEST_F(DocumentFormTest, ChoicesLeftOpenShowARedFourSecondMessageAndTheFormStays)
{
    loadSettings();
    DocumentFormController &form = open();
    Texts t{form};
    t.houseNumber.setText("22-0001");
    // A missing activity, and below a missing document, are told by a passing message, whereas a
    // missing department gets an error on its field.
    form.chooseDepartment("Atividade Voluntária");
    form.submit();
    form.chooseDepartment("Fundo Bíblico");
    form.submit();

    ASSERT_EQ(shown_.size(), 1); // one at a time: the second waits behind the first
    EXPECT_EQ(shown_[0].text, "Selecione pelo menos uma atividade");
    EXPECT_EQ(shown_[0].tone, MessageTone::Error);
    EXPECT_EQ(shown_[0].duration, 4000);
    EXPECT_EQ(messages_.pendingCount(), 1);
    // Dismissing the first message makes the waiting one current, and the recorder in the fixture
    // then appends it.
    messages_.dismiss();
    ASSERT_EQ(shown_.size(), 2);
    EXPECT_EQ(shown_[1].text, "Selecione o tipo de documento");
    EXPECT_EQ(shown_[1].tone, MessageTone::Error);
    EXPECT_TRUE(navigator_.opened.isEmpty());
    EXPECT_FALSE(session_->formData().has_value());
    // The calls were not cleared after loading, so only those starting with "save " are counted
    // here.
    EXPECT_TRUE(store_.calls.filter(QRegularExpression(QStringLiteral("^save "))).isEmpty());
}

// ---- stored draft -------------------------------------------------------------------------

TEST_F(DocumentFormTest, AStoredDraftIsSettledOnSubmitWhenAsked)
{
    loadSettings();
    // One draft serves the three blocks below, and their order is essential: dismissing and
    // keeping leave it stored, discarding deletes it and so must come last.
    storeDraft();

    {
        SCOPED_TRACE("dismissed: the form stays with its answers");
        // With no answer prepared, the dialog ends as if dismissed, which is neither of the two
        // choices. The submit is dropped and can be repeated.
        DocumentFormController &form = open(std::nullopt, true);
        fillTesouraria(form);
        form.submit();
        ASSERT_EQ(dialogs_.asked.size(), 1);
        EXPECT_EQ(dialogs_.lastFooter(), QStringList({"Começar novo", "Continuar documento"}));
        EXPECT_TRUE(navigator_.opened.isEmpty());
        EXPECT_TRUE(navigator_.popped.isEmpty());
        EXPECT_TRUE(draftStored());
        EXPECT_EQ(form.documentName(), "Balancete");
    }
    {
        SCOPED_TRACE("keep: the form ends with continueDraft");
        dialogs_.answers = {kKeep};
        DocumentFormController &form = open(std::nullopt, true);
        fillTesouraria(form);
        form.submit();
        ASSERT_EQ(navigator_.popped.size(), 1);
        // The form does not open the draft itself. It closes with a value that its caller reads
        // back as the wish to continue the draft.
        EXPECT_EQ(documentFormExitFrom(navigator_.popped[0]), DocumentFormExit::continueDraft);
        EXPECT_TRUE(navigator_.opened.isEmpty());
        EXPECT_TRUE(draftStored());
        // Keeping the draft must not put the answers of the new document into the session, where
        // they would belong to the wrong pages.
        EXPECT_FALSE(session_->formData().has_value());
    }
    {
        SCOPED_TRACE("discard: the draft goes and capture opens");
        dialogs_.answers = {kDiscard};
        DocumentFormController &form = open(std::nullopt, true);
        fillTesouraria(form);
        form.submit();
        // Deleting the draft may take longer than the submit call, so its end is awaited.
        EXPECT_TRUE(waitUntil([this] { return !draftStored(); }));
        EXPECT_TRUE(openedScreen(Route::scanner));
        ASSERT_TRUE(session_->formData().has_value());
        EXPECT_EQ(session_->formData()->customFileName(), "Balancete");
    }
}

TEST_F(DocumentFormTest, NoDraftDialogWithoutAStoredDraftOrWhenTheHomeScreenSettledIt)
{
    loadSettings();
    // Asking is switched on, but there is no draft, so the submit goes straight to the scanner.
    DocumentFormController &first = open(std::nullopt, true);
    fillTesouraria(first);
    first.submit();
    EXPECT_TRUE(dialogs_.asked.isEmpty());
    EXPECT_TRUE(openedScreen(Route::scanner));

    storeDraft();
    // Removes the scanner opened by the first form, which would otherwise satisfy the last check
    // by itself.
    navigator_.opened.clear();
    // Here a draft does exist, but false says that the question was settled before the form
    // opened, so it must not be asked again.
    DocumentFormController &second = open(std::nullopt, false);
    fillTesouraria(second);
    second.submit();
    EXPECT_TRUE(dialogs_.asked.isEmpty());
    EXPECT_TRUE(openedScreen(Route::scanner));
}

TEST_F(DocumentFormTest, AnAnswerArrivingAfterTheFormClosedChangesNothing)
{
    loadSettings();
    storeDraft();
    // Keeps the question open after submit returns, until answerNext() gives the answer.
    dialogs_.holding = true;
    DocumentFormController &form = open(std::nullopt, true);
    fillTesouraria(form);
    form.submit();
    // From here the navigator reports the form as no longer shown. The submit has to check this
    // again once the answer arrives. Discard is the telling choice, since acting on it would
    // delete the draft and open a screen.
    navigator_.shown = false;
    ASSERT_TRUE(dialogs_.answerNext(kDiscard));

    EXPECT_TRUE(draftStored());
    EXPECT_TRUE(navigator_.opened.isEmpty());
    EXPECT_FALSE(session_->formData().has_value());
}

// ---- edit mode ----------------------------------------------------------------------------

TEST_F(DocumentFormTest, EditModeKeepsTheLoadedPagesAndOpensThePageGrid)
{
    loadSettings();
    storeDraft();
    // These are the pages being edited, added on top of a stored draft that is already closed. The
    // draft and the true passed to open() would lead a new form to ask; an edit must not.
    addPages(3);
    // The page order is noted before the form opens, so that a submit which reloads, drops or
    // reorders pages is noticed.
    const QString order = this->order();
    DocumentFormController &form = open(savedForm("Jurídico", QStringLiteral("Contrato")), true);
    form.fileNameText()->setText(QStringLiteral("Contrato Novo"));
    form.submit();

    EXPECT_TRUE(dialogs_.asked.isEmpty());
    EXPECT_TRUE(openedScreen(Route::documentPages));
    EXPECT_EQ(this->order(), order);
    ASSERT_TRUE(session_->formData().has_value());
    EXPECT_EQ(session_->formData()->customFileName(), "Contrato Novo");
}

// "Manter "AB"" in the home screen's "Atualizar Prefixo?" leaves AB in the form data the edit
// opens with, while the setting holds BR: the form shows AB and files the edit under AB, so the
// file keeps its name. A new form takes the stored prefix, and follows it when it changes.
TEST_F(DocumentFormTest, EditModeShowsAndFilesThePrefixItWasOpenedWith)
{
    // Three different prefixes keep the sources apart: BR in the store at the start, AB in the
    // form data, and CD saved while the edit is open.
    store_.set(preference::filePrefix, QStringLiteral("BR"));
    loadSettings();
    addPages(2);
    DocumentFormData::Fields kept;
    kept.houseNumber = QStringLiteral("12-3456");
    kept.department = QStringLiteral("Tesouraria");
    kept.customFileName = QStringLiteral("Balancete");
    kept.month = 3;
    kept.year = 2025;
    kept.filePrefix = QStringLiteral("AB");
    DocumentFormController &form = open(DocumentFormData(kept));
    EXPECT_EQ(form.filePrefix(), "AB");
    // A change of the setting while the edit is open does not move it either.
    run(app_.saveFilePrefix(QStringLiteral("CD")));
    EXPECT_EQ(form.filePrefix(), "AB");

    form.submit();

    ASSERT_TRUE(openedScreen(Route::documentPages));
    ASSERT_TRUE(session_->formData().has_value());
    EXPECT_EQ(session_->formData()->filePrefix(), "AB");
    // The name is put together as prefix, house number, department, document, month and year, in
    // upper case and without accents, so month 3 gives MARCO. The folder path below carries no
    // prefix.
    EXPECT_EQ(session_->formData()->fileName(), "AB 12-3456 TESOURARIA BALANCETE MARCO 2025.pdf");
    EXPECT_EQ(session_->formData()->folderPath(), "TESOURARIA/2025/MARCO");

    // The new form shows CD, the prefix saved last, which proves that the edit left the setting
    // alone and did not write its AB back.
    DocumentFormController &fresh = open();
    EXPECT_EQ(fresh.filePrefix(), "CD");
}

TEST_F(DocumentFormTest, BackFromEditModeDropsTheLoadedPagesWhileANewFormJustCloses)
{
    loadSettings();
    addPages(2);
    // Going back from a new form touches no pages, so the two already in the session stay.
    open().goBack();
    EXPECT_EQ(navigator_.popped.size(), 1);
    EXPECT_EQ(session_->pageCount(), 2);

    open(savedForm("Jurídico", QStringLiteral("Contrato"))).goBack();
    EXPECT_EQ(navigator_.popped.size(), 2);
    // An edit closes with an empty value, which the caller does not take for the wish to continue
    // a draft.
    EXPECT_EQ(navigator_.popped.last(), QVariant());
    // The pages in the session were loaded for this edit, so leaving it without a submit empties
    // the session.
    EXPECT_EQ(session_->pageCount(), 0);
}

// ---- batch --------------------------------------------------------------------------------

TEST_F(DocumentFormTest, ABatchWithoutATypeTurnsTheNoteIntoTheErrorUntilATypeIsChosen)
{
    enableBatchMode();
    DocumentFormController &form = open();
    form.setLocationType(LocationType::piedade);
    form.submit();

    // The error takes the place of the note, so exactly one of the two is visible: the note is
    // empty as long as the type is missing and returns with the choice below.
    EXPECT_TRUE(form.typeMissing());
    EXPECT_EQ(form.piedadeNote(), "");
    ASSERT_EQ(shown_.size(), 1);
    EXPECT_EQ(shown_[0].text, "Selecione o tipo de documento");
    EXPECT_EQ(shown_[0].tone, MessageTone::Error);
    EXPECT_FALSE(batch_->isActive());
    EXPECT_TRUE(navigator_.opened.isEmpty());

    form.choosePiedadeType(PiedadeDocumentTypes::Envelope);
    EXPECT_FALSE(form.typeMissing());
    EXPECT_EQ(form.piedadeNote(), "Para importar uma pasta, o tipo é escolhido na revisão.");
}

TEST_F(DocumentFormTest, ABatchStartsBeforeItsCaptureScreenOpensByType)
{
    enableBatchMode();
    struct Case
    {
        QString type;
        Route screen;
        // The property the opened screen must receive as false, marking a first capture; its name
        // differs between the two screens.
        QString property;
    };
    const std::vector<Case> cases = {
        {"fichaC1", Route::c1Capture, "addingMore"},
        {"envelope", Route::scanner, "fromPiedadeReview"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        DocumentFormController &form = open();
        form.setLocationType(LocationType::piedade);
        form.setMonth(4);
        form.setYear(2024);
        form.choosePiedadeType(PiedadeDocumentTypes::of(PiedadeDocumentType::fromName(c.type)));
        form.submit();

        // Read directly after submit with no waiting: the batch has to be active by the time the
        // capture screen opens, since that screen adds to it.
        ASSERT_TRUE(batch_->isActive());
        const DocumentFormData &started = *batch_->form();
        EXPECT_EQ(started.piedadeType()->name(), c.type);
        // The department of a batch is fixed and not asked for in the form. BR appears although
        // this test stores no prefix.
        EXPECT_EQ(started.department(), "Piedade");
        EXPECT_EQ(started.filePrefix(), "BR");
        EXPECT_FALSE(started.useNaturalFileName());
        EXPECT_EQ(started.houseNumber(), "");
        EXPECT_EQ(started.month(), 4);
        ASSERT_TRUE(openedScreen(c.screen));
        EXPECT_EQ(lastOpened()->screen.properties.value(c.property), QVariant(false));
        // Ends the batch so that the next case proves its own start and does not find this one
        // still active. The reference started is not valid after this.
        run(batch_->discardSession());
    }
}

TEST_F(DocumentFormTest, AFichaC1BatchFallsBackToCaptureWhenItsScreenIsMissing)
{
    enableBatchMode();
    DocumentFormController &form = open();
    // Set after the form has started, so this also shows that the check is consulted at submit and
    // not remembered from the opening.
    form.setScreenCheck([](Route route) { return route != Route::c1Capture; });
    form.setLocationType(LocationType::piedade);
    form.choosePiedadeType(PiedadeDocumentTypes::FichaC1);
    form.submit();
    EXPECT_TRUE(batch_->isActive());
    EXPECT_TRUE(openedScreen(Route::scanner));
}

TEST_F(DocumentFormTest, AnOutrosBatchNeedsADescriptionAndCarriesItTrimmed)
{
    enableBatchMode();
    DocumentFormController &form = open();
    form.setLocationType(LocationType::piedade);
    form.choosePiedadeType(PiedadeDocumentTypes::Outros);
    // Once trimmed, only dashes are left, and these do not count as a description.
    form.piedadeDescriptionText()->setText(QStringLiteral(" -- "));
    form.submit();
    EXPECT_EQ(form.fieldErrors().value("piedadeDescription").toString(), "Informe a descrição do documento");
    EXPECT_FALSE(batch_->isActive());

    // The same form is submitted again after the mend; the failed attempt must leave nothing
    // behind that blocks it. Trimming takes the outer spaces only, so case, accent and the inner
    // space of "Laudo médico" remain.
    form.piedadeDescriptionText()->setText(QStringLiteral("  Laudo médico "));
    form.submit();
    ASSERT_TRUE(batch_->isActive());
    EXPECT_EQ(batch_->form()->piedadeCustomLabel(), "Laudo médico");
}

TEST_F(DocumentFormTest, ABatchRemembersOnlyItsLocationTypeAndCompetencyAndLeavesTheDraftAlone)
{
    enableBatchMode();
    storeDraft();
    DocumentFormController &form = open(std::nullopt, true);
    Texts t{form};
    // These texts are valid answers that a document submit would remember. They are filled in to
    // show that a batch ignores them and does not overwrite what is stored.
    t.houseNumber.setText("22-0001");
    t.locationName.setText("Setor Sul");
    form.chooseDepartment("Outro");
    t.customDepartment.setText("ACAO");
    form.setLocationType(LocationType::piedade);
    form.choosePiedadeType(PiedadeDocumentTypes::Envelope);
    store_.calls.clear();
    form.submit();

    // Waiting for a save that must happen gives the checks for missing saves their meaning;
    // straight after submit they could pass simply because nothing had been written yet.
    ASSERT_TRUE(waitUntil([this] { return store_.calls.contains("save saved_year"); }));
    // The form was opened with asking switched on and a draft is stored, yet a batch does not use
    // the document draft and so raises no question.
    EXPECT_TRUE(dialogs_.asked.isEmpty());
    EXPECT_TRUE(draftStored());
    EXPECT_EQ(app_.storedLocationType(), LocationType::piedade);
    for (const char *call : {"save house_number", "save location_name", "save custom_department"})
        EXPECT_FALSE(store_.calls.contains(call)) << call;
}

TEST_F(DocumentFormTest, AFolderImportCancelledLeavesTheFormAsItWas)
{
    enableBatchMode();
    DocumentFormController &form = open();
    form.setLocationType(LocationType::piedade);
    QList<bool> picking;
    // Notes the flag at every change signal. The expected list of true and false means one signal
    // when the picker opens and one when it closes, with none besides.
    QObject::connect(&form, &DocumentFormController::changed, [&] { picking << form.pickingFolder(); });

    run(form.importFolderTask());

    EXPECT_EQ(picks_, 1);
    EXPECT_EQ(picking, QList<bool>({true, false}));
    EXPECT_FALSE(batch_->isActive());
    EXPECT_TRUE(navigator_.opened.isEmpty());
    EXPECT_EQ(form.locationType(), LocationType::piedade);
}

TEST_F(DocumentFormTest, AFolderScanOpensTheReviewOfABatchWithoutATypeAndImportsThere)
{
    enableBatchMode();
    pickAnswer_ = []() -> QCoro::Task<std::optional<FolderScan>> {
        co_return FolderScan{{QStringLiteral("/pics/a.jpg"), QStringLiteral("/pics/b.jpg")}};
    };
    DocumentFormController &form = open();
    form.setLocationType(LocationType::piedade);
    // A type is chosen on purpose: the import has to disregard it and start a batch without one,
    // because the types are set in the review.
    form.choosePiedadeType(PiedadeDocumentTypes::Envelope);

    run(form.importFolderTask());

    ASSERT_TRUE(batch_->isActive());
    EXPECT_EQ(batch_->form()->piedadeType(), std::nullopt);
    EXPECT_TRUE(batch_->isMixedSession());
    EXPECT_TRUE(openedScreen(Route::piedadeReview));
    EXPECT_FALSE(form.pickingFolder());
    // The review opens while the import is still running, so the test waits until both paths have
    // become items and the import has ended.
    EXPECT_TRUE(waitUntil([this] { return batch_->itemCount() == 2 && !batch_->isImporting(); }));
}

TEST_F(DocumentFormTest, AFolderChosenAfterTheFormClosedStartsNothing)
{
    enableBatchMode();
    // The form is closed while the picker is still open, and the picker then returns a real scan.
    // The import therefore has to look again at whether the form is shown before it starts a
    // batch.
    pickAnswer_ = [this]() -> QCoro::Task<std::optional<FolderScan>> {
        navigator_.shown = false;
        co_return FolderScan{{QStringLiteral("/pics/a.jpg")}};
    };
    DocumentFormController &form = open();
    form.setLocationType(LocationType::piedade);
    run(form.importFolderTask());
    EXPECT_FALSE(batch_->isActive());
    EXPECT_TRUE(navigator_.opened.isEmpty());
}

TEST(DocumentFormExit, TheRouteAnswersContinueDraftOnlyForItsOwnValue)
{
    EXPECT_EQ(documentFormExitFrom(documentFormExitValue(DocumentFormExit::continueDraft)),
              DocumentFormExit::continueDraft);
    // An empty value, as left by an ordinary way back, and a foreign string both mean that no
    // particular exit was asked for.
    EXPECT_EQ(documentFormExitFrom(QVariant()), std::nullopt);
    EXPECT_EQ(documentFormExitFrom(QVariant(QStringLiteral("other"))), std::nullopt);

    const Screen edit = documentFormScreen(savedForm("Jurídico", QStringLiteral("Contrato")), false);
    EXPECT_EQ(edit.route, Route::documentForm);
    EXPECT_EQ(edit.properties.value("deferDraftConflict"), QVariant(false));
    // The form data travels to the screen as a map of plain values under formData, so it is read
    // back by field name.
    EXPECT_EQ(edit.properties.value("formData").toMap().value("department"), QVariant("Jurídico"));
    // Without form data the property has no valid value, which is how a new document is told from
    // an edit.
    EXPECT_FALSE(documentFormScreen(std::nullopt, true).properties.value("formData").isValid());
}

} // namespace
} // namespace paginor
