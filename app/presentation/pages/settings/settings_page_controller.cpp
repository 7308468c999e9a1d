/*
 * Turns settings-screen actions into calls on AppProvider, the storage, the navigator and the
 * dialogs, and turns their state back into text and flags for QML. The getters for switches read
 * AppProvider directly, while the sizes, the version and the terms-in-progress flag are held here.
 * One changed signal announces all of it, including changes relayed from AppProvider. setServices
 * has to come before start, because without settings the actions return without effect. Slow work
 * runs in coroutines that hold a QPointer to this object and test it after a wait before touching
 * members.
 */
#include "presentation/pages/settings/settings_page_controller.h"

#include "core/utils/app_date_utils.h"
#include "core/utils/byte_size.h"
#include "core/utils/ignoring_failure.h"
#include "domain/entities/piedade_file_format.h"
#include "domain/repositories/storage_repository.h"
#include "domain/services/file_name_example.h"
#include "infrastructure/services/storage/storage_service.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/qml_task_support.h"
#include "presentation/navigation/stack_navigator.h"
#include "presentation/pages/about/about_page_controller.h"
#include "presentation/providers/app_provider.h"
#include "presentation/providers/home_provider.h"
#include "presentation/widgets/common/dialog_presenter.h"
#include "presentation/widgets/common/overlay_dialog_presenter.h"
#include "presentation/widgets/common/transient_message_queue.h"

#include <QCoroFuture>

namespace paginor {

namespace {

const QUrl kClearAllWarning(QStringLiteral("qrc:/Paginor/presentation/pages/settings/ClearAllDataWarning.qml"));

} // namespace

SettingsPageController::SettingsPageController(QObject *parent)
    : QObject(parent)
{
    ensureQmlTasksRegistered();
}

void SettingsPageController::setServices(Services services)
{
    // Unhooks the former provider first. Otherwise its changes would still raise changed here
    // after the replacement, and passing the same provider twice would relay each change twice.
    if (settings_)
        disconnect(settings_, nullptr, this, nullptr);
    services_ = std::move(services);
    settings_ = services_.settings;
    if (!services_.now)
        services_.now = [] { return QDateTime::currentDateTime(); };
    if (!services_.version)
        services_.version = &AboutPageController::applicationVersion;
    if (settings_)
        connect(settings_, &AppProvider::changed, this, &SettingsPageController::changed);
}

bool SettingsPageController::hasServices() const
{
    // Settings stand for the whole set: callers that pass this test go on to use storage,
    // navigator or dialogs without a null test, so those have to be supplied together with
    // settings.
    return settings_ != nullptr;
}

bool SettingsPageController::stillShown() const
{
    return services_.navigator && services_.navigator->isShown(this);
}

QString SettingsPageController::formatBytes(qint64 bytes)
{
    return formatByteSize(bytes);
}

QString SettingsPageController::filterPrefix(const QString &text)
{
    QString filtered;
    // The cut to five comes before the filtering, so a rejected character still uses up a place:
    // "ab1cde" is cut to "ab1cd" and gives "ABCD". Only A to Z pass in either case; accented
    // letters are dropped, so "São" gives "SO".
    for (const QChar c : text.left(5)) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            filtered.append(c.toUpper());
    }
    return filtered;
}

QString SettingsPageController::prefixHint(const QString &text)
{
    return QStringLiteral("Ex: ") + text + QStringLiteral(" 00-0000");
}

QString SettingsPageController::exampleName(const QString &text, bool natural)
{
    return fileNameExample(text, natural);
}

bool SettingsPageController::darkMode() const
{
    return settings_ && settings_->darkMode();
}

QString SettingsPageController::filePrefix() const
{
    return settings_ ? settings_->filePrefix() : QString();
}

bool SettingsPageController::naturalFileName() const
{
    return settings_ && settings_->naturalFileName();
}

bool SettingsPageController::showCoverPage() const
{
    return settings_ && settings_->showCoverPage();
}

bool SettingsPageController::searchablePdf() const
{
    return settings_ && settings_->searchablePdf();
}

bool SettingsPageController::piedadeEnabled() const
{
    return settings_ && settings_->piedadeEnabled();
}

bool SettingsPageController::piedadeTermsOutdated() const
{
    return settings_ && settings_->piedadeTermsOutdated();
}

bool SettingsPageController::showsPiedadeOptions() const
{
    return settings_ && settings_->piedadeAvailable() && settings_->piedadeAcceptance().has_value();
}

bool SettingsPageController::showsPiedadeCover() const
{
    return showsPiedadeOptions() && settings_->piedadeFormat() == PiedadeFileFormat::pdf;
}

