#pragma once

#include "presentation/widgets/common/file_chooser.h"

#include <QList>
#include <QStringList>

namespace paginor::test {

// A chooser for controller tests: records every request and answers the paths a user would
// pick, in turn (cancelled, an empty list, once they run out). With `unavailable` it fails
// as a chooser that cannot be opened.
class FakeFileChooser : public FileChooser
{
public:
    QCoro::Task<QStringList> choose(FileChoice choice) override
    {
        asked << choice;
        if (unavailable)
            throw FileChooserUnavailable();
        co_return picks.isEmpty() ? QStringList() : picks.takeFirst();
    }

    QList<FileChoice> asked;
    QList<QStringList> picks;
    bool unavailable = false;
};

} // namespace paginor::test
