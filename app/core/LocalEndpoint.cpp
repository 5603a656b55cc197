// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalEndpoint.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int FrameSize = 4;

QByteArray encode(quint32 value)
{
    QByteArray bytes(FrameSize, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// How long a probe of an existing socket waits before it counts the socket as dead.
constexpr int ProbeTimeoutMs = 500;

bool connectTo(QLocalSocket& socket, const QString& path, int timeoutMs)
{
    if (path.isEmpty())
        return false;
    socket.connectToServer(path);
    return socket.waitForConnected(timeoutMs);
}

} // namespace

LocalEndpoint::LocalEndpoint(const QString& name, QObject* parent) : QObject(parent), m_name(name)
{
}

LocalEndpoint::~LocalEndpoint()
{
    close();
}

QString LocalEndpoint::runtimeFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        return QString();
    const QString folder = base + QStringLiteral("/Ciclara");
    if (!QDir().mkpath(folder))
        return QString();
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QFile::setPermissions(folder, ownerOnly);
    // Refuse a folder another user owns or that others can enter: our sockets would be
    // reachable (or replaceable) by them.
    const QFileInfo info(folder);
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                        QFile::WriteOther | QFile::ExeOther;
    if (!info.isDir() || info.ownerId() != ::getuid() || (info.permissions() & others))
        return QString();
    return folder;
}

QString LocalEndpoint::socketPath(const QString& name)
{
    const QString folder = runtimeFolder();
    if (folder.isEmpty() || name.isEmpty())
        return QString();
    QString fileName = name;
    fileName.replace(QLatin1Char('/'), QLatin1Char('_'));
    return folder + QLatin1Char('/') + fileName;
}

bool LocalEndpoint::listen()
{
    if (isListening())
        return true;
    const QString path = socketPath(m_name);
    if (path.isEmpty())
        return false;

    auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    // The lock is held for the endpoint's whole life; it must never age into "stale" while
    // its owner runs. A lock whose owner process is gone is still recognised as stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;

    m_path = path;
    if (!bindSocket()) {
        m_path.clear();
        return false;
    }
    m_lock = lock.release();
    if (m_spareFd < 0)
        m_spareFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    m_watch = new QTimer(this);
    m_watch->setInterval(WatchIntervalMs);
    connect(m_watch, &QTimer::timeout, this, &LocalEndpoint::watch);
    m_watch->start();
    return true;
}

bool LocalEndpoint::bindSocket()
{
    const QByteArray file = QFile::encodeName(m_path);
    sockaddr_un address{};
    if (file.size() >= int(sizeof(address.sun_path)))
        return false;
    // Holding the lock, any socket file left here belongs to a process that died. Still,
    // never remove a socket something answers on.
    if (QFileInfo::exists(m_path)) {
        QLocalSocket probe;
        if (connectTo(probe, m_path, ProbeTimeoutMs)) {
            probe.abort();
            return false;
        }
        if (!QLocalServer::removeServer(m_path))
            return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, file.constData(), size_t(file.size()));
    struct stat info;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(file.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
        ::stat(file.constData(), &info) != 0) {
        ::close(fd);
        return false;
    }
    m_listenFd = fd;
    m_socketDevice = quint64(info.st_dev);
    m_socketInode = quint64(info.st_ino);
    m_notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalEndpoint::acceptConnections);
    return true;
}

void LocalEndpoint::closeSocket()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_listenFd < 0)
        return;
    ::close(m_listenFd);
    m_listenFd = -1;
    // Only our own socket file is removed, never one that replaced it.
    struct stat info;
    const QByteArray file = QFile::encodeName(m_path);
    if (::stat(file.constData(), &info) == 0 && quint64(info.st_dev) == m_socketDevice &&
        quint64(info.st_ino) == m_socketInode)
        ::unlink(file.constData());
}

void LocalEndpoint::watch()
{
    if (!m_lock)
        return;
    if (m_listenFd >= 0) {
        struct stat info;
        const QByteArray file = QFile::encodeName(m_path);
        const bool ours = ::stat(file.constData(), &info) == 0 &&
                          quint64(info.st_dev) == m_socketDevice &&
                          quint64(info.st_ino) == m_socketInode;
        if (ours) {
            if (m_spareFd < 0)
                m_spareFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (m_notifier && !m_notifier->isEnabled())
                m_notifier->setEnabled(true);
            return;
        }
        closeSocket();
    }
    bindSocket(); // tried again at the next check when it fails
}

bool LocalEndpoint::isListening() const
{
    return m_listenFd >= 0;
}

void LocalEndpoint::close()
{
    delete m_watch;
    m_watch = nullptr;
    closeSocket();
    const QList<QLocalSocket*> clients = m_waiting.keys();
    m_waiting.clear();
    qDeleteAll(clients);
    if (m_spareFd >= 0) {
        ::close(m_spareFd);
        m_spareFd = -1;
    }
    if (m_lock) {
        m_lock->unlock();
        delete m_lock;
        m_lock = nullptr;
    }
    m_path.clear();
    m_pending.clear();
}