QString SettingsPageController::piedadeSwitchHint() const
{
    return piedadeEnabled() ? QString() : QStringLiteral("Ativar abre o termo do modo Piedade para leitura e aceite");
}

QString SettingsPageController::acceptedLine() const
{
    // This test also guarantees that the optional acceptance holds a value, which the dereference
    // below relies on.
    if (!showsPiedadeOptions())
        return {};
    const PiedadeAcceptance acceptance = *settings_->piedadeAcceptance();
    return QStringLiteral("Termo aceito em ") + AppDateUtils::formatDateTime(acceptance.acceptedAt)
        + QStringLiteral(" (versão ") + QString::number(acceptance.version) + u')';
}

QString SettingsPageController::piedadeFormat() const
{
    return settings_ ? settings_->piedadeFormat().name() : QString();
}

bool SettingsPageController::piedadeC1Merged() const
{
    return settings_ && settings_->piedadeC1Merged();
}

bool SettingsPageController::piedadeCover() const
{
    return settings_ && settings_->piedadeCover();
}

QString SettingsPageController::usageText() const
{
    // loadingSizes_ starts true and turns false once both sizes have arrived, so the zeros the
    // fields start with are not shown as measured figures.
    if (loadingSizes_)
        return kCalculating;
    return QStringLiteral("PDFs: ") + formatBytes(documentsSize_) + QStringLiteral(" • Cache: ")
        + formatBytes(cacheSize_);
}

QString SettingsPageController::clearCacheText() const
{
    if (loadingSizes_)
        return kCalculating;
    if (cacheSize_ < 1)
        return QStringLiteral("Cache vazio");
    return QStringLiteral("Liberar ") + formatBytes(cacheSize_);
}

void SettingsPageController::start()
{
    if (!hasServices())
        return;
    // QCoro tasks begin at once and keep running after the returned object is dropped, so neither
    // lookup waits for the other and a failure in one does not stop the other.
    loadSizes();
    loadVersion();
}

QCoro::Task<void> SettingsPageController::loadSizes()
{
    QPointer<SettingsPageController> self(this);
    StorageRepository *storage = services_.storage;
    // Both figures wait in locals until the second has arrived, so this method publishes them
    // together. If either call throws, the fields keep their former values.
    qint64 cache = 0;
    qint64 documents = 0;
    try {
        cache = co_await storage->getCacheSize();
        if (!self || !stillShown())
            co_return;
        documents = co_await storage->getDocumentsSize();
    } catch (...) {
        co_return;
    }
    if (!self || !stillShown())
        co_return;
    cacheSize_ = cache;
    documentsSize_ = documents;
    loadingSizes_ = false;
    emit changed();
}

QCoro::Task<void> SettingsPageController::loadVersion()
{
    QPointer<SettingsPageController> self(this);
    QString version;
    try {
        // The call is inside the try as well, since the lookup itself may throw before it returns
        // a future. On failure version_ stays as it was, which shows "..." when nothing was known.
        QFuture<QString> answer = services_.version();
        version = co_await answer;
    } catch (...) {
        co_return;
    }
    if (!self || !stillShown())
        co_return;
    version_ = version;
    emit changed();
}

void SettingsPageController::showSuccess(const QString &text)
{
    if (services_.messages)
        services_.messages->post({text, {}, {}, {}, MessageTone::Success});
}

void SettingsPageController::setDarkMode(bool dark)
{
    // The save is started and not waited for. No copy is kept here: the getter reads AppProvider,
    // whose changed signal refreshes the screen. The other plain setters follow the same pattern.
    if (hasServices())
        ignoringFailure(settings_->setDarkMode(dark));
}

void SettingsPageController::prefixEdited(const QString &text)
{
    // Emptying the field stores nothing, so the last non-empty prefix stays in the settings.
    if (hasServices() && !text.isEmpty())
        ignoringFailure(settings_->saveFilePrefix(text));
}

void SettingsPageController::setNaturalFileName(bool natural)
{
    if (hasServices())
        ignoringFailure(settings_->setNaturalFileName(natural));
}

void SettingsPageController::setShowCoverPage(bool show)
{
    if (hasServices())
        ignoringFailure(settings_->setShowCoverPage(show));
}

void SettingsPageController::setSearchablePdf(bool searchable)
{
    if (hasServices())
        ignoringFailure(settings_->setSearchablePdf(searchable));
}

void SettingsPageController::setPiedadeSwitch(bool on)
{
    if (!hasServices())
        return;
    if (on)
        acceptPiedadeTermsTask();
    else
        ignoringFailure(settings_->disablePiedade());
}

QCoro::QmlTask SettingsPageController::acceptPiedadeTerms()
{
    return acceptPiedadeTermsTask();
}

