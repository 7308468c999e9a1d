/*
 * Checks a queue that shows short messages one at a time, in the order they were posted. Each test
 * posts through show, showUiError, post or a script's postMessage, then reads what is current and
 * moves on by dismissing, triggering the action, withdrawing or letting the timer run. A message
 * leaves by itself only when it has a duration; one with an action and no duration waits for the
 * user. Tests that depend on the timer spin the Qt event loop, since expiry happens there.
 */
#include "presentation/widgets/common/transient_message_queue.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace paginor {
namespace {

// Builds an error in map form; the keys are the same names that ErrorObject and ErrorGadget below
// expose as properties, so one reader can serve all three forms.
QVariantMap uiError(const QString &message, bool retryable)
{
    return {{QStringLiteral("message"), message}, {QStringLiteral("retryable"), retryable}};
}

// The QObject form of an error, passed by pointer inside a QVariant and read through its
// meta-object. Its values differ from those the gadget test leaves behind, so a reader that fails
// to fill its outputs is noticed.
class ErrorObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(bool retryable MEMBER retryable CONSTANT)

public:
    QString message = QStringLiteral("Objeto");
    bool retryable = true;
};

// The value form of an error, copied into a QVariant. It has no constructor, so the test can fill
// it with braces, and the order of the members below sets the order of those values.
struct ErrorGadget
{
    Q_GADGET
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(bool retryable MEMBER retryable)

public:
    // The public section above is needed because Q_GADGET leaves the access private; private
    // members would also rule out filling the struct with braces.
    QString message;
    bool retryable = false;
};

TEST(TransientMessageQueue, ShowsMessagesOneAtATimeInOrder)
{
    TransientMessageQueue queue;
    EXPECT_FALSE(queue.hasCurrent());
    queue.show(QStringLiteral("A"));
    queue.show(QStringLiteral("B"));
    queue.show(QStringLiteral("C"));
    EXPECT_EQ(queue.currentText(), QStringLiteral("A"));
    // The message on show is not counted: of three posted, one is current and two wait.
    EXPECT_EQ(queue.pendingCount(), 2);
    QStringList seen;
    // Ends because each dismiss removes the current message, and hasCurrent turns false once
    // nothing follows it.
    while (queue.hasCurrent()) {
        seen << queue.currentText();
        queue.dismiss();
    }
    EXPECT_EQ(seen, (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(queue.expiryScheduled());
}

TEST(TransientMessageQueue, PlainMessagesLeaveAfterFourSecondsActionMessagesStay)
{
    TransientMessageQueue queue;
    // An action without a duration makes the message stay. A duration of 0 means no expiry, not an
    // immediate one.
    queue.show(QStringLiteral("Com ação"), QStringLiteral("Tentar novamente"), [] {});
    EXPECT_TRUE(queue.currentStays());
    EXPECT_EQ(queue.currentDuration(), 0);
    EXPECT_FALSE(queue.expiryScheduled());

    queue.show(QStringLiteral("Simples"));
    // The staying message has no timer to remove it, so the plain one behind it only gets its
    // turn, and its timer, after this call.
    queue.dismiss();
    EXPECT_EQ(queue.currentText(), QStringLiteral("Simples"));
    EXPECT_FALSE(queue.currentStays());
    EXPECT_EQ(queue.currentDuration(), 4000);
    EXPECT_TRUE(queue.expiryScheduled());
}

TEST(TransientMessageQueue, ExpiryShowsTheNextMessage)
{
    // The second argument replaces the default duration of plain messages, here 20 ms in place of
    // 4000, which keeps the test short.
    TransientMessageQueue queue(nullptr, std::chrono::milliseconds(20));
    queue.show(QStringLiteral("Primeira"));
    queue.show(QStringLiteral("Fica"), QStringLiteral("Tentar novamente"), [] {});
    queue.show(QStringLiteral("Última"));
    // The 2000 ms is only an upper limit; the wait ends as soon as the first message expires and
    // the staying one is shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return queue.currentText() == QStringLiteral("Fica"); }, 2000));
    // A staying message is not timed out, so the one behind it waits.
    QTest::qWait(100);
    // The wait was five times the 20 ms expiry, so a timer left running from the first message
    // would have moved the queue on by now.
    EXPECT_EQ(queue.currentText(), QStringLiteral("Fica"));
    queue.dismiss();
    EXPECT_EQ(queue.currentText(), QStringLiteral("Última"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !queue.hasCurrent(); }, 2000));
}

TEST(TransientMessageQueue, ActionRunsOnceAndItsOwnMessageGoesBehind)
{
    TransientMessageQueue queue;
    int runs = 0;
    // The action posts to the queue while the queue is still handling triggerAction, which is what
    // a failing retry does. The new message joins the end, behind the one already waiting.
    queue.show(QStringLiteral("Falhou"), QStringLiteral("Tentar novamente"), [&] {
        ++runs;
        queue.show(QStringLiteral("Falhou de novo"));
    });
    queue.show(QStringLiteral("Outra"));
    queue.triggerAction();
    // Nothing runs here, yet the message still closes. The order is "Falhou", then "Outra", then
    // "Falhou de novo", so two triggers leave the last one current with runs at 1.
    queue.triggerAction(); // "Outra" has no action
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.currentText(), QStringLiteral("Falhou de novo"));
}

