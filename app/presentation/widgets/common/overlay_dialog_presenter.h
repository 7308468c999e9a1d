#pragma once

#include "presentation/navigation/pending_answer.h"
#include "presentation/widgets/common/dialog_presenter.h"

#include <QCoroQmlTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;
class QQmlContext;
class QQmlEngine;
class QJSEngine;

namespace paginor {

class StackNavigator;

// The presenter over the window's overlay, offered to QML as `DialogPresenter`: each request
// becomes a Material Dialog (PresentedDialog.qml) or a bottom Drawer (PresentedSheet.qml),
// destroyed once it has closed. The frame attaches the item its popups belong to. Following a
// navigator, a popup belongs to the screen on top when it opens, and closes (answering none)
// once another screen covers or replaces that one.
class OverlayDialogPresenter
    : public QObject
    , public DialogPresenter
{
    Q_OBJECT
    Q_PROPERTY(int openCount READ openCount NOTIFY changed)
    Q_PROPERTY(QObject *topPopup READ topPopup NOTIFY changed)

public:
    explicit OverlayDialogPresenter(QObject *parent = nullptr);
    ~OverlayDialogPresenter() override;

    // The instance of the application object serving the engine (none without one).
    static OverlayDialogPresenter *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    Q_INVOKABLE void attach(QQuickItem *host);
    void followScreens(StackNavigator &navigator);

    QCoro::Task<QVariant> ask(DialogRequest request) override;
    // ProgressHandle spelled as quint64 for QML.
    Q_INVOKABLE quint64 openProgress(const QString &message) override;
    Q_INVOKABLE void setProgressMessage(quint64 handle, const QString &message) override;
    Q_INVOKABLE void closeProgress(quint64 handle) override;

    // For QML: the request's fields in a map.
    Q_INVOKABLE QCoro::QmlTask ask(const QVariantMap &request);

    // The first answer counts; `release` once the popup has closed.
    void answer(quint64 id, const QVariant &value);
    void release(quint64 id);

    int openCount() const { return int(open_.size()); }
    // The newest open popup (for tests and screens' own checks).
    QObject *topPopup() const;

    static DialogRequest requestFrom(const QVariantMap &request);

signals:
    void changed();

private slots:
    // A popup's own signals: `answerGiven(value)`, and `done()` once it has closed.
    void answerFromPopup(const QVariant &value);
    void releasePopup();
    void focusOpenedPopup();

private:
    struct Open
    {
        QPointer<QObject> popup;
        PendingAnswer answer;
        // The screen it was opened over; none when no screen was shown.
        QPointer<QQuickItem> screen;
        bool hadScreen = false;
        // What had the focus when it opened, which has it again once it is gone.
        QPointer<QQuickItem> opener;
        // The opener's focus came from the keyboard (its ring showed).
        bool byKeyboard = false;
        DialogRequest::Kind kind = DialogRequest::Kind::dialog;
    };

    void closeCoveredPopups();

    quint64 show(const QVariantMap &properties, DialogRequest::Kind kind);
    QQmlComponent *component(DialogRequest::Kind kind);

    QQmlContext *hostContext() const;
    quint64 idOf(const QObject *popup) const;

    QPointer<QQuickItem> host_;
    QPointer<StackNavigator> navigator_;
    QHash<quint64, Open> open_;
    quint64 lastId_ = 0;
    QQmlComponent *dialogComponent_ = nullptr;
    QQmlComponent *sheetComponent_ = nullptr;
};

// Offers the run's instance to QML as `DialogPresenter` (see StackNavigatorForeign for why the
// factory sits on a foreign wrapper).
struct OverlayDialogPresenterForeign
{
    Q_GADGET
    QML_FOREIGN(paginor::OverlayDialogPresenter)
    QML_NAMED_ELEMENT(DialogPresenter)
    QML_SINGLETON

public:
    static OverlayDialogPresenter *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine)
    {
        return OverlayDialogPresenter::create(qmlEngine, jsEngine);
    }
};

} // namespace paginor
