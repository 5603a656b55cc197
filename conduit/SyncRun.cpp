// SPDX-License-Identifier: GPL-3.0-or-later
#include "SyncRun.h"

#include "LinkHeader.h"
#include "SyncMgr.h"
#include "Synclet.h"
#include "TransferSteps.h"

#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <vector>

namespace Conduit {

namespace {

// The file is loaded from the conduit's folder; with an empty folder the dynamic linker searches
// for the bare name.
const char* const SyncletFile = "libSynclet.so";
const char* const MakerSite = "https://www.veltrana.com/ciclara/";
// The card number passed to SyncOpenDB when the handheld program's database is opened.
constexpr int HandheldProgramCard = 0;

void log(const std::string& line)
{
    // Every message goes to the host's log as a conduit message.
    LogAddEntry(line.c_str(), slConduitMessage, 0);
}

// Kept while the conduit stays loaded and reused by every run.
ConduitMemory& memory()
{
    // Constructed on the first run; its contents stay between runs.
    static ConduitMemory m;
    return m;
}

// The link library's operations, bound by name in the order they are looked up.
struct SyncletApi
{
    // Owned by this struct and closed by the destructor. In runSync that destructor runs after the
    // Session has called CloseCiclara.
    void* handle = nullptr;
    Synclet::FetchFn<Link::LinkTemperatureRecord> GetTemperatureTypeData = nullptr;
    Synclet::StoreFn<Link::LinkTemperatureRecord> SetTemperatureTypeData = nullptr;
    Synclet::NameFn SetUserName = nullptr;
    Synclet::OpenCiclaraFn OpenCiclara = nullptr;
    Synclet::CloseCiclaraFn CloseCiclara = nullptr;
    Synclet::FetchFn<Link::LinkCycleRecord> GetCycleTypeData = nullptr;
    Synclet::StoreFn<Link::LinkCycleRecord> SetCycleTypeData = nullptr;
    Synclet::FetchFn<Link::LinkPillRecord> GetPillTypeData = nullptr;
    Synclet::StoreFn<Link::LinkPillRecord> SetPillTypeData = nullptr;
    Synclet::FetchFn<Link::LinkNoteRecord> GetNoteRecordTypeData = nullptr;
    Synclet::StoreFn<Link::LinkNoteRecord> SetNoteRecordTypeData = nullptr;
    Synclet::FetchFn<char> GetNoteArrayData = nullptr;
    Synclet::StoreFn<char> SetNoteArrayData = nullptr;
    Synclet::GetVersionsFn GetSupportedVerData = nullptr;

    ~SyncletApi()
    {
        if (handle)
            ::dlclose(handle);
    }

