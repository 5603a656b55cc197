// SPDX-License-Identifier: GPL-3.0-or-later
// The conduit installer. It finds the HotSync host through the host's own conduit-manager
// library, bound by name at run time, places the link library and the conduit in the
// host's folder and registers the conduit there.
#include "Dockset.h"

#include "HostConfig.h"
#include "Pdb.h"

#include <cstdint>
#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Keeps the three entry points unmangled and visible, so a loader can bind them by name.
#define DOCKSET_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr uint32_t CiclaraCreatorId = 0x43783036; // 'Cx06'
constexpr const char* ConduitTitle = "Ciclara";
constexpr int ConduitPriority = 2;
constexpr int ConduitKind = 1;
constexpr const char* SyncletFile = "libSynclet.so";
constexpr const char* ConduitFile = "libCiclaraC.so";
constexpr const char* HotSyncApiFile = "libHSAPI.so";
constexpr const char* ConduitManagerFile = "libCondMgr.so";

// The first two match the conduit manager's creator-exists and no-host answers; NoConduitManager
// is this library's own answer when the manager cannot be loaded.
constexpr int CondErrCreatorExists = -1005;
constexpr int CondErrNoHotSync = -1006;
constexpr int NoConduitManager = -1000;
constexpr int HsRestartRequest = 2;

using CheckApiStatusFn = int (*)();
using SetAppStatusFn = int (*)(int, unsigned int);
using GetExecPathFn = int (*)(char*, int*);
using ConvertCreatorFn = int (*)(uint32_t, char*, int*);
using InstallCreatorFn = int (*)(const char*, int);
using SetCreatorTextFn = int (*)(const char*, const char*);
using SetCreatorPriorityFn = int (*)(const char*, int);
using RemoveConduitFn = int (*)(const char*);

// Owns one dlopen handle; copying is deleted so the handle is closed once, by release or by the
// destructor.
class Library
{
public:
    Library() = default;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library() { release(); }

    // Loading again closes the previous handle first, so a failed load leaves the object empty.
    // RTLD_NOW resolves every symbol at once, so a library with an unresolved dependency fails
    // here and not at its first call.
    bool load(const std::string& path)
    {
        release();
        m_handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        return m_handle != nullptr;
    }
    void release()
    {
        if (m_handle)
            ::dlclose(m_handle);
        m_handle = nullptr;
    }
    // Null when nothing is loaded or the name is absent, so callers check each pointer; a bound
    // pointer is usable only while this object keeps its handle.
    template <typename Fn> Fn bind(const char* name) const
    {
        return m_handle ? reinterpret_cast<Fn>(::dlsym(m_handle, name)) : nullptr;
    }

private:
    void* m_handle = nullptr;
};

// With a folder: that folder's copy only. Without: the host folder, then the usual library
// search by name.
bool loadFrom(Library& library, const std::string& folder, const char* name)
{
    // A given folder gets a trailing '/' when it lacks one, and there is no fallback to the search
    // by name.
    if (!folder.empty()) {
        const std::string base = folder.back() == '/' ? folder : folder + "/";
        return library.load(base + name);
    }
    const std::string host = hotsync::hostFolder();
    // An empty host folder goes straight to the search by bare name, which dlopen resolves through
    // the usual library path.
    return (!host.empty() && library.load(host + name)) || library.load(name);
}

