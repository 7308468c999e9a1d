/*
 * Queues short messages and shows them one at a time, the front of the queue being the one on
 * screen. Posting into an empty queue presents the message at once; later ones wait until the
 * front leaves by timeout, dismissal, withdrawal or its action. Each of those ways out goes
 * through advance(), which presents the next message and then signals. One single-shot timer
 * serves whichever message is in front, and the QML entry points convert their values and join the
 * C++ ones.
 */
#include "presentation/widgets/common/transient_message_queue.h"

#include "core/utils/enumerator_from.h"
#include "presentation/application_objects.h"

#include <QMetaProperty>
#include <QVariantMap>

namespace paginor {

namespace {

std::function<void()> wrapCallable(const QJSValue &callable)
{
    // Anything but a function becomes an empty callback, which post() takes as no action.
    if (!callable.isCallable())
        return {};
    return [callable]() mutable { callable.call(); };
}

} // namespace

TransientMessageQueue::TransientMessageQueue(QObject *parent, std::chrono::milliseconds standardDuration)
    : QObject(parent)
    , standardDuration_(standardDuration)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TransientMessageQueue::dismiss);
}

TransientMessageQueue *TransientMessageQueue::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    // QML gets the application's queue where there is one, so both sides post to the same place;
    // otherwise the engine gets a queue of its own.
    if (TransientMessageQueue *queue = ApplicationObjects::partFor(qmlEngine, &ApplicationObjects::messages))
        return queue;
    return new TransientMessageQueue();
}

MessageHandle TransientMessageQueue::post(TransientMessage message)
{
    const bool wasEmpty = queue_.empty();
    Message queued;
    static_cast<TransientMessage &>(queued) = std::move(message);
    // A label without an action would be a button that does nothing.
    if (!queued.action)
        queued.actionLabel.clear();
    // Zero or less counts as unset: with an action the message then stays, without one it gets the
    // standard duration.
    if (queued.duration && queued.duration->count() <= 0)
        queued.duration.reset();
    queued.handle = ++lastHandle_;
    queue_.push_back(std::move(queued));
    // Only a message that lands in front is presented, so a later post does not restart the
    // countdown of the one showing.
    if (wasEmpty)
        present();
    emit changed();
    return lastHandle_;
}

quint64 TransientMessageQueue::postMessage(const QJSValue &message)
{
    TransientMessage posted;
    posted.text = message.property(QStringLiteral("text")).toString();
    const QJSValue label = message.property(QStringLiteral("actionLabel"));
    // Converting an undefined label would give the literal text "undefined".
    if (!label.isUndefined() && !label.isNull())
        posted.actionLabel = label.toString();
    posted.action = wrapCallable(message.property(QStringLiteral("action")));
    const QJSValue duration = message.property(QStringLiteral("duration"));
    if (duration.isNumber())
        posted.duration = std::chrono::milliseconds(qint64(duration.toNumber()));
    posted.tone = enumeratorFrom(message.property(QStringLiteral("tone")).toVariant(), MessageTone::Neutral);
    return post(std::move(posted));
}

MessageHandle TransientMessageQueue::show(const QString &text, const QString &actionLabel, std::function<void()> action)
{
    return post({text, actionLabel, std::move(action), std::nullopt, MessageTone::Neutral});
}

quint64 TransientMessageQueue::show(const QString &text, const QString &actionLabel, const QJSValue &action)
{
    return show(text, actionLabel, wrapCallable(action));
}

bool TransientMessageQueue::withdraw(quint64 handle)
{
    // Zero stands for no message, so callers can pass a handle they never filled.
    if (handle == 0)
        return false;
    // The shown message leaves through advance(), which also hands the timer to the next one.
    if (!queue_.empty() && queue_.front().handle == handle) {
        advance();
        return true;
    }
    // Only waiting messages can match here, so the timer of the shown one runs on. A handle
    // already closed is not found and gives false.
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (it->handle == handle) {
            queue_.erase(it);
            emit changed();
            emit closed(handle);
            return true;
        }
    }
    return false;
}

bool TransientMessageQueue::isOpen(MessageHandle handle) const
{
    for (const Message &message : queue_) {
        if (message.handle == handle)
            return true;
    }
    return false;
}

