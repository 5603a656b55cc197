// SPDX-License-Identifier: GPL-3.0-or-later
// Making handheld images: the folder with the handheld program's databases as they are on a
// handheld that has never synchronised.
#pragma once

#include "Pdb.h"

#include <string>

namespace hotsync {

struct ImageDatabase
{
    const char* name;
    uint32_t type;
};

// The handheld program's four record databases, all with creator 'Cx07'.
constexpr ImageDatabase CiclaraImageDatabases[] = {
    {"CiclarMdb", fourCC("Temp")},
    {"CiclarCdb", fourCC("Data")},
    {"CiclarPdb", fourCC("Pill")},
    {"CiclarNdb", fourCC("Note")},
};
constexpr uint32_t CiclaraHandheldCreator = fourCC("Cx07");
constexpr uint16_t CiclaraDatabaseVersion = 500;

// A new empty record database.
PdbDatabase emptyDatabase(const std::string& name, uint32_t type, uint32_t creator,
                          uint16_t version);

// Writes the four empty databases and the handheld program's own database "Ciclara" (a
// resource database of type 'appl' whose version is the program's version) into `folder`,
// creating it. Refuses to replace a database that is there already.
bool makeCiclaraImage(const std::string& folder, uint16_t programVersion, std::string& error);

} // namespace hotsync