// Goes through all four combinations of the two flags; only an error that is retryable and comes
// with a callback gets the action, and with it the staying behaviour.
TEST(TransientMessageQueue, UiErrorGetsRetryOnlyWhenRetryableWithCallback)
{
    struct Case
    {
        bool retryable;
        bool withRetry;
        bool expectAction;
    };
    for (const Case c :
         {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}, Case{false, false, false}}) {
        TransientMessageQueue queue;
        // Left empty when the case has no retry; an empty std::function is how a caller says there
        // is nothing to run.
        std::function<void()> retry;
        if (c.withRetry)
            retry = [] {};
        queue.showUiError(QStringLiteral("Não foi possível salvar."), c.retryable, retry);
        EXPECT_EQ(queue.currentText(), QStringLiteral("Não foi possível salvar."));
        EXPECT_EQ(queue.currentActionLabel(), c.expectAction ? QStringLiteral("Tentar novamente") : QString())
            << c.retryable << c.withRetry;
        EXPECT_EQ(queue.currentStays(), c.expectAction);
        // Without the action the error is a plain message and takes the default 4000 ms, even if
        // it was marked retryable.
        EXPECT_EQ(queue.currentDuration(), c.expectAction ? 0 : 4000);
    }
}

TEST(TransientMessageQueue, UiErrorFromScriptWithScriptRetry)
{
    QJSEngine engine;
    TransientMessageQueue queue;
    // The value of the script is its last expression, the function itself, which is not called
    // here. It sets a global so that the test can see from C++ whether it ran.
    QJSValue retry = engine.evaluate(QStringLiteral("var retried = false; (function() { retried = true; })"));
    queue.showUiError(QVariant(uiError(QStringLiteral("Sem rede."), true)), retry);
    // The same callback is passed, but the error is not retryable, so it must be shown without an
    // action.
    queue.showUiError(QVariant(uiError(QStringLiteral("Arquivo inválido."), false)), retry);
    queue.showUiError(QVariant(), retry); // no pending error: nothing to show
    // Three calls, one of them without an error, leave one message on show and one waiting.
    EXPECT_EQ(queue.pendingCount(), 1);
    EXPECT_EQ(queue.currentActionLabel(), QStringLiteral("Tentar novamente"));
    // Runs the script function and closes its message, so the error queued behind it becomes
    // current.
    queue.triggerAction();
    EXPECT_TRUE(engine.globalObject().property(QStringLiteral("retried")).toBool());
    EXPECT_EQ(queue.currentText(), QStringLiteral("Arquivo inválido."));
    EXPECT_FALSE(queue.currentStays());
}

