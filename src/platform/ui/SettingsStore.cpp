#include "platform/ui/SettingsStore.h"

#include "platform/ui/SettingsFilePrivacy.h"
#include "platform/vb/SettingsFiles.h"
#include "platform/vb/TextCipher.h"

#include <QMap>
#include <QSettings>
#include <algorithm>

namespace ui {

namespace {

// A value as its text: an unquoted value with commas reads as a list.
QString settingText(const QVariant& value)
{
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", ")) : value.toString();
}

// The key's value: the user's own, else the first system file's that has it.
QVariant valueInForce(const QString& key)
{
    const QVariant own = QSettings(vb::userSettingsFile(), QSettings::IniFormat).value(key);
    if (own.isValid())
        return own;
    for (const QString& file : systemSettingsFiles()) {
        const QVariant shared = QSettings(file, QSettings::IniFormat).value(key);
        if (shared.isValid())
            return shared;
    }
    return {};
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
    const QVariant v = valueInForce(keyPath(appName, section, key));
    return v.isValid() ? v.toString() : defaultValue;
}

void saveSetting(const QString& appName, const QString& section, const QString& key, const QString& value)
{
    const QString file = vb::userSettingsFile();
    prepareSettingsFile(file);
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(keyPath(appName, section, key), value);
    settings.sync();
    restrictSettingsFile(file);
}

void deleteSetting(const QString& appName, const QString& section, const QString& key)
{
    const QString file = vb::userSettingsFile();
    QSettings settings(file, QSettings::IniFormat);
    settings.remove(keyPath(appName, section, key));
    settings.sync();
    restrictSettingsFile(file);
}

QString settingsFilePath()
{
    return vb::userSettingsFile();
}

QString programSetting(const QString& key, const QString& defaultValue)
{
    const QVariant v = valueInForce(key);
    return v.isValid() ? v.toString() : defaultValue;
}

void saveProgramSetting(const QString& key, const QString& value)
{
    const QString file = vb::userSettingsFile();
    prepareSettingsFile(file);
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
    restrictSettingsFile(file);
}

void deleteProgramSetting(const QString& key)
{
    const QString file = vb::userSettingsFile();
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
    vb::setSettingsFolder(folder);
}

QStringList systemSettingsFiles()
{
    return vb::systemSettingsFiles();
}

QList<SettingInForce> settingsInForce()
{
    QMap<QString, SettingInForce> inForce;
    // The last read wins: the system files from the last to the first, then the user's.
    QStringList files = systemSettingsFiles();
    std::reverse(files.begin(), files.end());
    files << vb::userSettingsFile();
    for (const QString& file : files) {
        const QSettings settings(file, QSettings::IniFormat);
        const bool system = file != files.last();
        for (const QString& key : settings.allKeys()) {
            const auto under = inForce.constFind(key);
            const QString overrides = !system && under != inForce.cend() ? under->file : QString();
            inForce.insert(key, {key, settingText(settings.value(key)), file, system, overrides});
        }
    }
    return inForce.values();
}

} // namespace ui
