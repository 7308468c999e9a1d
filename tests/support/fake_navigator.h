#pragma once

#include "presentation/navigation/navigator.h"
#include "presentation/navigation/pending_answer.h"

#include <QList>

namespace paginor::test {

// A navigator for controller tests: records what was opened, lets the test answer pushes
// (`popWith`) and decide whether the controller's screen is still shown (`shown`).
class FakeNavigator : public Navigator
{
public:
    enum class Kind { push, replace, replaceAll };
    struct Opened
    {
        Kind kind;
        Screen screen;
    };

    QCoro::Task<QVariant> push(Screen screen) override { return open(Kind::push, std::move(screen)); }
    QCoro::Task<QVariant> replace(Screen screen) override { return open(Kind::replace, std::move(screen)); }
    void replaceAll(Screen screen) override
    {
        for (PendingAnswer &answer : pending)
            answer.give(QVariant());
        pending.clear();
        opened << Opened{Kind::replaceAll, std::move(screen)};
    }
    // The controller closing its own screen: recorded, answers none of its own pushes.
    void pop(QVariant result = {}) override { popped << result; }

    bool isShown(const QObject *) const override { return shown; }
    bool isCurrent(const QObject *) const override { return shown; }
    int depth() const override { return 1 + int(pending.size()); }

    // Answers the newest push; false when none waits.
    bool popWith(const QVariant &value = {})
    {
        if (pending.isEmpty())
            return false;
        pending.takeLast().give(value);
        return true;
    }

    QList<Opened> opened;
    QList<PendingAnswer> pending;
    QList<QVariant> popped;
    bool shown = true;

private:
    QCoro::Task<QVariant> open(Kind kind, Screen screen)
    {
        opened << Opened{kind, std::move(screen)};
        if (kind == Kind::replace && !pending.isEmpty())
            pending.takeLast().give(QVariant());
        pending << PendingAnswer();
        return pending.last().wait();
    }
};

} // namespace paginor::test
