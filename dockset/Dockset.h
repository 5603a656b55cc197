// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

extern "C" {
// Copies the link library and the conduit into the HotSync host's folder and registers the
// conduit. 1 = installed (or already registered), 0 = failed or no host installed.
int ConduitInstall();
// Removes the registration and both libraries from the host's folder; `folder` is where the
// host's libraries are looked for first (may be empty). 1 = removed, 0 = failed.
int ConduitUninstall(const char* folder);
// -1000 when the conduit manager cannot be loaded from `folder`, else its answer for the
// host's executable path (buffer and in/out size).
int GetHotSyncPath(const char* folder, char* buffer, int* size);
}
