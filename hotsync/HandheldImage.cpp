// SPDX-License-Identifier: GPL-3.0-or-later
#include "HandheldImage.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace hotsync {

namespace {

bool makeFolders(const std::string& folder)
{
    // Starting at 1 skips the leading '/' of an absolute path, so no prefix is empty; each '/' and
    // the string's end mark one prefix, e.g. "/a/b" tries "/a" then "/a/b".
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at == folder.size() || folder[at] == '/') {
            const std::string part = folder.substr(0, at);
            // EEXIST is accepted because existing prefixes are normal; it does not prove the path
            // is a folder, which the stat below checks.
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
    }
    struct stat st
    {
    };
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

// Both dates get the same current handheld time; other fields keep their zero defaults, so the
// database has no records, no info blocks and a zero seed.
PdbDatabase emptyDatabase(const std::string& name, uint32_t type, uint32_t creator,
                          uint16_t version)
{
    PdbDatabase db;
    db.name = name;
    db.version = version;
    db.type = type;
    db.creator = creator;
    db.creationDate = db.modificationDate = palmNow();
    return db;
}

bool makeCiclaraImage(const std::string& folder, uint16_t programVersion, std::string& error)
{
    if (folder.empty() || !makeFolders(folder)) {
        error = "cannot create the folder " + folder;
        return false;
    }
    const std::string base = folder.back() == '/' ? folder : folder + "/";
    std::vector<std::pair<std::string, PdbDatabase>> files;
    for (const ImageDatabase& d : CiclaraImageDatabases)
        files.emplace_back(
            d.name, emptyDatabase(d.name, d.type, CiclaraHandheldCreator, CiclaraDatabaseVersion));
    PdbDatabase program =
        emptyDatabase("Ciclara", fourCC("appl"), CiclaraHandheldCreator, programVersion);
    // The resource flag makes serialize write a resource entry list, empty here.
    program.attributes = DbAttrResource | DbAttrBackup;
    files.emplace_back("Ciclara", program);

    // Every target is checked before any is written, so a refusal leaves the folder unchanged.
    for (const auto& [name, db] : files) {
        if (::access((base + name + ".pdb").c_str(), F_OK) == 0) {
            error = base + name + ".pdb already exists";
            return false;
        }
    }
    for (const auto& [name, db] : files) {
        if (!writePdbFile(base + name + ".pdb", db)) {
            error = "cannot write " + base + name + ".pdb";
            return false;
        }
    }
    return true;
}

} // namespace hotsync
