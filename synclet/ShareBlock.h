// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LinkHeader.h"

#include <cstdint>
#include <string>

// Copies between callers' arrays and a 50,000-byte shared block. The block is shared with
// another process and is untrusted: a fetch reads the item count once, checks it against
// the block, copies the payload aside, checks every record and only then hands it over, so
// a refused fetch leaves the caller's array and count as they were.
namespace ShareBlock {

enum class Payload
{
    Temperatures,
    Cycles,
    Pills,
    NoteRecords,
    NoteArray,
    Versions
};

// Bytes of one item of the payload.
int itemSize(Payload kind);
// How many items of the payload fit the block.
int capacity(Payload kind);

// Store: false, block untouched, when the block or count is missing, *count is negative or
// the items do not fit. A store of 0 items sets the count and leaves the payload bytes.
bool store(unsigned char* block, Payload kind, const void* items, const int32_t* count);
bool fetch(const unsigned char* block, Payload kind, void* items, int32_t* count);

bool storeUserName(unsigned char* block, const char* name, int32_t* length);
// *length on entry is the room in name.
bool fetchUserName(const unsigned char* block, char* name, int32_t* length);

// Name of the POSIX shared memory object of the block for one OS user and one per-user
// runtime folder. Two sessions of the same user that do not share a runtime folder cannot
// reach each other's link window, so they get blocks of their own too.
std::string blockName(unsigned userId, const std::string& runtimeFolder);

} // namespace ShareBlock
