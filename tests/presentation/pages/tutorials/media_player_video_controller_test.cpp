/*
 * Checks that loading a video which cannot play ends in a VideoLoadException, both for a missing
 * local file and for a server that never replies.
 */
#include "presentation/pages/tutorials/media_player_video_controller.h"

#include "support/task_runner.h"

#include <QDir>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace paginor {
namespace {

// Qt Multimedia for real: a video that cannot play fails the load, it never crashes or hangs.
TEST(MediaPlayerVideoController, AMissingFileFailsTheLoad)
{
    // A new, empty directory guarantees that the file name in it does not exist.
    QTemporaryDir dir;
    MediaPlayerVideoController controller(QUrl::fromLocalFile(QDir(dir.path()).filePath("missing.mp4")));
    EXPECT_THROW(test::runTask(controller.initialize()), VideoLoadException);
    EXPECT_FALSE(controller.isPlaying());
}

TEST(MediaPlayerVideoController, AServerThatAcceptsAndStaysSilentFailsTheLoadAtTheBound)
{
    QTcpServer server;
    // No port is given, so the system picks a free one and parallel runs do not collide.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> accepted;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        // Connections are taken and kept open but never written to. The player gets neither data
        // nor a disconnect, so only the time limit can end the load.
        while (QTcpSocket *socket = server.nextPendingConnection())
            accepted << socket;
    });
    const QUrl url(
        QStringLiteral("http://127.0.0.1:%1/videos/horizontal/01_primeiro_acesso.mp4").arg(server.serverPort()));
    // One second replaces the default limit to keep the test short.
    MediaPlayerVideoController controller(url, std::chrono::milliseconds(1000));
    EXPECT_THROW(test::runTask(controller.initialize()), VideoLoadException);
    EXPECT_FALSE(accepted.isEmpty()) << "the player reached the server, which never answered";
}

} // namespace
} // namespace paginor
