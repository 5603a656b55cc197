// SPDX-License-Identifier: GPL-3.0-or-later
// The host folder and its settings files: the conduit registry (Conduits.ini, one group
// per creator ID) and the HotSync users' chosen actions (Users.ini).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace hotsync {

// $HOTSYNC_HOME when set, else ~/.local/share/HotSync; always absolute with a trailing '/',
// or empty when no absolute folder can be named.
std::string hostFolder();
// The host executable inside the host folder; the host counts as installed when it is there.
std::string hostExecutablePath();
bool hostInstalled();

std::string registryPath();
std::string usersPath();
std::string logPath();

// A small INI file: groups of key=value lines. Loading a missing file gives an empty one;
// saving goes through a temporary file.
class IniFile
{
public:
    bool load(const std::string& path);
    bool save(const std::string& path) const;

    std::string value(const std::string& group, const std::string& key,
                      const std::string& fallback = std::string()) const;
    void setValue(const std::string& group, const std::string& key, const std::string& value);
    bool hasGroup(const std::string& group) const { return m_groups.count(group) != 0; }
    bool removeGroup(const std::string& group) { return m_groups.erase(group) != 0; }
    std::vector<std::string> groups() const;

private:
    std::map<std::string, std::map<std::string, std::string>> m_groups;
};

// A creator text is exactly four printable characters that fit an INI group name.
bool validCreatorText(const std::string& creator);

struct ConduitEntry
{
    std::string creator;
    std::string library;
    std::string title;
    int priority = 2;
    int kind = 1;
};

// The registered conduits in the order they run: by priority, then creator.
std::vector<ConduitEntry> registeredConduits();

// Chosen HotSync actions of one user for one conduit; -1 when none is kept.
struct UserActions
{
    int permanent = -1;
    int temporary = -1;
};
UserActions readUserActions(const std::string& user, const std::string& creator);
bool writeUserActions(const std::string& user, const std::string& creator,
                      const UserActions& actions);

} // namespace hotsync
