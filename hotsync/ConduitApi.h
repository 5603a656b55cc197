// SPDX-License-Identifier: GPL-3.0-or-later
// The records the HotSync host passes to a conduit's entry points, and the entry points'
// signatures. All records are in the host's byte order.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// HotSync actions (sync types).
enum
{
    eFast = 0,
    eSlow = 1,
    eHHtoPC = 2,
    ePCtoHH = 3,
    eDoNothing = 6
};

// Preference kinds of a chosen action.
enum
{
    ePermanentPreference = 1,
    eTemporaryPreference = 2
};

typedef void (*PROGRESSFN)(const char* text);

// What one HotSync gives a conduit: the action at byte 0, the HotSync user at byte 516.
typedef struct CSyncProperties
{
    int32_t m_SyncType;
    char m_LocalName[256]; // the host folder
    char m_PathName[256];  // the handheld image folder
    char m_UserName[256];
    uint32_t m_Creator;
    int32_t m_CardNo;
} CSyncProperties;

// What ConfigureConduit gets: the preference kind at byte 516, the action at byte 520.
typedef struct CSyncPreference
{
    char m_PathName[256];
    char m_Registry[256];
    uint32_t m_hKey;
    int32_t m_SyncPref;
    int32_t m_SyncType;
} CSyncPreference;

// The 352-byte record that CfgConduit receives.
typedef struct CfgConduitInfo
{
    uint32_t dwVersion; // 1
    uint32_t dwSize;    // 352
    uint32_t dwCreatorId;
    uint32_t dwUserId;
    char szUser[64];
    char m_PathName[256];
    int32_t syncPermanent;
    int32_t syncTemporary;
    int32_t syncNew;  // written by the dialog
    int32_t syncPref; // written by the dialog; the host passes 0 and reads 0 as "cancelled"
} CfgConduitInfo;

// The 80-byte name request of GetConduitInfo.
typedef struct ConduitRequestInfo
{
    uint32_t dwVersion; // 1
    uint32_t dwSize;    // 80
    uint32_t dwCreatorId;
    uint32_t dwUserId;
    char szUser[64];
} ConduitRequestInfo;

// GetConduitInfo kinds.
enum
{
    eConduitName = 0,
    eMfcVersion = 1,
    eDefaultAction = 2
};

typedef long (*OpenConduitFn)(PROGRESSFN progress, CSyncProperties* properties);
typedef long (*GetConduitInfoFn)(int kind, void* request, void* out, uint32_t* outSize);
typedef long (*CfgConduitFn)(int kind, void* args, uint32_t* argsSize);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
static_assert(offsetof(CSyncProperties, m_UserName) == 516, "user name at byte 516");
static_assert(offsetof(CSyncPreference, m_SyncPref) == 516, "preference kind at byte 516");
static_assert(offsetof(CSyncPreference, m_SyncType) == 520, "action at byte 520");
static_assert(sizeof(CfgConduitInfo) == 352, "configuration record is 352 bytes");
static_assert(sizeof(ConduitRequestInfo) == 80, "name request is 80 bytes");
#endif