TEST(TransientMessageQueue, ReadsErrorsFromMapsGadgetsAndObjects)
{
    // Both outputs are reused for every form. The flag goes false, true, false, true across the
    // successful reads, so a stale value from the step before would fail the next check.
    QString message;
    bool retryable = false;
    ASSERT_TRUE(TransientMessageQueue::readUiError(uiError(QStringLiteral("Mapa"), true), &message, &retryable));
    EXPECT_EQ(message, QStringLiteral("Mapa"));
    EXPECT_TRUE(retryable);

    ErrorGadget gadget{QStringLiteral("Gadget"), false};
    ASSERT_TRUE(TransientMessageQueue::readUiError(QVariant::fromValue(gadget), &message, &retryable));
    EXPECT_EQ(message, QStringLiteral("Gadget"));
    EXPECT_FALSE(retryable);

    ErrorObject object;
    // The explicit type makes the variant hold a plain QObject pointer, so the properties have to
    // be found at run time from the object's own meta-object.
    ASSERT_TRUE(TransientMessageQueue::readUiError(QVariant::fromValue<QObject *>(&object), &message, &retryable));
    EXPECT_EQ(message, QStringLiteral("Objeto"));
    EXPECT_TRUE(retryable);

    EXPECT_FALSE(TransientMessageQueue::readUiError(QVariant(), &message, &retryable));
    // Unlike the default QVariant above, this one is valid and holds a null pointer, so a check of
    // validity alone would not turn it away.
    EXPECT_FALSE(TransientMessageQueue::readUiError(QVariant::fromValue(nullptr), &message, &retryable));
    EXPECT_FALSE(TransientMessageQueue::readUiError(QVariantMap(), &message, &retryable));
}

TEST(TransientMessageQueue, EachMessageHasItsOwnDurationAndTone)
{
    using std::chrono::milliseconds;
    struct Case
    {
        // Filled in the order text, action label, action, duration, tone. An absent duration
        // leaves the choice to the queue: 4000 ms without an action, staying with one.
        TransientMessage message;
        int duration;
        bool stays;
        MessageTone tone;
    };
    const Case cases[] = {
        {{QStringLiteral("Simples"), {}, {}, std::nullopt, MessageTone::Neutral}, 4000, false, MessageTone::Neutral},
        {{QStringLiteral("Desfazer"), QStringLiteral("Desfazer"), [] {}, milliseconds(5000), MessageTone::Neutral},
         5000,
         false,
         MessageTone::Neutral},
        {{QStringLiteral("Ação"), QStringLiteral("Abrir"), [] {}, std::nullopt, MessageTone::Success},
         0,
         true,
         MessageTone::Success},
        {{QStringLiteral("Erro"), {}, {}, milliseconds(2500), MessageTone::Error}, 2500, false, MessageTone::Error},
    };
    // A new queue for each case makes the posted message current at once, with nothing left from
    // the case before.
    for (const Case &c : cases) {
        TransientMessageQueue queue;
        queue.post(c.message);
        EXPECT_EQ(queue.currentDuration(), c.duration) << c.message.text.toStdString();
        EXPECT_EQ(queue.currentStays(), c.stays) << c.message.text.toStdString();
        // The timer and the staying flag are opposites for a shown message: an action with 5000 ms
        // has a timer, the same kind of message without a duration has none.
        EXPECT_EQ(queue.expiryScheduled(), !c.stays) << c.message.text.toStdString();
        EXPECT_EQ(queue.currentTone(), c.tone);
    }
}

TEST(TransientMessageQueue, ActionMessageWithDurationExpiresUnused)
{
    TransientMessageQueue queue;
    bool undone = false;
    // Set up before the post so that the closing cannot be missed.
    QSignalSpy closed(&queue, &TransientMessageQueue::closed);
    const MessageHandle undo =
        queue.post({QStringLiteral("2 páginas excluídas"), QStringLiteral("Desfazer"), [&] { undone = true; },
                    std::chrono::milliseconds(30), MessageTone::Neutral});
    EXPECT_EQ(queue.currentActionLabel(), QStringLiteral("Desfazer"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !queue.hasCurrent(); }, 2000));
    // Running out of time closes the message without calling its action, so an undo not taken in
    // time stays undone by nobody.
    EXPECT_FALSE(undone);
    ASSERT_EQ(closed.count(), 1);
    // The signal's first argument is the handle that post returned, which lets a poster recognise
    // its own message.
    EXPECT_EQ(closed.at(0).at(0).toULongLong(), undo);
    EXPECT_FALSE(queue.isOpen(undo));
}

