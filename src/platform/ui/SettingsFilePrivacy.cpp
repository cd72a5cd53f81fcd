#include "platform/ui/SettingsFilePrivacy.h"

#include "platform/ui/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ui {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kReadableByOthers = QFileDevice::ReadGroup | QFileDevice::ReadOther;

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
    static const QRegularExpression keyPart(QStringLiteral("[\\\\/]"));
    if (key.section(keyPart, -1).contains(QLatin1String("password"), Qt::CaseInsensitive))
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

} // namespace ui
