/*
 * Drives the player with fake video controllers, so that a test decides when a load ends and
 * whether it succeeds. Creating the player and retrying each ask the factory for a controller;
 * finishLoad gives that controller's answer, and settleVideoLoads lets it reach the player before
 * the status is read. Controllers are numbered in order of creation, which lets a test answer an
 * old one after a newer one.
 */
#include "presentation/pages/tutorials/video_tutorial_player.h"

#include "support/fake_video_controller.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

using Status = VideoTutorialPlayer::Status;

struct PlayerFixture
{
    std::unique_ptr<VideoTutorialPlayer> create(int startSeconds)
    {
        return VideoTutorialPlayer::create(QUrl("https://site.test/videos/horizontal/05_edicao.mp4"), startSeconds,
                                           [this](const QUrl &url) { return controllers.make(url); });
    }
    // Gives null for an index not made yet as well as for a controller already deleted, so callers
    // that may meet either must check.
    test::FakeVideoController *controller(int i) { return controllers.made.value(i).data(); }

    test::FakeVideoControllers controllers;
};

TEST(VideoTutorialPlayer, LoadsSeeksToTheStartThenPlays)
{
    PlayerFixture f;
    auto player = f.create(24);
    ASSERT_EQ(f.controllers.made.size(), 1);
    EXPECT_EQ(f.controller(0)->url, QUrl("https://site.test/videos/horizontal/05_edicao.mp4"));
    EXPECT_EQ(player->status(), Status::Loading);
    EXPECT_EQ(player->positionSeconds(), 24) << "before it is ready, the position is the start";

    // This seek comes before the load ends and must leave no trace: the one seek recorded is the
    // start, 24 s sent as 24000 ms.
    player->seekTo(100);
    f.controller(0)->finishLoad(true);
    test::settleVideoLoads();
    EXPECT_EQ(player->status(), Status::Ready);
    EXPECT_EQ(f.controller(0)->seeks, QList<qint64>{24000}) << "a seek while loading is ignored";
    EXPECT_TRUE(f.controller(0)->playing);

    // Milliseconds are cut down to whole seconds, not rounded: 65999 gives 65.
    f.controller(0)->position = 65999;
    EXPECT_EQ(player->positionSeconds(), 65);
    player->seekTo(11);
    EXPECT_EQ(f.controller(0)->seeks.last(), 11000);
    player->togglePlayback();
    EXPECT_FALSE(player->playing());
}

TEST(VideoTutorialPlayer, StartingFromTheBeginningDoesNotSeek)
{
    PlayerFixture f;
    auto player = f.create(0);
    f.controller(0)->finishLoad(true);
    test::settleVideoLoads();
    EXPECT_EQ(player->status(), Status::Ready);
    EXPECT_TRUE(f.controller(0)->seeks.isEmpty());
}

TEST(VideoTutorialPlayer, RetryShowsTheSpinnerAndALateFailureOfTheOldControllerChangesNothing)
{
    PlayerFixture f;
    auto player = f.create(24);
    f.controller(0)->finishLoad(false);
    test::settleVideoLoads();
    EXPECT_EQ(player->status(), Status::Error);

    player->retry();
    EXPECT_EQ(player->status(), Status::Loading);
    ASSERT_EQ(f.controllers.made.size(), 2);
    test::settleVideoLoads();
    EXPECT_TRUE(f.controllers.made.at(0).isNull()) << "the old controller is released";

    // A retry while the second still loads: that one answers last, with a failure.
    player->retry();
    ASSERT_EQ(f.controllers.made.size(), 3);
    f.controller(2)->finishLoad(true);
    test::settleVideoLoads();
    EXPECT_EQ(player->status(), Status::Ready);
    // The replaced controller may already be gone here, hence the check before it is told to fail.
    if (auto *late = f.controller(1))
        late->finishLoad(false);
    test::settleVideoLoads();
    EXPECT_EQ(player->status(), Status::Ready);
    EXPECT_TRUE(f.controller(2)->playing);
}

TEST(VideoTutorialPlayer, DisposedWhileLoadingStaysSilent)
{
    PlayerFixture f;
    auto player = f.create(24);
    int changes = 0;
    QObject::connect(player.get(), &VideoTutorialPlayer::changed, [&changes] { ++changes; });
    // A QPointer turns null when its object is deleted, so the release can be seen without
    // touching freed memory.
    QPointer<test::FakeVideoController> controller = f.controller(0);
    // Disposing stops the controller at once, but the object lives until the loads settle, so its
    // late success can still be delivered and must neither change the status nor notify.
    player->dispose();
    EXPECT_TRUE(controller->stopped);
    controller->finishLoad(true);
    test::settleVideoLoads();
    EXPECT_TRUE(controller.isNull());
    EXPECT_EQ(player->status(), Status::Loading);
    EXPECT_EQ(changes, 0);
    player->retry();
    EXPECT_EQ(f.controllers.made.size(), 1) << "a disposed player is never restarted";
}

} // namespace
} // namespace paginor
