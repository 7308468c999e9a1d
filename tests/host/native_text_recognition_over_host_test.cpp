/*
 * Runs a page image through the application-side recognition service and the host's plugin, joined
 * by one messenger, and checks that the text, its order and the first box come through.
 */
#include "text_recognition_plugin.h"

#include "platform/native/native_text_recognition_service.h"
#include "support/task_runner.h"
#include "support/text_recognition_test_support.h"

#include <gtest/gtest.h>

namespace paginor::host {
namespace {

TEST(NativeTextRecognitionOverHost, TheApplicationSideReadsTheHostsLines)
{
    const QByteArray bytes = test::pageWithTexts(
        {1600, 600}, {{{100, 200}, QStringLiteral("Tesouraria")}, {{100, 450}, QStringLiteral("Março")}}, 90);

    ChannelMessenger messenger;
    TextRecognitionPlugin::registerWith(messenger);
    NativeTextRecognitionService service({}, messenger);

    const OcrPage page = test::runTask(service.recognize(bytes));
    EXPECT_EQ(page.plainText(), QStringLiteral("Tesouraria\nMarço"));
    ASSERT_EQ(page.lines().size(), 2);
    // The first text starts at column 100 of 1600, so left is 0.0625, with 0.02 (32 pixels) of
    // slack.
    EXPECT_NEAR(page.lines().first().box.left, 100.0 / 1600, 0.02);
    EXPECT_TRUE(page.lines().first().confidence.has_value());
}

} // namespace
} // namespace paginor::host
