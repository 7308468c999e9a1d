/*
 * Forwards the leave flows' questions to a batch it watches but does not own; once that batch is
 * destroyed, each question answers false and discarding does nothing.
 */
#include "presentation/widgets/piedade/piedade_leavable_batch.h"

#include "presentation/providers/piedade_provider.h"

namespace paginor {

PiedadeLeavableBatch::PiedadeLeavableBatch(PiedadeProvider &batch)
    : batch_(&batch)
{
}

bool PiedadeLeavableBatch::isSessionActive() const
{
    return batch_ && batch_->isActive();
}

bool PiedadeLeavableBatch::isSaving() const
{
    return batch_ && batch_->isSaving();
}

bool PiedadeLeavableBatch::hasItems() const
{
    return batch_ && batch_->itemCount() > 0;
}

bool PiedadeLeavableBatch::collectsFichaC1() const
{
    return batch_ && batch_->form() && batch_->form()->piedadeType() == PiedadeDocumentType::fichaC1;
}

QCoro::Task<void> PiedadeLeavableBatch::discardSession()
{
    // Copied into the coroutine's frame, so the rest of the body no longer reads this object.
    QPointer<PiedadeProvider> batch = batch_;
    if (batch)
        co_await batch->discardSession();
}

} // namespace paginor
