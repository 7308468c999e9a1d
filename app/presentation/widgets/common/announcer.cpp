#include "presentation/widgets/common/announcer.h"

#include "presentation/application_objects.h"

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
    // Hidden first, so that the same text said twice shows, and is spoken, again.
    if (statusItem_)
        statusItem_->setVisible(false);
    setText(text);
    emit announced(text);
    if (statusItem_ && !text.isEmpty())
        statusItem_->setVisible(true);
}

void Announcer::announceChosen(const QString &label)
{
    announce(label + QStringLiteral(" selecionado"));
}

void Announcer::clear()
{
    // Hidden, its text kept: a screen reader may still be reading the name of the notification
    // it was just told of.
    if (statusItem_)
        statusItem_->setVisible(false);
}

void Announcer::setText(const QString &text)
{
    text_ = text;
    // The status item's name follows `text` through its binding.
    emit textChanged();
}

} // namespace paginor
