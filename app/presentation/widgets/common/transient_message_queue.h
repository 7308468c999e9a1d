#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <deque>
#include <functional>

namespace paginor {

// The window's transient messages: shown one at a time, in the order they were queued.
// A message without an action leaves after the standard duration; one with an action stays
// until it is acted on or dismissed.
class TransientMessageQueue : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY changed)
    Q_PROPERTY(QString currentText READ currentText NOTIFY changed)
    Q_PROPERTY(QString currentActionLabel READ currentActionLabel NOTIFY changed)
    Q_PROPERTY(bool currentStays READ currentStays NOTIFY changed)
    Q_PROPERTY(int currentDuration READ currentDuration NOTIFY changed)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds kStandardDuration{4000};
    static inline const QString kRetryLabel = QStringLiteral("Tentar novamente");

    explicit TransientMessageQueue(QObject *parent = nullptr,
                                   std::chrono::milliseconds standardDuration = kStandardDuration);

    // Queues a message behind the ones already queued. With an action the message stays.
    void show(const QString &text, const QString &actionLabel = {},
              std::function<void()> action = {});
    Q_INVOKABLE void show(const QString &text, const QString &actionLabel, const QJSValue &action);
    Q_INVOKABLE void showText(const QString &text) { show(text); }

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
    // Messages waiting behind the current one.
    int pendingCount() const { return queue_.empty() ? 0 : int(queue_.size()) - 1; }
    bool expiryScheduled() const { return timer_.isActive(); }

    // Reads `message` and `retryable` from a map, a gadget or an object; false when the value
    // holds no error.
    static bool readUiError(const QVariant &error, QString *message, bool *retryable);

signals:
    void changed();

private:
    struct Message
    {
        QString text;
        QString actionLabel;
        std::function<void()> action;
    };

    void present();
    void advance();

    std::chrono::milliseconds standardDuration_;
    std::deque<Message> queue_;
    QTimer timer_;
};

} // namespace paginor
