#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QFontMetricsF;

namespace paginor {

// One line of text that, when it does not fit, keeps its beginning and its end and puts
// "…" in the middle, keeping as many characters as fit. A file name stays recognisable
// this way: its numbers at the start and its month and year at the end.
class MiddleEllipsis : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY changed)
    // Negative: unbounded.
    Q_PROPERTY(qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY changed)
    Q_PROPERTY(QString shown READ shown NOTIFY changed)

public:
    static inline const QString kEllipsis = QStringLiteral("\u2026");

    using Fits = std::function<bool(const QString &)>;

    explicit MiddleEllipsis(QObject *parent = nullptr);

    // The first ⌊k ÷ 2⌋ characters, "…", then the last k − ⌊k ÷ 2⌋.
    static QString cut(const QString &text, int keep);
    // The whole text when it fits, else the cut keeping the most characters that fits.
    static QString fit(const QString &text, const Fits &fits);
    static QString fit(const QString &text, const QFontMetricsF &metrics, qreal availableWidth);

    QString text() const { return text_; }
    void setText(const QString &text);
    QFont font() const { return font_; }
    void setFont(const QFont &font);
    qreal availableWidth() const { return availableWidth_; }
    void setAvailableWidth(qreal width);
    QString shown() const { return shown_; }

signals:
    void changed();

private:
    void relayout();

    QString text_;
    QFont font_;
    qreal availableWidth_ = -1;
    QString shown_;
};

} // namespace paginor
