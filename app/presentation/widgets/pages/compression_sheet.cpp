/*
 * Lets the user pick a compression quality and see the size it should give. The estimate passed in
 * only sets the starting quality; the text shown afterwards is computed from the original sizes
 * and the current quality. Slider moves are rounded, clamped and announced through changed().
 */
#include "presentation/widgets/pages/compression_sheet.h"

#include "core/utils/byte_size.h"
#include "presentation/widgets/common/dialog_presenter.h"

#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace paginor {

namespace {

// Above this estimate (in MiB) a document no longer fits one file.
constexpr double kBudgetMB = 9.9;

} // namespace

CompressionSheetState::CompressionSheetState(QList<qint64> originalSizes, double estimatedMB, QObject *parent)
    : QObject(parent)
    , originalSizes_(std::move(originalSizes))
    , quality_(initialQuality(estimatedMB))
{ }

int CompressionSheetState::initialQuality(double estimatedMB)
{
    // The comparison is strict: 9.9 still starts at 90, while 12 starts at 80.
    return estimatedMB > kBudgetMB ? 80 : 90;
}

// Assumes size shrinks in proportion to quality: 10,485,760 bytes at 80 count as 8,388,608, or 8
// MiB. An empty list gives 0.
double CompressionSheetState::estimateMB(const QList<qint64> &originalSizes, int quality)
{
    double bytes = 0;
    for (const qint64 size : originalSizes)
        bytes += double(size) * quality / 100.0;
    return bytes / kBytesPerMebibyte;
}

void CompressionSheetState::setQuality(int quality)
{
    // Clamping comes before the comparison, so pushing past a limit already reached emits nothing.
    quality = std::clamp(quality, kMinimumQuality, kMaximumQuality);
    if (quality == quality_)
        return;
    quality_ = quality;
    emit changed();
}

void CompressionSheetState::setSliderValue(double value)
{
    // Rounds to the nearest step, 84.6 to 85, where a plain cast would cut it to 84.
    setQuality(int(std::lround(value)));
}

QString CompressionSheetState::qualityText() const
{
    return QStringLiteral("Qualidade: ") + QString::number(quality_) + QStringLiteral("%");
}

QString CompressionSheetState::estimateText() const
{
    return QStringLiteral("Tamanho estimado: ~") + megabytesText(estimateMB(originalSizes_, quality_));
}

QCoro::Task<std::optional<int>> showCompressionSheet(DialogPresenter &dialogs, QList<qint64> originalSizes,
                                                     double estimatedMB)
{
    // Lives while the sheet is open; the sheet's QML only borrows it.
    CompressionSheetState state(std::move(originalSizes), estimatedMB);
    DialogRequest request;
    request.kind = DialogRequest::Kind::sheet;
    request.content = QUrl(QStringLiteral("qrc:/Paginor/presentation/widgets/pages/CompressionSheet.qml"));
    request.contentProperties = {{QStringLiteral("state"), QVariant::fromValue<QObject *>(&state)}};
    const QVariant answer = co_await dialogs.ask(std::move(request));
    bool ok = false;
    const int quality = answer.toInt(&ok);
    // Choosing the maximum quality answers none, exactly like dismissing the sheet, so callers
    // must treat both alike.
    if (!answer.isValid() || !ok || quality >= CompressionSheetState::kMaximumQuality)
        co_return std::nullopt;
    // Only the lower bound can still take effect here, as the maximum and above have already
    // returned.
    co_return std::clamp(quality, CompressionSheetState::kMinimumQuality, CompressionSheetState::kMaximumQuality);
}

} // namespace paginor
