#pragma once

namespace paginor::host {

// The application's answers to the window system.
class AppDelegate
{
public:
    // Closing the last window ends the application loop, and so the process.
    static void install();
};

} // namespace paginor::host
