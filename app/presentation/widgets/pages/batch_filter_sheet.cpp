/*
 * Shows the filter sheet at once and fills in its previews later. Two coroutines share one state
 * object: the main one waits for the user's answer, the other for the pictures, and either may
 * finish first. The state therefore has no parent and is watched through a QPointer.
 */
#include "presentation/widgets/pages/batch_filter_sheet.h"

#include "presentation/widgets/common/dialog_presenter.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>

namespace paginor {

namespace {

using Previews = std::optional<QMap<ImageFilter, QByteArray>>;

QCoro::Task<void> deliverPreviews(QPointer<BatchFilterSheetState> state, QCoro::Task<Previews> previews)
{
    const Previews loaded = co_await std::move(previews);
    // The sheet may have closed while the previews were loading. The pointer is then null and the
    // result is dropped.
    if (state)
        state->setPreviews(loaded);
}

} // namespace

BatchFilterSheetState::BatchFilterSheetState(int pageCount, ImageFilter current, QObject *parent)
    : QObject(parent)
    , title_(titleFor(pageCount))
    , current_(current)
{ }

QString BatchFilterSheetState::titleFor(int pageCount)
{
    return pageCount == 1
        ? QStringLiteral("Filtro da página selecionada")
        : QStringLiteral("Filtro das ") + QString::number(pageCount) + QStringLiteral(" páginas selecionadas");
}

void BatchFilterSheetState::setPreviews(const Previews &previews)
{
    // Failed previews still store an empty map, which is a valid variant. QML can thus tell
    // failure from loading, when previews_ is invalid.
    QVariantMap sources;
    if (previews) {
        for (auto it = previews->cbegin(); it != previews->cend(); ++it)
            sources.insert(imageFilterName(it.key()),
                           QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(it.value().toBase64()));
    }
    previews_ = sources;
    emit previewsChanged();
}

QCoro::Task<std::optional<ImageFilter>> showBatchFilterSheet(DialogPresenter &dialogs, int pageCount,
                                                             QCoro::Task<Previews> previews, ImageFilter current)
{
    auto *state = new BatchFilterSheetState(pageCount, current);
    QPointer<BatchFilterSheetState> guard(state);
    // Not awaited, so the sheet does not wait for the pictures. A QCoro task starts when called
    // and runs on after its handle is dropped.
    deliverPreviews(guard, std::move(previews));

    DialogRequest request;
    request.kind = DialogRequest::Kind::sheet;
    request.title = state->title();
    request.content = QUrl(QStringLiteral("qrc:/Paginor/presentation/widgets/pages/BatchFilterSheet.qml"));
    request.contentProperties = {{QStringLiteral("state"), QVariant::fromValue<QObject *>(state)}};
    const QVariant answer = co_await dialogs.ask(request);
    if (guard)
        guard->deleteLater();
    if (!answer.isValid())
        co_return std::nullopt;
    bool isNumber = false;
    const int value = answer.toInt(&isNumber);
    // The number is matched against the known filters instead of being cast, so an unknown value
    // answers none.
    for (ImageFilter filter : kImageFilters) {
        if (isNumber && int(filter) == value)
            co_return filter;
    }
    co_return std::nullopt;
}

} // namespace paginor
