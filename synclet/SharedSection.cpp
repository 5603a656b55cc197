// SPDX-License-Identifier: GPL-3.0-or-later
#include "SharedSection.h"

#include "LinkHeader.h"
#include "LinkPaths.h"
#include "ShareBlock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int lockRetrying(int fd, int operation)
{
    int rc;
    do {
        rc = ::flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// Ours alone: owned by this user, no access for anyone else. An object of that name made by
// another user would let them read or feed the synchronisation.
bool ownedPrivately(const struct stat& st)
{
    return st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

} // namespace

SharedSection::SharedSection()
{
    // Runs while the library loads: nothing may escape, a failure leaves the block unmapped
    // and every operation then reports its failure.
    try {
        m_name = ShareBlock::blockName(unsigned(::geteuid()), LinkPaths::runtimeBase());
        if (open())
            return;
    } catch (...) {
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool SharedSection::open()
{
    // A process releasing the object may remove it between our open and our lock; then the
    // descriptor names a removed object, and we start over on a fresh one.
    for (int attempt = 0; attempt < 16; ++attempt) {
        m_fd = ::shm_open(m_name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return false;
        struct stat st;
        if (::fstat(m_fd, &st) != 0 || !ownedPrivately(st) || lockRetrying(m_fd, LOCK_SH) != 0)
            return false;
        const int check = ::shm_open(m_name.c_str(), O_RDWR | O_CLOEXEC, 0);
        struct stat named;
        const bool same = check >= 0 && ::fstat(check, &named) == 0 && named.st_ino == st.st_ino &&
                          named.st_dev == st.st_dev;
        if (check >= 0)
            ::close(check);
        if (!same) {
            ::close(m_fd);
            m_fd = -1;
            continue;
        }
        if (::ftruncate(m_fd, Link::SharedBlockSize) != 0)
            return false;
        void* view =
            ::mmap(nullptr, Link::SharedBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
        if (view == MAP_FAILED)
            return false;
        m_data = static_cast<unsigned char*>(view);
        return true;
    }
    return false;
}

SharedSection::~SharedSection()
{
    if (m_data)
        ::munmap(m_data, Link::SharedBlockSize);
    m_data = nullptr;
    if (m_fd < 0)
        return;
    // Exclusive only when no other process holds the block: then nobody needs it any more.
    if (lockRetrying(m_fd, LOCK_EX | LOCK_NB) == 0)
        ::shm_unlink(m_name.c_str());
    ::close(m_fd);
    m_fd = -1;
}

SharedSection& sharedSection()
{
    // Made when the library loads, released when it unloads (or the process exits).
    static SharedSection section;
    return section;
}

namespace {
// Create or open the block as the library loads, not at the first request.
const bool mappedAtLoad = (sharedSection(), true);
} // namespace
