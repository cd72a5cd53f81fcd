#include "platform/ui/SettingsFilePrivacy.h"

#include "platform/ui/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace ui {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kReadableByOthers = QFileDevice::ReadGroup | QFileDevice::ReadOther;

bool isPasswordValue(const QString& key, const QString& value)
{
    if (value.trimmed().isEmpty())
        return false;
    if (key.section(QLatin1Char('/'), -1).contains(QLatin1String("password"), Qt::CaseInsensitive))
        return true;
    static const QRegularExpression connectionPassword(QStringLiteral("(^|;)\\s*(PWD|Password)\\s*=\\s*[^;\\s]"),
                                                       QRegularExpression::CaseInsensitiveOption);
    return connectionPassword.match(value).hasMatch();
}

} // namespace

void prepareSettingsFile(const QString& path)
{
    if (QFileInfo::exists(path))
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
        file.close();
}

void restrictSettingsFile(const QString& path)
{
    if (QFile::exists(path))
        QFile::setPermissions(path, kOwnerOnly);
}

bool settingsFileHoldsPassword(const QString& path)
{
    const QSettings settings(path, QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys) {
        const QVariant value = settings.value(key);
        const QStringList parts = value.typeId() == QMetaType::QStringList ? value.toStringList()
                                                                           : QStringList{value.toString()};
        for (const QString& part : parts) {
            if (isPasswordValue(key, part))
                return true;
        }
    }
    return false;
}

QString tightenExposedSettingsFile(const QString& path)
{
    const QString file = path.isEmpty() ? settingsFilePath() : path;
    const QFileInfo info(file);
    if (!info.isFile() || !(info.permissions() & kReadableByOthers) || !settingsFileHoldsPassword(file))
        return {};
    const QString shown = QDir::toNativeSeparators(file);
    if (!QFile::setPermissions(file, kOwnerOnly))
        return QStringLiteral("The settings file %1 holds a database password and other users of this computer "
                              "can read it. Tolbrane could not change that: please ask your EDP staff to make the "
                              "file readable by its owner only.")
            .arg(shown);
    return QStringLiteral("The settings file %1 holds a database password and other users of this computer could "
                          "read it. It is now readable by you only.")
        .arg(shown);
}

} // namespace ui
