#pragma once

#include <QtGlobal>

namespace paginor {

// Stops the program when a service a receiver cannot work without is none: a composition
// mistake, caught where the services are handed over rather than at their first use. Each
// service is a pointer or a function; `receiver` names the class in the message.
template<typename... Service>
void requireServices(const char *receiver, const Service &...services)
{
    if ((!services || ...))
        qFatal("%s: a service it cannot work without is missing", receiver);
}

} // namespace paginor
