/*
 * Asks the factory for a text recognition back-end by host, by platform flags and by a lookup for
 * an installed executable, and casts the result to see which class came out.
 */
#include "platform/text_recognition_factory.h"

#include "domain/repositories/text_recognition_exception.h"
#include "infrastructure/services/text_recognition/noop_text_recognition.h"
#include "infrastructure/services/text_recognition/tesseract_text_recognition.h"
#include "platform/native/native_text_recognition_service.h"
#include "support/task_runner.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

TEST(TextRecognitionFactory, ChoosesTheBackEndByHost)
{
    for (HostOs os : {HostOs::android, HostOs::ios, HostOs::macos, HostOs::windows})
        EXPECT_TRUE(dynamic_cast<NativeTextRecognitionService *>(TextRecognitionFactory::forOs(os).get()));
    EXPECT_TRUE(dynamic_cast<NoopTextRecognition *>(TextRecognitionFactory::create({}).get()));
    // Linux wins over any other flag.
    const auto linux = TextRecognitionFactory::create({.linux = true, .macos = true});
    // Only the native service is ruled out, because the Linux back-end depends on whether an
    // executable is found and no lookup is passed in here.
    EXPECT_FALSE(dynamic_cast<NativeTextRecognitionService *>(linux.get()));

    const auto none = TextRecognitionFactory::linux("/opt/paginor", [](const QString &) { return false; });
    ASSERT_TRUE(dynamic_cast<NoopTextRecognition *>(none.get()));
    EXPECT_FALSE(none->isAvailable());
    try {
        test::runTask(none->recognize("image"));
        FAIL() << "no failure";
    } catch (const TextRecognitionException &error) {
        EXPECT_EQ(error.code(), "unavailable");
    }

    // The lookup accepts a single path, so any other candidate is refused and the service must
    // have taken exactly this one.
    const auto found =
        TextRecognitionFactory::linux("/opt/paginor", [](const QString &path) { return path == "/usr/bin/tesseract"; });
    const auto *tesseract = dynamic_cast<TesseractTextRecognition *>(found.get());
    ASSERT_TRUE(tesseract);
    EXPECT_EQ(tesseract->install().executable, "/usr/bin/tesseract");
}

} // namespace
} // namespace paginor
