/*
 * Drives the backup exclusion plugin through its message channel and compares the decoded replies,
 * then reads the folder's extended attribute directly from the file system to see what a call
 * really did. The fixture registers the plugin on a fresh messenger before a test sends anything.
 * Folders that are to be marked are created under the sandbox root.
 */
#include "backup_exclusion_plugin.h"

#include "channel_probe.h"
#include "support/test_environment.h"

#include "platform/channels/channel_names.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/xattr.h>

#include <cerrno>

namespace paginor::host {
namespace {

using test::ChannelProbe;

// A marked folder carries this attribute with the value "false".
constexpr char kAttribute[] = "user.xdg.robots.backup";

class BackupExclusionPluginTest : public testing::Test
{
protected:
    void SetUp() override { BackupExclusionPlugin::registerWith(messenger); }

    // Besides returning the decoded reply, this requires it to be there as soon as the message has
    // been sent, so a plugin that answered later would fail in whichever test calls it.
    MethodReply call(const QString &method, const ChannelValue &arguments)
    {
        ChannelProbe probe(messenger, ChannelNames::backupExclusion, {method, arguments});
        EXPECT_TRUE(probe.answeredAtOnce()) << method.toStdString();
        return probe.reply();
    }

    static QByteArray attributeOf(const QString &path)
    {
        // An attribute longer than this buffer makes getxattr fail, and it then reads as empty,
        // just like a missing one.
        char value[32] = {};
        const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), kAttribute, value, sizeof value);
        // The size is passed on because an attribute's value has no terminating NUL.
        return size < 0 ? QByteArray() : QByteArray(value, int(size));
    }

    ChannelMessenger messenger;
};

// Method names are case-sensitive, and an unknown one is refused as not implemented even when its
// arguments are good. For exclude, one key that is not a string spoils the whole map, although its
// path is valid.
TEST_F(BackupExclusionPluginTest, BadArgumentsAndOtherMethodsAreRefusedAtOnce)
{
    const struct
    {
        const char *why;
        QString method;
        ChannelValue arguments;
        MethodReply expected;
    } cases[] = {
        {"other case", "Exclude", ChannelValue::Map{{"path", "/x"}}, MethodReply::notImplemented()},
        {"other method", "recognize", ChannelValue::Map{{"path", "/x"}}, MethodReply::notImplemented()},
        {"no arguments", "exclude", {}, MethodReply::error("args")},
        {"arguments not a map", "exclude", ChannelValue::List{"/x"}, MethodReply::error("args")},
        {"a key that is no string", "exclude", ChannelValue::Map{{"path", "/x"}, {1, 2}}, MethodReply::error("args")},
        {"no path", "exclude", ChannelValue::Map{{"folder", "/x"}}, MethodReply::error("args")},
        {"empty path", "exclude", ChannelValue::Map{{"path", ""}}, MethodReply::error("args")},
        {"path as a number", "exclude", ChannelValue::Map{{"path", 42}}, MethodReply::error("args")},
        {"path as a list", "exclude", ChannelValue::Map{{"path", ChannelValue::List{"/x"}}},
         MethodReply::error("args")},
        {"path as bytes", "exclude", ChannelValue::Map{{"path", QByteArray("/x")}}, MethodReply::error("args")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(call(c.method, c.arguments), c.expected) << c.why;
}

TEST_F(BackupExclusionPluginTest, MarksTheFolderAndRepliesTrueEveryTime)
{
    const QString folder = test::sandboxRoot() + "/home/Paginor/PIEDADE";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Tries an attribute of its own first, so a file system without support skips the test instead
    // of failing it.
    if (::setxattr(QFile::encodeName(folder).constData(), "user.paginor.probe", "1", 1, 0) != 0 && errno == ENOTSUP)
        GTEST_SKIP() << "the sandbox's file system does not support user extended attributes";

    // The second round meets a folder that is already marked and must succeed in the same way. The
    // extra key in the map is ignored.
    for (int round = 0; round < 2; ++round) {
        const MethodReply reply = call("exclude", ChannelValue::Map{{"path", folder}, {"other", 1}});
        EXPECT_EQ(reply, MethodReply::success(true)) << "round " << round;
        EXPECT_TRUE(reply.value.isBool());
        EXPECT_EQ(attributeOf(folder), "false");
    }
}

TEST_F(BackupExclusionPluginTest, PathsThatNameNoFolderFail)
{
    const QString folder = test::sandboxRoot() + "/home/Paginor";
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(call("exclude", ChannelValue::Map{{"path", folder + "/missing"}}), MethodReply::error("failed"));
    // Cut at the NUL, this path would name the existing folder.
    EXPECT_EQ(call("exclude", ChannelValue::Map{{"path", folder + QChar(0) + "/x"}}), MethodReply::error("failed"));
    // A refused path must leave the existing parent folder unmarked.
    EXPECT_TRUE(attributeOf(folder).isEmpty());
}

} // namespace
} // namespace paginor::host
