// SPDX-License-Identifier: GPL-3.0-or-later
#include "InsightsInstall.h"

#include "MainWindowHost.h"
#include "StatisticsU.h"

#include <QCoreApplication>
#include <QPointer>

namespace Insights {

// Registers the Statistics command in the Tools1 menu right away, next to PredictionAction. The
// screen itself is built later, at the prediction-screen creation step, when the host can hand
// over its cycle table and window.
void Install(MainWindowHost& host)
{
    host.addCommand(
        QStringLiteral("Tools1"), QStringLiteral("StatisticsAction"),
        QCoreApplication::translate("Insights", "S&tatistics"), 5007,
        QCoreApplication::translate("Insights", "|Displays the statistics of your cycles"),
        QStringLiteral("PredictionAction"));
    host.atCreationStep(CreationStep::PredictionScreen, [&host] {
        auto* screen = new TStatisticsForm(host.cycleTable(), host.window());
        host.embedScreen(screen);
        // The QPointer turns null when the form is destroyed. From then on the command handler and
        // the user-opened callback do nothing instead of reaching a deleted widget.
        QPointer<TStatisticsForm> guarded(screen);
        host.setCommandHandler(QStringLiteral("StatisticsAction"), [&host, guarded] {
            if (guarded)
                host.showScreen(guarded, guarded);
        });
        // When another user's diary is opened, only a screen that is currently visible reloads at
        // once. A hidden one reloads through FormShow when it is next shown.
        host.registerUserOpened([guarded] {
            if (guarded && guarded->isVisible())
                guarded->Refresh();
        });
    });
}

} // namespace Insights
