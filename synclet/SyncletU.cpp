// SPDX-License-Identifier: GPL-3.0-or-later
// The link library: the conduit's requests to the desktop program's link window, and the
// copies between callers' arrays and the shared block that both sides use.
#include "Synclet.h"

#include "LinkPaths.h"
#include "ShareBlock.h"
#include "SharedSection.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using ShareBlock::Payload;
using namespace Synclet;

namespace {

// How long to wait between looks for a started program's link window, how many looks, and
// how long to let the window's program settle once it answers.
constexpr std::chrono::milliseconds StartPollInterval{500};
constexpr int StartPolls = 11;
constexpr std::chrono::milliseconds StartSettle{500};

// The link window found last; CloseCiclara posts to it.
std::mutex g_stateMutex;
std::string g_linkWindow;

// A connection to the link window's endpoint: a Unix socket whose other end must belong to
// this user. Blocking without a time-out: requests wait as long as the desktop program
// takes to answer.
class Connection
{
public:
    explicit Connection(const std::string& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.empty() || path.size() >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return;
        int rc;
        do {
            rc = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        } while (rc != 0 && errno == EINTR);
        ucred peer{};
        socklen_t size = sizeof peer;
        if (rc != 0 || ::getsockopt(m_fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
            peer.uid != ::geteuid())
            close();
    }
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return m_fd >= 0; }

