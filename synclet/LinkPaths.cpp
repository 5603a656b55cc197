// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkPaths.h"

#include "LinkHeader.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace LinkPaths {

namespace {

// Turns a QString path into bytes in the file system's encoding, the form the POSIX calls and
// std::string callers below take.
std::string encoded(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

std::string runtimeBase()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // An unset runtime location gives an empty string, which linkEndpoint takes as no endpoint;
    // cleanPath drops any trailing '/'.
    return base.isEmpty() ? std::string() : encoded(QDir::cleanPath(base));
}

std::string linkEndpoint()
{
    const std::string base = runtimeBase();
    if (base.empty())
        return std::string();
    const std::string folder = base + "/Ciclara";
    // Only a folder of ours that nobody else can enter holds a link window we may trust.
    struct stat st;
    // lstat does not follow a symbolic link, so a link in the folder's place fails S_ISDIR; (mode
    // & 077) != 0 means group or others have some permission.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0)
        return std::string();
    return folder + '/' + Link::LinkFormName;
}

std::string registeredProgram()
{
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/Veltrana/Ciclara.ini");
    // A missing settings file is reported as no registered program rather than being read as empty
    // settings.
    if (!QFile::exists(file))
        return std::string();
    QSettings settings(file, QSettings::IniFormat);
    const QString program = settings.value(QStringLiteral("Program/Default")).toString();
    return program.isEmpty() ? std::string() : encoded(program);
}

} // namespace LinkPaths