bool LocalEndpoint::exists(const QString& name)
{
    QLocalSocket socket;
    if (!connectTo(socket, socketPath(name), ProbeTimeoutMs))
        return false;
    socket.abort();
    return true;
}

std::optional<qint32> LocalEndpoint::send(const QString& name, quint32 message, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    if (!connectTo(socket, socketPath(name), timeoutMs))
        return std::nullopt;
    socket.write(encode(message));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return std::nullopt;
    }
    while (socket.bytesAvailable() < FrameSize) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
    }
    const QByteArray answer = socket.read(FrameSize);
    socket.disconnectFromServer();
    return qFromLittleEndian<qint32>(answer.constData());
}

bool LocalEndpoint::post(const QString& name, quint32 message)
{
    QLocalSocket socket;
    if (!connectTo(socket, socketPath(name), ProbeTimeoutMs))
        return false;
    socket.write(encode(message));
    // Hand the bytes to the system, then leave; the answer is not waited for.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(ProbeTimeoutMs))
            return false;
    }
    socket.disconnectFromServer();
    return true;
}

void LocalEndpoint::acceptConnections()
{
    while (m_listenFd >= 0) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            adopt(fd);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EMFILE || errno == ENFILE) {
            // No descriptor left: refuse the first waiting connection with the reserve one,
            // so that it does not keep the endpoint awake, and serve the next ones later.
            if (m_spareFd >= 0) {
                ::close(m_spareFd);
                const int refused = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
                if (refused >= 0)
                    ::close(refused);
                m_spareFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
                if (refused >= 0)
                    continue;
            }
            // Nothing to refuse with: wait for the next check instead of spinning.
            if (m_notifier)
                m_notifier->setEnabled(false);
        }
        return; // EAGAIN: nothing more waiting; any other failure is retried when woken
    }
}

void LocalEndpoint::adopt(int descriptor)
{
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(qintptr(descriptor))) {
        ::close(descriptor);
        delete socket;
        return;
    }
    // Qt reads no further ahead than this; the rest waits in the connection.
    socket->setReadBufferSize(MaxWaitingPerClient * FrameSize);
    m_waiting.insert(socket, 0);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrames(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        if (!m_waiting.contains(socket))
            return;
        // A poster may be gone before its message was read: read what is left first.
        readFrames(socket);
        m_waiting.remove(socket);
        socket->deleteLater();
    });
    readFrames(socket);
}

void LocalEndpoint::dropClient(QLocalSocket* socket)
{
    if (!m_waiting.remove(socket))
        return;
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [socket](const Pending& p) { return p.socket == socket; }),
                    m_pending.end());
    socket->abort();
    socket->deleteLater();
}

void LocalEndpoint::readFrames(QLocalSocket* socket)
{
    const auto waiting = m_waiting.find(socket);
    if (waiting == m_waiting.end())
        return;
    while (*waiting < MaxWaitingPerClient && socket->bytesAvailable() >= FrameSize) {
        const QByteArray frame = socket->read(FrameSize);
        m_pending.push_back(Pending{socket, qFromLittleEndian<quint32>(frame.constData())});
        ++*waiting;
    }
    // Handlers run from the event loop, never inside a socket's own signal: a handler may
    // close or destroy this endpoint and with it the socket.
    if (!m_pending.empty())
        QMetaObject::invokeMethod(this, &LocalEndpoint::dispatch, Qt::QueuedConnection);
}

void LocalEndpoint::dispatch()
{
    // A handler may open a nested event loop; messages that arrive meanwhile wait here
    // until it returns, so handlers never run inside one another.
    if (m_dispatching)
        return;
    m_dispatching = true;
    QPointer<LocalEndpoint> self(this);
    while (!m_pending.empty()) {
        const Pending next = m_pending.front();
        m_pending.pop_front();
        // A copy, so the handler survives its endpoint being destroyed while it runs.
        const Handler handler = m_handler;
        const qint32 answer = handler ? handler(next.message) : 0;
        if (!self)
            return; // the handler destroyed this endpoint
        QLocalSocket* socket = next.socket;
        const auto waiting = socket ? m_waiting.find(socket) : m_waiting.end();
        if (waiting == m_waiting.end())
            continue; // dropped or closed meanwhile
        --*waiting;
        if (socket->state() == QLocalSocket::ConnectedState) {
            socket->write(encode(quint32(answer)));
            socket->flush();
            if (socket->bytesToWrite() > MaxUnansweredBytes) {
                dropClient(socket); // it does not read its answers
                continue;
            }
        }
        readFrames(socket); // what stayed unread while its quota was full
    }
    m_dispatching = false;
}
