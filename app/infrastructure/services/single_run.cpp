#include "infrastructure/services/single_run.h"

#include "core/utils/console_line.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace paginor {

namespace {

const QByteArray kShowRequest = QByteArrayLiteral("show\n");
const QByteArray kShownAnswer = QByteArrayLiteral("shown\n");

QString nameFor(const QString &key)
{
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("instance-") + QString::fromLatin1(digest.left(16));
}

#ifdef Q_OS_UNIX
// A runtime folder as the XDG rules give it: a real folder of this user that only he reaches.
bool isPrivateFolder(const QString &path)
{
    struct stat info;
    return !path.isEmpty() && QDir::isAbsolutePath(path) && ::lstat(QFile::encodeName(path).constData(), &info) == 0
        && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}
#endif

// Where the guard's lock lives, whatever TMPDIR says: the user's runtime folder
// (XDG_RUNTIME_DIR, else /run/user/UID); without one, the application's data folder.
QString guardFolder()
{
#ifdef Q_OS_UNIX
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return runtime;
    const QString session = QStringLiteral("/run/user/") + QString::number(::getuid());
    if (isPrivateFolder(session))
        return session;
#endif
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data))
        return QString();
    return data;
}

} // namespace

SingleRun::SingleRun(QString key)
    : key_(std::move(key))
{
    const QString folder = guardFolder();
    if (folder.isEmpty()) {
        printConsoleLine(QStringLiteral("Sem pasta para a trava; o Paginor segue sem checar outra janela."));
        return;
    }
    const QString base = folder + u'/' + nameFor(key_);
    lockPath_ = base + QStringLiteral(".lock");
    socketPath_ = base + QStringLiteral(".socket");
}

SingleRun::~SingleRun()
{
    server_.reset();
#ifdef Q_OS_UNIX
    if (lock_ >= 0)
        ::close(lock_);
#endif
}

QString SingleRun::homeKey()
{
    const QString home = QDir::homePath();
    const QString canonical = QFileInfo(home).canonicalFilePath();
    return canonical.isEmpty() ? home : canonical;
}

bool SingleRun::claim()
{
#ifdef Q_OS_UNIX
    if (lock_ >= 0)
        return true;
    if (lockPath_.isEmpty())
        return true;
    const int fd = ::open(QFile::encodeName(lockPath_).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        printConsoleLine(QStringLiteral("Não foi possível criar a trava desta janela: ") + lockPath_);
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return false;
        printConsoleLine(QStringLiteral("Não foi possível travar esta janela: ") + lockPath_);
        return true;
    }
    lock_ = fd;
    listen();
#endif
    return true;
}

void SingleRun::listen()
{
    // Only the holder of the lock makes the socket, so one left by a killed run is ours to remove.
    QLocalServer::removeServer(socketPath_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        printConsoleLine(QStringLiteral("Outra janela não poderá chamar esta: ") + server_->errorString());
        return;
    }
    QLocalServer *server = server_.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [this, server] {
        while (QLocalSocket *caller = server->nextPendingConnection()) {
            QObject::connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
            QObject::connect(caller, &QLocalSocket::readyRead, caller, [this, caller] {
                if (!caller->canReadLine())
                    return;
                if (caller->readLine() == kShowRequest) {
                    if (onShow_)
                        onShow_();
                    else
                        showWindows();
                }
                caller->write(kShownAnswer);
                caller->flush();
                caller->disconnectFromServer();
            });
        }
    });
}

bool SingleRun::showRunning(int timeoutMs) const
{
    if (socketPath_.isEmpty())
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The running one may hold its lock and not yet listen: try again until the time is up.
    for (;;) {
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime()))))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime()))))
        return false;
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    return socket.readLine() == kShownAnswer;
}

void SingleRun::setOnShowRequested(std::function<void()> show)
{
    onShow_ = std::move(show);
}

void SingleRun::showWindows()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        const Qt::WindowType type = window->type();
        if (!window->isVisible() || (type != Qt::Window && type != Qt::Dialog))
            continue;
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->raise();
        window->requestActivate();
    }
}

} // namespace paginor