// The folder this library was loaded from: the program's folder, where the link library and
// the conduit are installed beside it.
std::string ownFolder()
{
    Dl_info info{};
    // dladdr on a function of this library yields the path it was loaded from; without one the
    // result is empty and install copies from names relative to the working directory.
    if (!::dladdr(reinterpret_cast<void*>(&ownFolder), &info) || !info.dli_fname)
        return std::string();
    const std::string path = info.dli_fname;
    const size_t slash = path.find_last_of('/');
    // "/opt/app/libDockset.so" gives "/opt/app/"; a bare file name gives "./".
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

bool sameFile(const std::string& a, const std::string& b)
{
    struct stat sa
    {
    }, sb{};
    // The same device and inode mean one file, however the paths are spelled; a missing target
    // fails stat and counts as different.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Replaces the target through a temporary file moved into place: a running HotSync that
// has the old library mapped keeps it intact, and the next run loads the new one.
bool copyReplacing(const std::string& from, const std::string& to)
{
    // When the program folder is the host folder, source and target are one file and nothing needs
    // copying.
    if (sameFile(from, to))
        return true;
    FILE* f = std::fopen(from.c_str(), "rb");
    if (!f)
        return false;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n = 0;
    // The whole source is read into memory in 64 KiB chunks; fread returns 0 both at end of file
    // and on error, which ferror then tells apart.
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    const bool readOk = !std::ferror(f);
    std::fclose(f);
    return readOk && hotsync::writeFileAtomically(to, bytes, 0755);
}

// The host's libraries, bound for one entry point and released when it ends.
struct HotSyncBinding
{
    Library conduitManager;
    Library hotSyncApi;
    std::string hotSyncFolder; // with a trailing '/'
    ConvertCreatorFn convertCreator = nullptr;
    InstallCreatorFn installCreator = nullptr;
    SetCreatorTextFn setCreatorName = nullptr;
    SetCreatorPriorityFn setCreatorPriority = nullptr;
    SetCreatorTextFn setCreatorTitle = nullptr;
    RemoveConduitFn removeConduit = nullptr;
    SetAppStatusFn setAppStatus = nullptr;

    // Binds in three stages: the HotSync API must answer 0 to HsCheckApiStatus, the manager
    // reports the host's executable path, and then both libraries are loaded again from that host
    // folder and held for the rest of the entry point. The first two loads are scoped, so they are
    // released before the held ones open.
    bool bind(const std::string& folder)
    {
        {
            Library api;
            if (!loadFrom(api, folder, HotSyncApiFile))
                return false;
            auto check = api.bind<CheckApiStatusFn>("HsCheckApiStatus");
            if (!check || check() != 0)
                return false;
        }
        {
            Library manager;
            if (!loadFrom(manager, folder, ConduitManagerFile))
                return false;
            auto execPath = manager.bind<GetExecPathFn>("CmGetHotSyncExecPath");
            if (!execPath)
                return false;
            // A one-byte probe learns the size: the manager sets it to the path length plus the
            // terminator and answers buffer-too-small. Only the no-host answer stops here; a size
            // outside 1..65536 is refused before anything is allocated.
            char probe[1] = {};
            int size = 1;
            if (execPath(probe, &size) == CondErrNoHotSync || size <= 0 || size > 65536)
                return false;
            // One byte beyond the reported size keeps the text terminated even when the second
            // call fills every reported byte.
            std::vector<char> path(size_t(size) + 1, '\0');
            if (execPath(path.data(), &size) != 0)
                return false;
            // The host's folder is its executable's folder.
            const std::string exec(path.data());
            const size_t slash = exec.find_last_of('/');
            // A path without '/' has no folder; "/opt/host/bin/hsd" gives "/opt/host/bin/".
            if (slash == std::string::npos)
                return false;
            hotSyncFolder = exec.substr(0, slash + 1);
        }
        // The held copies come from the host's folder first, then from the search by name.
        if (!conduitManager.load(hotSyncFolder + ConduitManagerFile) &&
            !conduitManager.load(ConduitManagerFile))
            return false;
        if (!hotSyncApi.load(hotSyncFolder + HotSyncApiFile) && !hotSyncApi.load(HotSyncApiFile))
            return false;
        convertCreator = conduitManager.bind<ConvertCreatorFn>("CmConvertCreatorIDToString");
        installCreator = conduitManager.bind<InstallCreatorFn>("CmInstallCreator");
        setCreatorName = conduitManager.bind<SetCreatorTextFn>("CmSetCreatorName");
        setCreatorPriority = conduitManager.bind<SetCreatorPriorityFn>("CmSetCreatorPriority");
        setCreatorTitle = conduitManager.bind<SetCreatorTextFn>("CmSetCreatorTitle");
        removeConduit = conduitManager.bind<RemoveConduitFn>("CmRemoveConduitByCreatorID");
        setAppStatus = hotSyncApi.bind<SetAppStatusFn>("HsSetAppStatus");
        // Every entry point must be present; one missing fails the whole binding.
        return convertCreator && installCreator && setCreatorName && setCreatorPriority &&
               setCreatorTitle && removeConduit && setAppStatus;
    }

    bool creatorText(std::string& text) const
    {
        // Eight bytes exceed the manager's minimum of five, four characters and a terminator; the
        // last byte is forced to zero before copying, so 'Cx06' becomes "Cx06".
        char buffer[8] = {};
        int size = sizeof buffer;
        if (convertCreator(CiclaraCreatorId, buffer, &size) != 0)
            return false;
        buffer[sizeof buffer - 1] = '\0';
        text = buffer;
        return !text.empty();
    }
};

// Binds the host, copies both libraries into its folder, then registers; 1 when registered now or
// before, else 0. The copies run before the existence check, so an already registered conduit
// still gets fresh libraries.
int install()
{
    HotSyncBinding hs;
    if (!hs.bind(std::string()))
        return 0;
    const std::string source = ownFolder();
    for (const char* file : {SyncletFile, ConduitFile}) {
        if (!copyReplacing(source + file, hs.hotSyncFolder + file))
            return 0;
    }
    std::string creator;
    if (!hs.creatorText(creator))
        return 0;
    const int installed = hs.installCreator(creator.c_str(), ConduitKind);
    // Already registered counts as installed and skips setting name, priority and title and the
    // restart request.
    if (installed == CondErrCreatorExists)
        return 1;
    if (installed != 0)
        return 0;
    const std::string library = hs.hotSyncFolder + ConduitFile;
    if (hs.setCreatorName(creator.c_str(), library.c_str()) != 0 ||
        hs.setCreatorPriority(creator.c_str(), ConduitPriority) != 0 ||
        hs.setCreatorTitle(creator.c_str(), ConduitTitle) != 0) {
        // A registration without its library would count as "already registered" at every
        // later start and never be completed; take it back so the next start redoes it.
        hs.removeConduit(creator.c_str());
        return 0;
    }
    // Its answer is ignored; the registration is already complete.
    hs.setAppStatus(HsRestartRequest, 0);
    return 1;
}

// Removes the registration, requests a restart, then deletes the conduit and then the link
// library; when the first deletion fails the link library stays.
int uninstall(const char* folder)
{
    HotSyncBinding hs;
    if (!hs.bind(folder ? folder : ""))
        return 0;
    std::string creator;
    // The manager answers 1, not 0, for a removed registration; any other answer, not-found
    // included, fails.
    if (!hs.creatorText(creator) || hs.removeConduit(creator.c_str()) != 1)
        return 0;
    hs.setAppStatus(HsRestartRequest, 0);
    if (::unlink((hs.hotSyncFolder + ConduitFile).c_str()) != 0)
        return 0;
    return ::unlink((hs.hotSyncFolder + SyncletFile).c_str()) == 0 ? 1 : 0;
}

} // namespace

// No exception may cross the C boundary; a std::bad_alloc from building paths, for example,
// becomes 0.
DOCKSET_EXPORT int ConduitInstall()
{
    try {
        return install();
    } catch (...) {
        return 0;
    }
}

DOCKSET_EXPORT int ConduitUninstall(const char* folder)
{
    try {
        return uninstall(folder);
    } catch (...) {
        return 0;
    }
}

// Binds only the manager and passes the caller's buffer and size straight through, so every
// answer, buffer-too-small with the needed size included, is the manager's own.
DOCKSET_EXPORT int GetHotSyncPath(const char* folder, char* buffer, int* size)
{
    try {
        Library manager;
        // A null folder is treated as empty: the host folder first, then the search by name.
        if (!loadFrom(manager, folder ? folder : "", ConduitManagerFile))
            return NoConduitManager;
        auto execPath = manager.bind<GetExecPathFn>("CmGetHotSyncExecPath");
        return execPath ? execPath(buffer, size) : NoConduitManager;
    } catch (...) {
        return NoConduitManager;
    }
}
