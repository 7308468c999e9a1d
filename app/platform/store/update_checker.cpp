/*
 * Decides whether to ask the user to install a newer store version. initialize() gathers the
 * history, the installed version and the store's release through the hooks; until a release is
 * stored, the queries report no update. shouldPrompt() then weighs the update, the store's
 * minimum, the waiting period and the skipped version, in that order. recordPrompt() starts a new
 * waiting period and hands the history to the save hook.
 */
#include "platform/store/update_checker.h"

#include "core/utils/white_space.h"
#include "core/utils/whole_number.h"
#include "domain/entities/host_os.h"
#include "domain/repositories/file_system_exception.h"
#include "infrastructure/services/preferences_service.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace paginor {

namespace {

// A parsed version. parseVersion() fills core with exactly three numbers, so compareVersions()
// indexes it without a size check. An empty preRelease means a full release.
struct SemanticVersion
{
    QList<qulonglong> core;
    QStringList preRelease;
};

// A version's identifier made of digits alone, as a number ("-1" is an identifier of letters).
std::optional<qint64> numericIdentifier(const QString &text)
{
    if (text.isEmpty() || !std::all_of(text.cbegin(), text.cend(), isAsciiDigit))
        return std::nullopt;
    return parseWholeNumber<qint64>(text);
}

// Accepts "1", "1.2", "1.2.3", with an optional "-pre.release" and "+build" (ignored).
std::optional<SemanticVersion> parseVersion(const QString &text)
{
    // A leading "v" is accepted too. The build part has no capture group, so "1.0.0+1" and
    // "1.0.0+2" compare as equal.
    static const QRegularExpression pattern(
        QStringLiteral("^v?([0-9]+)(?:\\.([0-9]+))?(?:\\.([0-9]+))?(?:-([0-9A-Za-z-]+(?:\\.[0-9A-Za-z-]+)*))?"
                       "(?:\\+[0-9A-Za-z-]+(?:\\.[0-9A-Za-z-]+)*)?$"));
    const auto match = pattern.match(WhiteSpace::trim(text));
    if (!match.hasMatch())
        return std::nullopt;
    SemanticVersion v;
    for (int i = 1; i <= 3; ++i) {
        const QString part = match.captured(i);
        // A missing part counts as zero: "1.2" becomes 1, 2, 0 and equals "1.2.0".
        const std::optional<qint64> number = part.isEmpty() ? std::optional<qint64>(0) : numericIdentifier(part);
        if (!number)
            return std::nullopt;
        v.core.append(qulonglong(*number));
    }
    // "2.0.0-beta.2" gives the identifiers "beta" and "2".
    if (match.hasCaptured(4) && !match.captured(4).isEmpty())
        v.preRelease = match.captured(4).split(QLatin1Char('.'));
    return v;
}

// Two numbers compare by value, so "2" comes before "10", which text order would reverse. A number
// comes before a word, and two words compare as case-sensitive text.
int compareIdentifiers(const QString &a, const QString &b)
{
    const std::optional<qint64> an = numericIdentifier(a);
    const std::optional<qint64> bn = numericIdentifier(b);
    if (an && bn)
        return *an < *bn ? -1 : (*an > *bn ? 1 : 0);
    if (an.has_value() != bn.has_value())
        return an ? -1 : 1;
    return QString::compare(a, b, Qt::CaseSensitive) < 0 ? -1 : (a == b ? 0 : 1);
}

// A time never stored becomes an invalid QDateTime, which isTooSoon() reads as "never asked".
UpdateAlertHistory loadFromSettings(PreferencesService &prefs)
{
    try {
        return {prefs.read(preference::lastTimeAlerted).value_or(QDateTime()),
                prefs.read(preference::lastVersionAlerted), prefs.read(preference::userIgnoredVersion)};
    } catch (const FileSystemException &) {
        // Without a preference file the user is asked as on a first run.
        return {};
    }
}

// Writes only the two values that recordPrompt() changes; the skipped version is left as stored.
void saveToSettings(PreferencesService &prefs, const UpdateAlertHistory &h)
{
    try {
        prefs.write(preference::lastTimeAlerted, h.lastTimeAlerted);
        prefs.write(preference::lastVersionAlerted, h.lastVersionAlerted);
    } catch (const FileSystemException &) {
        // A prompt not remembered is only asked again sooner.
    }
}

} // namespace

UpdateChecker::UpdateChecker(QString hostOs, Hooks hooks, QObject *parent)
    : QObject(parent)
    , hostOs_(std::move(hostOs))
    , hooks_(std::move(hooks))
{ }

// With the lookup hook empty, initialize() ends before it loads the history or the installed
// version, and shouldPrompt() stays false.
std::unique_ptr<UpdateChecker> UpdateChecker::forBuild(PreferencesService &preferences)
{
    // No store client ships with this build: the mobile builds plug theirs in here.
    Hooks hooks{[&preferences] { return loadFromSettings(preferences); },
                [&preferences](const UpdateAlertHistory &history) { saveToSettings(preferences, history); },
                [] { return QCoreApplication::applicationVersion(); },
                {},
                [](const QUrl &url) { return QDesktopServices::openUrl(url); }};
    return std::make_unique<UpdateChecker>(nameOf(hostOsNames, buildHostOs()), std::move(hooks));
}