// Handles name one message wherever it stands in the queue. The test withdraws from the middle,
// then from the front, then tries handles that are no longer or never were open.
TEST(TransientMessageQueue, WithdrawsOneMessageShownOrQueued)
{
    TransientMessageQueue queue;
    QSignalSpy closed(&queue, &TransientMessageQueue::closed);
    const MessageHandle first = queue.show(QStringLiteral("A"));
    const MessageHandle second = queue.show(QStringLiteral("B"));
    const MessageHandle third = queue.show(QStringLiteral("C"));
    EXPECT_TRUE(queue.isOpen(second));

    // A queued one goes without disturbing the shown one.
    EXPECT_TRUE(queue.withdraw(second));
    EXPECT_EQ(queue.currentText(), QStringLiteral("A"));
    EXPECT_EQ(queue.pendingCount(), 1);
    // The shown one goes and the next is shown with its own expiry.
    EXPECT_TRUE(queue.withdraw(first));
    EXPECT_EQ(queue.currentText(), QStringLiteral("C"));
    // The handle moves on with the text: C took the place of A because B had already left the
    // queue.
    EXPECT_EQ(queue.currentHandle(), third);
    EXPECT_TRUE(queue.expiryScheduled());
    // Gone already, or never given.
    EXPECT_FALSE(queue.withdraw(second));
    // Zero is not the handle of any message here, so it can be passed without closing one.
    EXPECT_FALSE(queue.withdraw(0));

    // Clearing closes C as well, and that closing is also announced.
    queue.clear();
    QList<quint64> order;
    for (const auto &args : closed)
        order << args.at(0).toULongLong();
    // Signals come in the order of closing, not of posting: B was withdrawn while waiting, then A,
    // then C was cleared.
    EXPECT_EQ(order, (QList<quint64>{second, first, third}));
}

TEST(TransientMessageQueue, ScriptPostsWithDurationToneAndAction)
{
    QJSEngine engine;
    TransientMessageQueue queue;
    engine.globalObject().setProperty(QStringLiteral("queue"), engine.newQObject(&queue));
    // Gives the script the tone names, so that MessageTone.Success in the text below resolves to
    // the enum's value.
    engine.globalObject().setProperty(QStringLiteral("MessageTone"),
                                      engine.newQMetaObject(&MessageTones::staticMetaObject));
    // The queue lives on the stack and has no parent. Left to the script engine's ownership, it
    // could be deleted by the garbage collector.
    QJSEngine::setObjectOwnership(&queue, QJSEngine::CppOwnership);
    const QJSValue handle = engine.evaluate(
        QStringLiteral("var acted = false;"
                       "queue.postMessage({ text: 'Salvo', actionLabel: 'Abrir', action: function() { acted = true },"
                       "                    duration: 5000, tone: MessageTone.Success })"));
    // A script that throws returns the error as its value, so this must be checked before the
    // value is read as a handle.
    ASSERT_FALSE(handle.isError()) << handle.toString().toStdString();
    // A script number is a double, so the handle is converted back to an integer before the
    // comparison.
    EXPECT_EQ(quint64(handle.toNumber()), queue.currentHandle());
    EXPECT_EQ(queue.currentDuration(), 5000);
    EXPECT_EQ(queue.currentTone(), MessageTone::Success);
    queue.triggerAction();
    EXPECT_TRUE(engine.globalObject().property(QStringLiteral("acted")).toBool());
}

} // namespace
} // namespace paginor

#include "transient_message_queue_test.moc"