QCoro::Task<void> SettingsPageController::acceptPiedadeTermsTask()
{
    // The flag is raised before the first wait, so a second call made while the terms are open
    // returns here instead of pushing another terms screen.
    if (acceptingTerms_ || !hasServices())
        co_return;
    QPointer<SettingsPageController> self(this);
    QPointer<AppProvider> settings = settings_;
    acceptingTerms_ = true;
    emit changed();
    try {
        QVariantMap properties;
        properties.insert(QStringLiteral("readOnly"), false);
        Screen terms(Route::piedadeTerms, properties);
        const QVariant answer = co_await services_.navigator->push(std::move(terms));
        // An invalid QVariant converts to false, so an answer that carries no value leaves the
        // mode off. The acceptance time is read after the answer, not when the terms opened.
        if (self && settings && answer.toBool())
            co_await settings->enablePiedade(services_.now());
    } catch (...) { }
    // A failed push or save falls through to here too, so the flag is lowered whenever this object
    // still lives; left raised, it would keep the terms from being opened again.
    if (!self)
        co_return;
    acceptingTerms_ = false;
    emit changed();
}

void SettingsPageController::setPiedadeFormat(const QString &name)
{
    if (hasServices())
        ignoringFailure(settings_->setPiedadeFormat(PiedadeFileFormat::fromName(name)));
}

void SettingsPageController::setPiedadeC1Merged(bool merged)
{
    if (hasServices())
        ignoringFailure(settings_->setPiedadeC1Merged(merged));
}

void SettingsPageController::setPiedadeCover(bool cover)
{
    if (hasServices())
        ignoringFailure(settings_->setPiedadeCover(cover));
}

void SettingsPageController::viewPiedadeTerms()
{
    // A tap that arrives when this is no longer the current screen pushes nothing, which keeps a
    // double tap from stacking two copies. openTerms and openPrivacy do the same.
    if (hasServices() && services_.navigator->isCurrent(this))
        services_.navigator->push(Screen(Route::piedadeTerms, {{QStringLiteral("readOnly"), true}}));
}

void SettingsPageController::openTerms()
{
    if (hasServices() && services_.navigator->isCurrent(this))
        services_.navigator->push(Screen(Route::terms));
}

void SettingsPageController::openPrivacy()
{
    if (hasServices() && services_.navigator->isCurrent(this))
        services_.navigator->push(Screen(Route::privacy));
}

QCoro::QmlTask SettingsPageController::clearCache()
{
    return clearCacheTask();
}

QCoro::Task<void> SettingsPageController::clearCacheTask()
{
    if (!hasServices() || !canClearCache())
        co_return;
    QPointer<SettingsPageController> self(this);
    qint64 freed = 0;
    try {
        freed = co_await services_.storage->clearTempCache();
    } catch (...) {
        co_return;
    }
    if (!self || !stillShown())
        co_return;
    // Shown at once, ahead of the new measurement below. loadingSizes_ stays false, so the text
    // goes from the old figure to "Cache vazio" without passing through "Calculando...".
    cacheSize_ = 0;
    emit changed();
    showSuccess(QStringLiteral("Cache limpo: ") + formatBytes(freed) + QStringLiteral(" liberados"));
    co_await loadSizes();
}

QCoro::QmlTask SettingsPageController::confirmClearAllData()
{
    return confirmClearAllDataTask();
}

QCoro::Task<void> SettingsPageController::confirmClearAllDataTask()
{
    if (!hasServices())
        co_return;
    QPointer<SettingsPageController> self(this);
    QPointer<AppProvider> settings = settings_;
    DialogRequest request;
    // The title, with its warning icon, is the content's first row.
    request.content = kClearAllWarning;
    request.buttons = {{QStringLiteral("Cancelar"), false},
                       {QStringLiteral("Apagar Tudo"), true, ButtonEmphasis::Filled, true}};
    const QVariant choice = co_await services_.dialogs->ask(std::move(request));
    // The question may stay open for long, so this object, its screen and the provider are all
    // tested again before anything is deleted.
    if (!self || !stillShown() || !answeredYes(choice) || !settings)
        co_return;
    bool cleared = true;
    try {
        co_await settings->clearAllData();
    } catch (...) {
        cleared = false;
    }
    if (!self || !stillShown())
        co_return;
    // Part of the files may be gone even after a failure: the home list and the figures follow.
    if (services_.refreshHome)
        services_.refreshHome();
    if (cleared) {
        showSuccess(QStringLiteral("Todos os arquivos foram removidos"));
    } else if (services_.messages) {
        services_.messages->post({QStringLiteral("Não foi possível apagar todos os arquivos. Tente novamente."),
                                  {},
                                  {},
                                  {},
                                  MessageTone::Error});
    }
    co_await loadSizes();
}

} // namespace paginor
