/*
 * Operates the program's screens and file choosers by clicks and keys, from the introduction to a
 * grid of imported pages. Most steps wait for an item by its name, act on it and return at once
 * with a description when something stays missing, so the caller stops at the first text that is
 * not empty. The document steps build on each other: the document sheet is opened inside the
 * new-document step, whose last click leads to the photo import, and that import leaves the crop
 * review which the last step expects to find already open.
 */
#include "walk/document_road.h"

#include "walk/screen_driver.h"

#include "infrastructure/services/preferences_service.h"
#include "presentation/providers/app_provider.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QQuickItem>
#include <QTest>

namespace paginor::walk {
namespace {

QString notShown(const ScreenDriver &screen, const QString &what)
{
    return screen.failure(what);
}

// Counts only visible dialogs, because a closed one can still exist as an object. Null therefore
// means both "not open yet" and "closed again", and the choosers below wait on it for either.
QFileDialog *shownFileDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Picks `paths` (one folder) in the desktop chooser as a user would: the folder, once the
// chooser has listed it, then the quoted names typed into its name field, then Enter.
QString chooseInFileDialog(const ScreenDriver &screen, const QStringList &paths)
{
    QFileDialog *dialog = nullptr;
    // The condition also stores what it finds, so once the wait succeeds the pointer is set.
    if (!waitFor([&] { return (dialog = shownFileDialog()) != nullptr; }, 10000))
        return screen.failure(QStringLiteral("the file chooser"));
    // Taken from the first path alone: the list must not be empty, and the other photos must lie
    // in the same folder.
    const QString folder = QFileInfo(paths.first()).absolutePath();
    dialog->setDirectory(folder);
    // The chooser lists a folder in the background; names typed before it knows them are
    // not taken.
    auto *files = dialog->findChild<QFileSystemModel *>();
    if (files) {
        // With two photos the wait ends once the folder has at least two rows. It compares the
        // number of rows, not their names.
        const auto listed = [&] {
            const QModelIndex index = files->index(folder);
            return index.isValid() && files->rowCount(index) >= paths.size();
        };
        if (!waitFor(listed, 30000))
            return screen.failure(QStringLiteral("the photos listed in the file chooser"));
    }
    // This is the object name inside Qt's own widget dialog; a platform's native chooser has no
    // such child.
    auto *nameField = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!nameField)
        return screen.failure(QStringLiteral("the file chooser's name field"));
    QStringList quoted;
    // Quotes let one field take several names: 1.jpg and 2.jpg are typed as "1.jpg" "2.jpg". They
    // are bare names, which the chooser resolves against the folder set above.
    for (const QString &path : paths)
        quoted << u'"' + QFileInfo(path).fileName() + u'"';
    nameField->setFocus();
    QTest::keyClicks(nameField, quoted.join(u' '));
    QTest::keyClick(nameField, Qt::Key_Return);
    // A chooser that does not accept the names stays open, so this wait is what tells a taken
    // answer from a refused one.
    if (!waitFor([] { return shownFileDialog() == nullptr; }, 30000))
        return screen.failure(QStringLiteral("the file chooser closed"));
    return {};
}

} // namespace

void turnBatchModeOn()
{
    PreferencesService preferences;
    preferences.write(preference::onboardingComplete, true);
    // Read from the program's own constant, so the stored acceptance follows when the current
    // version changes.
    preferences.write(preference::piedadeAcceptedVersion, AppProvider::kCurrentTermsVersion);
    preferences.write(preference::piedadeAcceptedAt, QDateTime::currentDateTime());
    preferences.write(preference::piedadeEnabled, true);
}

QString skipIntroduction(ScreenDriver &screen)
{
    QQuickItem *skip = screen.waitForNamed(QStringLiteral("onboardingSkip"), 15000);
    if (!skip)
        return notShown(screen, QStringLiteral("Pular"));
    screen.shot(QStringLiteral("onboarding"));
    screen.click(skip);
    QQuickItem *start = screen.waitForNamed(QStringLiteral("onboardingStart"));
    if (!start)
        return notShown(screen, QStringLiteral("Começar a usar"));
    screen.click(start);
    return {};
}

namespace {

// The home screen, once its entrance has settled: a click during the transition lands beside
// the button.
QString homeSettled(ScreenDriver &screen)
{
    if (!screen.waitForNamed(QStringLiteral("homeTree"), 15000))
        return notShown(screen, QStringLiteral("the home screen"));
    // qWait keeps handling events while it waits, so the transition goes on; a plain sleep would
    // hold it still.
    QTest::qWait(800);
    return {};
}

} // namespace

