#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace paginor {

class PreferencesService;

// What the app store says about the application.
struct StoreRelease
{
    QString version;
    QString minimumVersion; // empty when the store sets none
    QUrl listingUrl;
};

// When the user was last asked to update, and the version they chose to skip.
struct UpdateAlertHistory
{
    QDateTime lastTimeAlerted;
    QString lastVersionAlerted;
    QString userIgnoredVersion;
};

// The check for a newer version in the host's app store (Android and iOS only: desktop hosts
// have no store, so it never asks anything there). One checker serves the whole run: the
// root's.
class UpdateChecker : public QObject
{
    Q_OBJECT

public:
    using StoreLookup = std::function<QCoro::Task<std::optional<StoreRelease>>()>;

    struct Hooks
    {
        std::function<UpdateAlertHistory()> loadHistory;
        std::function<void(const UpdateAlertHistory &)> saveHistory;
        std::function<QString()> installedVersion;
        // The store of the host; none means no store can be asked.
        StoreLookup lookup;
        std::function<bool(const QUrl &)> openListing;
    };

    static constexpr qint64 kPromptIntervalSeconds = 259200; // 3 days

    UpdateChecker(QString hostOs, Hooks hooks, QObject *parent = nullptr);

    // The checker of the build's host, which keeps its history in `preferences` (they must
    // outlive it).
    static std::unique_ptr<UpdateChecker> forBuild(PreferencesService &preferences);
    static bool hostHasStore(const QString &hostOs);

    QString hostOs() const { return hostOs_; }
    // Reads the stored history and the versions once per run; later calls do nothing.
    QCoro::Task<> initialize();
    bool initialized() const { return initialized_; }
    bool hasRelease() const { return release_.has_value(); }
    QString storeVersion() const { return release_ ? release_->version : QString(); }
    QString installedVersion() const { return installed_; }
    UpdateAlertHistory history() const { return history_; }

    bool isUpdateAvailable() const;
    bool isBlocking() const;
    bool isTooSoon(const QDateTime &now) const;
    bool shouldPrompt(const QDateTime &now) const;
    void recordPrompt(const QDateTime &now);
    // Opens the store listing when it is known; false when it could not be opened.
    bool openStore();

    // Semantic-version order: negative, zero or positive; nullopt when either does not parse.
    static std::optional<int> compareVersions(const QString &a, const QString &b);

signals:
    // The store's answer arrived; emitted once per run at most.
    void releaseReported();

private:
    QString hostOs_;
    Hooks hooks_;
    bool initialized_ = false;
    bool initializing_ = false;
    QString installed_;
    std::optional<StoreRelease> release_;
    UpdateAlertHistory history_;
};

} // namespace paginor
