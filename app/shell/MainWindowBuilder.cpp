// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowBuilder.h"

#include "CiclaraMainU.h"
#include "CiclaraMessageU.h"
#include "HotSincingTexts.h"
#include "HotSincingU.h"

#include "AboutInstall.h"
#include "CalculatorInstall.h"
#include "CyclesInstall.h"
#include "ExportInstall.h"
#include "InsightsInstall.h"
#include "LinkInstall.h"
#include "OptionsInstall.h"
#include "ScheduleInstall.h"
#include "TemperatureInstall.h"
#include "UsersInstall.h"

namespace MainWindowBuilder {

std::unique_ptr<TCiclaraMainForm> Build(const Options& options)
{
    auto main = std::make_unique<TCiclaraMainForm>();
    MainWindowHost& host = *main;

    // Each subsystem hands its forms to the window under their creation step.
    Users::Install(host);
    Cycles::Install(host);
    Schedule::Install(host);
    Temperatures::Install(host);
    Calculator::Install(host);
    About::Install(host);
    Insights::Install(host);
    OptionsDialog::Install(host);
    Export::Install(host);

    // The lambda captures this raw pointer. CreateForms calls the lambda only while Build runs, so
    // window and options are alive for every call.
    TCiclaraMainForm* window = main.get();
    // Each case runs before the forms of its step are made, so the splash shows LogoLoading while
    // the add-cycle dialog is being built.
    main->CreateForms([&options, window](CreationStep step) {
        switch (step) {
        case CreationStep::UserDialogs:
            // The resources form comes with the window's first dialogs.
            window->SetResourcesForm(new THotSincingForm(window));
            // Either callback may be left empty, and each is checked before it is called.
            if (options.afterFirstDialogs)
                options.afterFirstDialogs();
            break;
        case CreationStep::AddCycleDialog:
            if (options.status)
                options.status(Res::Text("LogoLoading"));
            break;
        case CreationStep::AddTemperatureDialog:
            // The message box follows the schedule screen.
            InstallMessageBoxHandler(window);
            break;
        case CreationStep::PredictionScreen:
            if (options.status)
                options.status(Res::Text("LogoRunning"));
            break;
        default:
            // Steps without a case only make their forms.
            break;
        }
    });
    return main;
}

std::unique_ptr<QWidget> BuildLinkWindow(std::function<void()> closed)
{
    // The closed callback is passed on unchanged, and a null result means no link window was made.
    return Link::CreateLinkWindow(std::move(closed));
}

} // namespace MainWindowBuilder
