// SPDX-License-Identifier: GPL-3.0-or-later
// The conduit manager of our HotSync host: the conduit registry (Conduits.ini in the host
// folder) as installers bind it by name.
#pragma once

#include <stdint.h>

#define HOTSYNC_CM_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

enum
{
    CONDERR_NONE = 0,
    CONDERR_UNKNOWN = -1001,
    CONDERR_BAD_ARGUMENT = -1002,
    CONDERR_REGISTRY = -1003,        // the registry could not be read or written
    CONDERR_INVALID_CREATOR = -1004, // not four printable characters
    CONDERR_CREATOR_EXISTS = -1005,  // already registered
    CONDERR_NO_HOTSYNC = -1006,      // the host is not installed
    CONDERR_CREATOR_NOT_FOUND = -1007,
    CONDERR_BUFFER_TOO_SMALL = -1010 // *size now holds the size needed
};

HOTSYNC_CM_API int CmGetHotSyncExecPath(char* buffer, int* size);
HOTSYNC_CM_API int CmConvertCreatorIDToString(uint32_t creatorId, char* buffer, int* size);
HOTSYNC_CM_API int CmInstallCreator(const char* creator, int kind);
HOTSYNC_CM_API int CmSetCreatorName(const char* creator, const char* libraryPath);
HOTSYNC_CM_API int CmSetCreatorPriority(const char* creator, int priority);
HOTSYNC_CM_API int CmSetCreatorTitle(const char* creator, const char* title);
// 1 when the conduit was registered and is now removed.
HOTSYNC_CM_API int CmRemoveConduitByCreatorID(const char* creator);

#ifdef __cplusplus
}
#endif
