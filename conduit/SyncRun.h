// SPDX-License-Identifier: GPL-3.0-or-later
// One HotSync of the conduit: binds the link library from the conduit's own folder, agrees
// on the handheld program's version with the desktop program and copies the four kinds of
// data in the chosen direction, logging every failure to the HotSync log.
#pragma once

#include "ConduitApi.h"

#include <string>

namespace Conduit {

// The handheld program version the conduit understands (5.0).
constexpr int SupportedHandheldVersion = 500;

// 500 -> "5.0", 501 -> "5.1", 510 -> "5.10"; 100 or less as the plain number.
std::string versionText(int version);

// The whole run. `folder` is where libSynclet.so is looked for (with a trailing '/').
// 0 when finished (also after a version mismatch or for "do nothing"), -1 on failure.
long runSync(PROGRESSFN progress, CSyncProperties* properties, const std::string& folder);

} // namespace Conduit
