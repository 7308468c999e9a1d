#include "presentation/widgets/common/transient_message_queue.h"

#include <QJSEngine>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace paginor {
namespace {

QVariantMap uiError(const QString &message, bool retryable)
{
    return {{QStringLiteral("message"), message}, {QStringLiteral("retryable"), retryable}};
}

class ErrorObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(bool retryable MEMBER retryable CONSTANT)

public:
    QString message = QStringLiteral("Objeto");
    bool retryable = true;
};

struct ErrorGadget
{
    Q_GADGET
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(bool retryable MEMBER retryable)

public:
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
    EXPECT_EQ(queue.pendingCount(), 2);
    QStringList seen;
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
    queue.show(QStringLiteral("Com ação"), QStringLiteral("Tentar novamente"), [] {});
    EXPECT_TRUE(queue.currentStays());
    EXPECT_EQ(queue.currentDuration(), 0);
    EXPECT_FALSE(queue.expiryScheduled());

    queue.show(QStringLiteral("Simples"));
    queue.dismiss();
    EXPECT_EQ(queue.currentText(), QStringLiteral("Simples"));
    EXPECT_FALSE(queue.currentStays());
    EXPECT_EQ(queue.currentDuration(), 4000);
    EXPECT_TRUE(queue.expiryScheduled());
}

TEST(TransientMessageQueue, ExpiryShowsTheNextMessage)
{
    TransientMessageQueue queue(nullptr, std::chrono::milliseconds(20));
    queue.show(QStringLiteral("Primeira"));
    queue.show(QStringLiteral("Fica"), QStringLiteral("Tentar novamente"), [] {});
    queue.show(QStringLiteral("Última"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return queue.currentText() == QStringLiteral("Fica"); }, 2000));
    // A staying message is not timed out, so the one behind it waits.
    QTest::qWait(100);
    EXPECT_EQ(queue.currentText(), QStringLiteral("Fica"));
    queue.dismiss();
    EXPECT_EQ(queue.currentText(), QStringLiteral("Última"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !queue.hasCurrent(); }, 2000));
}

TEST(TransientMessageQueue, ActionRunsOnceAndItsOwnMessageGoesBehind)
{
    TransientMessageQueue queue;
    int runs = 0;
    queue.show(QStringLiteral("Falhou"), QStringLiteral("Tentar novamente"), [&] {
        ++runs;
        queue.show(QStringLiteral("Falhou de novo"));
    });
    queue.show(QStringLiteral("Outra"));
    queue.triggerAction();
    queue.triggerAction(); // "Outra" has no action
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.currentText(), QStringLiteral("Falhou de novo"));
}

TEST(TransientMessageQueue, UiErrorGetsRetryOnlyWhenRetryableWithCallback)
{
    struct Case
    {
        bool retryable;
        bool withRetry;
        bool expectAction;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                         Case{false, false, false}}) {
        TransientMessageQueue queue;
        std::function<void()> retry;
        if (c.withRetry)
            retry = [] {};
        queue.showUiError(QStringLiteral("Não foi possível salvar."), c.retryable, retry);
        EXPECT_EQ(queue.currentText(), QStringLiteral("Não foi possível salvar."));
        EXPECT_EQ(queue.currentActionLabel(), c.expectAction ? QStringLiteral("Tentar novamente") : QString())
            << c.retryable << c.withRetry;
        EXPECT_EQ(queue.currentStays(), c.expectAction);
        EXPECT_EQ(queue.currentDuration(), c.expectAction ? 0 : 4000);
    }
}

TEST(TransientMessageQueue, UiErrorFromScriptWithScriptRetry)
{
    QJSEngine engine;
    TransientMessageQueue queue;
    QJSValue retry = engine.evaluate(QStringLiteral("var retried = false; (function() { retried = true; })"));
    queue.showUiError(QVariant(uiError(QStringLiteral("Sem rede."), true)), retry);
    queue.showUiError(QVariant(uiError(QStringLiteral("Arquivo inválido."), false)), retry);
    queue.showUiError(QVariant(), retry); // no pending error: nothing to show
    EXPECT_EQ(queue.pendingCount(), 1);
    EXPECT_EQ(queue.currentActionLabel(), QStringLiteral("Tentar novamente"));
    queue.triggerAction();
    EXPECT_TRUE(engine.globalObject().property(QStringLiteral("retried")).toBool());
    EXPECT_EQ(queue.currentText(), QStringLiteral("Arquivo inválido."));
    EXPECT_FALSE(queue.currentStays());
}

TEST(TransientMessageQueue, ReadsErrorsFromMapsGadgetsAndObjects)
{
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
    ASSERT_TRUE(TransientMessageQueue::readUiError(QVariant::fromValue<QObject *>(&object), &message, &retryable));
    EXPECT_EQ(message, QStringLiteral("Objeto"));
    EXPECT_TRUE(retryable);

    EXPECT_FALSE(TransientMessageQueue::readUiError(QVariant(), &message, &retryable));
    EXPECT_FALSE(TransientMessageQueue::readUiError(QVariant::fromValue(nullptr), &message, &retryable));
    EXPECT_FALSE(TransientMessageQueue::readUiError(QVariantMap(), &message, &retryable));
}

} // namespace
} // namespace paginor

#include "transient_message_queue_test.moc"
