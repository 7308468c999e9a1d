/*
 * Checks the link between an object that holds one pending error and the message queue. When the
 * holder signals a change, the listener reads the error, passes it to the queue and clears it at
 * the holder, and that clearing signals again. While the listener is set as not visible it leaves
 * the holder alone, and picks up the waiting error on a later turn of the event loop. The fake
 * holder counts reads and clears, so the tests can tell an error that was handled from one left
 * untouched.
 */
#include "presentation/widgets/common/transient_message_queue.h"
#include "presentation/widgets/common/ui_error_listener.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace paginor {
namespace {

// A state holder with one pending error, as the application's holders keep it.
class FakeHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant uiError READ uiError NOTIFY changed)

public:
    QVariant uiError() const
    {
        // Counting here is why the member is mutable; the count shows whether a hidden or replaced
        // reader touched the holder.
        ++reads;
        return error;
    }
    void raise(const QString &message, bool retryable = false)
    {
        // The error is stored before the signal, because the listener reads it while the signal is
        // being delivered.
        error = QVariantMap{{QStringLiteral("message"), message}, {QStringLiteral("retryable"), retryable}};
        emit changed();
    }
    // Signals a change while the error stays as it is, as a holder does when some other part of
    // its state changes.
    void touch() { emit changed(); }

    // Invokable so that it can be called by name through the meta-object. It signals again from
    // inside the listener's own handling, and the error is emptied first so that this second round
    // finds nothing to show.
    Q_INVOKABLE void clearUiError()
    {
        ++clears;
        error = QVariant();
        emit changed();
    }

    // An invalid variant means that no error is pending.
    QVariant error;
    mutable int reads = 0;
    int clears = 0;

signals:
    void changed();
};

// The listener is declared last and so destroyed first, while the queue and the holder it refers
// to still exist.
struct Fixture
{
    FakeHolder holder;
    TransientMessageQueue queue;
    UiErrorListener listener;

    Fixture()
    {
        listener.setMessageQueue(&queue);
        listener.setListenable(&holder);
    }

    // Empties the queue and returns the texts in the order shown, so a test can compare the whole
    // sequence; an error shown twice would appear twice.
    QStringList drain()
    {
        QStringList texts;
        while (queue.hasCurrent()) {
            texts << queue.currentText();
            queue.dismiss();
        }
        return texts;
    }
};

TEST(UiErrorListener, ShowsEachErrorOnceAndClearsIt)
{
    Fixture f;
    f.holder.raise(QStringLiteral("Não foi possível salvar o PDF. Tente novamente."), true);
    EXPECT_EQ(f.holder.clears, 1);
    EXPECT_FALSE(f.holder.error.isValid());
    // The first error was cleared, so this signal must add nothing; the final list has two texts,
    // not three.
    f.holder.touch();
    f.holder.raise(QStringLiteral("Segundo erro"));
    EXPECT_EQ(f.drain(), (QStringList{"Não foi possível salvar o PDF. Tente novamente.", "Segundo erro"}));
}

TEST(UiErrorListener, RetryIsOfferedOnlyForRetryableErrors)
{
    QJSEngine engine;
    Fixture f;
    // The script returns the function and keeps its count in a global, which is read back below.
    f.listener.setRetry(engine.evaluate(QStringLiteral("var retries = 0; (function() { retries++; })")));
    f.holder.raise(QStringLiteral("Sem espaço"), true);
    f.holder.raise(QStringLiteral("Imagem inválida"), false);
    EXPECT_EQ(f.queue.currentActionLabel(), QStringLiteral("Tentar novamente"));
    // Runs the retry and closes its message, so the second error is on show for the checks that
    // follow.
    f.queue.triggerAction();
    EXPECT_EQ(engine.globalObject().property(QStringLiteral("retries")).toInt(), 1);
    EXPECT_EQ(f.queue.currentText(), QStringLiteral("Imagem inválida"));
    EXPECT_TRUE(f.queue.currentActionLabel().isEmpty());
}

TEST(UiErrorListener, ErrorRaisedWhileCoveredWaitsUntilTheScreenIsBack)
{
    Fixture f;
    f.listener.setVisible(false);
    f.holder.raise(QStringLiteral("Enquanto coberta"));
    // Not even a read is made while hidden, and since nothing is cleared the error stays with the
    // holder for later.
    EXPECT_EQ(f.holder.reads, 0);
    EXPECT_EQ(f.holder.clears, 0);
    EXPECT_FALSE(f.queue.hasCurrent());

    f.listener.setVisible(true);
    EXPECT_FALSE(f.queue.hasCurrent()); // not before the screen is drawn again
    // Runs the work that becoming visible put off to the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.drain(), QStringList{"Enquanto coberta"});
    EXPECT_EQ(f.holder.clears, 1);
}

TEST(UiErrorListener, CustomReadAndClearCallbacksReplaceTheDefaults)
{
    QJSEngine engine;
    Fixture f;
    // The pending error lives in the script here instead of in the holder, so only the two
    // callbacks below can reach it.
    engine.globalObject().setProperty(
        QStringLiteral("pending"), engine.toScriptValue(QVariantMap{{"message", "Do script"}, {"retryable", false}}));
    f.listener.setReadError(engine.evaluate(QStringLiteral("(function() { return pending; })")));
    f.listener.setClearError(engine.evaluate(QStringLiteral("(function() { pending = null; })")));
    f.holder.touch();
    // The clear callback set the script's error to null after the first signal, so this one reads
    // null and shows nothing.
    f.holder.touch();
    // The holder still supplies the change signal, but its own error property and clearing method
    // are not used.
    EXPECT_EQ(f.holder.reads, 0);
    EXPECT_EQ(f.holder.clears, 0);
    EXPECT_EQ(f.drain(), QStringList{"Do script"});
}

TEST(UiErrorListener, MovesItsSubscriptionToANewHolder)
{
    Fixture f;
    FakeHolder other;
    // Replaces the holder set by the fixture; the old one must be disconnected, or its error below
    // would be shown too.
    f.listener.setListenable(&other);
    f.holder.raise(QStringLiteral("Antigo"));
    other.raise(QStringLiteral("Novo"));
    EXPECT_EQ(f.drain(), QStringList{"Novo"});
    // The old holder keeps its error, since nobody listens to it any more.
    EXPECT_EQ(f.holder.clears, 0);
}

} // namespace
} // namespace paginor

#include "ui_error_listener_test.moc"
