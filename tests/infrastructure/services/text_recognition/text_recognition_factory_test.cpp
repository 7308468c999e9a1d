/*
 * Checks where a Tesseract installation is looked for and which text recognition service the
 * factory returns for a host. File lookups go through a predicate passed in by the test, so the
 * Linux choices made with one do not depend on what the machine has installed. The concrete
 * service is identified with dynamic_cast on the returned pointer.
 */
#include "infrastructure/services/text_recognition/text_recognition_factory.h"

#include "domain/repositories/text_recognition_exception.h"
#include "infrastructure/services/text_recognition/native_text_recognition_service.h"
#include "infrastructure/services/text_recognition/noop_text_recognition.h"
#include "infrastructure/services/text_recognition/tesseract_text_recognition.h"
#include "support/task_runner.h"

#include <QSet>

#include <gtest/gtest.h>

namespace paginor {
namespace {

TEST(TesseractInstall, PrefersTheCopyBesideTheProgramThenTheSystemOneAndNeverThePath)
{
    const QString shipped = "/opt/paginor/tesseract/tesseract";
    const QString system = "/usr/bin/tesseract";
    // Builds a lookup that knows just the given paths; the set is captured by value, so the
    // returned predicate stays valid after this call ends.
    const auto existing = [](QSet<QString> files) {
        return [files](const QString &path) { return files.contains(path); };
    };

    const auto both = TesseractInstall::locate("/opt/paginor", existing({shipped, system}));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->executable, shipped);
    // The shipped copy needs its own library and language data folders, both derived from the
    // program folder; the system copy below gets the thread limit alone.
    EXPECT_EQ(both->environment, (QMap<QString, QString>{{"LD_LIBRARY_PATH", "/opt/paginor/tesseract/lib"},
                                                         {"TESSDATA_PREFIX", "/opt/paginor/tesseract/tessdata"},
                                                         {"OMP_THREAD_LIMIT", "1"}}));
    EXPECT_EQ(*both, TesseractInstall::besideExecutable("/opt/paginor"));

    const auto systemOnly = TesseractInstall::locate("/opt/paginor", existing({system}));
    ASSERT_TRUE(systemOnly);
    EXPECT_EQ(*systemOnly, (TesseractInstall{system, {{"OMP_THREAD_LIMIT", "1"}}}));

    // A Tesseract in another common folder is not picked up, which shows that the search is
    // limited to known places.
    EXPECT_FALSE(TesseractInstall::locate("/opt/paginor", existing({"/usr/local/bin/tesseract"})));
}

TEST(TextRecognitionFactory, ChoosesTheBackEndByHost)
{
    for (HostOs os : {HostOs::android, HostOs::ios, HostOs::macos, HostOs::windows})
        EXPECT_TRUE(dynamic_cast<NativeTextRecognitionService *>(TextRecognitionFactory::forOs(os).get()));
    // With no platform flag set the factory still returns a service, the one that does nothing.
    EXPECT_TRUE(dynamic_cast<NoopTextRecognition *>(TextRecognitionFactory::create({}).get()));
    // Linux wins over any other flag.
    const auto linux = TextRecognitionFactory::create({.linux = true, .macos = true});
    // Rules out the native service without fixing which Linux back end was returned.
    EXPECT_FALSE(dynamic_cast<NativeTextRecognitionService *>(linux.get()));

    // When neither copy exists the result is a usable object that reports itself unavailable, and
    // a recognize call fails with a code instead of returning empty text.
    const auto none = TextRecognitionFactory::linux("/opt/paginor", [](const QString &) { return false; });
    ASSERT_TRUE(dynamic_cast<NoopTextRecognition *>(none.get()));
    EXPECT_FALSE(none->isAvailable());
    try {
        test::runTask(none->recognize("image"));
        FAIL() << "no failure";
    } catch (const TextRecognitionException &error) {
        EXPECT_EQ(error.code(), "unavailable");
    }

    const auto found = TextRecognitionFactory::linux("/opt/paginor", [](const QString &path) {
        return path == "/usr/bin/tesseract";
    });
    // The raw pointer borrows from found, which must stay alive while it is used.
    const auto *tesseract = dynamic_cast<TesseractTextRecognition *>(found.get());
    ASSERT_TRUE(tesseract);
    EXPECT_EQ(tesseract->install().executable, "/usr/bin/tesseract");
}

} // namespace
} // namespace paginor
