#include "support/ScratchSystemSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

ScratchSystemSettings::ScratchSystemSettings()
    : savedDirs_(qgetenv("XDG_CONFIG_DIRS"))
{
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir_.path()));
}

ScratchSystemSettings::~ScratchSystemSettings()
{
    qputenv("XDG_CONFIG_DIRS", savedDirs_);
}

QString ScratchSystemSettings::file() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("Tolbrane/Tolbrane.conf"));
}

void ScratchSystemSettings::write(const QByteArray& text, QFileDevice::Permissions mode)
{
    QDir().mkpath(QFileInfo(file()).path());
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    ASSERT_TRUE(QFile::setPermissions(file(), mode));
}

void ScratchSystemSettings::remove()
{
    QFile::remove(file());
}
