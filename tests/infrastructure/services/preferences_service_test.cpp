/*
 * Checks that settings survive the trip to an INI file and back, that unusable stored values fall
 * back, and that failed writes reach the caller. Settings of different types are turned into text
 * by the show() overloads, so one table of key and expected text can cover them all; readerFor()
 * picks the matching reader from the key. Tests either seed the file by hand or write it through
 * the service, then read through a service built on the same path. Some also open the file with
 * plain QSettings to see which keys are really there.
 */
#include "infrastructure/services/preferences_service.h"

#include "domain/repositories/file_system_exception.h"

#include "support/task_runner.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>
#include <vector>

namespace paginor {
namespace {

using test::runTask;

QString show(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
QString show(const QString &value)
{
    // The quotes keep stored text apart from an absent value: empty text shows as "" and a missing
    // one as none. They also tell the text "12" from the number 12.
    return QLatin1Char('"') + value + QLatin1Char('"');
}
QString show(const std::optional<QString> &value)
{
    return value ? show(*value) : QStringLiteral("none");
}
QString show(const std::optional<int> &value)
{
    return value ? QString::number(*value) : QStringLiteral("none");
}
QString show(ImageFilter value)
{
    return imageFilterName(value);
}
QString show(PiedadeFileFormat::Value value)
{
    return PiedadeFileFormat(value).name();
}
QString show(ThemeMode value)
{
    return value == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light");
}
QString show(const std::optional<PiedadeAcceptance> &value)
{
    // The format always prints milliseconds, so a time stored as 14:30:00 shows as 14:30:00.000.
    return value ? QStringLiteral("v%1 at %2").arg(value->version).arg(value->acceptedAt.toString(Qt::ISODateWithMs))
                 : QStringLiteral("none");
}

using Reader = std::function<QString(PreferencesService &)>;

// Turns a typed preference into a reader that gives text; the type T picks the show() overload.
// Overloads for types such as bool and QString must stand above this template, because ordinary
// lookup from here is the only way they are found.
template<typename T>
Reader reader(Preference<T> preference)
{
    // The preference is captured by copy, as the reader outlives this call in the static table of
    // readers().
    return [preference](PreferencesService &prefs) { return show(runTask(prefs.get(preference))); };
}

// An acceptance is stored as two settings, version and time, and is joined only on reading. If
// either half is missing or unreadable the result is empty, as the piedade_accepted cases below
// show.
std::optional<PiedadeAcceptance> readAcceptance(PreferencesService &prefs)
{
    return piedadeAcceptanceOf(runTask(prefs.get(preference::piedadeAcceptedVersion)),
                               runTask(prefs.get(preference::piedadeAcceptedAt)));
}

// Writes both halves, always with version 1; saving just one of them would read back as no
// acceptance.
void saveAcceptance(PreferencesService &prefs, const QDateTime &acceptedAt)
{
    runTask(prefs.save(preference::piedadeAcceptedVersion, 1));
    runTask(prefs.save(preference::piedadeAcceptedAt, acceptedAt));
}

// Every reader, by the key it reads.
const std::vector<std::pair<const char *, Reader>> &readers()
{
    namespace p = preference;
    // Built once and handed out by reference. No name here may be the start of a later one,
    // because readerFor() takes the first name that matches. "piedade_accepted" is a shared
    // beginning on purpose: it matches both piedade_accepted_version and piedade_accepted_at,
    // which one reader combines.
    static const std::vector<std::pair<const char *, Reader>> all{
        {"last_filter", reader(p::lastFilter)},
        {"onboarding_complete", reader(p::onboardingComplete)},
        {"showCoverPage", reader(p::showCoverPage)},
        {"searchable_pdf", reader(p::searchablePdf)},
        {"isDarkMode", reader(p::themeMode)},
        {"house_number", reader(p::houseNumber)},
        {"custom_department", reader(p::customDepartment)},
        {"location_name", reader(p::locationName)},
        {"location_type", reader(p::locationType)},
        {"file_prefix", reader(p::filePrefix)},
        {"natural_file_name", reader(p::naturalFileName)},
        {"saved_month", reader(p::savedMonth)},
        {"saved_year", reader(p::savedYear)},
        {"piedade_enabled", reader(p::piedadeEnabled)},
        {"piedade_accepted", [](PreferencesService &prefs) { return show(readAcceptance(prefs)); }},
        {"piedade_format", reader(p::piedadeFormat)},
        {"piedade_cover", reader(p::piedadeCover)},
        {"piedade_c1_merged", reader(p::piedadeC1Merged)},
    };
    return all;
}

// Matches by beginning, so it takes a bare key as well as a whole INI line: "last_filter=sepia"
// finds the reader of "last_filter".
Reader readerFor(const QString &key)
{
    for (const auto &[name, read] : readers()) {
        if (key.startsWith(QLatin1String(name)))
            return read;
    }
    // An unknown key is recorded as a failure, yet a callable reader still comes back, so the
    // caller's loop can go on to its other rows.
    ADD_FAILURE() << "no reader for " << key.toStdString();
    return [](PreferencesService &) { return QString(); };
}

class PreferencesServiceTest : public testing::Test
{
protected:
    // Not constant: the tests that need a new file for each case assign it before calling seed(),
    // which writes to whatever path it holds at that moment.
    QString path = test::sandboxRoot() + QStringLiteral("/prefs/preferences.ini");

    // Writes the INI file by hand, as another version or a user editing it might leave it.
    void seed(const QByteArray &lines)
    {
        // Opening a file for writing does not create its parent folder, so the folder has to be
        // made first.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // QSettings reads the keys of the [General] section without a group prefix, so
        // "saved_year" is found under that plain name. The argument may hold several lines joined
        // by a newline, as the acceptance cases do.
        file.write("[General]\n" + lines + "\n");
    }
};

TEST_F(PreferencesServiceTest, FreshInstallationReadsTheDefaults)
{
    const std::vector<std::pair<QString, QString>> expected{
        {"last_filter", "enhance"},    {"onboarding_complete", "false"}, {"showCoverPage", "true"},
        {"searchable_pdf", "true"},    {"isDarkMode", "light"},          {"house_number", "none"},
        {"custom_department", "none"}, {"location_name", "none"},        {"location_type", "\"casaDeOracao\""},
        {"file_prefix", "\"BR\""},     {"natural_file_name", "false"},   {"saved_month", "none"},
        {"saved_year", "none"},        {"piedade_enabled", "false"},     {"piedade_accepted", "none"},
        {"piedade_format", "pdf"},     {"piedade_cover", "false"},       {"piedade_c1_merged", "false"},
    };
    PreferencesService prefs(path);
    // Goes through the whole table with one service, so a wrong default shows up with its key and
    // does not hide the others.
    for (const auto &[key, value] : expected)
        EXPECT_EQ(readerFor(key)(prefs).toStdString(), value.toStdString()) << key.toStdString();
    EXPECT_FALSE(QFile::exists(path)) << "reading must not create the file";
}

TEST_F(PreferencesServiceTest, StoredTextIsConvertedAndBadValuesFallBack)
{
    struct Case
    {
        QByteArray line; // as found in the file
        QString expected;
    };
    // An unknown filter name is not the same as an unusable value: "sepia" gives original, while a
    // list gives the default, enhance. QSettings splits an unquoted value at its commas, which is
    // why "12, fundos" is quoted here. Booleans count only when spelled exactly "true" or "false";
    // "TRUE" and "1" fall back to the default. Numbers must be whole and fit an int, so 3.5 and
    // 99999999999 both give none.
    const std::vector<Case> cases{
        {"last_filter=document", "enhance"},
        {"last_filter=highContrast", "blackWhite"},
        {"last_filter=noShadow", "noShadow"},
        {"last_filter=sepia", "original"},
        {"last_filter=\"a, b\"", "original"},
        {"last_filter=a, b", "enhance"}, // a list is no text at all
        {"onboarding_complete=true", "true"},
        {"onboarding_complete=garbage", "false"}, // QVariant would call this true
        {"onboarding_complete=1", "false"},
        {"showCoverPage=false", "false"},
        {"showCoverPage=no", "true"},
        {"searchable_pdf=false", "false"},
        {"searchable_pdf=", "true"},
        {"isDarkMode=true", "dark"},
        {"isDarkMode=false", "light"},
        {"isDarkMode=yes", "light"},
        {"house_number=12", "\"12\""},
        {"house_number=\"12, fundos\"", "\"12, fundos\""},
        {"house_number=@ByteArray(12)", "none"},
        {"custom_department=Jovens", "\"Jovens\""},
        {"location_name=S\\xe3o Paulo", "\"São Paulo\""},
        {"location_type=outros", "\"outros\""},
        {"location_type=nenhum", "\"nenhum\""}, // the text itself; the settings holder maps it
        {"file_prefix=PT", "\"PT\""},
        {"file_prefix=a, b", "\"BR\""},
        {"natural_file_name=true", "true"},
        {"natural_file_name=sim", "false"},
        {"saved_month=3", "3"},
        {"saved_month=mar\\xe7o", "none"},
        {"saved_month=3.5", "none"},
        {"saved_year=2024", "2024"},
        {"saved_year=99999999999", "none"},
        {"piedade_enabled=true", "true"},
        {"piedade_enabled=TRUE", "false"},
        {"piedade_format=jpeg", "jpeg"},
        {"piedade_format=tiff", "pdf"},
        {"piedade_cover=true", "true"},
        {"piedade_c1_merged=true", "true"},
        {"piedade_accepted_version=1", "none"},
        {"piedade_accepted_at=2024-03-05T14:30:00.000", "none"},
        {"piedade_accepted_version=1\npiedade_accepted_at=2024-03-05T14:30:00.000", "v1 at 2024-03-05T14:30:00.000"},
        {"piedade_accepted_version=2\npiedade_accepted_at=2024-03-05T14:30:00", "v2 at 2024-03-05T14:30:00.000"},
        {"piedade_accepted_version=um\npiedade_accepted_at=2024-03-05T14:30:00", "none"},
        {"piedade_accepted_version=1\npiedade_accepted_at=ontem", "none"},
    };
    // The loop variable must stay a reference: its address minus the start of the vector gives the
    // case number, so the third case uses case2.ini.
    for (const Case &c : cases) {
        // A file per case: QSettings caches a file it has read, and a same-sized rewrite in the
        // same instant would look unchanged to it.
        path = test::sandboxRoot() + QStringLiteral("/prefs/case%1.ini").arg(&c - cases.data());
        seed(c.line);
        PreferencesService prefs(path);
        // The whole seeded text goes to readerFor(); with two lines, the start of the first one
        // decides the reader.
        EXPECT_EQ(readerFor(QString::fromLatin1(c.line))(prefs).toStdString(), c.expected.toStdString())
            << c.line.toStdString();
    }
}

TEST_F(PreferencesServiceTest, EverySettingSurvivesARestart)
{
    // The 250 milliseconds are there so that a store which cuts times to whole seconds fails the
    // comparison.
    const QDateTime acceptedAt(QDate(2024, 3, 5), QTime(14, 30, 15, 250));
    {
        // This service is destroyed at the end of the block, before the second one is built on the
        // same path, as on a restart.
        PreferencesService prefs(path);
        runTask(prefs.save(preference::lastFilter, ImageFilter::grayscale));
        runTask(prefs.save(preference::onboardingComplete, true));
        runTask(prefs.save(preference::showCoverPage, false));
        runTask(prefs.save(preference::searchablePdf, false));
        runTask(prefs.save(preference::themeMode, ThemeMode::dark));
        // Commas, semicolons, quotes and a leading @ have a meaning of their own in QSettings INI
        // files. These three texts must come back character for character, not as a list, a
        // comment or a typed value.
        runTask(prefs.save(preference::houseNumber, QStringLiteral("12, fundos")));
        runTask(prefs.save(preference::customDepartment, QStringLiteral("@Variant(\"x\")")));
        runTask(prefs.save(preference::locationName, QStringLiteral("São José; \"Centro\"")));
        runTask(prefs.save(preference::locationType, QStringLiteral("outros")));
        // An empty prefix is a value in its own right: it must read back as empty text and not as
        // the default "BR".
        runTask(prefs.save(preference::filePrefix, QString()));
        runTask(prefs.save(preference::naturalFileName, true));
        runTask(prefs.save(preference::savedMonth, 12));
        runTask(prefs.save(preference::savedYear, 2024));
        runTask(prefs.save(preference::piedadeEnabled, true));
        saveAcceptance(prefs, acceptedAt);
        runTask(prefs.save(preference::piedadeFormat, PiedadeFileFormat::jpeg));
        runTask(prefs.save(preference::piedadeCover, true));
        runTask(prefs.save(preference::piedadeC1Merged, true));
    }

    const std::vector<std::pair<QString, QString>> expected{
        {"last_filter", "grayscale"},
        {"onboarding_complete", "true"},
        {"showCoverPage", "false"},
        {"searchable_pdf", "false"},
        {"isDarkMode", "dark"},
        {"house_number", "\"12, fundos\""},
        {"custom_department", "\"@Variant(\"x\")\""},
        {"location_name", "\"São José; \"Centro\"\""},
        {"location_type", "\"outros\""},
        {"file_prefix", "\"\""},
        {"natural_file_name", "true"},
        {"saved_month", "12"},
        {"saved_year", "2024"},
        {"piedade_enabled", "true"},
        {"piedade_accepted", "v1 at 2024-03-05T14:30:15.250"},
        {"piedade_format", "jpeg"},
        {"piedade_cover", "true"},
        {"piedade_c1_merged", "true"},
    };
    PreferencesService restarted(path);
    for (const auto &[key, value] : expected)
        EXPECT_EQ(readerFor(key)(restarted).toStdString(), value.toStdString()) << key.toStdString();

    QSettings file(path, QSettings::IniFormat);
    QStringList keys = file.allKeys();
    keys.sort();
    // The names in the table above only choose a reader, so the read-back would still pass if a
    // stored key were renamed. This exact list pins the names on disk. It has one entry more than
    // the table, since an acceptance takes two keys.
    EXPECT_EQ(
        keys,
        QStringList({"custom_department", "file_prefix", "house_number", "isDarkMode", "last_filter", "location_name",
                     "location_type", "natural_file_name", "onboarding_complete", "piedade_accepted_at",
                     "piedade_accepted_version", "piedade_c1_merged", "piedade_cover", "piedade_enabled",
                     "piedade_format", "saved_month", "saved_year", "searchable_pdf", "showCoverPage"}));
}

// Saves the theme in both directions, so that light is seen to overwrite a stored dark and is not
// merely the default showing through.
TEST_F(PreferencesServiceTest, ThemeModeAndAcceptanceClearing)
{
    PreferencesService prefs(path);
    runTask(prefs.save(preference::themeMode, ThemeMode::dark));
    EXPECT_EQ(runTask(prefs.get(preference::themeMode)), ThemeMode::dark);
    runTask(prefs.save(preference::themeMode, ThemeMode::light));
    EXPECT_EQ(runTask(prefs.get(preference::themeMode)), ThemeMode::light);

    saveAcceptance(prefs, QDateTime(QDate(2024, 1, 2), QTime(3, 4)));
    ASSERT_TRUE(readAcceptance(prefs).has_value());
    // Saving an empty optional removes the key. The plain QSettings check below proves this, as an
    // unreadable leftover would also read as no acceptance.
    runTask(prefs.save(preference::piedadeAcceptedVersion, std::nullopt));
    runTask(prefs.save(preference::piedadeAcceptedAt, std::nullopt));
    EXPECT_EQ(readAcceptance(prefs), std::nullopt);
    QSettings file(path, QSettings::IniFormat);
    EXPECT_FALSE(file.contains("piedade_accepted_version"));
    EXPECT_FALSE(file.contains("piedade_accepted_at"));
}

TEST_F(PreferencesServiceTest, UpdatePromptHistorySurvivesARestart)
{
    const QDateTime alertedAt(QDate(2025, 6, 7), QTime(8, 9, 10, 11));
    {
        PreferencesService prefs(path);
        // read() and write() give and take values directly, without the task that get() and save()
        // need. Before anything is written, the time is absent while the version is empty text.
        EXPECT_EQ(prefs.read(preference::lastTimeAlerted), std::nullopt);
        EXPECT_EQ(prefs.read(preference::lastVersionAlerted), QString());
        prefs.write(preference::lastTimeAlerted, alertedAt);
        prefs.write(preference::lastVersionAlerted, QStringLiteral("1.3.0"));
    }
    PreferencesService restarted(path);
    EXPECT_EQ(restarted.read(preference::lastTimeAlerted), alertedAt);
    EXPECT_EQ(restarted.read(preference::lastVersionAlerted), QStringLiteral("1.3.0"));
    // Never written, so it must still be empty; a version saved under the wrong key would show
    // here.
    EXPECT_EQ(restarted.read(preference::userIgnoredVersion), QString());
}

TEST_F(PreferencesServiceTest, DefaultStoreLivesInTheConfigurationFolder)
{
    PreferencesService prefs;
    runTask(prefs.save(preference::filePrefix, QStringLiteral("PT")));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The added slash keeps a sibling folder whose name merely begins the same way from matching.
    EXPECT_TRUE(prefs.filePath().startsWith(folder + QLatin1Char('/')));
    // Makes sure that the default path used here lies in the sandbox and not in the real
    // configuration of whoever runs the tests.
    EXPECT_TRUE(folder.startsWith(test::sandboxRoot()));
    EXPECT_TRUE(QFile::exists(prefs.filePath()));
}

// Ways the file cannot be written, each undone by `unblock`.
struct Blocker
{
    const char *name;
    // Returns whether the obstacle is really in place; false makes the test leave out this
    // blocker.
    std::function<bool(const QString &path)> block;
    std::function<void(const QString &path)> unblock;
};

TEST_F(PreferencesServiceTest, AFailedWriteReachesTheCallerAndChangesNothing)
{
    const std::vector<Blocker> blockers{
        {"folder is a file",
         [](const QString &p) {
             // The folder has to go before a plain file can take its name; the seeded settings go
             // with it.
             QDir(QFileInfo(p).path()).removeRecursively();
             QFile file(QFileInfo(p).path());
             return file.open(QIODevice::WriteOnly);
         },
         [](const QString &p) {
             QFile::remove(QFileInfo(p).path());
             QDir().mkpath(QFileInfo(p).path());
         }},
        {"file is a folder",
         [](const QString &p) {
             QFile::remove(p);
             return QDir().mkpath(p);
         },
         [](const QString &p) { QDir(p).removeRecursively(); }},
        {"read-only file",
         [](const QString &p) {
             // The user is checked first, so for root the permissions stay untouched and the
             // result is false.
             return geteuid() != 0 && QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadUser);
         },
         [](const QString &p) { QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner); }},
    };
    for (const Blocker &blocker : blockers) {
        SCOPED_TRACE(blocker.name);
        // Each blocker gets its own folder, blocked0 to blocked2, so what one leaves behind cannot
        // affect the next.
        path = test::sandboxRoot() + QStringLiteral("/blocked%1/preferences.ini").arg(&blocker - blockers.data());
        seed("file_prefix=PT");
        PreferencesService prefs(path);
        // Reading before the block shows that the service saw the good file, so the errors that
        // follow come from the obstacle.
        EXPECT_EQ(runTask(prefs.get(preference::filePrefix)), "PT");
        if (!blocker.block(path)) {
            // Permissions do not stop the superuser.
            EXPECT_EQ(geteuid(), 0u);
            // Reached for root as a valid skip; for another user the check above has already
            // recorded that the obstacle could not be set up.
            continue;
        }

        // One save replaces a stored value and the other adds a new key; both must throw.
        EXPECT_THROW(runTask(prefs.save(preference::filePrefix, QStringLiteral("XX"))), FileSystemException);
        EXPECT_THROW(runTask(prefs.save(preference::savedYear, 2030)), FileSystemException);
        EXPECT_EQ(runTask(prefs.get(preference::savedYear)), std::nullopt) << "an unsaved value reads as saved";

        blocker.unblock(path);
        // Once the file can be written again, so can the setting: the failure does not stick.
        runTask(prefs.save(preference::savedYear, 2031));
        PreferencesService restarted(path);
        // 2031 differs from the refused 2030, so a late write of the old value cannot pass for
        // success.
        EXPECT_EQ(runTask(restarted.get(preference::savedYear)), 2031);
        // Two of the blockers delete the seeded file, so the check is that "XX" never got through,
        // not that "PT" is back.
        EXPECT_NE(runTask(restarted.get(preference::filePrefix)), "XX");
    }
}

} // namespace
} // namespace paginor
