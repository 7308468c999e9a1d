/*
 * Decides whether a new value may replace the text in the field. `typed` raises a flag, and the
 * next `setValue` uses it up and leaves the text alone. If no value comes, the next drawn frame
 * lowers the flag, so a later change from elsewhere is shown.
 */
#include "presentation/widgets/piedade/field_sync.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace paginor {

FieldSync::FieldSync(QObject *parent)
    : QObject(parent)
{ }

void FieldSync::setField(QObject *field)
{
    if (field_ == field)
        return;
    field_ = field;
    // A field made after its item: it starts from the item's value.
    if (field_ && shownText().isEmpty())
        show(value_);
    emit fieldChanged();
}

void FieldSync::setValue(const QString &value)
{
    // Stored even when the text is left alone, because `focusChanged` shows it later.
    const QString previous = std::exchange(value_, value);
    if (typing_) {
        // The batch answering this field's own keystroke.
        setTyping(false);
    } else if (previous != value) {
        show(value);
    }
    if (previous != value)
        emit valueChanged();
}

void FieldSync::typed()
{
    setTyping(true);
    // Drops the wait of an earlier keystroke, so fast typing keeps a single connection.
    disconnect(frameWait_);
    auto *item = qobject_cast<QQuickItem *>(field_.data());
    QQuickWindow *window = item ? item->window() : nullptr;
    // `frameSwapped` may be emitted from the render thread; the queued connection brings the call
    // to this object's thread.
    if (window)
        frameWait_ = connect(window, &QQuickWindow::frameSwapped, this, &FieldSync::frameDrawn, Qt::QueuedConnection);
}

void FieldSync::frameDrawn()
{
    disconnect(frameWait_);
    setTyping(false);
}

void FieldSync::focusChanged(bool hasFocus)
{
    if (!hasFocus)
        show(value_);
}

void FieldSync::show(const QString &value)
{
    // Skipping an equal text leaves the user's cursor where it is.
    if (!field_ || shownText() == value)
        return;
    field_->setProperty("text", value);
    // Set after the text, since the position must lie within the new one.
    field_->setProperty("cursorPosition", int(value.size()));
}

void FieldSync::setTyping(bool typing)
{
    if (typing_ == typing)
        return;
    typing_ = typing;
    emit typingChanged();
}

QString FieldSync::shownText() const
{
    return field_ ? field_->property("text").toString() : QString();
}

} // namespace paginor
