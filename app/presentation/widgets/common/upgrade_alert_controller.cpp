/*
 * Drives the update prompt from a single start to its closing. start subscribes to the checker's
 * reports, and evaluate decides on each report whether a prompt is due; if so it raises shown_ at
 * once and dialogOpen_ one event turn later. Answering the prompt lowers both flags, except that
 * update leaves them up while the checker calls the release blocking.
 */
#include "presentation/widgets/common/upgrade_alert_controller.h"

#include "platform/store/update_checker.h"

#include <QDateTime>
#include <QTimer>

namespace paginor {

UpgradeAlertController::UpgradeAlertController(QObject *parent)
    : QObject(parent)
{ }

void UpgradeAlertController::setChecker(UpdateChecker *checker)
{
    checker_ = checker;
}

void UpgradeAlertController::start()
{
    if (started_)
        return;
    started_ = true;
    if (!checker_ || !UpdateChecker::hostHasStore(checker_->hostOs()))
        return;
    // Connected before initialize, so that a report made during that call is not missed.
    connect(checker_.data(), &UpdateChecker::releaseReported, this, &UpgradeAlertController::evaluate);
    if (checker_->initialized())
        evaluate();
    else
        checker_->initialize();
}

void UpgradeAlertController::evaluate()
{
    // shown_ keeps a repeated report from scheduling a second dialog while the first is up. After
    // close, a new report is judged again by shouldPrompt.
    if (shown_ || !checker_ || !checker_->hasRelease())
        return;
    if (!checker_->shouldPrompt(QDateTime::currentDateTimeUtc()))
        return;
    shown_ = true;
    emit changed();
    // Next turn of the event loop; dropped with the controller when the alert has left.
    QTimer::singleShot(0, this, [this] {
        if (checker_)
            checker_->recordPrompt(QDateTime::currentDateTimeUtc());
        dialogOpen_ = true;
        emit changed();
    });
}

void UpgradeAlertController::update()
{
    if (checker_)
        checker_->openStore();
    if (!blocking())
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
    return checker_ ? checker_->storeVersion() : QString();
}

bool UpgradeAlertController::blocking() const
{
    return checker_ && checker_->isBlocking();
}

} // namespace paginor
