// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for the desktop program in link mode when the conduit's link library starts it:
// answers the link messages on the program's own endpoint class with the data kept in the
// file $FAKE_DESKTOP_STATE, writes back what it holds after every change, and quits on
// LM_CLOSE. It leaves STATE.started when it starts and STATE.closed once its endpoint is
// gone. $FAKE_DESKTOP_REFUSE names one link message (decimal) it answers with 0.
#include "DesktopState.h"
#include "LinkKeeper.h"
#include "LocalEndpoint.h"

#include <QCoreApplication>
#include <QFile>

namespace {

void touch(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

template <typename R> void take(std::vector<R>& into, const std::vector<R>& from, int32_t& count)
{
    std::copy(from.begin(), from.end(), into.begin());
    count = int32_t(from.size());
}

template <typename R> std::vector<R> held(const std::vector<R>& from, int32_t count)
{
    return std::vector<R>(from.begin(), from.begin() + count);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || QByteArray(argv[1]) != "\\SYNC")
        return 2;
    const QString statePath = qEnvironmentVariable("FAKE_DESKTOP_STATE");
    const int refused = qEnvironmentVariableIntValue("FAKE_DESKTOP_REFUSE");
    touch(statePath + QStringLiteral(".started"));

    LinkKeeper keeper(
        DesktopOps{&SetShareSupportedVerData, &GetShareUserName, &SetShareTemperatureTypeData,
                   &GetShareTemperatureTypeData, &SetShareCycleTypeData, &GetShareCycleTypeData,
                   &SetSharePillTypeData, &GetSharePillTypeData, &SetShareNoteRecordTypeData,
                   &GetShareNoteRecordTypeData, &SetShareNoteArrayData, &GetShareNoteArrayData});
    DesktopState state;
    state.load(statePath);
    take(keeper.temperatures, state.temperatures, keeper.temperatureCount);
    take(keeper.cycles, state.cycles, keeper.cycleCount);
    take(keeper.pills, state.pills, keeper.pillCount);
    take(keeper.notes, state.notes, keeper.noteCount);
    std::copy(state.texts.begin(), state.texts.end(), keeper.texts.begin());
    keeper.textCount = int32_t(state.texts.size());

    int status = 0;
    {
        LocalEndpoint endpoint(Endpoints::LinkForm());
        endpoint.setHandler([&](quint32 message) -> qint32 {
            if (message == quint32(Link::LM_CLOSE)) {
                QCoreApplication::quit();
                return 0;
            }
            if (refused != 0 && message == quint32(refused))
                return 0;
            const qint32 answer = keeper.answer(message);
            DesktopState now;
            now.userName = keeper.userName;
            now.temperatures = held(keeper.temperatures, keeper.temperatureCount);
            now.cycles = held(keeper.cycles, keeper.cycleCount);
            now.pills = held(keeper.pills, keeper.pillCount);
            now.notes = held(keeper.notes, keeper.noteCount);
            now.texts = QByteArray(keeper.texts.data(), keeper.textCount);
            if (!now.save(statePath))
                return 0;
            return answer;
        });
        if (!endpoint.listen())
            return 3;
        status = app.exec();
    }
    touch(statePath + QStringLiteral(".closed"));
    return status;
}
