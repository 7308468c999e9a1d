/*
 * Redirects the process to a temporary folder, then builds preferences and storage inside it. The
 * environment is set before either service exists, so code that looks up these variables from then
 * on lands in the sandbox.
 */
#include "bench_sandbox.h"

#include "bench_command.h"
#include "infrastructure/services/storage/documents_root_locator.h"

#include <QDir>
#include <QProcessEnvironment>

#include <optional>

namespace paginor::bench {

BenchSandbox::BenchSandbox()
{
    // The early return leaves storage_ null, which is what isValid() tests, so callers must check
    // it before preferences() or storage().
    if (!folder_.isValid()) {
        printError(QStringLiteral("cannot make a temporary folder"));
        return;
    }
    const QString home = filePath(QStringLiteral("home"));
    support_ = filePath(QStringLiteral("support"));
    for (const QString &folder : {home, support_, filePath(QStringLiteral("tmp"))})
        QDir().mkpath(folder);
    qputenv("HOME", home.toUtf8());
    qputenv("TMPDIR", filePath(QStringLiteral("tmp")).toUtf8());
    qputenv("XDG_CONFIG_HOME", filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CACHE_HOME", filePath(QStringLiteral("cache")).toUtf8());

    preferences_ = std::make_unique<PreferencesService>(filePath(QStringLiteral("prefs.ini")));
    // Starts empty instead of copying the process environment, so the locator sees HOME and
    // nothing else.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), home);
    DocumentsRootLocator locator(
        HostOs::linux, environment, []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
        supportFolder(), supportFolder());
    storage_ = std::make_unique<StorageService>(*preferences_, backup_, std::move(locator));
}

std::function<QCoro::Task<QString>()> BenchSandbox::supportFolder() const
{
    // Captures the path by value, so the function does not refer back to the sandbox.
    return [support = support_]() -> QCoro::Task<QString> { co_return support; };
}

} // namespace paginor::bench
