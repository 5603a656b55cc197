// SPDX-License-Identifier: GPL-3.0-or-later
// A conduit for the host's tests. It logs the action, user and creator it was given, and
// for actions 2 and 3 replaces "CiclarMdb" with one record holding the user name. Action 0
// fails. Its default action is 2; its settings take the choice from TEST_CONDUIT_CHOICE.
#include "ConduitApi.h"
#include "SyncMgr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// extern "C" with default visibility keeps the entry points unmangled and exported, so the host
// can look them up by name in the shared library.
#define EXPORT extern "C" __attribute__((visibility("default")))

// Returns 0 on success and -1 when an argument is null, registration fails, the fast action is
// asked for, or any database step fails.
EXPORT long OpenConduit(PROGRESSFN progress, CSyncProperties* properties)
{
    if (!progress || !properties)
        return -1;
    progress("test conduit running");
    CONDHANDLE handle = 0;
    if (SyncRegisterConduit(&handle) != 0)
        return -1;
    // The 32-bit creator is spelled most significant byte first with a terminating zero, so the id
    // registered as "Aa01" is logged as Aa01.
    char creator[5] = {char(properties->m_Creator >> 24), char(properties->m_Creator >> 16),
                       char(properties->m_Creator >> 8), char(properties->m_Creator), 0};
    const std::string line = "TestConduit " + std::string(creator) + " action " +
                             std::to_string(properties->m_SyncType) + " user " +
                             properties->m_UserName;
    LogAddEntry(line.c_str(), slConduitMessage, 0);
    // The fast action returns -1.
    long result = properties->m_SyncType == eFast ? -1 : 0;
    if (properties->m_SyncType == eHHtoPC || properties->m_SyncType == ePCtoHH) {
        uint8_t db = 0;
        // Opening for writing and purging must both succeed; a failure in either sets -1 and skips
        // the write.
        if (SyncOpenDB("CiclarMdb", 0, &db, eDbWrite) != 0 || SyncPurgeAllRecs(db) != 0) {
            result = -1;
        } else {
            CRawRecordInfo r;
            std::memset(&r, 0, sizeof r);
            r.m_FileHandle = db;
            // The record holds the user name's bytes without the terminating zero, pointing at the
            // properties' own buffer.
            r.m_RecSize = uint32_t(std::strlen(properties->m_UserName));
            r.m_pBytes = reinterpret_cast<uint8_t*>(properties->m_UserName);
            if (SyncWriteRec(&r) != 0)
                result = -1;
            // Closed on the path where opening and purging succeeded.
            SyncCloseDB(db);
        }
    }
    // Reached on every path after a successful registration.
    SyncUnRegisterConduit(handle);
    return result;
}

EXPORT long GetConduitInfo(int kind, void*, void* out, uint32_t* outSize)
{
    // Only the default-action query with a 4-byte output buffer is answered; anything else gets an
    // error code.
    if (kind != eDefaultAction || !out || !outSize || *outSize != 4)
        return 4208;
    *static_cast<int32_t*>(out) = eHHtoPC;
    return 0;
}

EXPORT long CfgConduit(int kind, void* args, uint32_t* argsSize)
{
    if (kind != 0 || !args || !argsSize || *argsSize != sizeof(CfgConduitInfo))
        return 4218;
    auto* info = static_cast<CfgConduitInfo*>(args);
    if (info->dwVersion != 1)
        return 4219;
    const char* choice = std::getenv("TEST_CONDUIT_CHOICE");
    int action = 0, pref = 0;
    // Only a value parsed as two numbers, such as "6,2", changes the new and preferred choices;
    // otherwise they stay as the host filled them.
    if (choice && std::sscanf(choice, "%d,%d", &action, &pref) == 2) {
        info->syncNew = action;
        info->syncPref = pref;
    }
    // Printed so the test can see the default and next actions the host handed in.
    std::printf("shown for %s: default %d next %d\n", info->szUser, info->syncPermanent,
                info->syncTemporary);
    return 0;
}
