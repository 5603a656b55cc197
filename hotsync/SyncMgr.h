// SPDX-License-Identifier: GPL-3.0-or-later
// The Sync Manager and HotSync log of our HotSync host, as conduits call them. The
// databases live in a handheld image: a folder holding one Palm database file NAME.pdb per
// database. All operations answer 0 on success or one of the SYNCERR_ codes below.
#pragma once

#include <stddef.h>
#include <stdint.h>

#if defined(HOTSYNC_BUILDING_SYNCMGR)
#define HOTSYNC_SYNCMGR_API __attribute__((visibility("default")))
#else
#define HOTSYNC_SYNCMGR_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum
{
    SYNCERR_NONE = 0,
    SYNCERR_UNKNOWN = 0x4001,
    SYNCERR_NOT_REGISTERED = 0x4002,     // no conduit registered in this session
    SYNCERR_FILE_NOT_FOUND = 0x4003,     // no such database
    SYNCERR_BAD_HANDLE = 0x4004,         // the handle names no open database
    SYNCERR_RECORD_NOT_FOUND = 0x4005,   // record index out of range
    SYNCERR_BAD_ARGUMENT = 0x4006,       // a missing pointer or a value out of range
    SYNCERR_READ_ONLY = 0x4007,          // write to a database opened for reading
    SYNCERR_BUFFER_TOO_SMALL = 0x4008,   // the record does not fit the given buffer
    SYNCERR_TOO_MANY_OPEN = 0x4009,      // every database handle is in use
    SYNCERR_FILE_OPEN = 0x400A,          // the database is open already
    SYNCERR_FILE_ALREADY_EXIST = 0x400B, // create: a database of that name exists
    SYNCERR_DATABASE_DAMAGED = 0x400C,   // the file is not a well-formed database
    SYNCERR_NOT_RECORD_DB = 0x400D,      // record operation on a resource database
    SYNCERR_LIMIT_EXCEEDED = 0x400E,     // the database cannot take another record
    SYNCERR_IO = 0x400F,                 // the image folder could not be read or written
    SYNCERR_NO_SESSION = 0x4010          // no handheld image is connected
};

enum
{
    eDbRead = 0x80,
    eDbWrite = 0x40,
    eDbShowSecret = 0x10
};

// Record attributes as the handheld keeps them.
enum
{
    eRecAttrDeleted = 0x80,
    eRecAttrDirty = 0x40,
    eRecAttrBusy = 0x20,
    eRecAttrSecret = 0x10,
    eRecAttrArchived = 0x08
};

// Conduits write their HotSync log lines with activity code 6.
enum
{
    slText = 0,
    slConduitMessage = 6
};
typedef uint32_t CONDHANDLE;

#pragma pack(push, 1)
// Describes one record for reading and writing.
typedef struct CRawRecordInfo
{
    uint8_t m_FileHandle;
    uint32_t m_RecId;
    uint16_t m_RecIndex;
    uint8_t m_Attribs;
    int16_t m_CatId;
    int32_t m_ConduitId;
    uint32_t m_RecSize;    // out on read, in on write
    uint16_t m_TotalBytes; // size of the buffer m_pBytes points to
    uint8_t* m_pBytes;
    uint32_t m_dwReserved;
} CRawRecordInfo;

typedef struct CDbCreateDB
{
    uint8_t m_FileHandle; // out
    uint32_t m_Creator;
    uint32_t m_Flags;
    uint8_t m_CardNo;
    char m_Name[32];
    uint32_t m_Type;
    uint16_t m_Version;
    uint32_t m_dwReserved;
} CDbCreateDB;

typedef struct CReadOpenDbInfoParams
{
    uint8_t m_bOptFlags; // 0xE0 asks for everything
    uint8_t m_FileHandle;
} CReadOpenDbInfoParams;

// Information about an open database; times are seconds since 1 January 1904.
typedef struct CDbList
{
    int32_t m_CardNum;
    uint16_t m_DbFlags;
    uint32_t m_DbType;
    char m_Name[32];
    uint32_t m_Creator;
    uint16_t m_Version;
    uint32_t m_ModNumber;
    uint16_t m_Index;
    uint32_t m_CreateDate;
    uint32_t m_ModDate;
    uint32_t m_BackupDate;
    int32_t m_miscFlags;
    int32_t m_RecCount;
    uint32_t m_dwReserved;
} CDbList;
#pragma pack(pop)

HOTSYNC_SYNCMGR_API long SyncRegisterConduit(CONDHANDLE* handle);
HOTSYNC_SYNCMGR_API long SyncUnRegisterConduit(CONDHANDLE handle);
HOTSYNC_SYNCMGR_API long SyncOpenDB(const char* name, int cardNo, uint8_t* handle, uint8_t mode);
HOTSYNC_SYNCMGR_API long SyncCreateDB(CDbCreateDB* create);
HOTSYNC_SYNCMGR_API long SyncCloseDB(uint8_t handle);
HOTSYNC_SYNCMGR_API long SyncGetDBRecordCount(uint8_t handle, uint16_t* count);
HOTSYNC_SYNCMGR_API long SyncReadRecordByIndex(CRawRecordInfo* record);
HOTSYNC_SYNCMGR_API long SyncWriteRec(CRawRecordInfo* record);
HOTSYNC_SYNCMGR_API long SyncPurgeDeletedRecs(uint8_t handle);
HOTSYNC_SYNCMGR_API long SyncPurgeAllRecs(uint8_t handle);
HOTSYNC_SYNCMGR_API long SyncReadOpenDbInfo(const CReadOpenDbInfoParams* params, CDbList* info);

HOTSYNC_SYNCMGR_API uint16_t SyncHHToHostWord(uint16_t value);
HOTSYNC_SYNCMGR_API uint32_t SyncHHToHostDWord(uint32_t value);
HOTSYNC_SYNCMGR_API uint16_t SyncHostToHHWord(uint16_t value);
HOTSYNC_SYNCMGR_API uint32_t SyncHostToHHDWord(uint32_t value);

// HotSync log: appends one line to HotSync.log in the host folder.
HOTSYNC_SYNCMGR_API long LogAddEntry(const char* text, int activity, int timeStamp);

// Host side: connects a handheld image folder for the conduits that run next, and
// disconnects it again, closing (and so saving) any database a conduit left open.
HOTSYNC_SYNCMGR_API long SyncHostBeginSession(const char* imageFolder);
HOTSYNC_SYNCMGR_API long SyncHostEndSession(void);

#ifdef __cplusplus
}
#endif
