/*
 * Fills the version line from an injected lookup and hands links to an injected opener.
 * setServices must come first: until a navigator is set, start, openLink and openVideos do
 * nothing. The lookup is not waited for, so its answer is used only if the controller still exists
 * and its screen is still shown.
 */
#include "presentation/pages/about/about_page_controller.h"

#include "core/constants/product_links.h"
#include "core/utils/required_services.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/stack_navigator.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QPointer>

namespace paginor {

AboutPageController::AboutPageController(QObject *parent)
    : QObject(parent)
{ }

void AboutPageController::setServices(Services services)
{
    requireServices("AboutPageController", services.navigator, services.version, services.linkOpener);
    navigator_ = services.navigator;
    lookup_ = std::move(services.version);
    opener_ = std::move(services.linkOpener);
}

bool AboutPageController::hasServices() const
{
    return navigator_ != nullptr;
}

QFuture<QString> AboutPageController::applicationVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        return QtFuture::makeReadyFuture(QString());
    return QtFuture::makeReadyFuture(version + QStringLiteral(" (") + ProductLinks::buildNumber() + u')');
}

bool AboutPageController::isOpenable(const QUrl &address)
{
    if (!address.isValid())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !address.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !address.host().isEmpty();
}

QString AboutPageController::siteUrl()
{
    return ProductLinks::siteUrl();
}

QString AboutPageController::developerUrl()
{
    return ProductLinks::developerUrl();
}

QString AboutPageController::contactEmail()
{
    return ProductLinks::contactEmail();
}

void AboutPageController::start()
{
    if (hasServices())
        loadVersion();
}

QCoro::Task<void> AboutPageController::loadVersion()
{
    // Notices if the controller is destroyed during the wait.
    QPointer<AboutPageController> self(this);
    QString version;
    try {
        QFuture<QString> answer = lookup_();
        version = co_await answer;
    } catch (...) {
        // Nobody awaits this task, so a failed lookup ends here and the line stays as it was.
        co_return;
    }
    // self is tested first because the other conditions read members.
    if (!self || !navigator_->isShown(this) || version.isEmpty())
        co_return;
    versionLine_ = QStringLiteral("Versão ") + version;
    emit changed();
}

bool AboutPageController::openLink(const QString &address)
{
    // Strict parsing makes a malformed address invalid where the tolerant mode would try to repair
    // it.
    const QUrl url(address, QUrl::StrictMode);
    if (!hasServices() || !isOpenable(url))
        return false;
    opener_(url);
    // Says that the address went to the opener, not that it opened.
    return true;
}

void AboutPageController::openVideos()
{
    if (hasServices())
        navigator_->push(Screen(Route::tutorialVideos));
}

} // namespace paginor
