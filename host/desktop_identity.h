#pragma once

#include <QString>

namespace paginor::host {

// What pairs the program's windows with its desktop entry: the entry's id (PAGINOR_APP_ID,
// also the icon's name in the icon theme) and the logo as the windows' icon.
class DesktopIdentity
{
public:
    static QString desktopFileName();

    // Sets both on the application, before its first window.
    static void install();
};

} // namespace paginor::host
