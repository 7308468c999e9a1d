/*
 * Passes the capture screen's batch calls on to a PiedadeProvider held by a weak pointer. Once
 * that provider is destroyed, the batch reads as inactive and empty, and imports answer 0.
 */
#include "presentation/pages/scanner/piedade_capture_batch.h"

#include "presentation/providers/piedade_provider.h"

namespace paginor {

PiedadeCaptureBatch::PiedadeCaptureBatch(PiedadeProvider &batch, QObject *parent)
    : CaptureBatch(parent)
    , batch_(&batch)
{
    // Connects signal to signal, so the screen hears provider changes without a slot here.
    connect(&batch, &PiedadeProvider::changed, this, &CaptureBatch::changed);
}

bool PiedadeCaptureBatch::isActive() const
{
    return batch_ && batch_->isActive();
}

int PiedadeCaptureBatch::itemCount() const
{
    return batch_ ? batch_->itemCount() : 0;
}

QCoro::Task<int> PiedadeCaptureBatch::importCaptured(QStringList paths, PageSource source)
{
    QPointer<PiedadeProvider> batch = batch_;
    if (!batch)
        co_return 0;
    co_return co_await batch->importCaptured(std::move(paths), source);
}

QCoro::Task<int> PiedadeCaptureBatch::importPdf(QString path)
{
    QPointer<PiedadeProvider> batch = batch_;
    if (!batch)
        co_return 0;
    co_return co_await batch->importPdf(std::move(path));
}

} // namespace paginor
