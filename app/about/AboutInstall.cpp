// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutInstall.h"

#include "AboutU.h"
#include "MainWindowHost.h"
#include "UiHelpers.h"

#include <memory>

namespace About {

void Install(MainWindowHost& host)
{
    host.setCommandHandler(QStringLiteral("About1"), [&host] {
        // The box lives only while it is shown.
        auto box = std::make_unique<TAboutForm>(host.window());
        Ui::CentreOverMainWindow(box.get());
        box->exec();
    });
}

} // namespace About
