#pragma once

#include "domain/repositories/scanner_repository.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace paginor::test {

// A capture back-end for controller tests: records each page limit asked for and answers the
// captures in `answers` in turn (an empty list, as a cancel, once they run out). `during`
// runs while the scanner is open (to close the calling screen); `failure` is thrown instead
// of answering while set.
class FakeScanner : public ScannerRepository
{
public:
    QCoro::Task<QStringList> scan(std::optional<int> pageLimit = std::nullopt) override
    {
        limits << pageLimit;
        if (during)
            during();
        if (failure)
            failure();
        co_return answers.isEmpty() ? QStringList() : answers.takeFirst();
    }

    QList<std::optional<int>> limits;
    QList<QStringList> answers;
    std::function<void()> during;
    std::function<void()> failure;
};

} // namespace paginor::test
