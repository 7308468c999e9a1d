#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// An item that assistive technology reads as a value in a range: a slider when its
// Accessible.role is Slider, else (a progress bar) read only. Qt Quick gives a value only to
// its own sliders and spin boxes, and writes a value set from outside straight into the item,
// past the screen's state; this node shows the value it is given and hands a value set from
// outside, and each step, to its owner as a request (ValueNodeAccessible). Its role, name and
// description are the usual Accessible properties, which also put it in the tree.
class ValueNode : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(double from READ from WRITE setFrom NOTIFY rangeChanged)
    Q_PROPERTY(double to READ to WRITE setTo NOTIFY rangeChanged)
    Q_PROPERTY(double stepSize READ stepSize WRITE setStepSize NOTIFY rangeChanged)
    // The focus came from the keyboard, as a control's visualFocus: the focus ring shows it.
    Q_PROPERTY(bool visualFocus READ visualFocus NOTIFY visualFocusChanged)

public:
    explicit ValueNode(QQuickItem *parent = nullptr);

    double value() const { return value_; }
    void setValue(double value);
    double from() const { return from_; }
    void setFrom(double from);
    double to() const { return to_; }
    void setTo(double to);
    double stepSize() const { return stepSize_; }
    void setStepSize(double stepSize);
    bool visualFocus() const { return visualFocus_; }

    // A value set from outside, brought into the range; the owner decides what to show.
    void request(double value);

signals:
    void valueChanged();
    void rangeChanged();
    void visualFocusChanged();
    void valueRequested(double value);
    void increaseRequested();
    void decreaseRequested();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setVisualFocus(bool visualFocus);

    double value_ = 0;
    double from_ = 0;
    double to_ = 1;
    double stepSize_ = 0;
    bool visualFocus_ = false;
};

} // namespace paginor
