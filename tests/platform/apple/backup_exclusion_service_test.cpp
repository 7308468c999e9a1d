/*
 * Runs BackupExclusionService against a fake host on a method channel and checks both what is sent
 * and how the answer is judged. A call goes from the service through a ChannelMessenger to
 * FakeHost, which records it and replies through a function chosen by the test. A messenger must
 * outlive the host registered on it, so the tests create it first or use the process-wide one.
 * Tests on the shared messenger rely on FakeHost removing its handler at the end.
 */
#include "platform/apple/backup_exclusion_service.h"

#include "domain/repositories/backup_exclusion_exception.h"
#include "platform/channels/channel_names.h"
#include "platform/channels/method_channel.h"

#include "support/task_runner.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace paginor {
namespace {

using test::runTask;

// A stand-in for the host's side of the channel: records every call and answers as told.
class FakeHost
{
public:
    explicit FakeHost(ChannelMessenger &messenger, std::function<void(MethodResult)> answer)
        : channel_(QString::fromLatin1(ChannelNames::backupExclusion), messenger)
    {
        // The handler captures this, so the host must stay at one address while registered. The
        // call is recorded before the answer runs, so it counts even when no answer is given.
        channel_.setMethodCallHandler([this, answer](const MethodCall &call, MethodResult result) {
            calls.push_back(call);
            answer(result);
        });
    }
    // The process-wide messenger outlives this object; a handler left behind would write to a
    // destroyed calls vector.
    ~FakeHost() { channel_.setMethodCallHandler({}); }

    std::vector<MethodCall> calls;

private:
    MethodChannel channel_;
};

const QString kFolder = QStringLiteral("/home/u/Paginor/PIEDADE");

TEST(BackupExclusionService, SendsTheFolderAndAcceptsOnlyTrue)
{
    struct Case
    {
        const char *name;
        std::function<void(MethodResult)> answer;
        bool succeeds;
    };
    // Success needs the boolean true: the text "true" and the number 1 are refused. In the last
    // case the result is dropped unanswered, and the service must fail rather than wait forever.
    const std::vector<Case> cases{
        {"true", [](MethodResult r) { r.success(true); }, true},
        {"false", [](MethodResult r) { r.success(false); }, false},
        {"no value", [](MethodResult r) { r.success(); }, false},
        {"text", [](MethodResult r) { r.success("true"); }, false},
        {"number", [](MethodResult r) { r.success(1); }, false},
        {"error args", [](MethodResult r) { r.error("args"); }, false},
        {"error failed", [](MethodResult r) { r.error("failed", "xattr", 95); }, false},
        {"not implemented", [](MethodResult r) { r.notImplemented(); }, false},
        {"never answered", [](MethodResult) {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh messenger for each case; locals are destroyed in reverse order, so service and
        // host go before it.
        ChannelMessenger messenger;
        FakeHost host(messenger, c.answer);
        BackupExclusionService service(true, messenger);
        if (c.succeeds)
            EXPECT_NO_THROW(runTask(service.exclude(kFolder)));
        else
            EXPECT_THROW(runTask(service.exclude(kFolder)), BackupExclusionException);
        // One call per exclude, also after a failure, so there is no retry.
        ASSERT_EQ(host.calls.size(), 1u);
        EXPECT_EQ(host.calls[0].method, "exclude");
        EXPECT_TRUE(host.calls[0].arguments == (ChannelValue::Map{{"path", kFolder}}));
    }
}

TEST(BackupExclusionService, WithoutAHostHandlerTheCallFails)
{
    ChannelMessenger messenger;
    BackupExclusionService service(true, messenger);
    EXPECT_THROW(runTask(service.exclude(kFolder)), BackupExclusionException);
}

TEST(BackupExclusionService, DisabledSendsNothingAndSucceeds)
{
    // The host would answer false, so if the disabled service did send, both the exception check
    // and the empty call list would show it.
    FakeHost host(ChannelMessenger::instance(), [](MethodResult r) { r.success(false); });
    BackupExclusionService service(false);
    EXPECT_FALSE(service.isEnabled());
    EXPECT_NO_THROW(runTask(service.exclude(kFolder)));
    EXPECT_TRUE(host.calls.empty());
}

TEST(BackupExclusionService, UsesTheProcessWideMessengerByDefault)
{
    // The service below is given no messenger, so the call can reach this host only through the
    // shared instance.
    FakeHost host(ChannelMessenger::instance(), [](MethodResult r) { r.success(true); });
    BackupExclusionService service(true);
    EXPECT_NO_THROW(runTask(service.exclude(kFolder)));
    EXPECT_EQ(host.calls.size(), 1u);
}

} // namespace
} // namespace paginor
