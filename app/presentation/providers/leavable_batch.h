#pragma once

#include <QCoroTask>

namespace paginor {

// What leaving a screen needs to know of a running batch (the Piedade mode's): whether a
// session is open, saving or holding items, and how to drop it.
class LeavableBatch
{
public:
    virtual ~LeavableBatch() = default;

    virtual bool isSessionActive() const = 0;
    virtual bool isSaving() const = 0;
    virtual bool hasItems() const = 0;
    // The session collects both sides of "Ficha C1" cards.
    virtual bool collectsFichaC1() const = 0;
    virtual QCoro::Task<void> discardSession() = 0;
};

} // namespace paginor
