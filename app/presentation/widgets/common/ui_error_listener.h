#pragma once

#include <QJSValue>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace paginor {

class TransientMessageQueue;

// Brings a state holder's pending error to the user, once, as a transient message, and only
// while its screen is visible: an error raised while the screen is covered waits in the holder
// until the screen is shown again. Place it inside the screen it belongs to.
//
// By default it reads the holder's `uiError` property and calls its `clearUiError()`;
// `readError` and `clearError` replace them.
class UiErrorListener : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *listenable READ listenable WRITE setListenable NOTIFY listenableChanged)
    Q_PROPERTY(QJSValue readError READ readError WRITE setReadError NOTIFY callbacksChanged)
    Q_PROPERTY(QJSValue clearError READ clearError WRITE setClearError NOTIFY callbacksChanged)
    Q_PROPERTY(QJSValue retry READ retry WRITE setRetry NOTIFY callbacksChanged)
    Q_PROPERTY(
        paginor::TransientMessageQueue *messageQueue READ messageQueue WRITE setMessageQueue NOTIFY messageQueueChanged)

public:
    explicit UiErrorListener(QQuickItem *parent = nullptr);

    QObject *listenable() const { return listenable_; }
    void setListenable(QObject *listenable);
    QJSValue readError() const { return readError_; }
    void setReadError(const QJSValue &callback);
    QJSValue clearError() const { return clearError_; }
    void setClearError(const QJSValue &callback);
    QJSValue retry() const { return retry_; }
    void setRetry(const QJSValue &callback);

    // The window's queue unless one was given.
    TransientMessageQueue *messageQueue() const;
    void setMessageQueue(TransientMessageQueue *queue);

signals:
    void listenableChanged();
    void callbacksChanged();
    void messageQueueChanged();

private slots:
    void onHolderChanged();

private:
    void showPendingError();
    void onVisibilityChanged();
    QVariant pendingError() const;
    void clearPending();

    QPointer<QObject> listenable_;
    QMetaObject::Connection subscription_;
    QMetaObject::Connection frameWait_;
    QJSValue readError_;
    QJSValue clearError_;
    QJSValue retry_;
    QPointer<TransientMessageQueue> queue_;
    bool wasVisible_ = true;
};

} // namespace paginor
