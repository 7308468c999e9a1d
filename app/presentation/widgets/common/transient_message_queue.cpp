#include "presentation/widgets/common/transient_message_queue.h"

#include <QMetaProperty>
#include <QVariantMap>

namespace paginor {

namespace {

std::function<void()> wrapCallable(const QJSValue &callable)
{
    if (!callable.isCallable())
        return {};
    return [callable]() mutable { callable.call(); };
}

} // namespace

TransientMessageQueue::TransientMessageQueue(QObject *parent,
                                             std::chrono::milliseconds standardDuration)
    : QObject(parent)
    , standardDuration_(standardDuration)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TransientMessageQueue::dismiss);
}

void TransientMessageQueue::show(const QString &text, const QString &actionLabel,
                                 std::function<void()> action)
{
    const bool wasEmpty = queue_.empty();
    queue_.push_back({text, action ? actionLabel : QString(), std::move(action)});
    if (wasEmpty)
        present();
    emit changed();
}

void TransientMessageQueue::show(const QString &text, const QString &actionLabel,
                                 const QJSValue &action)
{
    show(text, actionLabel, wrapCallable(action));
}

void TransientMessageQueue::showUiError(const QString &message, bool retryable,
                                        std::function<void()> onRetry)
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
    queue_.clear();
    emit changed();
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
    return !queue_.empty() && bool(queue_.front().action);
}

int TransientMessageQueue::currentDuration() const
{
    if (queue_.empty() || currentStays())
        return 0;
    return int(standardDuration_.count());
}

void TransientMessageQueue::present()
{
    timer_.stop();
    if (!queue_.empty() && !currentStays())
        timer_.start(standardDuration_);
}

void TransientMessageQueue::advance()
{
    queue_.pop_front();
    present();
    emit changed();
}

bool TransientMessageQueue::readUiError(const QVariant &error, QString *message, bool *retryable)
{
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
        if (m >= 0)
            messageValue = meta->property(m).readOnGadget(error.constData());
        if (r >= 0)
            retryableValue = meta->property(r).readOnGadget(error.constData());
    } else if (error.canConvert<QVariantMap>()) {
        const QVariantMap map = error.toMap();
        messageValue = map.value(QStringLiteral("message"));
        retryableValue = map.value(QStringLiteral("retryable"));
    }
    if (!messageValue.isValid() || messageValue.isNull())
        return false;
    *message = messageValue.toString();
    *retryable = retryableValue.toBool();
    return true;
}

} // namespace paginor
