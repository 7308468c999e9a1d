#include "presentation/navigation/quiet_teardown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQmlProperty>
#include <QQuickItem>
#include <QSet>

namespace paginor {

namespace {

void hideAll(QObject *object, QSet<QObject *> &seen)
{
    if (!object || seen.contains(object))
        return;
    seen.insert(object);
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        // Written as QML writes it, so that a binding of `visible` cannot show it again while
        // its dependencies go one by one.
        QQmlProperty::write(item, QStringLiteral("visible"), false);
        for (QQuickItem *child : item->childItems())
            hideAll(child, seen);
        // A popup's item stands in the window's overlay, not under the item that declares it;
        // the popup names its content item, whose parent is the popup's own.
    }
    if (object->inherits("QQuickPopup")) {
        auto *content = object->property("contentItem").value<QQuickItem *>();
        hideAll(content && content->parentItem() ? content->parentItem() : content, seen);
    }
    for (QObject *child : object->children())
        hideAll(child, seen);
}

// Sees every event of the application's thread; acts on the one that deletes a deferred item.
class DeferredTeardownFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::DeferredDelete && (watched->isQuickItemType() || watched->inherits("QQuickPopup")))
            quietTeardown(watched);
        return false;
    }
};

} // namespace

void quietEveryDeferredTeardown(QCoreApplication &application)
{
    static const QString name = QStringLiteral("deferredTeardownFilter");
    if (application.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new DeferredTeardownFilter(&application);
    filter->setObjectName(name);
    application.installEventFilter(filter);
}

void quietTeardown(QObject *root)
{
    QSet<QObject *> seen;
    hideAll(root, seen);
}

} // namespace paginor
