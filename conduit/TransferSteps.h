// SPDX-License-Identifier: GPL-3.0-or-later
// The eight transfer steps between the handheld databases and the conduit's memory. Each
// answers true or false and logs nothing; the synchronisation run logs the failed step.
#pragma once

#include "HandheldRecords.h"

#include <vector>

namespace Conduit {

// The conduit's memory, kept while the conduit stays loaded and reused by every run. The
// arrays have their fixed capacities; the counts say how many entries are in use.
struct ConduitMemory
{
    ConduitMemory();

    std::vector<TemperatureRecord> temperatures;
    int32_t temperatureCount = 0;
    std::vector<CycleRecord> cycles;
    int32_t cycleCount = 0;
    std::vector<PillRecord> pills;
    int32_t pillCount = 0;
    std::vector<NoteRecord> notes;
    int32_t noteCount = 0;
    NoteArray noteArray;
};

// Handheld to memory. A database that does not exist counts as empty. On failure the
// memory of that kind is left as it was.
bool GetTemperatureFromPalm(ConduitMemory& memory);
bool GetCicleFromPalm(ConduitMemory& memory);
bool GetPillFromPalm(ConduitMemory& memory);
bool GetNoteFromPalm(ConduitMemory& memory);

// Memory to handheld: the database is created when missing, emptied and refilled in array
// order. A count out of range, or fewer note texts than note records, fails before the
// handheld is touched.
bool SetTemperatureToPalm(const ConduitMemory& memory);
bool SetCicleToPalm(const ConduitMemory& memory);
bool SetPillToPalm(const ConduitMemory& memory);
bool SetNoteToPalm(const ConduitMemory& memory);

} // namespace Conduit
