#pragma once

namespace paginor {

// Which of the two themes the application frame shows.
enum class ThemeMode {
    light,
    dark,
};

} // namespace paginor