    bool writeMessage(uint32_t message)
    {
        unsigned char frame[4];
        for (int i = 0; i < 4; ++i)
            frame[i] = static_cast<unsigned char>(message >> (8 * i));
        std::size_t done = 0;
        while (isOpen() && done < sizeof frame) {
            // No SIGPIPE into the host process when the program has gone.
            const ssize_t n = ::send(m_fd, frame + done, sizeof frame - done, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += std::size_t(n);
        }
        return done == sizeof frame;
    }

    std::optional<int32_t> readAnswer()
    {
        unsigned char frame[4];
        std::size_t done = 0;
        while (isOpen() && done < sizeof frame) {
            const ssize_t n = ::recv(m_fd, frame + done, sizeof frame - done, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return std::nullopt;
            done += std::size_t(n);
        }
        if (done != sizeof frame)
            return std::nullopt;
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= uint32_t(frame[i]) << (8 * i);
        return int32_t(value);
    }

private:
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    int m_fd = -1;
};

bool linkWindowAnswers(const std::string& path)
{
    return Connection(path).isOpen();
}

// Sends a message and waits for its answer; nothing when the window cannot be reached or
// goes away before answering.
std::optional<int32_t> sendMessage(int message)
{
    std::string path;
    {
        std::lock_guard<std::mutex> lock(g_stateMutex);
        path = g_linkWindow;
    }
    Connection connection(path);
    if (!connection.writeMessage(uint32_t(message)))
        return std::nullopt;
    return connection.readAnswer();
}

bool startProgram(const std::string& program)
{
    // The link mode parameter goes as it stands; the program finds its own files beside
    // itself, so the working folder is only a neutral one.
    return QProcess::startDetached(QString::fromStdString(program), {QStringLiteral("\\SYNC")},
                                   QStringLiteral("/"));
}

int32_t ConnectLinkWindow()
{
    const std::string endpoint = LinkPaths::linkEndpoint();
    auto remember = [&] {
        std::lock_guard<std::mutex> lock(g_stateMutex);
        g_linkWindow = endpoint;
    };
    if (linkWindowAnswers(endpoint)) {
        remember();
        return LinkWindowPresent;
    }
    const std::string program = LinkPaths::registeredProgram();
    if (program.empty())
        return LinkNotRegistered;
    if (!startProgram(program))
        return LinkProgramFailed;
    for (int look = 0; look < StartPolls; ++look) {
        std::this_thread::sleep_for(StartPollInterval);
        // The program makes its runtime folder as it starts: resolve the path again.
        const std::string started = LinkPaths::linkEndpoint();
        if (linkWindowAnswers(started)) {
            std::lock_guard<std::mutex> lock(g_stateMutex);
            g_linkWindow = started;
            std::this_thread::sleep_for(StartSettle);
            return LinkProgramStarted;
        }
    }
    return LinkProgramFailed;
}

bool connected()
{
    const int32_t outcome = ConnectLinkWindow();
    return outcome == LinkWindowPresent || outcome == LinkProgramStarted;
}

unsigned char* block()
{
    return sharedSection().data();
}

// Store the records, then ask the desktop program to take them.
bool storeAndSend(Payload kind, const void* items, int32_t* count, int message)
{
    if (!connected() || !ShareBlock::store(block(), kind, items, count))
        return false;
    return sendMessage(message) == 1;
}

// Ask the desktop program to fill the block, then fetch what it stored.
bool sendAndFetch(Payload kind, void* items, int32_t* count, int message)
{
    if (!connected() || sendMessage(message) != 1)
        return false;
    return ShareBlock::fetch(block(), kind, items, count);
}

// No exception leaves the library: an operation that throws reports its failure value.
template <typename Result, typename Body> Result guarded(Result failure, Body body) noexcept
{
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

} // namespace

// ---- Conduit side ---------------------------------------------------------------------

int32_t OpenCiclara()
{
    return guarded<int32_t>(LinkProgramFailed, [] { return ConnectLinkWindow(); });
}

bool CloseCiclara()
{
    guarded(false, [] {
        std::string path;
        {
            std::lock_guard<std::mutex> lock(g_stateMutex);
            path = g_linkWindow;
        }
        if (!path.empty()) {
            // Posted: handed to the endpoint, the answer is not waited for.
            Connection connection(path);
            connection.writeMessage(uint32_t(Link::LM_CLOSE));
        }
        return true;
    });
    return true;
}

int32_t SetUserName(const char* name, int32_t* length)
{
    return guarded<int32_t>(0, [&]() -> int32_t {
        // A refused name is not sent: the desktop program would read whatever the block
        // held before as the user's name.
        if (!connected() || !ShareBlock::storeUserName(block(), name, length))
            return 0;
        return sendMessage(Link::LM_SETUSERNAME).value_or(0);
    });
}

int32_t GetSupportedVerData(int16_t* versions, int32_t* count)
{
    guarded(false, [&] {
        return sendAndFetch(Payload::Versions, versions, count, Link::LM_GETSUPPORTEDVERSIONS);
    });
    return 0;
}

bool SetTemperatureTypeData(const Link::LinkTemperatureRecord* records, int32_t* count)
{
    return guarded(false, [&] {
        return storeAndSend(Payload::Temperatures, records, count, Link::LM_SETTEMPERATURES);
    });
}

bool GetTemperatureTypeData(Link::LinkTemperatureRecord* records, int32_t* count)
{
    return guarded(false, [&] {
        return sendAndFetch(Payload::Temperatures, records, count, Link::LM_GETTEMPERATURES);
    });
}

bool SetCycleTypeData(const Link::LinkCycleRecord* records, int32_t* count)
{
    return guarded(
        false, [&] { return storeAndSend(Payload::Cycles, records, count, Link::LM_SETCYCLES); });
}

bool GetCycleTypeData(Link::LinkCycleRecord* records, int32_t* count)
{
    return guarded(
        false, [&] { return sendAndFetch(Payload::Cycles, records, count, Link::LM_GETCYCLES); });
}

bool SetPillTypeData(const Link::LinkPillRecord* records, int32_t* count)
{
    return guarded(false,
                   [&] { return storeAndSend(Payload::Pills, records, count, Link::LM_SETPILLS); });
}

bool GetPillTypeData(Link::LinkPillRecord* records, int32_t* count)
{
    return guarded(false,
                   [&] { return sendAndFetch(Payload::Pills, records, count, Link::LM_GETPILLS); });
}

bool SetNoteRecordTypeData(const Link::LinkNoteRecord* records, int32_t* count)
{
    return guarded(false, [&] {
        return storeAndSend(Payload::NoteRecords, records, count, Link::LM_SETNOTERECORDS);
    });
}

bool GetNoteRecordTypeData(Link::LinkNoteRecord* records, int32_t* count)
{
    return guarded(false, [&] {
        return sendAndFetch(Payload::NoteRecords, records, count, Link::LM_GETNOTERECORDS);
    });
}

bool SetNoteArrayData(const char* bytes, int32_t* count)
{
    return guarded(false, [&] {
        return storeAndSend(Payload::NoteArray, bytes, count, Link::LM_SETNOTEARRAY);
    });
}

bool GetNoteArrayData(char* bytes, int32_t* count)
{
    return guarded(false, [&] {
        return sendAndFetch(Payload::NoteArray, bytes, count, Link::LM_GETNOTEARRAY);
    });
}

bool FreeNoteArray()
{
    return true;
}

// ---- Desktop side ---------------------------------------------------------------------

bool SetShareTemperatureTypeData(const Link::LinkTemperatureRecord* records, int32_t* count)
{
    return guarded(
        false, [&] { return ShareBlock::store(block(), Payload::Temperatures, records, count); });
}

bool GetShareTemperatureTypeData(Link::LinkTemperatureRecord* records, int32_t* count)
{
    return guarded(
        false, [&] { return ShareBlock::fetch(block(), Payload::Temperatures, records, count); });
}

bool SetShareCycleTypeData(const Link::LinkCycleRecord* records, int32_t* count)
{
    return guarded(false,
                   [&] { return ShareBlock::store(block(), Payload::Cycles, records, count); });
}

bool GetShareCycleTypeData(Link::LinkCycleRecord* records, int32_t* count)
{
    return guarded(false,
                   [&] { return ShareBlock::fetch(block(), Payload::Cycles, records, count); });
}

bool SetSharePillTypeData(const Link::LinkPillRecord* records, int32_t* count)
{
    return guarded(false,
                   [&] { return ShareBlock::store(block(), Payload::Pills, records, count); });
}

bool GetSharePillTypeData(Link::LinkPillRecord* records, int32_t* count)
{
    return guarded(false,
                   [&] { return ShareBlock::fetch(block(), Payload::Pills, records, count); });
}

bool SetShareNoteRecordTypeData(const Link::LinkNoteRecord* records, int32_t* count)
{
    return guarded(
        false, [&] { return ShareBlock::store(block(), Payload::NoteRecords, records, count); });
}

bool GetShareNoteRecordTypeData(Link::LinkNoteRecord* records, int32_t* count)
{
    return guarded(
        false, [&] { return ShareBlock::fetch(block(), Payload::NoteRecords, records, count); });
}

bool SetShareNoteArrayData(const char* bytes, int32_t* count)
{
    return guarded(false,
                   [&] { return ShareBlock::store(block(), Payload::NoteArray, bytes, count); });
}

bool GetShareNoteArrayData(char* bytes, int32_t* count)
{
    return guarded(false,
                   [&] { return ShareBlock::fetch(block(), Payload::NoteArray, bytes, count); });
}

bool SetShareSupportedVerData(const int16_t* versions, int32_t* count)
{
    return guarded(false,
                   [&] { return ShareBlock::store(block(), Payload::Versions, versions, count); });
}

bool SetShareUserName(const char* name, int32_t* length)
{
    return guarded(false, [&] { return ShareBlock::storeUserName(block(), name, length); });
}

bool GetShareUserName(char* name, int32_t* length)
{
    return guarded(false, [&] { return ShareBlock::fetchUserName(block(), name, length); });
}
