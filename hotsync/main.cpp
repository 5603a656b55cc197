// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line HotSync host: sets up the host folder, makes handheld images and runs
// the registered conduits against an image for a HotSync user.
#include "ConduitApi.h"
#include "HandheldImage.h"
#include "HostConfig.h"
#include "Pdb.h"
#include "SyncMgr.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace hotsync;

namespace {

// Reads a command from the first argument and hands the rest to one handler each for install,
// make-image, sync, configure, list and dump, which return the exit status: 0 on success, 1 on
// failure and 2 for a usage error. Sync takes an exclusive lock in the host folder and opens a
// Sync Manager session on the image. It then loads each registered conduit library in the order
// registeredConduits returns, chooses its action and calls OpenConduit. It ends the session,
// saving databases still open, before it releases the lock. Configure loads the same libraries,
// calls CfgConduit and keeps the action the conduit returns in the user's settings.
const char* const HelpText =
    "Usage: hotsync COMMAND [ARGUMENTS]\n"
    "\n"
    "A HotSync host: runs the registered conduits against a handheld image, a folder\n"
    "holding one Palm database file NAME.pdb per handheld database.\n"
    "\n"
    "Commands:\n"
    "  install                          set up the host folder (safe to repeat)\n"
    "  make-image DIR [--version N]     make a handheld image with the four empty Ciclara\n"
    "                                   databases and the program database \"Ciclara\" at\n"
    "                                   version N (default 500)\n"
    "  sync DIR --user NAME [--action A]\n"
    "                                   run every registered conduit, by priority, against\n"
    "                                   the image for the HotSync user NAME; A is 0 or 1\n"
    "                                   (synchronise), 2 (handheld overwrites desktop),\n"
    "                                   3 (desktop overwrites handheld) or 6 (do nothing);\n"
    "                                   without --action the action chosen for the next\n"
    "                                   HotSync is used, else the default one\n"
    "  configure --user NAME            let each conduit show its HotSync action dialog and\n"
    "                                   keep the chosen permanent and next action\n"
    "  list                             show the registered conduits\n"
    "  dump DIR [NAME]                  show the databases of an image, or the records of\n"
    "                                   one database\n"
    "  --help                           show this text\n"
    "\n"
    "The host folder is $HOTSYNC_HOME when set, else ~/.local/share/HotSync. It holds the\n"
    "conduit registry Conduits.ini, the users' actions Users.ini and the log HotSync.log.\n";

// The libraries that installers and conduits bind, copied beside the host executable.
const char* const HostLibraries[] = {"libSyncMgr.so", "libCondMgr.so", "libHSAPI.so"};

// Prints the message on stderr and returns 2, which each handler returns directly, so misuse can
// be told apart from a failed run, which returns 1.
int usage(const char* message)
{
    std::fprintf(stderr, "hotsync: %s\nTry 'hotsync --help'.\n", message);
    return 2;
}

// Returns the folder of the running executable with its trailing slash, read from the
// /proc/self/exe link, for example "/usr/bin/hotsync" gives "/usr/bin/". If the link cannot be
// read the result is empty, and install then looks for the libraries relative to the current
// directory.
std::string ownFolder()
{
    char path[PATH_MAX];
    // readlink adds no terminator, so the length it returns is what bounds the string.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return std::string();
    std::string s(path, size_t(n));
    // With no slash, find_last_of gives npos, and npos + 1 wraps to 0, which yields an empty
    // folder.
    return s.substr(0, s.find_last_of('/') + 1);
}

// Reads in 64 KiB chunks until fread returns 0. It fails if the file cannot be opened or the
// stream reports an error, and the vector is cleared first, so it never keeps bytes from a
// previous file.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    bytes.clear();
    uint8_t chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Compares device and inode, so two different paths to one file count as the same. The result is
// false when either path cannot be stat'ed, for example when the target does not exist yet.
bool sameFile(const std::string& a, const std::string& b)
{
    struct stat sa
    {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Copies through a temporary file moved into place: a library that a running host has
// mapped keeps its old file, and a new run loads the new one.
bool installFile(const std::string& from, const std::string& to, unsigned mode)
{
    // When the source already is the target, as when the installed host installs itself, there is
    // nothing to copy.
    if (sameFile(from, to))
        return true;
    std::vector<uint8_t> bytes;
    return readWholeFile(from, bytes) && writeFileAtomically(to, bytes, mode);
}

// Accepts only a whole base-10 number within [low, high]; errno is cleared first so that ERANGE
// from strtol is noticed. "12x" fails because end stops at 'x', and "" fails because end equals
// text. out is written only on success.
bool parseNumber(const char* text, long low, long high, long& out)
{
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < low || v > high)
        return false;
    out = v;
    return true;
}

// Accepts only the five action constants. Any other value, including the -1 used for "no action
// kept", is rejected.
bool validAction(long action)
{
    return action == eFast || action == eSlow || action == eHHtoPC || action == ePCtoHH ||
           action == eDoNothing;
}

int commandInstall()
{
    const std::string folder = hostFolder();
    std::string made;
    // Creates each prefix of the folder in turn, ending at every '/' and at the end of the string,
    // so "/a/b/" makes "/a", then "/a/b", then "/a/b/". Starting at 1 skips the empty prefix
    // before the leading slash.
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at == folder.size() || folder[at] == '/') {
            made = folder.substr(0, at);
            // EEXIST is tolerated so that running install again succeeds.
            if (::mkdir(made.c_str(), 0755) != 0 && errno != EEXIST) {
                std::fprintf(stderr, "hotsync: cannot create %s\n", made.c_str());
                return 1;
            }
        }
    }
    const std::string source = ownFolder();
    for (const char* lib : HostLibraries) {
        if (!installFile(source + lib, folder + lib, 0644)) {
            std::fprintf(stderr, "hotsync: cannot copy %s%s to %s\n", source.c_str(), lib,
                         folder.c_str());
            return 1;
        }
    }
    IniFile registry;
    // An existing registry file is left as it is. Only when no file exists is the freshly loaded
    // registry saved, which creates it.
    if (!registry.load(registryPath()) ||
        (::access(registryPath().c_str(), F_OK) != 0 && !registry.save(registryPath()))) {
        std::fprintf(stderr, "hotsync: cannot set up %s\n", registryPath().c_str());
        return 1;
    }
    // The executable goes last: its presence is what marks the host as installed.
    if (!installFile(source + "hotsync", hostExecutablePath(), 0755)) {
        std::fprintf(stderr, "hotsync: cannot copy the host to %s\n", folder.c_str());
        return 1;
    }
    std::printf("HotSync host installed in %s\n", folder.c_str());
    return 0;
}

