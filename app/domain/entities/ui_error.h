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
    // ("gerar o PDF"): an undecodable image, an unreadable PDF (with its reason), a folder
    // outside the documents folder, a full disk (errno 28) or anything else; only the last two
    // are worth a retry.
    // Never fails; a failure wrapped by a background worker is looked into.
    static UiError from(const std::exception_ptr &error, const QString &action);
    static UiError from(const std::exception &error, const QString &action);

    friend bool operator==(const UiError &, const UiError &) = default;
};

} // namespace paginor
