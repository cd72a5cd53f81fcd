#pragma once
// The per-user settings store (the registry's per-user application keys):
// values by application, section and key, kept in an INI file under the
// user's configuration folder. The program's own settings ("Section/Key",
// such as "Database/ConnectionString") live in the same file. Nothing else
// reads or writes settings.
#include <QString>

namespace ui {

// GetSetting: the stored text, or defaultValue when there is none.
QString getSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = {});
// SaveSetting.
void saveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
void deleteSetting(const QString& appName, const QString& section, const QString& key);

// The program's own setting "Section/Key": its text, or defaultValue.
QString programSetting(const QString& key, const QString& defaultValue = {});
void saveProgramSetting(const QString& key, const QString& value);
void deleteProgramSetting(const QString& key);

// The key of the password table's cipher in force: the setting
// vb::cipherKeySetting(), else vb::defaultCipherKey().
QString configuredCipherKey();

// Where the file lives (tests point it at a folder of their own).
void setSettingsFolder(const QString& folder);
// The file itself. It is written readable by its owner only.
QString settingsFilePath();

} // namespace ui