void TransientMessageQueue::showUiError(const QString &message, bool retryable, std::function<void()> onRetry)
{
    if (retryable && onRetry)
        show(message, kRetryLabel, std::move(onRetry));
    else
        show(message);
}

void TransientMessageQueue::showUiError(const QVariant &error, const QJSValue &onRetry)
{
    QString message;
    bool retryable = false;
    if (!readUiError(error, &message, &retryable))
        return;
    showUiError(message, retryable, wrapCallable(onRetry));
}

void TransientMessageQueue::triggerAction()
{
    if (queue_.empty())
        return;
    // The message leaves first: the action may queue a new one.
    auto action = std::move(queue_.front().action);
    advance();
    // A message without an action still leaves when triggered.
    if (action)
        action();
}

void TransientMessageQueue::dismiss()
{
    if (!queue_.empty())
        advance();
}

void TransientMessageQueue::clear()
{
    if (queue_.empty())
        return;
    timer_.stop();
    // The messages are moved out before any signal, so a slot that posts in answer to one starts a
    // new queue and does not disturb the loop below.
    std::deque<Message> dropped = std::move(queue_);
    queue_.clear();
    emit changed();
    for (const Message &message : dropped)
        emit closed(message.handle);
}

QString TransientMessageQueue::currentText() const
{
    return queue_.empty() ? QString() : queue_.front().text;
}

QString TransientMessageQueue::currentActionLabel() const
{
    return queue_.empty() ? QString() : queue_.front().actionLabel;
}

bool TransientMessageQueue::currentStays() const
{
    // A message with an action and no duration waits for the user; giving it 4000 ms makes it time
    // out like the others.
    return !queue_.empty() && !queue_.front().duration && bool(queue_.front().action);
}

int TransientMessageQueue::currentDuration() const
{
    // Zero means that no countdown applies: nothing is shown, or the message stays.
    if (queue_.empty() || currentStays())
        return 0;
    return int(queue_.front().duration.value_or(standardDuration_).count());
}

MessageTone TransientMessageQueue::currentTone() const
{
    return queue_.empty() ? MessageTone::Neutral : queue_.front().tone;
}

void TransientMessageQueue::present()
{
    // Stopped even when no new countdown follows, or the time left from the last message would
    // dismiss one that should stay.
    timer_.stop();
    if (!queue_.empty() && !currentStays())
        timer_.start(std::chrono::milliseconds(currentDuration()));
}

void TransientMessageQueue::advance()
{
    // The queue must not be empty here; callers check. The handle is kept because the message is
    // gone by the time closed is emitted, when the next one is already in front.
    const MessageHandle gone = queue_.front().handle;
    queue_.pop_front();
    present();
    emit changed();
    emit closed(gone);
}

bool TransientMessageQueue::readUiError(const QVariant &error, QString *message, bool *retryable)
{
    // Accepts an object, a gadget or a map with message and retryable entries. The outputs are
    // written only when the answer is true.
    if (!error.isValid() || error.isNull())
        return false;
    QVariant messageValue;
    QVariant retryableValue;
    if (QObject *object = error.value<QObject *>()) {
        messageValue = object->property("message");
        retryableValue = object->property("retryable");
    } else if (const QMetaObject *meta = error.metaType().metaObject();
               meta && (error.metaType().flags() & QMetaType::IsGadget)) {
        const int m = meta->indexOfProperty("message");
        const int r = meta->indexOfProperty("retryable");
        // indexOfProperty gives -1 for a property the gadget lacks, and its value then stays
        // invalid.
        if (m >= 0)
            messageValue = meta->property(m).readOnGadget(error.constData());
        if (r >= 0)
            retryableValue = meta->property(r).readOnGadget(error.constData());
    } else if (error.canConvert<QVariantMap>()) {
        const QVariantMap map = error.toMap();
        messageValue = map.value(QStringLiteral("message"));
        retryableValue = map.value(QStringLiteral("retryable"));
    }
    // An error without a message is not shown at all, while a missing retryable simply reads as
    // false.
    if (!messageValue.isValid() || messageValue.isNull())
        return false;
    *message = messageValue.toString();
    *retryable = retryableValue.toBool();
    return true;
}

} // namespace paginor
