/*
 * Creates a unique folder under TMPDIR, or /tmp when that is unset or empty, and points the
 * process environment into it. One global path serves the lookup and the removal at exit.
 */
#include "support/test_environment.h"

#include <QDir>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace paginor::test {

namespace {
std::string g_root;

void removeSandbox()
{
    if (!g_root.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(g_root, ignored);
    }
}
} // namespace

QString sandboxRoot()
{
    return QString::fromStdString(g_root);
}

void enterSandbox()
{
    const char *base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/paginor-test-XXXXXX";
    // Fills in the X's in place, so afterwards the pattern is the real path.
    if (!mkdtemp(pattern.data()))
        std::abort();
    g_root = pattern;
    // Registered after g_root is constructed, so at normal exit the handler runs before that
    // string is destroyed.
    std::atexit(removeSandbox);

    const auto make = [](const std::string &name) {
        std::string path = g_root + "/" + name;
        std::filesystem::create_directories(path);
        return path;
    };
    setenv("HOME", make("home").c_str(), 1);
    setenv("TMPDIR", make("tmp").c_str(), 1);
    setenv("XDG_CONFIG_HOME", make("home/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", make("home/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", make("home/.cache").c_str(), 1);
    setenv("XDG_STATE_HOME", make("home/.local/state").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", make("runtime").c_str(), 1);
    std::filesystem::permissions(g_root + "/runtime", std::filesystem::perms::owner_all);
}

} // namespace paginor::test
