/*
 * Turns taps and typing on the home screen into calls on the HomeProvider, which holds the folder
 * lists and the current level. setServices() must come first: until then these calls leave the
 * provider alone, and a folder deletion answers false. Typed text waits in pendingSearch_ for the
 * debounce timer, while folder taps and swipes are read against the provider's current level.
 * Calls from QML either start a coroutine and leave it running or hand its task back. The
 * coroutines keep guarded local pointers, because the controller or the provider can be destroyed
 * during a wait.
 */
#include "presentation/pages/home/home_page_controller.h"

#include "core/utils/enumerator_from.h"
#include "core/utils/page_count_text.h"
#include "core/utils/required_services.h"
#include "domain/entities/home_folder.h"
#include "domain/services/pdf_file_name_parser.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/qml_task_support.h"
#include "presentation/navigation/stack_navigator.h"
#include "presentation/providers/document_provider.h"
#include "presentation/providers/home_provider.h"
#include "presentation/widgets/common/dialog_presenter.h"
#include "presentation/widgets/common/overlay_dialog_presenter.h"
#include "presentation/widgets/common/transient_message_queue.h"

namespace paginor {

HomePageController::HomePageController(QObject *parent)
    : QObject(parent)
{
    ensureQmlTasksRegistered();
    // Single shot, so each start() in setSearchText() pushes the search back by the full delay.
    // With "a" typed at 0 ms and "at" at 200 ms, the timer fires once, at 500 ms, and searches for
    // "at".
    debounce_.setSingleShot(true);
    debounce_.setInterval(kSearchDelayMs);
    connect(&debounce_, &QTimer::timeout, this, [this] { runSearch(pendingSearch_); });
}

void HomePageController::setServices(Services services)
{
    requireServices("HomePageController", services.home, services.navigator, services.dialogs, services.messages);
    home_ = services.home;
    navigator_ = services.navigator;
    dialogs_ = services.dialogs;
    messages_ = services.messages;
}

bool HomePageController::hasServices() const
{
    // home_ stands for all four services, which are set together. It is a QPointer, so this also
    // turns false once the provider is destroyed.
    return home_ != nullptr;
}

bool HomePageController::stillShown() const
{
    return navigator_ && navigator_->isShown(this);
}

void HomePageController::setInitialFolder(const QString &folder)
{
    if (initialFolder_ == folder)
        return;
    // Read by startLoads() alone: a folder set after start() is stored and announced but opens
    // nothing by itself.
    initialFolder_ = folder;
    emit changed();
}

void HomePageController::start()
{
    if (!hasServices())
        return;
    // The task is dropped on purpose: a QCoro task starts at once and runs on without its handle.
    // Nobody would see its exceptions, so startLoads() catches them itself.
    startLoads();
    // The draft card shows what is stored; not waited for.
    if (documentReady())
        document_->loadDraftSummary();
}

QCoro::Task<void> HomePageController::startLoads()
{
    QPointer<HomePageController> self(this);
    QPointer<HomeProvider> home = home_;
    const std::optional<HomeFolder> folder = HomeFolder::tryParse(initialFolder_);
    // Stays false when the folder text does not parse or opening it throws, and both cases then
    // load the top level. The fallback sits after the try because C++ forbids co_await inside a
    // catch block.
    bool opened = false;
    try {
        if (folder) {
            co_await home->openFolder(*folder);
            opened = true;
        }
    } catch (...) { }
    if (opened || !home)
        co_return;
    try {
        co_await home->loadInitialData();
    } catch (...) { }
}

void HomePageController::goBack()
{
    if (hasServices())
        home_->goBack();
}

void HomePageController::openSearch()
{
    if (searchOpen_)
        return;
    searchOpen_ = true;
    emit changed();
}

void HomePageController::closeSearch()
{
    searchOpen_ = false;
    searchText_.clear();
    clearSearch();
    emit changed();
}

void HomePageController::clearSearch()
{
    // Stopped before the provider is cleared; a timer left running would search for the old text
    // and bring results back into an emptied field.
    debounce_.stop();
    if (hasServices())
        home_->clearSearch();
}

void HomePageController::setSearchText(const QString &text)
{
    searchText_ = text;
    if (text.isEmpty()) {
        clearSearch();
    } else {
        pendingSearch_ = text;
        debounce_.start();
    }
    emit changed();
}

// The text is taken by value so that it lives in the coroutine's frame; pendingSearch_ may already
// hold newer text while this search is waiting.
QCoro::Task<void> HomePageController::runSearch(QString text)
{
    if (!hasServices())
        co_return;
    QPointer<HomeProvider> home = home_;
    try {
        co_await home->search(text);
    } catch (...) {
        // A failed listing keeps the results shown; the next keystroke asks again.
    }
}

QCoro::QmlTask HomePageController::refresh()
{
    // The provider is passed as a parameter, not captured: captures live in the lambda object,
    // which is gone when refresh() returns, while parameters are kept in the coroutine's frame.
    // Failures are swallowed, so the task ends normally and the pull gesture can finish.
    const auto run = [](QPointer<HomeProvider> home) -> QCoro::Task<void> {
        try {
            if (home)
                co_await home->refresh();
        } catch (...) { }
    };
    return run(home_);
}

void HomePageController::openEntry(const QVariant &value)
{
    if (hasServices())
        openEntryTask(value);
}

QCoro::Task<void> HomePageController::openEntryTask(QVariant value)
{
    QPointer<HomeProvider> home = home_;
    try {
        // The level decides how the row's value is read: a number for years, text for the others.
        // It is read before the first wait, so it is the level at the moment of the tap. Files
        // have no folders below them, hence the empty case.
        switch (home->currentLevel()) {
        case HomeProvider::NavigationLevel::Localities:
            co_await home->selectLocality(value.toString());
            break;
        case HomeProvider::NavigationLevel::Departments:
            co_await home->selectDepartment(value.toString());
            break;
        case HomeProvider::NavigationLevel::Years:
            co_await home->selectYear(value.toInt());
            break;
        case HomeProvider::NavigationLevel::Months:
            co_await home->selectMonth(value.toString());
            break;
        case HomeProvider::NavigationLevel::Files:
            break;
        }
    } catch (...) {
        // The level stays as it was; the user can tap again.
    }
}

QVariantMap HomePageController::folderLook(int level, const QString &title) const
{
    using Level = HomeProvider::NavigationLevel;
    // A number outside the enum becomes Files, which no test in the other overload matches, so it
    // ends at the plain folder icon.
    return folderLook(enumeratorFrom<Level>(level).value_or(Level::Files), title);
}

QVariantMap HomePageController::folderLook(HomeProvider::NavigationLevel level, const QString &title) const
{
    static const QString violet = QStringLiteral("#8B5CF6");
    const auto look = [](const QString &icon, const QString &color = QString()) {
        QVariantMap map{{QStringLiteral("icon"), icon}};
        if (!color.isEmpty())
            map.insert(QStringLiteral("color"), color);
        return map;
    };
    if (level == HomeProvider::NavigationLevel::Localities) {
        // The root label is tested before the code check, so it keeps its own icon whatever the
        // parser would say of it. Code localities get no colour key, which leaves them in the
        // theme's colour.
        if (title == HomeFolder::rootLabel)
            return look(QStringLiteral("volunteer_activism"), violet);
        if (PdfFileNameParser::isCodeLocality(title))
            return look(QStringLiteral("home"));
        return look(QStringLiteral("location_city"), violet);
    }
    if (level == HomeProvider::NavigationLevel::Departments)
        return look(QStringLiteral("business"));
    if (level == HomeProvider::NavigationLevel::Years)
        return look(QStringLiteral("calendar_today"));
    return look(QStringLiteral("folder"));
}

QCoro::QmlTask HomePageController::askDeleteFolder(const QString &title, const QVariant &value)
{
    // Wraps a ready answer in a finished task, since QML expects a task on the paths where nothing
    // is asked too.
    const auto answer = [](bool value) -> QCoro::Task<bool> { co_return value; };
    if (!hasServices())
        return answer(false);
    const HomeProvider &home = *home_;
    // The swiped row gives the part at its own level, the provider's selection gives the parts
    // above it, and the parts below stay empty, which means the whole folder. Swiping "MARCO"
    // inside 2024 passes the selected locality and department, 2024 and "MARCO". These are copied
    // before the first wait, so navigating while the dialog is open does not change what gets
    // deleted.
    switch (home.currentLevel()) {
    case HomeProvider::NavigationLevel::Localities:
        return confirmDeleteFolder(title, title, std::nullopt, std::nullopt, std::nullopt);
    case HomeProvider::NavigationLevel::Departments:
        return confirmDeleteFolder(title, home.selectedLocality(), title, std::nullopt, std::nullopt);
    case HomeProvider::NavigationLevel::Years:
        return confirmDeleteFolder(title, home.selectedLocality(), home.selectedDepartment(), value.toInt(),
                                   std::nullopt);
    case HomeProvider::NavigationLevel::Months:
        return confirmDeleteFolder(title, home.selectedLocality(), home.selectedDepartment(), home.selectedYear(),
                                   title);
    case HomeProvider::NavigationLevel::Files:
        break;
    }
    return answer(false);
}

QString HomePageController::emptyLevelSummary(HomeProvider::NavigationLevel level, int draftPageCount,
                                              const QString &placeholder)
{
    // A draft count of zero or less means there is no draft to announce.
    if (level != HomeProvider::NavigationLevel::Localities || draftPageCount <= 0)
        return placeholder;
    return QStringLiteral("Documento em andamento, ") + pageCountText(draftPageCount)
        + QStringLiteral(". Nenhum documento salvo");
}

QString HomePageController::emptyLevelSummary(int level, int draftPageCount, const QString &placeholder) const
{
    using Level = HomeProvider::NavigationLevel;
    return emptyLevelSummary(enumeratorFrom<Level>(level).value_or(Level::Files), draftPageCount, placeholder);
}

QString HomePageController::deleteFolderWarning(std::optional<int> count)
{
    // No count means that counting failed, not that the folder is empty, so the text warns without
    // a number. 0, 1 and 5 each get their own wording, 5 giving "5 arquivos serão excluídos
    // permanentemente."
    if (!count)
        return QStringLiteral("Os arquivos desta pasta serão permanentemente excluídos.");
    if (*count == 0)
        return QStringLiteral("Nenhum arquivo será excluído.");
    if (*count == 1)
        return QStringLiteral("1 arquivo será excluído permanentemente.");
    return QString::number(*count) + QStringLiteral(" arquivos serão excluídos permanentemente.");
}

QCoro::Task<bool> HomePageController::confirmDeleteFolder(QString label, std::optional<QString> locality,
                                                          std::optional<QString> department, std::optional<int> year,
                                                          std::optional<QString> month)
{
    if (!hasServices())
        co_return false;
    QPointer<HomePageController> self(this);
    QPointer<HomeProvider> home = home_;
    std::optional<int> count;
    try {
        // The provider takes department before locality and month before year, the reverse of this
        // method's parameters. Department and locality share a type, so the compiler would not
        // notice a swap. A failed count leaves `count` empty and the question is still asked.
        count = co_await home->countFolderFiles(department, locality, month, year);
    } catch (...) { }
    if (!self || !home || !stillShown())
        co_return false;

    DialogRequest request;
    request.title = QStringLiteral("Excluir pasta");
    request.message = QStringLiteral("Deseja excluir \"%1\"?").arg(label);
    request.content = QUrl(QStringLiteral("qrc:/Paginor/presentation/pages/home/DeleteFolderWarning.qml"));
    request.contentProperties = {{QStringLiteral("text"), deleteFolderWarning(count)}};
    request.buttons = {DialogButton{QStringLiteral("Cancelar"), false},
                       DialogButton{QStringLiteral("Excluir tudo"), true, ButtonEmphasis::Text, true}};
    const QVariant choice = co_await dialogs_->ask(std::move(request));
    if (!self || !home || !answeredYes(choice))
        co_return false;
    try {
        co_await home->deleteFolder(department, locality, month, year);
        // Answers true only after the provider's deletion has finished without throwing. A failure
        // falls through to the message, shown if the screen is still there, and to false.
        co_return true;
    } catch (...) { }
    if (self && stillShown())
        messages_->show(QStringLiteral("Não foi possível excluir a pasta."));
    co_return false;
}

} // namespace paginor
