// SPDX-License-Identifier: GPL-3.0-or-later
// The HotSync API of our HotSync host, as installers bind it by name.
#pragma once

#define HOTSYNC_HS_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

enum
{
    HSERR_NONE = 0,
    HSERR_NOT_INSTALLED = -1,
    HSERR_BAD_STATUS = -2
};

enum
{
    HsStatusRestart = 2
};

// 0 when the HotSync host is installed.
HOTSYNC_HS_API int HsCheckApiStatus(void);
// Status 2 asks the host to restart so that it reads the conduit registry again.
HOTSYNC_HS_API int HsSetAppStatus(int status, unsigned int flags);

#ifdef __cplusplus
}
#endif
