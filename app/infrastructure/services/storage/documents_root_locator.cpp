/*
 * Picks the folder that will hold the documents folder, from the host system, its environment and
 * three folder lookups, all fixed at construction. parentDirectory asks desktopHome first and
 * awaits a lookup only when that gives nothing. No answer is kept, so each call reads the stored
 * environment and runs any lookup it needs again.
 */
#include "infrastructure/services/storage/documents_root_locator.h"

#include "core/utils/white_space.h"

#include <QStandardPaths>

#include <utility>

namespace paginor {

DocumentsRootLocator::DocumentsRootLocator(HostOs hostOs, QProcessEnvironment environment,
                                           OptionalFolderLookup externalStorage, FolderLookup applicationDocuments,
                                           FolderLookup applicationSupport)
    : hostOs_(hostOs)
    , environment_(std::move(environment))
    , externalStorage_(std::move(externalStorage))
    , applicationDocuments_(std::move(applicationDocuments))
    , applicationSupport_(std::move(applicationSupport))
{ }

DocumentsRootLocator DocumentsRootLocator::forCurrentProcess()
{
    // Only Android has an external-storage folder.
    auto externalStorage = []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    auto documents = []() -> QCoro::Task<QString> {
        co_return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    };
    auto support = []() -> QCoro::Task<QString> {
        co_return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    };
    return DocumentsRootLocator(buildHostOs(), QProcessEnvironment::systemEnvironment(), externalStorage, documents,
                                support);
}

std::optional<QString> DocumentsRootLocator::desktopHome(HostOs hostOs, const QProcessEnvironment &environment)
{
    QString variable;
    switch (hostOs) {
    case HostOs::windows:
        variable = QStringLiteral("USERPROFILE");
        break;
    case HostOs::macos:
    case HostOs::linux:
        variable = QStringLiteral("HOME");
        break;
    case HostOs::android:
    case HostOs::ios:
        return std::nullopt;
    }
    // A missing variable reads as an empty string here, so unset and blank values both leave by
    // the check below.
    const QString value = environment.value(variable);
    if (WhiteSpace::isBlank(value))
        return std::nullopt;
    return value;
}

QCoro::Task<QString> DocumentsRootLocator::parentDirectory() const
{
    // A desktop host without a usable home passes both mobile branches: on Linux with HOME set to
    // spaces, desktopHome gives nothing and the application support folder at the end is the
    // answer.
    if (const auto home = desktopHome(hostOs_, environment_))
        co_return *home;
    if (hostOs_ == HostOs::android) {
        // An empty answer means there is no external storage, and the application's documents
        // folder takes its place.
        if (const auto external = co_await externalStorage_())
            co_return *external;
        co_return co_await applicationDocuments_();
    }
    if (hostOs_ == HostOs::ios)
        co_return co_await applicationDocuments_();
    co_return co_await applicationSupport_();
}

} // namespace paginor
