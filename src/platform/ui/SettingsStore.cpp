#include "platform/ui/SettingsStore.h"

#include "platform/ui/SettingsFilePrivacy.h"
#include "platform/vb/TextCipher.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace ui {

namespace {

QString& folderOverride()
{
    static QString folder;
    return folder;
}

QString settingsFile()
{
    const QString folder = folderOverride();
    // The program's one settings file (the organisation's and application's
    // names), shared with everything else it keeps per user.
    if (folder.isEmpty())
        return QSettings().fileName();
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("settings.ini"));
}

// One group per application and section; the names are kept as given.
QString keyPath(const QString& appName, const QString& section, const QString& key)
{
    auto part = [](QString s) { return s.replace(QLatin1Char('/'), QLatin1Char('_')); };
    return part(appName) + QLatin1Char('/') + part(section) + QLatin1Char('/') + part(key);
}

} // namespace

QString getSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    const QVariant v = settings.value(keyPath(appName, section, key));
    return v.isValid() ? v.toString() : defaultValue;
}

void saveSetting(const QString& appName, const QString& section, const QString& key, const QString& value)
{
    const QString file = settingsFile();
    prepareSettingsFile(file);
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(keyPath(appName, section, key), value);
    settings.sync();
    restrictSettingsFile(file);
}

void deleteSetting(const QString& appName, const QString& section, const QString& key)
{
    const QString file = settingsFile();
    QSettings settings(file, QSettings::IniFormat);
    settings.remove(keyPath(appName, section, key));
    settings.sync();
    restrictSettingsFile(file);
}

QString settingsFilePath()
{
    return settingsFile();
}

QString programSetting(const QString& key, const QString& defaultValue)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    const QVariant v = settings.value(key);
    return v.isValid() ? v.toString() : defaultValue;
}

void saveProgramSetting(const QString& key, const QString& value)
{
    const QString file = settingsFile();
    prepareSettingsFile(file);
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
    restrictSettingsFile(file);
}

void deleteProgramSetting(const QString& key)
{
    const QString file = settingsFile();
    QSettings settings(file, QSettings::IniFormat);
    settings.remove(key);
    settings.sync();
    restrictSettingsFile(file);
}

QString configuredCipherKey()
{
    const QString stored = programSetting(vb::cipherKeySetting());
    return stored.isEmpty() ? vb::defaultCipherKey() : stored;
}

void setSettingsFolder(const QString& folder)
{
    folderOverride() = folder;
}

} // namespace ui