int commandMakeImage(int argc, char** argv)
{
    std::string folder;
    long version = CiclaraDatabaseVersion;
    for (int i = 0; i < argc; ++i) {
        // The version must fit in 16 bits because it is passed on as uint16_t. A --version with no
        // value after it falls through to the usage error, as do a second folder and any other
        // option.
        if (std::strcmp(argv[i], "--version") == 0 && i + 1 < argc) {
            if (!parseNumber(argv[++i], 0, 0xFFFF, version))
                return usage("the version is a number from 0 to 65535");
        } else if (folder.empty() && argv[i][0] != '-') {
            folder = argv[i];
        } else {
            return usage("make-image takes a folder and --version N");
        }
    }
    if (folder.empty())
        return usage("make-image needs a folder");
    std::string error;
    if (!makeCiclaraImage(folder, uint16_t(version), error)) {
        std::fprintf(stderr, "hotsync: %s\n", error.c_str());
        return 1;
    }
    std::printf("Handheld image made in %s (Ciclara version %ld)\n", folder.c_str(), version);
    return 0;
}

int commandList()
{
    const std::vector<ConduitEntry> conduits = registeredConduits();
    if (conduits.empty()) {
        std::printf("No conduits are registered.\n");
        return 0;
    }
    // Prints one line per conduit: creator, priority, title and library path.
    for (const ConduitEntry& c : conduits)
        std::printf("%s  priority %d  %s  %s\n", c.creator.c_str(), c.priority, c.title.c_str(),
                    c.library.c_str());
    return 0;
}

// This is the progress callback handed to each conduit's OpenConduit. A null text prints nothing.
void progress(const char* text)
{
    if (text)
        std::printf("  %s\n", text);
}

// Packs the characters big-endian into 32 bits, so "ABCD" gives 0x41424344. A shorter string gives
// a smaller value ("AB" gives 0x4142), and in a longer one only the last four characters survive
// the shifts.
uint32_t creatorId(const std::string& creator)
{
    uint32_t id = 0;
    for (char c : creator)
        id = (id << 8) | uint8_t(c);
    return id;
}

