// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The process's mapping of the shared block. Mapped when the library loads, released when
// it unloads; the POSIX object is removed by the last process that releases it.
//
// Who is last is decided with flock on the object, not with a count: every process holds a
// shared lock while it maps the block, and on release removes the object only if it can
// take the lock exclusively. The kernel drops the locks of a process that crashed, so a
// crash never leaves a count that keeps the object alive or removes it under a live user;
// an object left by processes that all crashed is reused by the next one and removed when
// that one leaves.
class SharedSection
{
public:
    SharedSection();
    ~SharedSection();
    SharedSection(const SharedSection&) = delete;
    SharedSection& operator=(const SharedSection&) = delete;

    // The 50,000 bytes, or null when the block could not be created or opened.
    unsigned char* data() const { return m_data; }

private:
    bool open();

    std::string m_name;
    int m_fd = -1;
    unsigned char* m_data = nullptr;
};

// The block of this process.
SharedSection& sharedSection();
