// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The link library's exported operations (libSynclet.so, C linkage). The conduit binds the
// conduit-side operations by name with dlsym; the desktop program's link window calls the
// desktop-side ones (GetShare..., SetShare...) while it answers a link message.
//
// Every record travels through the shared block "ShareDllData" of 50,000 bytes: a signed
// 32-bit item count followed by at most 49,996 payload bytes (see LinkHeader.h). No
// operation lets an exception out; failures are reported by the result.
//
// Counts are passed by pointer to a signed 32-bit number. A store takes *count items from
// the caller's array. A fetch sets *count to the number of items and copies them into the
// caller's array, which needs room for at most the Link::Max... items of its kind; a fetch
// whose block holds a negative or oversized count, or any record that cannot be stored
// (a day that does not exist, a time of day out of range, a negative length or temperature
// code), copies nothing, leaves the array and *count as they were, and returns false.

#include "LinkHeader.h"

#include <cstdint>

#define SYNCLET_EXPORT extern "C" __attribute__((visibility("default")))

namespace Synclet {
// What OpenCiclara found.
enum LinkOutcome : int32_t
{
    LinkWindowPresent = 1,  // the link window already answered
    LinkProgramFailed = 2,  // the program could not be started or its window did not appear
    LinkProgramStarted = 3, // the program was started in link mode and its window answered
    LinkNotRegistered = 4,  // no program path in the settings (Program/Default)
};
} // namespace Synclet

// ---- Conduit side ---------------------------------------------------------------------
// Each, except CloseCiclara and FreeNoteArray, first finds the link window (or starts the
// program and waits up to 11 x 500 ms for it) and goes on only when that succeeded.
// Requests are sent without a time-out: the call returns when the desktop program answers
// or its endpoint goes away.

// Finds or starts the link window; returns one of the outcomes above.
SYNCLET_EXPORT int32_t OpenCiclara();
// Posts LM_CLOSE to the link window found last, without waiting. Always true.
SYNCLET_EXPORT bool CloseCiclara();
// name: zero-terminated; *length: its length plus one. Stores it as SetShareUserName does
// and sends LM_SETUSERNAME; returns the answer (1 known user, 0 new or not found). Returns 0
// without asking when not connected or when the name is refused (negative or wrong length).
SYNCLET_EXPORT int32_t SetUserName(const char* name, int32_t* length);
// Sends LM_GETSUPPORTEDVERSIONS; on answer 1 copies the versions into versions (room for
// Link::MaxVersions) and sets *count. Always returns 0.
SYNCLET_EXPORT int32_t GetSupportedVerData(int16_t* versions, int32_t* count);

// Stores *count records and sends the matching LM_SET... message; true exactly when the
// desktop program answered 1. False, and nothing stored or sent, when not connected or
// when the records do not fit the block.
SYNCLET_EXPORT bool SetTemperatureTypeData(const Link::LinkTemperatureRecord* records,
                                           int32_t* count);
SYNCLET_EXPORT bool SetCycleTypeData(const Link::LinkCycleRecord* records, int32_t* count);
SYNCLET_EXPORT bool SetPillTypeData(const Link::LinkPillRecord* records, int32_t* count);
SYNCLET_EXPORT bool SetNoteRecordTypeData(const Link::LinkNoteRecord* records, int32_t* count);
// bytes: the note texts, each followed by a zero byte; *count: the total byte count.
SYNCLET_EXPORT bool SetNoteArrayData(const char* bytes, int32_t* count);

// Sends the matching LM_GET... message; on answer 1 fetches the block into records and
// *count and returns true. Any other answer, no answer, or a refused fetch: false, records
// and *count untouched.
SYNCLET_EXPORT bool GetTemperatureTypeData(Link::LinkTemperatureRecord* records, int32_t* count);
SYNCLET_EXPORT bool GetCycleTypeData(Link::LinkCycleRecord* records, int32_t* count);
SYNCLET_EXPORT bool GetPillTypeData(Link::LinkPillRecord* records, int32_t* count);
SYNCLET_EXPORT bool GetNoteRecordTypeData(Link::LinkNoteRecord* records, int32_t* count);
SYNCLET_EXPORT bool GetNoteArrayData(char* bytes, int32_t* count);

// Kept for the conduit's binding; does nothing. Always true.
SYNCLET_EXPORT bool FreeNoteArray();

// ---- Desktop side ---------------------------------------------------------------------
// Copy between the caller's array and the block only; they neither send nor connect.

// Store: false, block untouched, when *count is negative or the items do not fit.
SYNCLET_EXPORT bool SetShareTemperatureTypeData(const Link::LinkTemperatureRecord* records,
                                                int32_t* count);
SYNCLET_EXPORT bool GetShareTemperatureTypeData(Link::LinkTemperatureRecord* records,
                                                int32_t* count);
SYNCLET_EXPORT bool SetShareCycleTypeData(const Link::LinkCycleRecord* records, int32_t* count);
SYNCLET_EXPORT bool GetShareCycleTypeData(Link::LinkCycleRecord* records, int32_t* count);
SYNCLET_EXPORT bool SetSharePillTypeData(const Link::LinkPillRecord* records, int32_t* count);
SYNCLET_EXPORT bool GetSharePillTypeData(Link::LinkPillRecord* records, int32_t* count);
// Only the date and the bleeding code of each note record are written or read; the spare
// byte is left as it was on both sides.
SYNCLET_EXPORT bool SetShareNoteRecordTypeData(const Link::LinkNoteRecord* records, int32_t* count);
SYNCLET_EXPORT bool GetShareNoteRecordTypeData(Link::LinkNoteRecord* records, int32_t* count);
// The fetch refuses note texts whose last byte is not a zero byte.
SYNCLET_EXPORT bool SetShareNoteArrayData(const char* bytes, int32_t* count);
SYNCLET_EXPORT bool GetShareNoteArrayData(char* bytes, int32_t* count);
SYNCLET_EXPORT bool SetShareSupportedVerData(const int16_t* versions, int32_t* count);
// *length must be the text length of name plus one, else false and nothing stored. Stores
// the text and its zero byte, sets *length to the text length (without the zero byte).
SYNCLET_EXPORT bool SetShareUserName(const char* name, int32_t* length);
// *length on entry: the room in name, in bytes. Copies the stored name with its zero byte
// and sets *length to the stored count (terminator included). False, name and *length
// untouched, when the stored name is not one zero-terminated text or does not fit.
SYNCLET_EXPORT bool GetShareUserName(char* name, int32_t* length);

// Types for binding the operations with dlsym.
namespace Synclet {
using OpenCiclaraFn = int32_t (*)();
using CloseCiclaraFn = bool (*)();
using FreeNoteArrayFn = bool (*)();
using NameFn = int32_t (*)(const char*, int32_t*);
using GetVersionsFn = int32_t (*)(int16_t*, int32_t*);
using SetShareVersionsFn = bool (*)(const int16_t*, int32_t*);
using SetShareNameFn = bool (*)(const char*, int32_t*);
using GetShareNameFn = bool (*)(char*, int32_t*);
template <typename Record> using StoreFn = bool (*)(const Record*, int32_t*);
template <typename Record> using FetchFn = bool (*)(Record*, int32_t*);
} // namespace Synclet