// The conduit's own default action when it names one, else "desktop overwrites handheld".
int defaultAction(void* library)
{
    // GetConduitInfo is asked for eDefaultAction into a 32-bit value, with size passed as the
    // buffer length. A missing symbol, a nonzero result or an invalid action all lead to the
    // fallback.
    auto info = reinterpret_cast<GetConduitInfoFn>(::dlsym(library, "GetConduitInfo"));
    int32_t action = 0;
    uint32_t size = sizeof action;
    if (info && info(eDefaultAction, nullptr, &action, &size) == 0 && validAction(action))
        return action;
    return ePCtoHH;
}

// One exclusive HotSync at a time per host folder.
int takeSyncLock()
{
    // The lock file lives in the host folder, so the lock covers every image synced under that
    // folder. O_CLOEXEC keeps the descriptor out of child processes.
    const int fd =
        ::open((hostFolder() + ".HotSync.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // flock is non-blocking, so a second run fails at once instead of waiting. A failed open also
    // leaves a negative value, and the caller treats that as a busy lock too. The lock lasts until
    // the descriptor is closed.
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int commandSync(int argc, char** argv)
{
    std::string folder;
    std::string user;
    // -1 means no --action was given, which leaves the choice to the kept settings.
    long action = -1;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--user") == 0 && i + 1 < argc) {
            user = argv[++i];
        } else if (std::strcmp(argv[i], "--action") == 0 && i + 1 < argc) {
            // The range check lets 0 to 6 through, and validAction then rejects 4 and 5.
            if (!parseNumber(argv[++i], 0, 6, action) || !validAction(action))
                return usage("the action is 0, 1, 2, 3 or 6");
        } else if (folder.empty() && argv[i][0] != '-') {
            folder = argv[i];
        } else {
            return usage("sync takes a folder, --user NAME and --action A");
        }
    }
    if (folder.empty() || user.empty())
        return usage("sync needs an image folder and --user NAME");
    // The user name must fit in m_UserName together with its terminator.
    if (user.size() >= sizeof(CSyncProperties::m_UserName) || folder.size() >= 256)
        return usage("the user name or the folder is too long");
    struct stat st
    {
    };
    if (::stat(hostFolder().c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "hotsync: the host is not set up; run 'hotsync install'\n");
        return 1;
    }
    // The lock is taken before the session begins and released only after it ends, so two syncs
    // under one host folder never overlap.
    const int lock = takeSyncLock();
    if (lock < 0) {
        std::fprintf(stderr, "hotsync: another HotSync is running\n");
        return 1;
    }
    // On failure the lock is closed here, because the return skips the close at the end.
    if (SyncHostBeginSession(folder.c_str()) != SYNCERR_NONE) {
        std::fprintf(stderr, "hotsync: cannot use the handheld image %s\n", folder.c_str());
        ::close(lock);
        return 1;
    }
    const std::vector<ConduitEntry> conduits = registeredConduits();
    if (conduits.empty())
        std::printf("No conduits are registered.\n");
    bool failed = false;
    for (const ConduitEntry& c : conduits) {
        // RTLD_NOW resolves all symbols at load, so a library with unresolved symbols fails here
        // and not in the middle of a sync. RTLD_LOCAL keeps one conduit's symbols from satisfying
        // the next one's.
        void* library = ::dlopen(c.library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            std::printf("%s %s: cannot load %s: %s\n", c.creator.c_str(), c.title.c_str(),
                        c.library.c_str(), ::dlerror());
            LogAddEntry((c.title + ": the conduit could not be loaded").c_str(), slText, 1);
            failed = true;
            continue;
        }
        auto open = reinterpret_cast<OpenConduitFn>(::dlsym(library, "OpenConduit"));
        if (!open) {
            std::printf("%s %s: no OpenConduit in %s\n", c.creator.c_str(), c.title.c_str(),
                        c.library.c_str());
            ::dlclose(library);
            failed = true;
            continue;
        }
        // The action is taken in this order: the command line, then the user's kept next action,
        // then the kept permanent action, then the conduit's own default. For example, with no
        // --action, a kept next action of 2 and a kept permanent action of 3, action 2 runs and
        // usedTemporary is set.
        UserActions kept = readUserActions(user, c.creator);
        int thisAction = int(action);
        bool usedTemporary = false;
        if (thisAction < 0) {
            if (kept.temporary >= 0 && validAction(kept.temporary)) {
                thisAction = kept.temporary;
                usedTemporary = true;
            } else if (kept.permanent >= 0 && validAction(kept.permanent)) {
                thisAction = kept.permanent;
            } else {
                thisAction = defaultAction(library);
            }
        }
        CSyncProperties properties;
        // Zeroing the structure first, together with copies that stop one byte short, leaves every
        // string field terminated even when the source is truncated.
        std::memset(&properties, 0, sizeof properties);
        properties.m_SyncType = thisAction;
        // m_LocalName receives the host folder and m_PathName the image folder.
        std::strncpy(properties.m_LocalName, hostFolder().c_str(),
                     sizeof properties.m_LocalName - 1);
        std::strncpy(properties.m_PathName, folder.c_str(), sizeof properties.m_PathName - 1);
        std::strncpy(properties.m_UserName, user.c_str(), sizeof properties.m_UserName - 1);
        properties.m_Creator = creatorId(c.creator);
        // The conduit runs inside the open session and reaches the image's databases through the
        // Sync Manager calls.
        const long result = open(progress, &properties);
        std::printf("%s %s: action %d, result %ld%s\n", c.creator.c_str(), c.title.c_str(),
                    thisAction, result, result == 0 ? "" : " (failed)");
        if (result != 0)
            failed = true;
        // The next action counts for one HotSync; afterwards the permanent one holds again.
        if (usedTemporary) {
            // The kept next action is cleared even when the conduit failed.
            kept.temporary = -1;
            writeUserActions(user, c.creator, kept);
        }
        ::dlclose(library);
    }
    // Ending the session closes and saves whatever the conduits left open, so it must come after
    // the last conduit and before the lock is released.
    if (SyncHostEndSession() != SYNCERR_NONE) {
        std::printf("Some databases could not be saved in %s\n", folder.c_str());
        failed = true;
    }
    ::close(lock);
    return failed ? 1 : 0;
}

int commandConfigure(int argc, char** argv)
{
    std::string user;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--user") == 0 && i + 1 < argc)
            user = argv[++i];
        else
            return usage("configure takes --user NAME");
    }
    // The user name must fit in szUser together with its terminator.
    if (user.empty() || user.size() >= sizeof(CfgConduitInfo::szUser))
        return usage("configure needs --user NAME of at most 63 characters");
    const std::vector<ConduitEntry> conduits = registeredConduits();
    if (conduits.empty())
        std::printf("No conduits are registered.\n");
    bool failed = false;
    for (const ConduitEntry& c : conduits) {
        void* library = ::dlopen(c.library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            std::printf("%s %s: cannot load %s: %s\n", c.creator.c_str(), c.title.c_str(),
                        c.library.c_str(), ::dlerror());
            failed = true;
            continue;
        }
        auto configure = reinterpret_cast<CfgConduitFn>(::dlsym(library, "CfgConduit"));
        // A conduit without CfgConduit is reported but does not count as a failure.
        if (!configure) {
            std::printf("%s %s: offers no settings\n", c.creator.c_str(), c.title.c_str());
            ::dlclose(library);
            continue;
        }
        UserActions kept = readUserActions(user, c.creator);
        // With nothing kept and a conduit default of 3, both the permanent and the next action
        // shown to the dialog become 3.
        const int permanent = validAction(kept.permanent) ? kept.permanent : defaultAction(library);
        const int temporary = validAction(kept.temporary) ? kept.temporary : permanent;
        CfgConduitInfo info;
        std::memset(&info, 0, sizeof info);
        // dwVersion and dwSize tell the conduit which layout of the structure it was given.
        info.dwVersion = 1;
        info.dwSize = sizeof info;
        info.dwCreatorId = creatorId(c.creator);
        std::strncpy(info.szUser, user.c_str(), sizeof info.szUser - 1);
        std::strncpy(info.m_PathName, hostFolder().c_str(), sizeof info.m_PathName - 1);
        info.syncPermanent = permanent;
        info.syncTemporary = temporary;
        // syncNew starts as the current next action and syncPref as 0. Anything is kept only when
        // the conduit returns a valid syncNew and sets syncPref to one of the two preference
        // constants.
        info.syncNew = temporary;
        info.syncPref = 0;
        uint32_t size = sizeof info;
        const long result = configure(0, &info, &size);
        if (result != 0) {
            std::printf("%s %s: settings failed (%ld)\n", c.creator.c_str(), c.title.c_str(),
                        result);
            failed = true;
        } else if (!validAction(info.syncNew) || (info.syncPref != ePermanentPreference &&
                                                  info.syncPref != eTemporaryPreference)) {
            std::printf("%s %s: unchanged\n", c.creator.c_str(), c.title.c_str());
        } else {
            // A new permanent action drops any pending next action. A next action keeps the
            // permanent one as shown, which writes a conduit default down as the user's own.
            if (info.syncPref == ePermanentPreference) {
                kept.permanent = info.syncNew;
                kept.temporary = -1;
            } else {
                kept.permanent = permanent;
                kept.temporary = info.syncNew;
            }
            if (!writeUserActions(user, c.creator, kept)) {
                std::printf("%s %s: cannot keep the settings\n", c.creator.c_str(),
                            c.title.c_str());
                failed = true;
            } else {
                std::printf("%s %s: %s action %d\n", c.creator.c_str(), c.title.c_str(),
                            info.syncPref == ePermanentPreference ? "default" : "next",
                            info.syncNew);
            }
        }
        ::dlclose(library);
    }
    return failed ? 1 : 0;
}

