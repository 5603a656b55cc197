// SPDX-License-Identifier: GPL-3.0-or-later
#include "CiclaraC.h"

#include "ActionDialog.h"
#include "SyncRun.h"

#include <QString>

#include <cstring>
#include <dlfcn.h>
#include <string>

namespace {

// copyName copies this into every name request; with its zero byte it needs 8 bytes.
const char* const ConduitName = "Ciclara";

// The folder this library was loaded from, found once at load: the link library and the
// help are looked for there.
std::string findOwnFolder()
{
    Dl_info info;
    // Taking the address of a function exported by this library makes dladdr report this library's
    // file rather than the host's. A failure gives an empty folder.
    if (::dladdr(reinterpret_cast<void*>(&GetConduitVersion), &info) == 0 || !info.dli_fname)
        return std::string();
    const std::string path = info.dli_fname;
    const size_t slash = path.find_last_of('/');
    // For example, "/usr/lib/conduits/libCiclaraC.so" gives "/usr/lib/conduits/". The slash is
    // kept so file names can be appended directly, and a path without a slash gives an empty
    // string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const std::string& ownFolder()
{
    // Computed on the first call and kept for the rest of the process.
    static const std::string folder = findOwnFolder();
    return folder;
}
// Initialising this at namespace scope calls ownFolder while the library is loaded, so the folder
// is known before any entry point runs.
[[maybe_unused]] const bool folderKnownAtLoad = !ownFolder().empty();

bool copyName(char* out, size_t capacity)
{
    const size_t length = std::strlen(ConduitName);
    // capacity counts the zero byte: a capacity of 7 for the 7-letter name is refused, and 8 or
    // more succeeds.
    if (!out || capacity < length + 1)
        return false;
    std::memcpy(out, ConduitName, length + 1);
    return true;
}

} // namespace

long GetConduitName(char* name, uint16_t capacity)
{
    return copyName(name, capacity) ? 0 : -1;
}

uint32_t GetConduitVersion()
{
    return 0x0102;
}

long GetConduitInfo(int kind, void* request, void* out, uint32_t* outSize)
{
    // Missing pointers are checked before the kind, so an unknown kind with a null out reports
    // eConduitInfoMissingOut.
    if (!out)
        return eConduitInfoMissingOut;
    if (!outSize)
        return eConduitInfoMissingOutSize;
    switch (kind) {
    case eConduitName: {
        if (!request)
            return eConduitMissingRequest;
        ConduitRequestInfo r;
        // The request is copied into a local struct so the host's buffer is read without assuming
        // its alignment. Only version 1, at exactly this struct's size, is accepted.
        std::memcpy(&r, request, sizeof r);
        if (r.dwVersion != 1 || r.dwSize != sizeof(ConduitRequestInfo))
            return eConduitInfoBadRequest;
        // Here *outSize is the capacity of out, not a size the caller must match.
        return copyName(static_cast<char*>(out), *outSize) ? 0 : eConduitInfoNoName;
    }
    case eMfcVersion:
    case eDefaultAction: {
        // Both numeric answers need an out of exactly four bytes.
        if (*outSize != sizeof(uint32_t))
            return eConduitInfoBadOutSize;
        const uint32_t value = kind == eMfcVersion ? 0x10000000u : uint32_t(ePCtoHH);
        std::memcpy(out, &value, sizeof value);
        return 0;
    }
    default:
        return eConduitInfoBadKind;
    }
}

long ConfigureConduit(CSyncPreference* preferences)
{
    if (!preferences)
        return -1;
    try {
        CfgConduitInfo record;
        // The record is zeroed so fields the dialog does not set, such as szUser, are empty. The
        // host's current type then seeds all three actions so the dialog preselects it.
        std::memset(&record, 0, sizeof record);
        record.dwVersion = 1;
        record.dwSize = sizeof record;
        record.syncPermanent = preferences->m_SyncType;
        record.syncTemporary = preferences->m_SyncType;
        record.syncNew = preferences->m_SyncType;
        record.syncPref = eTemporaryPreference;
        const int result = Conduit::execActionDialog(Conduit::ActionDialog::Layout::ActionOnly,
                                                     record, QString::fromStdString(ownFolder()));
        // Cancelling, or a process that cannot show the dialog, leaves preferences unchanged.
        if (result != QDialog::Accepted)
            return -1;
        preferences->m_SyncType = record.syncNew;
        preferences->m_SyncPref = record.syncPref;
        return 0;
    } catch (...) {
        return -1;
    }
}

long CfgConduit(int kind, void* args, uint32_t* argsSize)
{
    if (!args)
        return eConduitMissingRequest;
    if (!argsSize)
        return eCfgMissingSize;
    if (*argsSize != sizeof(CfgConduitInfo))
        return eCfgBadSize;
    if (kind != 0)
        return eCfgBadKind;
    auto* record = static_cast<CfgConduitInfo*>(args);
    if (record->dwVersion != 1)
        return eCfgBadVersion;
    // A name request is built from the host's record and sent through GetConduitInfo, so a record
    // that fails that check stops here with GetConduitInfo's error.
    ConduitRequestInfo request;
    std::memset(&request, 0, sizeof request);
    request.dwVersion = 1;
    request.dwSize = sizeof request;
    request.dwCreatorId = record->dwCreatorId;
    request.dwUserId = record->dwUserId;
    std::memcpy(request.szUser, record->szUser, sizeof request.szUser);
    // The terminator is forced because the host's szUser may fill the whole field.
    request.szUser[sizeof request.szUser - 1] = '\0';
    char name[256];
    uint32_t nameSize = sizeof name;
    const long info = GetConduitInfo(eConduitName, &request, name, &nameSize);
    if (info != 0)
        return info;
    try {
        // The host reads the chosen action and kind; Cancel leaves the record as it was.
        if (Conduit::execActionDialog(Conduit::ActionDialog::Layout::WithUserSettings, *record,
                                      QString::fromStdString(ownFolder())) < 0)
            return -1;
        return 0;
    } catch (...) {
        return -1;
    }
}

long OpenConduit(PROGRESSFN progress, CSyncProperties* properties)
{
    try {
        // Any exception from the run becomes -1, so none crosses the C entry point.
        return Conduit::runSync(progress, properties, ownFolder());
    } catch (...) {
        return -1;
    }
}
