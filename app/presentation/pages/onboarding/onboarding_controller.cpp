/*
 * Supplies the texts of the introduction, passes the quick setup choices to the app settings and
 * moves between screens. The settings and the navigator come together through setServices(), and
 * until then getters fall back to defaults and actions do nothing. Settings changes are passed on
 * as this controller's own changed signal, on which bound properties are read again. Navigation
 * happens only if the navigator confirms that this controller's screen is in the required state.
 */
#include "presentation/pages/onboarding/onboarding_controller.h"

#include "core/utils/ignoring_failure.h"
#include "core/utils/required_services.h"
#include "domain/services/file_name_example.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/stack_navigator.h"
#include "presentation/providers/app_provider.h"
#include "presentation/widgets/common/leave_document_flows.h"

namespace paginor {

namespace {

QVariantMap step(const QString &icon, const QString &title, const QString &text)
{
    return {{QStringLiteral("icon"), icon}, {QStringLiteral("title"), title}, {QStringLiteral("text"), text}};
}

} // namespace

OnboardingController::OnboardingController(QObject *parent)
    : QObject(parent)
{ }

void OnboardingController::setServices(Services services)
{
    requireServices("OnboardingController", services.settings, services.navigator);
    // Without this, a second call would leave the old provider still signalling here, or connect
    // the same one twice.
    if (settings_)
        disconnect(settings_, nullptr, this, nullptr);
    settings_ = services.settings;
    navigator_ = services.navigator;
    connect(settings_, &AppProvider::changed, this, &OnboardingController::changed);
}

bool OnboardingController::hasServices() const
{
    // Stands for both services, as setServices() sets them together. `settings_` is a QPointer and
    // turns null when the provider is destroyed; `navigator_` is a plain pointer and does not.
    return settings_ != nullptr;
}

void OnboardingController::setReplay(bool replay)
{
    if (replay_ == replay)
        return;
    replay_ = replay;
    emit changed();
}

QString OnboardingController::setupTitle()
{
    return QStringLiteral("Configuração Rápida");
}

QString OnboardingController::setupText()
{
    return QStringLiteral("Personalize o app do seu jeito. Você pode alterar depois em Configurações.");
}

QString OnboardingController::pageSummary(int index)
{
    if (index < 0 || index >= pageCount())
        return {};
    const QVariantList all = steps();
    const QString where = QStringLiteral("%1 de %2. ").arg(index + 1).arg(pageCount());
    // Only four of the five pages are steps, so index 4 lands here and reads as "5 de 5" with the
    // setup page's heading and text.
    if (index >= all.size())
        return where + setupTitle() + QStringLiteral(". ") + setupText();
    const QVariantMap step = all.at(index).toMap();
    return where + step.value(QStringLiteral("title")).toString() + QStringLiteral(". ")
        + step.value(QStringLiteral("text")).toString();
}

QVariantList OnboardingController::steps()
{
    return {
        step(QStringLiteral("document_scanner"), QStringLiteral("Bem-vindo ao Paginor"),
             QStringLiteral("Digitalize os documentos de forma simples: o app os organiza sozinho, por departamento.")),
        step(QStringLiteral("edit_note"), QStringLiteral("1. Preencha o Formulário"),
             QStringLiteral("Informe a casa de oração, o departamento e a competência (mês e ano). Com eles o "
                            "documento recebe seu nome e sua pasta.")),
        step(QStringLiteral("photo_camera"), QStringLiteral("2. Capture ou Importe"),
             QStringLiteral("Fotografe as páginas com a câmera ou importe-as da galeria.")),
        step(QStringLiteral("picture_as_pdf"), QStringLiteral("3. Gere o PDF"),
             QStringLiteral("Revise as páginas e gere o PDF: ele é salvo automaticamente na pasta certa.")),
    };
}

bool OnboardingController::darkMode() const
{
    return settings_ && settings_->darkMode();
}

bool OnboardingController::naturalFileName() const
{
    return settings_ && settings_->naturalFileName();
}

QString OnboardingController::exampleName() const
{
    // Without settings the example is built from an empty prefix and the non-natural naming.
    return fileNameExample(settings_ ? settings_->filePrefix() : QString(), naturalFileName());
}

void OnboardingController::setDarkMode(bool dark)
{
    if (hasServices())
        ignoringFailure(settings_->setDarkMode(dark));
}

void OnboardingController::setNaturalFileName(bool natural)
{
    if (hasServices())
        ignoringFailure(settings_->setNaturalFileName(natural));
}

void OnboardingController::completeOnboarding()
{
    // In a replay this does nothing: onboarding is neither marked again nor is the stack replaced.
    if (!hasServices() || replay_ || !navigator_->isShown(this))
        return;
    // The store is started before the stack is replaced, because replaceAll() takes this
    // controller's screen away and nothing here may be relied on afterwards.
    ignoringFailure(settings_->completeOnboarding());
    navigator_->replaceAll(Screen(Route::home));
}

void OnboardingController::close()
{
    // Pops only while this screen is the current one, so a second tap cannot close the screen
    // beneath it.
    if (hasServices() && navigator_->isCurrent(this))
        navigator_->pop();
}

void OnboardingController::goHome()
{
    // The depth is read once, before the first pop: a depth of 3 gives two pops and a depth of 1
    // gives none, so the first screen stays.
    if (!hasServices() || !navigator_->isShown(this))
        return;
    // The replay lies over the home screen it was opened from: closing everything above the
    // first screen returns to that home screen as it was left.
    for (int above = navigator_->depth() - 1; above > 0; --above)
        navigator_->pop();
}

void OnboardingController::openTerms()
{
    if (hasServices() && navigator_->isCurrent(this))
        navigator_->push(Screen(Route::terms));
}

void OnboardingController::openPrivacy()
{
    if (hasServices() && navigator_->isCurrent(this))
        navigator_->push(Screen(Route::privacy));
}

} // namespace paginor
