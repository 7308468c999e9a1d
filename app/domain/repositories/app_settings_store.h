#pragma once

#include "domain/repositories/preference_store.h"

#include <QCoroTask>

namespace paginor {

// What the settings holder needs of the documents store: the settings it remembers, the
// start-up sweep of stale temporary files and the wipe of the documents folder. The
// documents store answers it, handing the settings to the preference store; tests put a
// store of their own in its place.
class AppSettingsStore : public PreferenceStore
{
public:
    // Deletes leftover temporary files under the documents folder; never fails.
    virtual QCoro::Task<int> clearStaleTempFiles() = 0;
    // Deletes everything inside the documents folder; a failure stops it and is thrown.
    virtual QCoro::Task<void> clearAllFiles() = 0;
};

} // namespace paginor
