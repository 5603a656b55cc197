// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The desktop side of the link as the tests play it: keeps what the conduit sends and hands
// it back when asked, through the link library's desktop-side operations. The operations
// are passed in, so a test can use the ones it bound with dlsym.
#include "LinkHeader.h"
#include "Synclet.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

struct DesktopOps
{
    decltype(&::SetShareSupportedVerData) setVersions;
    decltype(&::GetShareUserName) getUserName;
    decltype(&::SetShareTemperatureTypeData) setTemperatures;
    decltype(&::GetShareTemperatureTypeData) getTemperatures;
    decltype(&::SetShareCycleTypeData) setCycles;
    decltype(&::GetShareCycleTypeData) getCycles;
    decltype(&::SetSharePillTypeData) setPills;
    decltype(&::GetSharePillTypeData) getPills;
    decltype(&::SetShareNoteRecordTypeData) setNotes;
    decltype(&::GetShareNoteRecordTypeData) getNotes;
    decltype(&::SetShareNoteArrayData) setTexts;
    decltype(&::GetShareNoteArrayData) getTexts;
};

class LinkKeeper
{
public:
    explicit LinkKeeper(const DesktopOps& ops) : m_ops(ops) {}

    // The answer to one link message; LM_CLOSE and unknown messages answer 0.
    qint32 answer(quint32 message)
    {
        switch (message) {
        case Link::LM_GETSUPPORTEDVERSIONS: {
            const int16_t version = Link::SupportedVersion;
            int32_t one = 1;
            return m_ops.setVersions(&version, &one);
        }
        case Link::LM_SETUSERNAME: {
            char name[101];
            int32_t room = sizeof name;
            if (!m_ops.getUserName(name, &room))
                return 0;
            userName = QByteArray(name);
            // "Known" is the one user this desktop has.
            return userName == "Known" ? 1 : 0;
        }
        case Link::LM_SETTEMPERATURES:
            return m_ops.getTemperatures(temperatures.data(), &temperatureCount);
        case Link::LM_GETTEMPERATURES:
            return m_ops.setTemperatures(temperatures.data(), &temperatureCount);
        case Link::LM_SETCYCLES:
            return m_ops.getCycles(cycles.data(), &cycleCount);
        case Link::LM_GETCYCLES:
            return m_ops.setCycles(cycles.data(), &cycleCount);
        case Link::LM_SETPILLS:
            return m_ops.getPills(pills.data(), &pillCount);
        case Link::LM_GETPILLS:
            return m_ops.setPills(pills.data(), &pillCount);
        case Link::LM_SETNOTERECORDS:
            return m_ops.getNotes(notes.data(), &noteCount);
        case Link::LM_GETNOTERECORDS:
            return m_ops.setNotes(notes.data(), &noteCount);
        case Link::LM_SETNOTEARRAY:
            return m_ops.getTexts(texts.data(), &textCount);
        case Link::LM_GETNOTEARRAY:
            return m_ops.setTexts(texts.data(), &textCount);
        default:
            return 0;
        }
    }

    QByteArray userName;
    // As large as the desktop program's own working arrays.
    std::vector<Link::LinkTemperatureRecord> temperatures =
        std::vector<Link::LinkTemperatureRecord>(50000);
    std::vector<Link::LinkCycleRecord> cycles = std::vector<Link::LinkCycleRecord>(50000);
    std::vector<Link::LinkPillRecord> pills = std::vector<Link::LinkPillRecord>(50000);
    std::vector<Link::LinkNoteRecord> notes = std::vector<Link::LinkNoteRecord>(50000);
    std::vector<char> texts = std::vector<char>(500000);
    int32_t temperatureCount = 0;
    int32_t cycleCount = 0;
    int32_t pillCount = 0;
    int32_t noteCount = 0;
    int32_t textCount = 0;

private:
    DesktopOps m_ops;
};
