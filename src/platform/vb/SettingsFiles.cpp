#include "platform/vb/SettingsFiles.h"

#include <QDir>
#include <QStandardPaths>

namespace vb {

namespace {

QString& folderOverride()
{
    static QString folder;
    return folder;
}

const QString kSettingsFileName = QStringLiteral("Tolbrane/Tolbrane.conf");

} // namespace

QString userSettingsFile()
{
    const QString folder = folderOverride();
    // The program's one settings file, shared with everything else it keeps
    // per user, whichever of its programs reads it.
    if (folder.isEmpty())
        return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(kSettingsFileName);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("settings.ini"));
}

QStringList systemSettingsFiles()
{
    QStringList folders = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Relative folders are not the system's: the base directories ignore them.
    folders.removeIf([](const QString& folder) { return !QDir::isAbsolutePath(folder); });
    if (folders.isEmpty())
        folders << QStringLiteral("/etc/xdg");
    QStringList files;
    for (const QString& folder : folders)
        files << QDir(folder).filePath(kSettingsFileName);
    return files;
}

void setSettingsFolder(const QString& folder)
{
    folderOverride() = folder;
}

} // namespace vb