    // Logs the first operation that is missing.
    bool bind()
    {
        // Short-circuiting stops at the first missing symbol, so only that one is logged and the
        // later pointers stay null; runSync gives up on false.
        return bindOne(GetTemperatureTypeData, "GetTemperatureTypeData") &&
               bindOne(SetTemperatureTypeData, "SetTemperatureTypeData") &&
               bindOne(SetUserName, "SetUserName") && bindOne(OpenCiclara, "OpenCiclara") &&
               bindOne(CloseCiclara, "CloseCiclara") &&
               bindOne(GetCycleTypeData, "GetCycleTypeData") &&
               bindOne(SetCycleTypeData, "SetCycleTypeData") &&
               bindOne(GetPillTypeData, "GetPillTypeData") &&
               bindOne(SetPillTypeData, "SetPillTypeData") &&
               bindOne(GetNoteRecordTypeData, "GetNoteRecordTypeData") &&
               bindOne(SetNoteRecordTypeData, "SetNoteRecordTypeData") &&
               bindOne(GetNoteArrayData, "GetNoteArrayData") &&
               bindOne(SetNoteArrayData, "SetNoteArrayData") &&
               bindOne(GetSupportedVerData, "GetSupportedVerData", "GetSupportedVersionsData");
    }

private:
    template <typename Fn> bool bindOne(Fn& fn, const char* name, const char* logName = nullptr)
    {
        // dlsym returns a void pointer, which is cast to the expected function type. logName lets
        // the log show a name different from the symbol looked up.
        fn = reinterpret_cast<Fn>(::dlsym(handle, name));
        if (!fn)
            log(std::string("Cant get ") + (logName ? logName : name) + " address!");
        return fn != nullptr;
    }
};

// Registration with the Sync Manager and link mode, undone in reverse order.
class Session
{
public:
    // The Session is constructed only after OpenCiclara succeeded, so its destructor closes link
    // mode on every return path that follows.
    explicit Session(SyncletApi& api) : m_api(api) {}
    ~Session()
    {
        // The conduit is unregistered only after a successful registration; CloseCiclara runs in
        // either case.
        if (m_registered)
            SyncUnRegisterConduit(m_conduit);
        m_api.CloseCiclara();
    }
    bool registerConduit()
    {
        m_registered = SyncRegisterConduit(&m_conduit) == SYNCERR_NONE;
        return m_registered;
    }

private:
    SyncletApi& m_api;
    CONDHANDLE m_conduit = 0;
    bool m_registered = false;
};

// The handheld program's version, read from its database "Ciclara"; logs what failed.
bool readHandheldVersion(uint16_t& version)
{
    uint8_t db = 0;
    if (SyncOpenDB("Ciclara", HandheldProgramCard, &db, eDbRead) != SYNCERR_NONE) {
        log("Cannot open application!");
        return false;
    }
    CReadOpenDbInfoParams request;
    request.m_bOptFlags = 0xE0;
    request.m_FileHandle = db;
    CDbList info;
    std::memset(&info, 0, sizeof info);
    // The database is closed on both paths before the result is returned.
    const bool ok = SyncReadOpenDbInfo(&request, &info) == SYNCERR_NONE;
    if (!ok)
        log("Cannot read application info!");
    else
        version = info.m_Version;
    SyncCloseDB(db);
    return ok;
}

// Logs the mismatch; the versions agree when both sides list the handheld's.
bool versionsAgree(int handheld, const std::vector<int16_t>& desktop)
{
    auto desktopHas = [&desktop](int v) {
        for (int16_t d : desktop)
            if (d == v)
                return true;
        return false;
    };
    // The conduit's own list of handheld versions. The sync goes ahead only for a version that
    // equals the handheld's and is also listed by the desktop.
    const int own[] = {SupportedHandheldVersion};
    for (int v : own)
        if (v == handheld && desktopHas(v))
            return true;
    std::string both;
    // The log lists the versions that both sides support, joined by commas; the list may be empty.
    for (int v : own) {
        if (!desktopHas(v))
            continue;
        if (!both.empty())
            both += ", ";
        both += versionText(v);
    }
    log("Ciclara PC DOES NOT SUPORT THIS PDA PROGRAM VERSION!");
    log("Ciclara PDA Version is " + versionText(handheld));
    log("Ciclara PC supports the following PDA versions:");
    log(both);
    log(std::string("Please download new versions from ") + MakerSite);
    return false;
}

// One transfer item: logs `line` when it fails.
bool item(bool ok, const char* line)
{
    // Returns ok unchanged so calls can be chained with && and ||.
    if (!ok)
        log(line);
    return ok;
}

bool handheldToDesktop(SyncletApi& api, ConduitMemory& m)
{
    // Each step fetches one kind of record from the handheld into memory and then hands it to the
    // desktop. The first failure stops the chain, with its message logged.
    if (!item(GetTemperatureFromPalm(m), "GetTemperatureFromPalm failed!") ||
        !item(api.SetTemperatureTypeData(m.temperatures.data(), &m.temperatureCount),
              "SetTemperatureTypeData failed!") ||
        !item(GetCicleFromPalm(m), "GetCicleFromPalm failed!") ||
        !item(api.SetCycleTypeData(m.cycles.data(), &m.cycleCount), "SetCycleTypeData failed!") ||
        !item(GetPillFromPalm(m), "GetPillFromPalm failed!") ||
        !item(api.SetPillTypeData(m.pills.data(), &m.pillCount), "SetPillTypeData failed!") ||
        !item(GetNoteFromPalm(m), "GetNoteFromPalm failed!"))
        return false;
    // The length is copied because SetNoteArrayData takes it by pointer, while NoteArray gives it
    // only by value.
    int32_t textLength = m.noteArray.length();
    const bool ok = item(api.SetNoteRecordTypeData(m.notes.data(), &m.noteCount),
                         "SetNoteRecordTypeData failes!") &&
                    item(api.SetNoteArrayData(m.noteArray.bytes().data(), &textLength),
                         "SetNoteArrayData failes!");
    // A failed note step logs its own message and then this summary.
    return item(ok, "SetNoteToPC failed!");
}

bool desktopToHandheld(SyncletApi& api, ConduitMemory& m)
{
    if (!item(api.GetTemperatureTypeData(m.temperatures.data(), &m.temperatureCount),
              "GetTemperatureTypeData failed!") ||
        !item(SetTemperatureToPalm(m), "SetTemperatureToPalm failed!") ||
        !item(api.GetCycleTypeData(m.cycles.data(), &m.cycleCount), "GetCycleTypeData failed!") ||
        !item(SetCicleToPalm(m), "SetCicleToPalm failed!") ||
        !item(api.GetPillTypeData(m.pills.data(), &m.pillCount), "GetPillTypeData failed!") ||
        !item(SetPillToPalm(m), "SetPillToPalm failed!"))
        return false;
    // A fetch copies at most a block's worth of note text.
    std::vector<char> texts(Link::MaxNoteArrayBytes);
    int32_t textLength = 0;
    // The received bytes go into noteArray, which refuses a negative length or one beyond its
    // capacity; that refusal is logged as a failed GetNoteArrayData.
    const bool ok = item(api.GetNoteRecordTypeData(m.notes.data(), &m.noteCount),
                         "GetNoteRecordTypeData failes!") &&
                    item(api.GetNoteArrayData(texts.data(), &textLength) &&
                             m.noteArray.assign(texts.data(), textLength),
                         "GetNoteArrayData failes!");
    // Handheld records are written only after the notes have arrived from the desktop.
    return item(ok, "GetNoteFromPC failed!") && item(SetNoteToPalm(m), "SetNoteToPalm failed!");
}

} // namespace

std::string versionText(int version)
{
    // For example, 258 gives "2.58" and 100 gives "100"; the remainder is printed without padding.
    if (version <= 100)
        return std::to_string(version);
    return std::to_string(version / 100) + "." + std::to_string(version % 100);
}

long runSync(PROGRESSFN progress, CSyncProperties* properties, const std::string& folder)
{
    if (!properties)
        return -1;
    // A do-nothing run returns before the progress callback is checked or the link library is
    // loaded.
    if (properties->m_SyncType == eDoNothing)
        return 0;
    if (!progress)
        return -1;

    SyncletApi api;
    // RTLD_NOW resolves every symbol at load time, so a missing dependency fails here rather than
    // during the sync.
    api.handle = ::dlopen((folder + SyncletFile).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!api.handle) {
        log("Error loading dll!");
        return -1;
    }
    if (!api.bind())
        return -1;
    const int32_t outcome = api.OpenCiclara();
    // Only these two outcomes continue. No Session exists yet, so CloseCiclara is not called on
    // this path.
    if (outcome != Synclet::LinkWindowPresent && outcome != Synclet::LinkProgramStarted)
        return -1;

    Session session(api);
    if (!session.registerConduit()) {
        log("Cannot register conduit!");
        return -1;
    }
    uint16_t handheldVersion = 0;
    if (!readHandheldVersion(handheldVersion))
        return -1;
    // The list has room for MaxVersions entries, and the returned count, clamped at zero, trims
    // it.
    std::vector<int16_t> versions(Link::MaxVersions);
    int32_t versionCount = 0;
    api.GetSupportedVerData(versions.data(), &versionCount);
    versions.resize(size_t(versionCount < 0 ? 0 : versionCount));
    // A version mismatch is logged and ends the run with 0 without transferring anything.
    if (!versionsAgree(handheldVersion, versions))
        return 0;

    if (properties->m_SyncType == eHHtoPC || properties->m_SyncType == ePCtoHH) {
        // The name is zero-terminated within its field whatever the host passed.
        const std::string name(properties->m_UserName,
                               strnlen(properties->m_UserName, sizeof properties->m_UserName));
        // The length includes the zero byte: "anna" gives 5.
        int32_t length = int32_t(name.size()) + 1;
        // A user new to the desktop program always receives the handheld's data.
        if (api.SetUserName(name.c_str(), &length) == 0)
            properties->m_SyncType = eHHtoPC;
    }
    // Only the two transfer types lead to a transfer; eFast, eSlow and any other type end with -1.
    switch (properties->m_SyncType) {
    case eHHtoPC:
        // Both directions use the same memory() instance.
        return handheldToDesktop(api, memory()) ? 0 : -1;
    case ePCtoHH:
        return desktopToHandheld(api, memory()) ? 0 : -1;
    default:
        return -1;
    }
}

} // namespace Conduit
