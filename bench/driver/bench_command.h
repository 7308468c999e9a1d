#pragma once

#include "core/utils/ordered_json.h"
#include "domain/entities/image_filter.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <optional>
#include <utility>

namespace paginor::bench {

// One subcommand of the driver: its arguments after the subcommand's name; answers the
// process exit code. Output is one JSON object per line on standard output.
int runCorners(const QStringList &arguments);
int runHomeSearch(const QStringList &arguments);
int runOcr(const QStringList &arguments);
int runRender(const QStringList &arguments);
int runPdf(const QStringList &arguments);
int runPdfJpegs(const QStringList &arguments);
int runSample(const QStringList &arguments);
int runSession(const QStringList &arguments);
int runPiedade(const QStringList &arguments);
int runPdfImport(const QStringList &arguments);

// The image files directly in a folder (jpg, jpeg, png, bmp, tif, tiff, webp), by natural
// order of their names.
QStringList imagesIn(const QString &folder);

// The filter a --filter value names; none, with the error printed, for an unknown name.
std::optional<ImageFilter> filterNamed(const QString &name);

// Checks that the input folder exists and makes the output folder; false, with the error
// printed, when either cannot be used.
bool prepareFolders(const QString &input, const QString &output);

void printLine(const OrderedJson &json);
void printError(const QString &message);

// Milliseconds since `start`, to the microsecond.
double millisecondsSince(std::chrono::steady_clock::time_point start);

namespace detail {

template<typename T>
QCoro::Task<std::pair<std::optional<T>, std::exception_ptr>> captured(QCoro::Task<T> task)
{
    try {
        co_return std::make_pair(std::optional<T>(co_await std::move(task)), std::exception_ptr());
    } catch (...) {
        co_return std::make_pair(std::optional<T>(), std::current_exception());
    }
}

// QCoro tasks cannot carry an exception_ptr itself.
struct VoidOutcome
{
    std::exception_ptr failure;
};

inline QCoro::Task<VoidOutcome> capturedVoid(QCoro::Task<void> task)
{
    VoidOutcome outcome;
    try {
        co_await std::move(task);
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

} // namespace detail

// Runs the task on this thread's event loop to its end; its failure is rethrown here
// (QCoro's waitFor alone never returns from a task that throws).
template<typename T>
T await(QCoro::Task<T> &&task)
{
    auto [value, failure] = QCoro::waitFor(detail::captured<T>(std::move(task)));
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*value);
}

inline void await(QCoro::Task<void> &&task)
{
    const detail::VoidOutcome outcome = QCoro::waitFor(detail::capturedVoid(std::move(task)));
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
}

} // namespace paginor::bench
