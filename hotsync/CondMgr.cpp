// SPDX-License-Identifier: GPL-3.0-or-later
#include "CondMgr.h"

#include "HostConfig.h"

#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

using namespace hotsync;

namespace {

// Serialises changes of the registry between processes (the desktop program's start and a
// hotsync command may change it at the same time).
class RegistryLock
{
public:
    // The lock file sits beside the registry in the host folder and is created on first use.
    // LOCK_EX blocks until other holders let go; when locking fails the descriptor is closed so
    // held() reports false, and closing it in the destructor releases the lock.
    RegistryLock()
    {
        m_fd =
            ::open((hostFolder() + ".Conduits.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~RegistryLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Changes one registered conduit; `change` answers false to leave the file unchanged.
template <typename Change> int changeRegistry(const char* creator, bool mustExist, Change change)
{
    // Checks run in order: creator text, host installed, lock, registry loaded, then the creator's
    // presence when `mustExist`; each failure returns before the file is written.
    if (!creator || !validCreatorText(creator))
        return CONDERR_INVALID_CREATOR;
    if (!hostInstalled())
        return CONDERR_NO_HOTSYNC;
    RegistryLock lock;
    IniFile ini;
    if (!lock.held() || !ini.load(registryPath()))
        return CONDERR_REGISTRY;
    if (mustExist && !ini.hasGroup(creator))
        return CONDERR_CREATOR_NOT_FOUND;
    // Only CONDERR_NONE or 1 leads to a save, and that value is returned; any other answer leaves
    // the file as loaded, so installing an existing creator answers -1005 and writes nothing.
    const int result = change(ini);
    if (result != CONDERR_NONE && result != 1)
        return result;
    return ini.save(registryPath()) ? result : CONDERR_REGISTRY;
}

} // namespace

extern "C" {

// A 20-character path needs 21 bytes; a null buffer or a smaller *size gets 21 in *size and
// buffer-too-small, so callers can probe before allocating.
int CmGetHotSyncExecPath(char* buffer, int* size)
{
    if (!size)
        return CONDERR_BAD_ARGUMENT;
    if (!hostInstalled())
        return CONDERR_NO_HOTSYNC;
    const std::string path = hostExecutablePath();
    const int needed = int(path.size() + 1);
    if (!buffer || *size < needed) {
        *size = needed;
        return CONDERR_BUFFER_TOO_SMALL;
    }
    std::memcpy(buffer, path.c_str(), size_t(needed));
    *size = needed;
    return CONDERR_NONE;
}

int CmConvertCreatorIDToString(uint32_t creatorId, char* buffer, int* size)
{
    if (!buffer || !size)
        return CONDERR_BAD_ARGUMENT;
    if (*size < 5) {
        *size = 5;
        return CONDERR_BUFFER_TOO_SMALL;
    }
    char text[5];
    // Most significant byte first: 0x43783036 yields 'C', 'x', '0', '6'.
    for (int i = 0; i < 4; ++i)
        text[i] = char((creatorId >> (24 - 8 * i)) & 0xFF);
    text[4] = '\0';
    if (!validCreatorText(text))
        return CONDERR_INVALID_CREATOR;
    std::memcpy(buffer, text, 5);
    *size = 4;
    return CONDERR_NONE;
}

int CmInstallCreator(const char* creator, int kind)
{
    // A new group gets Kind and a default Priority of "2"; Library and Title come from later
    // calls, which need the group to exist.
    return changeRegistry(creator, false, [&](IniFile& ini) {
        if (ini.hasGroup(creator))
            return int(CONDERR_CREATOR_EXISTS);
        ini.setValue(creator, "Kind", std::to_string(kind));
        ini.setValue(creator, "Priority", "2");
        return int(CONDERR_NONE);
    });
}

int CmSetCreatorName(const char* creator, const char* libraryPath)
{
    if (!libraryPath)
        return CONDERR_BAD_ARGUMENT;
    return changeRegistry(creator, true, [&](IniFile& ini) {
        ini.setValue(creator, "Library", libraryPath);
        return int(CONDERR_NONE);
    });
}

int CmSetCreatorPriority(const char* creator, int priority)
{
    // The HotSync manager knows priorities 0 (first) to 4 (last).
    if (priority < 0 || priority > 4)
        return CONDERR_BAD_ARGUMENT;
    return changeRegistry(creator, true, [&](IniFile& ini) {
        ini.setValue(creator, "Priority", std::to_string(priority));
        return int(CONDERR_NONE);
    });
}

int CmSetCreatorTitle(const char* creator, const char* title)
{
    if (!title)
        return CONDERR_BAD_ARGUMENT;
    return changeRegistry(creator, true, [&](IniFile& ini) {
        ini.setValue(creator, "Title", title);
        return int(CONDERR_NONE);
    });
}

// The only change that answers 1 on success; an unregistered creator gets
// CONDERR_CREATOR_NOT_FOUND from changeRegistry.
int CmRemoveConduitByCreatorID(const char* creator)
{
    return changeRegistry(creator, true, [&](IniFile& ini) {
        ini.removeGroup(creator);
        return 1;
    });
}

} // extern "C"
