#include "platform/ui/SettingsFilePrivacy.h"

#include "platform/db/ConnectionString.h"
#include "platform/ui/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ui {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kReadableByOthers = QFileDevice::ReadGroup | QFileDevice::ReadOther;

// The last part of a key ("Security/PasswordKey", "Security\\PasswordKey")
// named like a password.
bool namedLikePassword(const QString& key)
{
    static const QRegularExpression keyPart(QStringLiteral("[\\\\/]"));
    return key.section(keyPart, -1).contains(QLatin1String("password"), Qt::CaseInsensitive);
}

// One line of the INI file: "key=value", the key's last part named like a
// password, or the value a connection string with a password in it.
bool holdsPassword(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return false;
    const QString key = line.left(equals).trimmed();
    QString value = line.mid(equals + 1).trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2).trimmed();
    if (value.isEmpty())
        return false;
    if (namedLikePassword(key))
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!file.atEnd()) {
        if (holdsPassword(QString::fromUtf8(file.readLine())))
            return true;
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
        return QStringLiteral("The settings file %1 holds a password and other users of this computer can read "
                              "it. Tolbrane could not change that: please ask your EDP staff to make the "
                              "file readable by its owner only.")
            .arg(shown);
    return QStringLiteral("The settings file %1 holds a password and other users of this computer could read it. "
                          "It is now readable by you only.")
        .arg(shown);
}

QString systemSettingsFilesWarning()
{
    QStringList said;
    for (const QString& file : systemSettingsFiles()) {
        const QFileInfo info(file);
        if (!info.isFile())
            continue;
        const QString shown = QDir::toNativeSeparators(file);
        if (!info.isReadable()) {
            said << QStringLiteral("The workstation's settings file %1 cannot be read by you, so none of its settings "
                                   "(the database connection among them) apply. Please ask your EDP staff to add you "
                                   "to the group of Tolbrane's users (the file's group, %2).")
                        .arg(shown, info.group());
        } else if ((info.permissions() & QFileDevice::ReadOther) && settingsFileHoldsPassword(file)) {
            said << QStringLiteral("The workstation's settings file %1 holds a password, and every user of this "
                                   "computer can read it. Please ask your EDP staff to let only Tolbrane's users read "
                                   "it: put them in one group (tolbrane) and make the file that group's, mode 0640:\n"
                                   "  chgrp tolbrane %1\n  chmod 0640 %1")
                        .arg(shown);
        }
    }
    return said.join(QStringLiteral("\n\n"));
}

QString shownSettingValue(const QString& key, const QString& value)
{
    if (namedLikePassword(key))
        return value.isEmpty() ? value : QStringLiteral("****");
    return db::ConnectionString::masked(value);
}

} // namespace ui