bool UpdateChecker::hostHasStore(const QString &hostOs)
{
    return hostOs == QLatin1String("android") || hostOs == QLatin1String("ios");
}

QCoro::Task<> UpdateChecker::initialize()
{
    // initializing_ is set before the await and never cleared, so a call made during the lookup
    // returns at once instead of starting a second one. That call does not wait for the first to
    // finish.
    if (initialized_ || initializing_)
        co_return;
    initializing_ = true;
    if (!hostHasStore(hostOs_) || !hooks_.lookup) {
        initialized_ = true;
        co_return;
    }
    if (hooks_.loadHistory)
        history_ = hooks_.loadHistory();
    if (hooks_.installedVersion)
        installed_ = hooks_.installedVersion();
    std::optional<StoreRelease> release;
    try {
        release = co_await hooks_.lookup();
    } catch (...) {
        // A failed lookup means there is no update; the user is not told.
        release.reset();
    }
    // Set before the signal, so a slot of releaseReported() already finds the checker initialized
    // and the release stored.
    initialized_ = true;
    if (release && !release->version.isEmpty()) {
        release_ = std::move(release);
        emit releaseReported();
    }
}

bool UpdateChecker::isUpdateAvailable() const
{
    if (!release_ || release_->version.isEmpty() || installed_.isEmpty())
        return false;
    // A version that does not parse, on either side, counts as no update.
    const auto order = compareVersions(release_->version, installed_);
    return order && *order > 0;
}

// True when the installed version is below the store's minimum: with a minimum of 1.5.0, version
// 1.4.0 is blocked and 1.5.0 is not.
bool UpdateChecker::isBlocking() const
{
    if (!release_ || release_->minimumVersion.isEmpty())
        return false;
    const auto order = compareVersions(installed_, release_->minimumVersion);
    return order && *order < 0;
}

// The wait belongs to one version. If the user was asked about 1.5.0 yesterday, 1.5.0 is too soon
// today, but 1.6.0 is not.
bool UpdateChecker::isTooSoon(const QDateTime &now) const
{
    if (!history_.lastTimeAlerted.isValid())
        return false;
    // The wait ends at exactly 259200 seconds. A last prompt later than `now` gives a negative
    // span and still counts as recent.
    if (history_.lastTimeAlerted.secsTo(now) >= kPromptIntervalSeconds)
        return false;
    const QString store = storeVersion();
    // With either version unknown, the two cannot be told apart, so the wait applies.
    if (store.isEmpty() || history_.lastVersionAlerted.isEmpty())
        return true;
    const auto order = compareVersions(store, history_.lastVersionAlerted);
    return order ? *order == 0 : store == history_.lastVersionAlerted;
}

bool UpdateChecker::shouldPrompt(const QDateTime &now) const
{
    if (!isUpdateAvailable())
        return false;
    // Tested before the wait and the skipped version, so neither can silence a blocking update.
    if (isBlocking())
        return true;
    if (isTooSoon(now))
        return false;
    const QString &ignored = history_.userIgnoredVersion;
    if (ignored.isEmpty())
        return true;
    // A skip covers that version alone: after skipping 1.5.0, 1.6.0 prompts again. Versions that
    // do not parse are compared as plain text.
    const auto order = compareVersions(storeVersion(), ignored);
    return order ? *order != 0 : storeVersion() != ignored;
}

void UpdateChecker::recordPrompt(const QDateTime &now)
{
    // The history in memory changes before it is saved, so the wait holds for this run even if the
    // save hook stores nothing.
    history_.lastTimeAlerted = now;
    history_.lastVersionAlerted = storeVersion();
    if (hooks_.saveHistory)
        hooks_.saveHistory(history_);
}

bool UpdateChecker::openStore()
{
    if (!release_ || !release_->listingUrl.isValid() || !hooks_.openListing)
        return false;
    return hooks_.openListing(release_->listingUrl);
}

std::optional<int> UpdateChecker::compareVersions(const QString &a, const QString &b)
{
    const auto va = parseVersion(a);
    const auto vb = parseVersion(b);
    if (!va || !vb)
        return std::nullopt;
    for (int i = 0; i < 3; ++i) {
        if (va->core[i] != vb->core[i])
            return va->core[i] < vb->core[i] ? -1 : 1;
    }
    // A pre-release comes before its release.
    if (va->preRelease.isEmpty() || vb->preRelease.isEmpty()) {
        // Both empty means two equal full releases; both filled cannot reach this line.
        if (va->preRelease.isEmpty() == vb->preRelease.isEmpty())
            return 0;
        return va->preRelease.isEmpty() ? 1 : -1;
    }
    // The first differing identifier decides. If the shared ones all match, the longer list is
    // later: 1.0.0-alpha comes before 1.0.0-alpha.1.
    const qsizetype n = std::min(va->preRelease.size(), vb->preRelease.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (const int c = compareIdentifiers(va->preRelease[i], vb->preRelease[i]); c != 0)
            return c;
    }
    if (va->preRelease.size() == vb->preRelease.size())
        return 0;
    return va->preRelease.size() < vb->preRelease.size() ? -1 : 1;
}

} // namespace paginor
