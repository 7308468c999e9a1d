#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// Keeps one text field of a batch card in step with the item's value without overwriting what
// the user is typing. Keystrokes go to the batch at once; the batch's answer (a normalised
// value) is not written back while it echoes the user's own change, and shows once the field
// loses the focus ("1234" becomes "001234"). A change from elsewhere (a new reading, another
// type, the Ficha's other side) replaces the text, with the cursor at its end.
//
// In QML: `FieldSync { id: sync; field: input; value: model.prontuario }` and, on the field,
// `onTextEdited: { sync.typed(); onChanged(text) }`, `onActiveFocusChanged: sync.focusChanged(activeFocus)`.
class FieldSync : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The text input: an object with `text` and `cursorPosition`.
    Q_PROPERTY(QObject *field READ field WRITE setField NOTIFY fieldChanged)
    // The item's current value for this field.
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool typing READ typing NOTIFY typingChanged)

public:
    explicit FieldSync(QObject *parent = nullptr);

    QObject *field() const { return field_; }
    void setField(QObject *field);
    QString value() const { return value_; }
    // A new item arrived: its value for this field.
    void setValue(const QString &value);
    bool typing() const { return typing_; }

    // A change from the keyboard is on its way to the batch; cleared after the next frame.
    Q_INVOKABLE void typed();
    Q_INVOKABLE void focusChanged(bool hasFocus);
    // The window drew a frame since `typed`.
    void frameDrawn();

signals:
    void fieldChanged();
    void valueChanged();
    void typingChanged();

private:
    void show(const QString &value);
    void setTyping(bool typing);
    QString shownText() const;

    QPointer<QObject> field_;
    QString value_;
    bool typing_ = false;
    QMetaObject::Connection frameWait_;
};

} // namespace paginor
