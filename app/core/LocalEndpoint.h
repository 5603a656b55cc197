// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

class QLocalSocket;
class QLockFile;
class QSocketNotifier;
class QTimer;

// A named message endpoint of this program on the local machine: a QLocalServer in the
// per-user runtime folder (mode 0700). A message is a 4-byte little-endian number; the
// endpoint answers every message with a 4-byte little-endian signed number, which a
// sender waits for and a poster does not. Messages are handled on the GUI thread, one
// at a time: a message that arrives while a handler runs (even in a nested event loop)
// waits until that handler has returned.
//
// The endpoint keeps serving whatever its clients do: a connection that cannot be taken
// because no file descriptor is left is refused and the next one is served; a socket file
// that vanished is made again; a client that leaves its answers unread is disconnected
// once they pass MaxUnansweredBytes, and one client never has more than
// MaxWaitingPerClient messages waiting (the rest stay in the connection until read).
class LocalEndpoint : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<qint32(quint32 message)>;
    static constexpr qint64 MaxUnansweredBytes = 64 * 1024;
    static constexpr int MaxWaitingPerClient = 64;
    // How often the socket file is checked and the endpoint listened on again.
    static constexpr int WatchIntervalMs = 1000;

    explicit LocalEndpoint(const QString& name, QObject* parent = nullptr);
    ~LocalEndpoint() override;

    QString name() const { return m_name; }
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // Starts listening. A socket left by a killed process is removed first, but only while
    // holding the lock file beside it, so a live endpoint is never taken over. Returns
    // false when another live endpoint of that name exists or the socket cannot be made.
    bool listen();
    bool isListening() const;
    void close();
    // Messages received and waiting for the handler.
    std::size_t pendingMessages() const { return m_pending.size(); }
    // Connections open now.
    int clientCount() const { return int(m_waiting.size()); }

    // The per-user folder holding the endpoints, created with mode 0700.
    static QString runtimeFolder();
    static QString socketPath(const QString& name);
    // Whether a live endpoint of that name answers.
    static bool exists(const QString& name);
    // Sends a message and waits for the answer; nothing when no endpoint answers in time.
    static std::optional<qint32> send(const QString& name, quint32 message, int timeoutMs = 5000);
    // Posts a message without waiting for it to be handled.
    static bool post(const QString& name, quint32 message);

private:
    // One message waiting to be handled, with the connection its answer goes back on.
    struct Pending
    {
        QPointer<QLocalSocket> socket;
        quint32 message;
    };

    bool bindSocket();
    void closeSocket();
    void watch();
    void acceptConnections();
    void adopt(int descriptor);
    void dropClient(QLocalSocket* socket);
    void readFrames(QLocalSocket* socket);
    void dispatch();

    QString m_name;
    QString m_path;
    Handler m_handler;
    QLockFile* m_lock = nullptr;
    int m_listenFd = -1;
    // Held in reserve, so that a connection can still be accepted (and closed) when no
    // other descriptor is left; otherwise it would wake the endpoint again and again.
    int m_spareFd = -1;
    quint64 m_socketDevice = 0;
    quint64 m_socketInode = 0;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_watch = nullptr;
    // Each open connection with the number of its messages waiting for the handler.
    QHash<QLocalSocket*, int> m_waiting;
    std::deque<Pending> m_pending;
    bool m_dispatching = false;
};

// Endpoint names.
namespace Endpoints {
inline QString MainForm()
{
    return QStringLiteral("TCiclaraMainForm");
}
inline QString LinkForm()
{
    return QStringLiteral("Ciclara Link Form");
}
// Answered by a running main window: restore it and bring it to the front.
constexpr quint32 BringToFront = 0x0112;
// Answered by a running main window: close it (used before link mode starts).
constexpr quint32 CloseRequest = 0x0010;
} // namespace Endpoints
