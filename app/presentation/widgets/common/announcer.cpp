#include "presentation/widgets/common/announcer.h"

#include "presentation/application_objects.h"

#include <QAccessible>

namespace paginor {

Announcer::Announcer(QObject *parent)
    : QObject(parent)
{ }

Announcer *Announcer::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    if (Announcer *announcer = ApplicationObjects::partFor(qmlEngine, &ApplicationObjects::announcer))
        return announcer;
    return new Announcer();
}

void Announcer::attach(QQuickItem *statusItem)
{
    statusItem_ = statusItem;
}

void Announcer::announce(const QString &text)
{
    setText(text);
    emit announced(text);
    if (!statusItem_)
        return;
    QAccessibleEvent alert(statusItem_.data(), QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void Announcer::clear()
{
    if (!text_.isEmpty())
        setText({});
}

void Announcer::setText(const QString &text)
{
    text_ = text;
    // The status item's name follows `text` through its binding.
    emit textChanged();
    if (!statusItem_)
        return;
    QAccessibleEvent nameChanged(statusItem_.data(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
}

} // namespace paginor
