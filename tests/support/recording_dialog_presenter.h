#pragma once

#include "presentation/navigation/pending_answer.h"
#include "presentation/widgets/common/dialog_presenter.h"

#include <QList>
#include <QStringList>

namespace paginor::test {

// A presenter for controller tests: records every request and answers from `answers` in
// turn (none once they run out). With `holding` the answers wait until `answerNext`, so a
// test can change the world (pop the screen) while a dialog is open.
class RecordingDialogPresenter : public DialogPresenter
{
public:
    QCoro::Task<QVariant> ask(DialogRequest request) override
    {
        asked << request;
        if (holding) {
            pending << PendingAnswer();
            return pending.last().wait();
        }
        return answerWith(answers.isEmpty() ? QVariant() : answers.takeFirst());
    }

    // Gives the oldest held dialog its answer; false when none waits.
    bool answerNext(const QVariant &value = {})
    {
        if (pending.isEmpty())
            return false;
        pending.takeFirst().give(value);
        return true;
    }

    ProgressHandle openProgress(const QString &message) override
    {
        progressMessages << message;
        openProgresses << ++lastProgress;
        return lastProgress;
    }
    void setProgressMessage(ProgressHandle, const QString &message) override { progressMessages << message; }
    void closeProgress(ProgressHandle handle) override { openProgresses.removeAll(handle); }

    // The labels of the last request's footer, in order.
    QStringList lastFooter() const
    {
        QStringList labels;
        if (!asked.isEmpty()) {
            for (const DialogButton &button : asked.last().buttons)
                labels << button.label;
        }
        return labels;
    }

    QList<DialogRequest> asked;
    QList<QVariant> answers;
    bool holding = false;
    QList<PendingAnswer> pending;
    QStringList progressMessages;
    QList<ProgressHandle> openProgresses;

private:
    static QCoro::Task<QVariant> answerWith(QVariant value) { co_return value; }

    ProgressHandle lastProgress = 0;
};

} // namespace paginor::test