QString openFromHomeMenu(ScreenDriver &screen, const QString &entry, const QString &shown)
{
    if (const QString failure = homeSettled(screen); !failure.isEmpty())
        return failure;
    QQuickItem *menu = screen.waitForNamed(QStringLiteral("homeMenuButton"), 15000);
    if (!menu)
        return notShown(screen, QStringLiteral("the home menu"));
    screen.click(menu);
    // The item's name is built from the entry: "settings" is looked up as "menu_settings".
    QQuickItem *item = screen.waitForNamed(QStringLiteral("menu_") + entry);
    if (!item)
        return notShown(screen, QStringLiteral("the menu entry ") + entry);
    screen.click(item);
    if (!screen.waitForNamed(shown))
        return notShown(screen, shown);
    return {};
}

QString returnHomeThroughSettings(ScreenDriver &screen)
{
    if (const QString failure = openFromHomeMenu(screen, QStringLiteral("settings"), QStringLiteral("settingsPage"));
        !failure.isEmpty())
        return failure;
    QQuickItem *home = screen.waitForNamed(QStringLiteral("homeButton"));
    if (!home)
        return notShown(screen, QStringLiteral("the settings' home button"));
    screen.click(home);
    // The settings must be gone first, or the check for the home screen could be met while they
    // are still in front.
    if (!screen.waitUntil([&] { return !screen.named(QStringLiteral("settingsPage")); }))
        return notShown(screen, QStringLiteral("the home screen without the settings"));
    return homeSettled(screen);
}

// There is no screen driver here, so a failure says only what went wrong with the chooser, without
// describing the screen.
QString chooseFolderInFileDialog(const QString &folder)
{
    QFileDialog *dialog = nullptr;
    if (!waitFor([&] { return (dialog = shownFileDialog()) != nullptr; }, 10000))
        return QStringLiteral("the folder chooser did not open");
    // Checked before anything is typed, so a chooser meant for files is reported instead of being
    // answered with a folder.
    if (dialog->fileMode() != QFileDialog::Directory)
        return QStringLiteral("the chooser that opened does not choose folders");
    // Inside the folder with nothing typed, the chooser's answer is that folder.
    dialog->setDirectory(folder);
    auto *nameField = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!nameField)
        return QStringLiteral("the folder chooser has no name field");
    nameField->setFocus();
    nameField->clear();
    QTest::keyClick(nameField, Qt::Key_Return);
    if (!waitFor([] { return shownFileDialog() == nullptr; }, 30000))
        return QStringLiteral("the folder chooser did not close");
    return {};
}

QString openTreasuryDocumentSheet(ScreenDriver &screen)
{
    if (!screen.waitForNamed(QStringLiteral("scanFab"), 15000))
        return notShown(screen, QStringLiteral("Escanear"));
    screen.shot(QStringLiteral("home-empty"));

    // The home screen comes in with a transition and then loads: press again until the form
    // opens.
    QQuickItem *house = nullptr;
    // Up to five presses, each followed by two seconds for the form. When the button is not found
    // the form is still waited for, so an earlier press that takes effect late ends the loop too.
    for (int attempt = 0; attempt < 5 && !house; ++attempt) {
        // Found again each time: the first home can give way to the one the introduction
        // leaves as the only screen.
        if (QQuickItem *fab = screen.waitForNamed(QStringLiteral("scanFab")))
            screen.click(fab);
        house = screen.waitForNamed(QStringLiteral("formHouseNumber"), 2000);
    }
    if (!house)
        return notShown(screen, QStringLiteral("Número da Casa de Oração"));
    screen.click(house);
    screen.typeText(QStringLiteral("123456"));

    // The list opens with an animation and scrolls to its place; the press waits for it to
    // stand still, and the choice is checked, so a press that landed elsewhere is made again.
    const QString wanted = QStringLiteral("Tesouraria");
    // Declared outside the loop because the check after it reads the same field.
    QQuickItem *department = nullptr;
    for (int attempt = 0; attempt < 3; ++attempt) {
        department = screen.waitForNamed(QStringLiteral("departmentField"));
        if (!department)
            return notShown(screen, QStringLiteral("Departamento"));
        // Read at the start of each pass, so a choice that has been taken is not pressed again.
        if (department->property("value").toString() == wanted)
            break;
        screen.click(department);
        QQuickItem *treasury = screen.waitForText(wanted);
        if (!treasury)
            return notShown(screen, wanted);
        screen.shot(QStringLiteral("department-list"));
        screen.click(treasury);
        // The result is left unused: after three seconds without the value the next pass tries
        // again. The third pass has no successor, which is why the value is read once more below
        // the loop.
        screen.waitUntil([&] { return department->property("value").toString() == wanted; }, 3000);
    }
    if (!department || department->property("value").toString() != wanted)
        return notShown(screen, QStringLiteral("Departamento: Tesouraria"));
    QQuickItem *document = screen.waitForNamed(QStringLiteral("documentBox"));
    // Asked for before the null check, so the step has its picture even when the box is missing.
    screen.shot(QStringLiteral("department-chosen"));

    if (!document)
        return notShown(screen, QStringLiteral("Tipo de documento"));
    // The box comes in as the department is chosen; a press made while it still moves can miss
    // it, so the sheet is asked for again until it opens.
    QQuickItem *balance = nullptr;
    for (int attempt = 0; attempt < 3 && !balance; ++attempt) {
        // With the sheet already open only its row is awaited, since another press would be aimed
        // at a box behind the sheet. Three passes give the row up to 24 seconds in all.
        if (!screen.named(QStringLiteral("documentSheet"))) {
            screen.waitUntilSettled(document);
            screen.click(document);
        }
        balance = screen.waitForNamed(QStringLiteral("document_Balancete"), 8000);
    }
    if (!balance)
        return notShown(screen, QStringLiteral("Balancete"));
    return {};
}

