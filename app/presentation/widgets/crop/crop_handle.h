#pragma once

#include <QPoint>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// One accessible handle of the crop canvas: a corner or an edge that assistive technology can
// step. Besides increase and decrease it offers its own directional actions ("Mover para
// cima" ...: all four for a corner, the two across an edge), which Qt Quick's own accessible
// items cannot name, so the handle answers for itself (CropHandleAccessible).
class CropHandle : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY textChanged)
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY textChanged)
    Q_PROPERTY(QString hint READ hint WRITE setHint NOTIFY textChanged)
    // Where it stands, in percent of the picture along the axis its value follows (across
    // from the left, or down from the top): the value assistive technology reads.
    Q_PROPERTY(double percent READ percent WRITE setPercent NOTIFY percentChanged)
    // Which directions it moves in: x for a corner and the side edges, y for a corner and the
    // top and bottom edges.
    Q_PROPERTY(bool horizontal READ horizontal WRITE setHorizontal NOTIFY axesChanged)
    Q_PROPERTY(bool vertical READ vertical WRITE setVertical NOTIFY axesChanged)

public:
    static inline const QString kMoveUp = QStringLiteral("Mover para cima");
    static inline const QString kMoveDown = QStringLiteral("Mover para baixo");
    static inline const QString kMoveLeft = QStringLiteral("Mover para a esquerda");
    static inline const QString kMoveRight = QStringLiteral("Mover para a direita");

    explicit CropHandle(QQuickItem *parent = nullptr);

    QString label() const { return label_; }
    void setLabel(const QString &label);
    QString value() const { return value_; }
    void setValue(const QString &value);
    QString hint() const { return hint_; }
    void setHint(const QString &hint);
    double percent() const { return percent_; }
    void setPercent(double percent);
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool horizontal);
    bool vertical() const { return vertical_; }
    void setVertical(bool vertical);

    // The directional actions this handle offers, in the order up, down, left, right.
    QStringList moveActions() const;
    // The direction of a directional action, (0, 0) for any other name.
    static QPoint directionOf(const QString &action);
    // Runs an action by its accessible name; false for a name the handle does not offer.
    bool trigger(const QString &action);

signals:
    void textChanged();
    void percentChanged();
    void axesChanged();
    void increaseRequested();
    void decreaseRequested();
    void moveRequested(int dx, int dy);

private:
    void setText(QString &field, const QString &text);

    QString label_;
    QString value_;
    QString hint_;
    double percent_ = 0;
    bool horizontal_ = true;
    bool vertical_ = true;
};

} // namespace paginor
