#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace paginor {

// Spoken announcements for assistive technology. Qt 6.4 cannot announce directly, so the
// window's hidden notification (AnnouncerRegion.qml, in the frame) takes the text as its name
// and is shown: a screen reader speaks a notification that comes to show (Qt tells it so with
// the item's visibility), not a changed name.
//
// How screens use it: a controller takes an `Announcer &` (the run's one comes from the
// composition root) and calls `announce("Canto superior esquerdo: ...")`; QML calls
// `Announcer.announce(text)`. Tests spy on `announced(text)`. The notification is hidden when
// the screens change (AnnouncerRegion.qml): a later screen does not keep the last one's message.
class Announcer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    explicit Announcer(QObject *parent = nullptr);

    // The instance of the application object serving the engine; one of the engine's own without one.
    static Announcer *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    Q_INVOKABLE void attach(QQuickItem *statusItem);
    Q_INVOKABLE void announce(const QString &text);
    // "<label> selecionado", for a choice of a group made by Return: a screen reader speaks a
    // radio button's change of state only after Space.
    Q_INVOKABLE void announceChosen(const QString &label);
    // Hides the notification, announcing nothing.
    Q_INVOKABLE void clear();

    QString text() const { return text_; }

signals:
    void announced(const QString &text);
    void textChanged();

private:
    void setText(const QString &text);

    QPointer<QQuickItem> statusItem_;
    QString text_;
};

// Offers the run's instance to QML as `Announcer` (see StackNavigatorForeign for why the
// factory sits on a foreign wrapper).
struct AnnouncerForeign
{
    Q_GADGET
    QML_FOREIGN(paginor::Announcer)
    QML_NAMED_ELEMENT(Announcer)
    QML_SINGLETON

public:
    static Announcer *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine)
    {
        return Announcer::create(qmlEngine, jsEngine);
    }
};

} // namespace paginor
