#include "app/ProgramFiles.h"

#include <QDir>
#include <QFileInfo>

namespace app {

QString programFilesFolder(const QString& programFolder)
{
    const QDir beside(programFolder);
    if (QFileInfo(beside.filePath(QStringLiteral("REPORTS"))).isDir())
        return beside.path();
    const QString installed = QDir::cleanPath(beside.filePath(QStringLiteral("../share/tolbrane")));
    if (QFileInfo(QDir(installed).filePath(QStringLiteral("REPORTS"))).isDir())
        return installed;
    return beside.path();
}

} // namespace app
