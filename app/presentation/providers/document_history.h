#pragma once

#include "domain/entities/document_page.h"
#include "domain/services/page_command_history.h"

#include <QList>

#include <optional>

namespace paginor {

// The document's undo and redo: snapshots of the page list taken before each change, the edit
// sessions whose changes make one step together, and the version screens watch to know that
// the steps changed.
class DocumentHistory
{
public:
    using Pages = QList<DocumentPage>;

    // Keeps `pages` (the list about to change) as a step; inside an edit session only the first
    // change of the session does. Nothing for an empty list.
    void record(const Pages &pages);
    // Takes back the latest step, for a change called off before it counted.
    void dropLatest();
    // Every step goes.
    void clear();
    // Every step goes, and an open session records its next change again: a new document.
    void reset();

    // Everything changed while a session is open is one step; sessions nest.
    void beginSession();
    void endSession();

    // The list to go back (or forward) to, with `live` kept for the other way; none when there
    // is no step.
    std::optional<Pages> undo(const Pages &live);
    std::optional<Pages> redo(const Pages &live);
    bool canUndo() const { return steps_.canUndo(); }
    bool canRedo() const { return steps_.canRedo(); }

    // Drops the oldest steps until the image memory only they keep alive is within budget.
    void trim(const Pages &live);

    // Changes with every step recorded, taken, dropped or cleared.
    int version() const { return version_; }
    int undoDepth() const { return int(steps_.undoStack().size()); }

private:
    PageCommandHistory<Pages> steps_;
    int version_ = 0;
    int sessionDepth_ = 0;
    bool sessionRecorded_ = false;
};

} // namespace paginor
