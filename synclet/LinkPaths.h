// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Where the link library finds what the desktop program makes: the same places the
// program's own code uses, resolved the same way (Qt's standard locations), so both sides
// agree whatever the environment sets.
namespace LinkPaths {

// The per-user runtime folder (XDG_RUNTIME_DIR or Qt's fallback), without a trailing '/'.
std::string runtimeBase();
// The socket of the link window, or empty when its folder is missing, is not this user's
// or lets anyone else in.
std::string linkEndpoint();
// The program path the first run stored in the settings (group Program, key Default), or
// empty when there is none.
std::string registeredProgram();

} // namespace LinkPaths
