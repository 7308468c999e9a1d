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

// Where the socket that calls the running window lies: the user's runtime folder
// (XDG_RUNTIME_DIR, else /run/user/UID), else beside the lock. Only a later start of the same
// environment finds it by name; any other one reads its place from the lock file.
QString socketFolder(const QString &lockFolder)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return runtime;
    const QString session = QStringLiteral("/run/user/") + QString::number(::getuid());
    if (isPrivateFolder(session))
        return session;
    return lockFolder;
}

// The folder of the lock: the application's data folder as the home folder itself gives it
// (~/.local/share/Paginor/Paginor), whatever XDG_DATA_HOME, XDG_RUNTIME_DIR or TMPDIR say, so
// that every start over the home folder (from the desktop, su, sudo -u, ssh or cron) meets the
// same file. Made when missing; a link, a folder of another user or one that others may write
// to is refused, since whoever could replace the lock file could run a second window.
QString lockFolder()
{
    // The folders missing on the way are made private, whatever the umask.
    QString folder = SingleRun::homeKey();
    for (const char *step : {"/.local", "/share", "/Paginor", "/Paginor"}) {
        folder += QLatin1String(step);
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
            return QString();
    }
    struct stat info;
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::getuid())
        return QString();
    if ((info.st_mode & 022) != 0 && ::chmod(QFile::encodeName(folder).constData(), (info.st_mode & 07777) & ~022) != 0)
        return QString();
    return folder;
}

// The socket a run listens on, as it wrote it into its lock file; empty while it has not.
QString socketNamedIn(const QString &lockPath)
{
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return QString();
    char text[1024];
    const ssize_t read = ::read(fd, text, sizeof text);
    ::close(fd);
    if (read <= 0)
        return QString();
    const QByteArray content(text, int(read));
    if (!content.endsWith('\n'))
        return QString();
    const QString path = QFile::decodeName(content.chopped(1));
    return QDir::isAbsolutePath(path) ? path : QString();
}
#endif

} // namespace

SingleRun::SingleRun(QString key)
    : key_(std::move(key))
{
#ifdef Q_OS_UNIX
    const QString folder = lockFolder();
    if (folder.isEmpty()) {
        printConsoleLine(QStringLiteral("Sem pasta para a trava; o Paginor segue sem checar outra janela."));
        return;
    }
    lockPath_ = folder + u'/' + nameFor(key_) + QStringLiteral(".lock");
    socketPath_ = socketFolder(folder) + u'/' + nameFor(key_) + QStringLiteral(".socket");
#endif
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
    // Private to the user whatever the umask, and a file of his own: a link was refused above.
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()
        || ((info.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0)) {
        ::close(fd);
        printConsoleLine(QStringLiteral("A trava desta janela não é um arquivo privado: ") + lockPath_);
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
    // A later start whose runtime folder differs (su, ssh, cron) finds the socket here.
    const QByteArray named = QFile::encodeName(server->fullServerName()) + '\n';
    if (::ftruncate(lock_, 0) != 0 || ::pwrite(lock_, named.constData(), size_t(named.size()), 0) != named.size())
        printConsoleLine(QStringLiteral("Outra janela não poderá chamar esta: a trava não guardou o endereço."));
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
    if (lockPath_.isEmpty())
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The running one may hold its lock and not yet listen: try again until the time is up.
    for (;;) {
#ifdef Q_OS_UNIX
        const QString named = socketNamedIn(lockPath_);
        socket.connectToServer(named.isEmpty() ? socketPath_ : named);
#else
        socket.connectToServer(socketPath_);
#endif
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
