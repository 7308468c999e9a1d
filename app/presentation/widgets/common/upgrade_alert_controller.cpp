#include "presentation/widgets/common/upgrade_alert_controller.h"

#include "presentation/widgets/common/update_checker.h"

#include <QDateTime>
#include <QTimer>

namespace paginor {

UpgradeAlertController::UpgradeAlertController(QObject *parent)
    : QObject(parent)
{
}

void UpgradeAlertController::setChecker(UpdateChecker *checker)
{
    checker_ = checker;
}

UpdateChecker &UpgradeAlertController::checker() const
{
    return checker_ ? *checker_ : UpdateChecker::shared();
}

void UpgradeAlertController::start()
{
    if (started_)
        return;
    started_ = true;
    UpdateChecker &c = checker();
    if (!UpdateChecker::hostHasStore(c.hostOs()))
        return;
    connect(&c, &UpdateChecker::releaseReported, this, &UpgradeAlertController::evaluate);
    if (c.initialized())
        evaluate();
    else
        c.initialize();
}

void UpgradeAlertController::evaluate()
{
    if (shown_ || !checker().hasRelease())
        return;
    if (!checker().shouldPrompt(QDateTime::currentDateTimeUtc()))
        return;
    shown_ = true;
    emit changed();
    // Next turn of the event loop; dropped with the controller when the alert has left.
    QTimer::singleShot(0, this, [this] {
        checker().recordPrompt(QDateTime::currentDateTimeUtc());
        dialogOpen_ = true;
        emit changed();
    });
}

void UpgradeAlertController::update()
{
    checker().openStore();
    if (!checker().isBlocking())
        close();
}

void UpgradeAlertController::later()
{
    close();
}

void UpgradeAlertController::close()
{
    if (!shown_ && !dialogOpen_)
        return;
    shown_ = false;
    dialogOpen_ = false;
    emit changed();
}

QString UpgradeAlertController::version() const
{
    return checker().storeVersion();
}

bool UpgradeAlertController::blocking() const
{
    return checker().isBlocking();
}

} // namespace paginor
