#pragma once
// The per-user settings store (the registry's per-user application keys):
// values by application, section and key, kept in an INI file under the
// user's configuration folder.
#include <QString>

namespace ui {

// GetSetting: the stored text, or defaultValue when there is none.
QString getSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = {});
// SaveSetting.
void saveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
void deleteSetting(const QString& appName, const QString& section, const QString& key);

// Where the file lives (tests point it at a folder of their own).
void setSettingsFolder(const QString& folder);
// The file itself. It is written readable by its owner only.
QString settingsFilePath();

} // namespace ui
