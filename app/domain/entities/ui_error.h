#pragma once

#include <QString>

#include <exception>

namespace paginor {

// A failure as the user sees it: a complete Portuguese sentence and whether a retry makes sense.
struct UiError
{
    QString message;
    bool retryable = false;

    // Builds the sentence from a caught failure and an action phrase without a final period
    // ("gerar o PDF"): an undecodable image, a folder outside the documents folder (no retry:
    // it stays there), a full disk (errno 28) or anything else.
    // Never fails; a failure wrapped by a background worker is looked into.
    static UiError from(const std::exception_ptr &error, const QString &action);
    static UiError from(const std::exception &error, const QString &action);

    friend bool operator==(const UiError &, const UiError &) = default;
};

} // namespace paginor
