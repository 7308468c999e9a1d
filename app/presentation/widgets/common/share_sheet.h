#pragma once

#include <QCoroTask>
#include <QRect>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace paginor {

struct ShareRequest
{
    QStringList paths;
    QString subject;
    QString text;
    // Where the sheet's popover points, in screen pixels, on hosts that show one; empty for
    // the host's default.
    QRect origin;
};

// The host has no system share sheet.
class ShareUnavailable : public std::runtime_error
{
public:
    ShareUnavailable()
        : std::runtime_error("this host has no share sheet")
    { }
};

// The host's system share sheet.
//
// How screens use it: a controller takes a `ShareSheet &` (the run's one comes from the
// composition root; tests hand in tests/support/recording_share_sheet.h) and offers sharing
// only when `canShare()` (the capability record's `canShare`), then
// `co_await shareSheet.share({paths, subject})`. Linux has none: its sheet is never reached.
class ShareSheet
{
public:
    virtual ~ShareSheet() = default;

    virtual bool canShare() const = 0;
    // Completes once the sheet has handed the files over or was closed.
    virtual QCoro::Task<void> share(ShareRequest request) = 0;
};

// The sheet of a host without one: nothing can be shared.
class UnavailableShareSheet : public ShareSheet
{
public:
    bool canShare() const override { return false; }
    QCoro::Task<void> share(ShareRequest) override { throw ShareUnavailable(); }
};

} // namespace paginor
