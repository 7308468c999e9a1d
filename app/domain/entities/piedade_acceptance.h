#pragma once

#include <QDateTime>

namespace paginor {

// The user's acceptance of the Piedade terms: when, and which version of the terms.
struct PiedadeAcceptance
{
    QDateTime acceptedAt;
    int version = 0;

    friend bool operator==(const PiedadeAcceptance &, const PiedadeAcceptance &) = default;
};

} // namespace paginor
