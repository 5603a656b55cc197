// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace Link {
// The only window of link mode: the hidden link window, with the user dialog whose table
// routines it uses. Null when another link window already holds the endpoint. closed runs
// once the window has closed.
std::unique_ptr<QWidget> CreateLinkWindow(std::function<void()> closed);
} // namespace Link
