#pragma once

#include "domain/repositories/storage_repository.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace paginor::pdf_set_commit {

// The commit of a set of PDFs (the parts of one generation) as one, run inside a background
// worker. The record of a set, ".paginor-commit-ID.json" in the folder of its first part,
// lists each part's temporary and final path (relative to the documents folder), whether it
// had a side file, the name its replaced file is kept under meanwhile
// (".paginor-commit-ID-K.old", its side file at the same name + ".meta"), and the files to
// delete once the set is in place. It is written (flushed, by a rename) before the first file
// moves and removed after the last step, so what is on disk tells a set's state:
// - no record: nothing of the set was renamed; its temporaries are plain leftovers;
// - a record and no temporary left: every part is in place; the files kept aside and the
//   deletions are what remains to do (finishing);
// - a record and some temporary left: undoing moves the parts already in place back to their
//   temporaries, the files kept aside back to their names, then removes the record and the
//   temporaries.
// Every step of finishing and undoing can be done again after a kill.

// Commits the set (StorageRepository::commitPdfSet); throws, after undoing it, on failure.
// `draftRecord`: the path of the draft record the set files, or empty.
QList<PdfLeftBehind> commit(const QString &documents, const QList<PdfSetPart> &parts, const QStringList &deletions,
                            const QString &draftRecord = QString());

struct Settled
{
    int count = 0; // sets finished or undone
    QSet<QString> live; // the temporaries of sets whose owner still runs
};

// The start-up step: every record below the documents folder whose owner is gone finished or
// undone, before the sweep removes leftover temporaries (but those of `live` sets). Records
// that cannot be read are left alone. `draftRecord` as for `commit`. Never fails.
Settled settleAll(const QString &documents, const QString &draftRecord = QString());

// A record's name, or the name it is written under before it is one.
bool isRecordName(const QString &name);

} // namespace paginor::pdf_set_commit
