// SPDX-License-Identifier: GPL-3.0-or-later
#include "HsApi.h"

#include "HostConfig.h"

extern "C" {

int HsCheckApiStatus(void)
{
    return hotsync::hostInstalled() ? HSERR_NONE : HSERR_NOT_INSTALLED;
}

int HsSetAppStatus(int status, unsigned int flags)
{
    (void)flags;
    if (!hotsync::hostInstalled())
        return HSERR_NOT_INSTALLED;
    // The host is no resident process: every hotsync command reads the registry when it
    // starts, so a restart request is met by the next run.
    return status == HsStatusRestart ? HSERR_NONE : HSERR_BAD_STATUS;
}

} // extern "C"
