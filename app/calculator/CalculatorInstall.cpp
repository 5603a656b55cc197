// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalculatorInstall.h"

#include "MainWindowHost.h"
#include "WeightHeightU.h"

#include <QLineEdit>
#include <QPointer>

#include <memory>

namespace Calculator {

void Install(MainWindowHost& host)
{
    host.atCreationStep(CreationStep::WeightHeightScreen, [&host] {
        // The handler holds a guarded pointer, so once the form is destroyed the command does
        // nothing.
        QPointer<TWeightHeightForm> form = new TWeightHeightForm(host.window());
        host.embedScreen(form);
        host.setCommandHandler(QStringLiteral("Calculateidealweightheight1"), [&host, form] {
            if (!form)
                return;
            host.showScreen(form, form);
            // Each opening resets both unit lists to their first entries and puts the focus in the
            // input.
            form->PrepareOpening();
            form->Edit->setFocus(Qt::OtherFocusReason);
        });
    });
}

} // namespace Calculator
