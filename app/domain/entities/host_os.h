#pragma once

#include "core/utils/value_names.h"

#include <QtGlobal>

namespace paginor {

// The host operating system; never stored, its name shown to screens.
enum class HostOs { android, ios, linux, macos, windows };

inline constexpr ValueNames<HostOs, 5> hostOsNames = {{
    {HostOs::android, u"android"},
    {HostOs::ios, u"ios"},
    {HostOs::linux, u"linux"},
    {HostOs::macos, u"macos"},
    {HostOs::windows, u"windows"},
}};

// The host this build is made for, fixed at compile time.
constexpr HostOs buildHostOs()
{
#if defined(Q_OS_ANDROID)
    return HostOs::android;
#elif defined(Q_OS_IOS)
    return HostOs::ios;
#elif defined(Q_OS_MACOS)
    return HostOs::macos;
#elif defined(Q_OS_WIN)
    return HostOs::windows;
#else
    return HostOs::linux;
#endif
}

} // namespace paginor
