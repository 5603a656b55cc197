// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostConfig.h"

#include "Pdb.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hotsync {

namespace {

// Strips spaces, tabs and carriage returns from both ends; the '\r' covers CRLF line ends, and a
// line of only these becomes empty.
std::string trimmed(const std::string& s)
{
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return std::string();
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Accepts only a whole decimal number within ±1000000; empty text, trailing characters or
// out-of-range values give `fallback`, e.g. "3x" gives fallback and "-1" gives -1.
int toInt(const std::string& s, int fallback)
{
    if (s.empty())
        return fallback;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < -1000000 || v > 1000000)
        return fallback;
    return int(v);
}

// A user name goes into a group name; the characters that would break the line are escaped.
std::string userGroup(const std::string& user, const std::string& creator)
{
    std::string g;
    for (char c : user) {
        // '%' is escaped too, so an escaped name cannot collide with one that already holds "%2F";
        // '/' is escaped because it separates user from creator, e.g. "a/b" with "Cx07" gives
        // "a%2Fb/Cx07".
        if (c == '%' || c == '[' || c == ']' || c == '\n' || c == '\r' || c == '/') {
            static const char hex[] = "0123456789ABCDEF";
            g += '%';
            g += hex[(uint8_t(c) >> 4) & 0xF];
            g += hex[uint8_t(c) & 0xF];
        } else {
            g += c;
        }
    }
    return g + "/" + creator;
}

} // namespace

std::string hostFolder()
{
    std::string folder;
    // HOTSYNC_HOME wins, then HOME, then the home from the password database; an empty variable
    // counts as unset.
    if (const char* home = std::getenv("HOTSYNC_HOME"); home && *home)
        folder = home;
    else if (const char* userHome = std::getenv("HOME"); userHome && *userHome)
        folder = std::string(userHome) + "/.local/share/HotSync";
    else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir)
        folder = std::string(pw->pw_dir) + "/.local/share/HotSync";
    // Never a folder relative to the current one: libraries are loaded from it.
    if (folder.empty() || folder.front() != '/')
        return std::string();
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

std::string hostExecutablePath()
{
    return hostFolder() + "hotsync";
}

bool hostInstalled()
{
    if (hostFolder().empty())
        return false;
    // Installed means the executable exists and this process may execute it.
    return ::access(hostExecutablePath().c_str(), X_OK) == 0;
}

std::string registryPath()
{
    return hostFolder() + "Conduits.ini";
}

std::string usersPath()
{
    return hostFolder() + "Users.ini";
}

std::string logPath()
{
    return hostFolder() + "HotSync.log";
}

bool IniFile::load(const std::string& path)
{
    m_groups.clear();
    std::ifstream in(path);
    // Answers true only when the file is absent; a file that exists but cannot be opened answers
    // false, so callers can tell an unreadable file from a missing one.
    if (!in)
        return ::access(path.c_str(), F_OK) != 0; // a missing file is an empty one
    std::string line;
    std::string group;
    while (std::getline(in, line)) {
        line = trimmed(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        // A header line starts a group, and naming it here keeps a group that has no keys. Keys
        // before the first header are dropped, and a repeated key keeps its last value.
        if (line.front() == '[' && line.back() == ']') {
            group = line.substr(1, line.size() - 2);
            m_groups[group];
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos || group.empty())
            continue;
        // Only the first '=' splits the line, so a value may itself contain '='.
        m_groups[group][trimmed(line.substr(0, eq))] = trimmed(line.substr(eq + 1));
    }
    return true;
}

bool IniFile::save(const std::string& path) const
{
    std::string text;
    // Groups and keys come out in the maps' sorted order; comments and the file's original order
    // are not kept.
    for (const auto& [group, keys] : m_groups) {
        text += "[" + group + "]\n";
        for (const auto& [key, value] : keys)
            text += key + "=" + value + "\n";
        text += "\n";
    }
    return writeFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string IniFile::value(const std::string& group, const std::string& key,
                           const std::string& fallback) const
{
    const auto g = m_groups.find(group);
    if (g == m_groups.end())
        return fallback;
    const auto k = g->second.find(key);
    return k == g->second.end() ? fallback : k->second;
}

void IniFile::setValue(const std::string& group, const std::string& key, const std::string& value)
{
    // Values are single lines; a line break would start a new key.
    std::string clean = value;
    std::replace(clean.begin(), clean.end(), '\n', ' ');
    std::replace(clean.begin(), clean.end(), '\r', ' ');
    m_groups[group][key] = clean;
}

std::vector<std::string> IniFile::groups() const
{
    std::vector<std::string> names;
    for (const auto& entry : m_groups)
        names.push_back(entry.first);
    return names;
}

bool validCreatorText(const std::string& creator)
{
    if (creator.size() != 4)
        return false;
    for (char c : creator) {
        // Refuses the characters the INI reader treats specially ('[', ']', '=', ';', '#') and
        // '/', which userGroup puts between user and creator.
        if (c < 0x21 || c > 0x7E || c == '[' || c == ']' || c == '=' || c == '/' || c == ';' ||
            c == '#')
            return false;
    }
    return true;
}

std::vector<ConduitEntry> registeredConduits()
{
    IniFile ini;
    std::vector<ConduitEntry> list;
    if (!ini.load(registryPath()))
        return list;
    for (const std::string& creator : ini.groups()) {
        // Groups whose names are not creator texts are skipped.
        if (!validCreatorText(creator))
            continue;
        ConduitEntry e;
        e.creator = creator;
        e.library = ini.value(creator, "Library");
        e.title = ini.value(creator, "Title");
        e.priority = toInt(ini.value(creator, "Priority"), 2);
        e.kind = toInt(ini.value(creator, "Kind"), 1);
        list.push_back(e);
    }
    // groups() yields creators in sorted order and the stable sort keeps that order among equal
    // priorities; a missing or unparseable Priority sorts as 2.
    std::stable_sort(list.begin(), list.end(), [](const ConduitEntry& a, const ConduitEntry& b) {
        return a.priority < b.priority;
    });
    return list;
}

UserActions readUserActions(const std::string& user, const std::string& creator)
{
    IniFile ini;
    UserActions a;
    // A missing Users.ini gives -1 for both actions; so does a value that is absent or not a
    // number.
    if (!ini.load(usersPath()))
        return a;
    const std::string g = userGroup(user, creator);
    a.permanent = toInt(ini.value(g, "PermanentAction"), -1);
    a.temporary = toInt(ini.value(g, "TemporaryAction"), -1);
    return a;
}

bool writeUserActions(const std::string& user, const std::string& creator,
                      const UserActions& actions)
{
    IniFile ini;
    // Read-modify-write keeps the other users' groups, and an existing file that cannot be read is
    // not overwritten.
    if (!ini.load(usersPath()))
        return false;
    const std::string g = userGroup(user, creator);
    ini.setValue(g, "PermanentAction", std::to_string(actions.permanent));
    ini.setValue(g, "TemporaryAction", std::to_string(actions.temporary));
    return ini.save(usersPath());
}

} // namespace hotsync
