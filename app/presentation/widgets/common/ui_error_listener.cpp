/*
 * Watches a state holder found only at run time and moves its pending error into the message
 * queue. Two triggers, the holder's change signal and the item coming back into view, both end in
 * showPendingError, which reads the error, clears it in the holder and then posts it together with
 * the retry callback. While the item is invisible that method returns before reading, so the error
 * stays in the holder.
 */
#include "presentation/widgets/common/ui_error_listener.h"

#include "presentation/widgets/common/transient_message_queue.h"

#include <QMetaMethod>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

namespace paginor {

UiErrorListener::UiErrorListener(QQuickItem *parent)
    : QQuickItem(parent)
{
    connect(this, &QQuickItem::visibleChanged, this, &UiErrorListener::onVisibilityChanged);
}

void UiErrorListener::setListenable(QObject *listenable)
{
    if (listenable_ == listenable)
        return;
    // The old subscription goes first, or the previous holder's changes would keep triggering this
    // listener.
    disconnect(subscription_);
    listenable_ = listenable;
    if (listenable) {
        // State holders announce every change on one `changed` signal.
        const QMetaObject *meta = listenable->metaObject();
        int index = meta->indexOfSignal("changed()");
        // A holder without `changed()` may still have the notify signal of its error property.
        // With neither, nothing is subscribed and the error is read only when the item becomes
        // visible again.
        if (index < 0)
            index = meta->indexOfSignal("uiErrorChanged()");
        if (index >= 0) {
            // The holder's class is unknown here, so signal and slot are paired by their
            // meta-methods. onHolderChanged must stay a slot without parameters, since it is
            // looked up by that exact signature.
            subscription_ =
                QObject::connect(listenable, meta->method(index), this,
                                 staticMetaObject.method(staticMetaObject.indexOfSlot("onHolderChanged()")));
        }
    }
    emit listenableChanged();
}

void UiErrorListener::setReadError(const QJSValue &callback)
{
    readError_ = callback;
    emit callbacksChanged();
}

void UiErrorListener::setClearError(const QJSValue &callback)
{
    clearError_ = callback;
    emit callbacksChanged();
}

void UiErrorListener::setRetry(const QJSValue &callback)
{
    retry_ = callback;
    emit callbacksChanged();
}

TransientMessageQueue *UiErrorListener::messageQueue() const
{
    if (queue_)
        return queue_;
    // The singleton is looked up on each call and not stored in queue_, so queue_ holds only what
    // setMessageQueue gave. An item that belongs to no engine gets null.
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return nullptr;
    const int typeId = qmlTypeId("Paginor", 1, 0, "TransientMessageQueue");
    return engine->singletonInstance<TransientMessageQueue *>(typeId);
}

void UiErrorListener::setMessageQueue(TransientMessageQueue *queue)
{
    if (queue_ == queue)
        return;
    queue_ = queue;
    emit messageQueueChanged();
}

void UiErrorListener::onHolderChanged()
{
    showPendingError();
}

void UiErrorListener::showPendingError()
{
    if (!isVisible() || !listenable_)
        return;
    const QVariant error = pendingError();
    QString message;
    bool retryable = false;
    if (!TransientMessageQueue::readUiError(error, &message, &retryable))
        return;
    // Cleared before it is shown, so that the notification this causes finds nothing.
    clearPending();
    if (TransientMessageQueue *queue = messageQueue())
        queue->showUiError(error, retry_);
}

void UiErrorListener::onVisibilityChanged()
{
    const bool visible = isVisible();
    // Only a change from hidden to visible counts. wasVisible_ starts true, so the notifications
    // hidden, visible give false and then true.
    const bool cameBack = visible && !wasVisible_;
    wasVisible_ = visible;
    if (!cameBack)
        return;
    // Hiding and showing again before a frame arrives replaces the earlier wait, so one frame
    // connection remains.
    disconnect(frameWait_);
    QPointer<UiErrorListener> self(this);
    auto check = [self] {
        if (self) {
            disconnect(self->frameWait_);
            self->showPendingError();
        }
    };
    // Wait for the frame that shows the screen again; without a window, the next event turn.
    if (QQuickWindow *w = window(); w && w->isVisible()) {
        // frameSwapped can come from the render thread; the queued connection runs the check on
        // this item's thread. The update() below requests a frame, which an unchanged scene might
        // otherwise not draw.
        frameWait_ = connect(w, &QQuickWindow::frameSwapped, this, check, Qt::QueuedConnection);
        w->update();
    } else {
        QTimer::singleShot(0, this, check);
    }
}

QVariant UiErrorListener::pendingError() const
{
    if (readError_.isCallable()) {
        QJSValue reader = readError_;
        return reader.call().toVariant();
    }
    // Relies on showPendingError having checked listenable_ for null, as does clearPending.
    return listenable_->property("uiError");
}

void UiErrorListener::clearPending()
{
    if (clearError_.isCallable()) {
        QJSValue clearer = clearError_;
        clearer.call();
        return;
    }
    QMetaObject::invokeMethod(listenable_, "clearUiError");
}

} // namespace paginor
