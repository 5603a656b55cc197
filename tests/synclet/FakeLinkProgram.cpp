// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for the desktop program in link mode: started with "\SYNC", it answers the link
// messages on the program's own endpoint class, keeping what the conduit sends and handing
// it back through the link library it links like the program does. It quits on LM_CLOSE.
// With FAKE_LINK_DELAY_MS set it opens its endpoint only that long after starting, as a
// program that is too slow to start.
#include "LinkKeeper.h"
#include "LocalEndpoint.h"

#include <QCoreApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || QByteArray(argv[1]) != "\\SYNC")
        return 2;

    LinkKeeper keeper(
        DesktopOps{&SetShareSupportedVerData, &GetShareUserName, &SetShareTemperatureTypeData,
                   &GetShareTemperatureTypeData, &SetShareCycleTypeData, &GetShareCycleTypeData,
                   &SetSharePillTypeData, &GetSharePillTypeData, &SetShareNoteRecordTypeData,
                   &GetShareNoteRecordTypeData, &SetShareNoteArrayData, &GetShareNoteArrayData});
    LocalEndpoint endpoint(Endpoints::LinkForm());
    endpoint.setHandler([&](quint32 message) -> qint32 {
        if (message == quint32(Link::LM_CLOSE)) {
            QCoreApplication::quit();
            return 0;
        }
        return keeper.answer(message);
    });
    const int delayMs = qEnvironmentVariableIntValue("FAKE_LINK_DELAY_MS");
    QTimer::singleShot(delayMs, &app, [&] {
        if (!endpoint.listen())
            QCoreApplication::exit(3);
    });
    return app.exec();
}
