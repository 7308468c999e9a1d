#pragma once

#include <QtGlobal>

namespace paginor {

// The host operating system; only compared, never stored.
enum class HostOs { android, ios, linux, macos, windows };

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
