#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace paginor {

class DialogPresenter;

// What the sheet "Reduzir todas as páginas" shows while it is open: the chosen JPEG quality,
// the size the document's originals would take at it, and whether it can be applied.
class CompressionSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showCompressionSheet")
    Q_PROPERTY(int quality READ quality WRITE setQuality NOTIFY changed)
    Q_PROPERTY(QString qualityText READ qualityText NOTIFY changed)
    Q_PROPERTY(QString estimateText READ estimateText NOTIFY changed)
    Q_PROPERTY(bool canApply READ canApply NOTIFY changed)

public:
    static constexpr int kMinimumQuality = 30;
    static constexpr int kMaximumQuality = 100;
    static constexpr int kSteps = 14;

    // `originalSizes`: each page's original in bytes; `estimatedMB`: the document's estimate.
    CompressionSheetState(QList<qint64> originalSizes, double estimatedMB, QObject *parent = nullptr);

    // 80 for a document above the size budget, else 90.
    static int initialQuality(double estimatedMB);
    // The originals at `quality` percent, in MiB.
    static double estimateMB(const QList<qint64> &originalSizes, int quality);

    int quality() const { return quality_; }
    // Takes the slider's value, rounded to a whole percent within 30 to 100.
    void setQuality(int quality);
    Q_INVOKABLE void setSliderValue(double value);
    QString qualityText() const;
    QString estimateText() const;
    // Full quality would change nothing.
    bool canApply() const { return quality_ < kMaximumQuality; }

signals:
    void changed();

private:
    QList<qint64> originalSizes_;
    int quality_;
};

// Opens the sheet; answers the quality to apply to every page, or none when it was cancelled
// or dismissed.
QCoro::Task<std::optional<int>> showCompressionSheet(DialogPresenter &dialogs, QList<qint64> originalSizes,
                                                     double estimatedMB);

} // namespace paginor