int commandDump(int argc, char** argv)
{
    if (argc < 1 || argc > 2)
        return usage("dump takes a folder and optionally a database name");
    const std::string base = std::string(argv[0]) + "/";
    std::vector<std::string> names;
    if (argc == 2) {
        names.push_back(argv[1]);
    } else {
        // Without a name, the program database is shown first and then each database of the image.
        names = {"Ciclara"};
        for (const ImageDatabase& d : CiclaraImageDatabases)
            names.push_back(d.name);
    }
    int status = 0;
    for (const std::string& name : names) {
        PdbDatabase db;
        PdbError error = PdbError::None;
        bool missing = false;
        // A missing file is reported but leaves the status at 0, while a damaged one sets it to 1.
        if (!readPdbFile(base + name + ".pdb", db, error, missing)) {
            // The temporary string lives until the end of the full expression, so its c_str stays
            // valid while printf runs.
            std::printf("%-10s %s\n", name.c_str(),
                        missing ? "missing"
                                : (std::string("damaged: ") + pdbErrorText(error)).c_str());
            if (!missing)
                status = 1;
            continue;
        }
        // Resource databases count resources and record databases count records.
        const size_t count = db.isResourceDb() ? db.resources.size() : db.records.size();
        std::printf("%-10s type %s creator %s version %u %s %zu\n", name.c_str(),
                    fourCCText(db.type).c_str(), fourCCText(db.creator).c_str(), db.version,
                    db.isResourceDb() ? "resources" : "records", count);
        // Records are listed only when one database was named and it is a record database. A
        // resource database shows only its summary line.
        if (argc == 2 && !db.isResourceDb()) {
            for (size_t i = 0; i < db.records.size(); ++i) {
                const PdbRecord& r = db.records[i];
                std::printf("  %5zu id %06X attr %02X size %3zu:", i, r.uniqueId, r.attributes,
                            r.data.size());
                for (uint8_t b : r.data)
                    std::printf(" %02X", b);
                std::printf("\n");
            }
        }
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    // Help is handled before the host folder is checked, so it works even when no host folder can
    // be found.
    if (argc < 2)
        return usage("no command given");
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(HelpText, stdout);
        return 0;
    }
    if (hostFolder().empty()) {
        std::fprintf(stderr, "hotsync: set HOTSYNC_HOME to an absolute folder\n");
        return 1;
    }
    // install and list take no further arguments; with extra arguments they fall through to the
    // unknown-command message. The other handlers receive the arguments after the command, with
    // argv shifted by two.
    if (command == "install" && argc == 2)
        return commandInstall();
    if (command == "make-image")
        return commandMakeImage(argc - 2, argv + 2);
    if (command == "sync")
        return commandSync(argc - 2, argv + 2);
    if (command == "configure")
        return commandConfigure(argc - 2, argv + 2);
    if (command == "list" && argc == 2)
        return commandList();
    if (command == "dump")
        return commandDump(argc - 2, argv + 2);
    return usage(("unknown command " + command).c_str());
}
