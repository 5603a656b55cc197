// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkInstall.h"

#include "CiclaraLinkU.h"
#include "NewUserU.h"

namespace Link {

std::unique_ptr<QWidget> CreateLinkWindow(std::function<void()> closed)
{
    auto link = std::make_unique<TCiclaraLinkForm>();
    if (!link->isListening())
        return nullptr;
    // Made before the link window answers anything; owned by it.
    new TNewUserForm(link.get());
    if (closed)
        QObject::connect(link.get(), &TCiclaraLinkForm::closed, link.get(), std::move(closed),
                         Qt::QueuedConnection);
    return link;
}

} // namespace Link
