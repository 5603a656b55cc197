// SPDX-License-Identifier: GPL-3.0-or-later
// The conduit's entry points (libCiclaraC.so, C linkage), called by the HotSync host. None
// lets an exception out: a failure is reported by the result.
#pragma once

#include "ConduitApi.h"

#include <stdint.h>

#define CICLARAC_EXPORT extern "C" __attribute__((visibility("default")))

// Results of GetConduitInfo and CfgConduit.
enum
{
    eConduitInfoBadKind = 4208,
    eConduitInfoBadOutSize = 4211,
    eConduitMissingRequest = 4212,
    eConduitInfoBadRequest = 4213,
    eConduitInfoNoName = 4214,
    eConduitInfoMissingOut = 4209,
    eConduitInfoMissingOutSize = 4215,
    eCfgMissingSize = 4216,
    eCfgBadKind = 4217,
    eCfgBadSize = 4218,
    eCfgBadVersion = 4219
};

// The conduit's name "Ciclara" into name, zero-terminated within capacity bytes; -1 when it
// does not fit or no buffer is given.
CICLARAC_EXPORT long GetConduitName(char* name, uint16_t capacity);
// 0x0102.
CICLARAC_EXPORT uint32_t GetConduitVersion();
CICLARAC_EXPORT long GetConduitInfo(int kind, void* request, void* out, uint32_t* outSize);
// The host's preference dialog: 0 with the chosen action and kind written, -1 cancelled.
CICLARAC_EXPORT long ConfigureConduit(CSyncPreference* preferences);
// The "Change HotSync Action" dialog for one HotSync user; args is a CfgConduitInfo.
CICLARAC_EXPORT long CfgConduit(int kind, void* args, uint32_t* argsSize);
// One HotSync.
CICLARAC_EXPORT long OpenConduit(PROGRESSFN progress, CSyncProperties* properties);
