#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace paginor {

namespace MessageTones {
Q_NAMESPACE
QML_NAMED_ELEMENT(MessageTone)

// The colour a message is shown in: the message colour, red for an error, green for a success.
// QML names them as `MessageTone.Error`.
enum class MessageTone { Neutral, Error, Success };
Q_ENUM_NS(MessageTone)

} // namespace MessageTones

using MessageTone = MessageTones::MessageTone;

struct TransientMessage
{
    QString text;
    QString actionLabel;
    std::function<void()> action;
    // How long it is shown. None: the standard duration, or until dismissed when it has an
    // action. A message with an action may still expire ("Desfazer" for 5 s).
    std::optional<std::chrono::milliseconds> duration;
    MessageTone tone = MessageTone::Neutral;
};

// Names one queued or shown message; 0 names none.
using MessageHandle = quint64;

// The window's transient messages: shown one at a time, in the order they were queued.
//
// How screens use it: the window's one queue is the `TransientMessageQueue` QML singleton
// (TransientMessageBar shows it); a controller takes a `TransientMessageQueue &`.
//     const MessageHandle undo = queue.post({text, "Desfazer", onUndo, 5s});
//     queue.withdraw(undo);          // later: gone whether shown or still queued
// `closed(handle)` tells when a message left for any reason (expired, dismissed, acted on,
// withdrawn, cleared). QML posts with `TransientMessageQueue.postMessage({text, actionLabel,
// action, duration, tone: MessageTone.Error})`, which answers the handle.
class TransientMessageQueue : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY changed)
    Q_PROPERTY(QString currentText READ currentText NOTIFY changed)
    Q_PROPERTY(QString currentActionLabel READ currentActionLabel NOTIFY changed)
    Q_PROPERTY(bool currentStays READ currentStays NOTIFY changed)
    Q_PROPERTY(int currentDuration READ currentDuration NOTIFY changed)
    Q_PROPERTY(paginor::MessageTones::MessageTone currentTone READ currentTone NOTIFY changed)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds kStandardDuration{4000};
    static inline const QString kRetryLabel = QStringLiteral("Tentar novamente");

    explicit TransientMessageQueue(QObject *parent = nullptr,
                                   std::chrono::milliseconds standardDuration = kStandardDuration);

    // The queue of the application object serving the engine; one of the engine's own without one.
    static TransientMessageQueue *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // Queues a message behind the ones already queued.
    MessageHandle post(TransientMessage message);
    // `message` holds text, and optionally actionLabel, action (a function), duration
    // (milliseconds) and tone (a MessageTone; neutral when it names none).
    Q_INVOKABLE quint64 postMessage(const QJSValue &message);
    // A message in the neutral tone; with an action it stays.
    MessageHandle show(const QString &text, const QString &actionLabel = {}, std::function<void()> action = {});
    Q_INVOKABLE quint64 show(const QString &text, const QString &actionLabel, const QJSValue &action);
    Q_INVOKABLE quint64 showText(const QString &text) { return show(text); }

    // Takes the message away, shown or queued; false when it had already left.
    Q_INVOKABLE bool withdraw(quint64 handle);
    bool isOpen(MessageHandle handle) const;

    // A user-facing error: "Tentar novamente" only when it is retryable and a retry is given.
    void showUiError(const QString &message, bool retryable, std::function<void()> onRetry);
    // `error` is any value with `message` and `retryable` (a map, a gadget or an object).
    Q_INVOKABLE void showUiError(const QVariant &error, const QJSValue &onRetry = QJSValue());

    // Runs the current message's action, then shows the next message.
    Q_INVOKABLE void triggerAction();
    Q_INVOKABLE void dismiss();
    // Drops every message, shown or queued (the window is closing).
    Q_INVOKABLE void clear();

    bool hasCurrent() const { return !queue_.empty(); }
    QString currentText() const;
    QString currentActionLabel() const;
    bool currentStays() const;
    // Milliseconds the current message stays; 0 when it stays until dismissed.
    int currentDuration() const;
    MessageTone currentTone() const;
    MessageHandle currentHandle() const { return queue_.empty() ? 0 : queue_.front().handle; }
    // Messages waiting behind the current one.
    int pendingCount() const { return queue_.empty() ? 0 : int(queue_.size()) - 1; }
    bool expiryScheduled() const { return timer_.isActive(); }

    // Reads `message` and `retryable` from a map, a gadget or an object; false when the value
    // holds no error.
    static bool readUiError(const QVariant &error, QString *message, bool *retryable);

signals:
    void changed();
    // The message named by `handle` left the queue.
    void closed(quint64 handle);

private:
    struct Message : TransientMessage
    {
        MessageHandle handle = 0;
    };

    void present();
    void advance();

    std::chrono::milliseconds standardDuration_;
    std::deque<Message> queue_;
    MessageHandle lastHandle_ = 0;
    QTimer timer_;
};

// Offers the run's instance to QML as `TransientMessageQueue` (see StackNavigatorForeign for why the
// factory sits on a foreign wrapper).
struct TransientMessageQueueForeign
{
    Q_GADGET
    QML_FOREIGN(paginor::TransientMessageQueue)
    QML_NAMED_ELEMENT(TransientMessageQueue)
    QML_SINGLETON

public:
    static TransientMessageQueue *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine)
    {
        return TransientMessageQueue::create(qmlEngine, jsEngine);
    }
};

} // namespace paginor