QString openNewTreasuryDocument(ScreenDriver &screen)
{
    if (const QString failure = openTreasuryDocumentSheet(screen); !failure.isEmpty())
        return failure;
    // Needs no wait or null check of its own: the step above returns an empty text only after it
    // has found this row.
    screen.click(screen.named(QStringLiteral("document_Balancete")));
    QQuickItem *include = screen.waitForNamed(QStringLiteral("documentInclude"));
    if (!include)
        return notShown(screen, QStringLiteral("Incluir"));
    screen.click(include);
    // The form's button lies on the page behind the sheet, so a click made before the sheet is
    // gone could land on the sheet instead.
    if (!screen.waitUntil([&] { return screen.named(QStringLiteral("documentSheet")) == nullptr; }))
        return notShown(screen, QStringLiteral("the form without the document sheet"));
    screen.shot(QStringLiteral("form-filled"));

    QQuickItem *submit = screen.waitForNamed(QStringLiteral("formSubmit"));
    if (!submit)
        return notShown(screen, QStringLiteral("Iniciar Scanner"));
    // Returns without waiting for the capture screen; the import step does that when it waits for
    // its own button.
    screen.click(submit);
    return {};
}

QString importPhotosToCropReview(ScreenDriver &screen, const QStringList &photos)
{
    QQuickItem *importImages = screen.waitForNamed(QStringLiteral("scanButton"));
    if (!importImages)
        return notShown(screen, QStringLiteral("Importar imagens"));
    screen.shot(QStringLiteral("capture"));
    screen.click(importImages);
    if (const QString failure = chooseInFileDialog(screen, photos); !failure.isEmpty())
        return failure;
    // The limit grows with the work: 60 seconds plus 5 for each photo, so two photos get 70
    // seconds.
    QQuickItem *applyAll = screen.waitForNamed(QStringLiteral("cropApplyAll"), 60000 + 5000 * photos.size());
    if (!applyAll)
        return notShown(screen, QStringLiteral("Aplicar a todas"));
    // The button can be there before it is usable. This second wait has the same limit, so two
    // photos may take up to 140 seconds over both.
    if (!screen.waitUntil([&] { return applyAll->isEnabled(); }, 60000 + 5000 * photos.size()))
        return notShown(screen, QStringLiteral("Aplicar a todas, enabled"));
    screen.shot(QStringLiteral("crop-review"));
    return {};
}

QString applyCropReviewToGrid(ScreenDriver &screen)
{
    // Looked up without waiting, as the import step ends with this button shown and enabled.
    // Called from another screen, this step fails at once.
    QQuickItem *applyAll = screen.named(QStringLiteral("cropApplyAll"));
    if (!applyAll)
        return notShown(screen, QStringLiteral("Aplicar a todas"));
    screen.click(applyAll);
    if (!screen.waitUntil(
            [&] {
                // Both halves are needed: during the change of screens the grid may exist while
                // the crop review is still there.
                return screen.named(QStringLiteral("documentPagesPage"))
                    && !screen.named(QStringLiteral("cropApplyAll"));
            },
            60000))
        return notShown(screen, QStringLiteral("the page grid"));
    if (!screen.waitForNamed(QStringLiteral("pageThumbnail"), 60000))
        return notShown(screen, QStringLiteral("miniatura"));
    QQuickItem *generate = screen.waitForNamed(QStringLiteral("pdfAction"), 120000);
    if (!generate)
        return notShown(screen, QStringLiteral("Gerar PDF"));
    // Being shown is not enough, since the button may still be disabled while pages are being
    // prepared. It gets five minutes to become enabled, and callers can then rely on a grid that
    // is ready.
    if (!screen.waitUntil([&] { return generate->isEnabled(); }, 300000))
        return notShown(screen, QStringLiteral("Gerar PDF, enabled"));
    screen.shot(QStringLiteral("pages"));
    return {};
}

} // namespace paginor::walk
