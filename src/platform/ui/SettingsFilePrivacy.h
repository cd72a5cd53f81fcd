#pragma once
// The settings file can hold a database password (in a connection string) or
// a key: it is written readable and writable by its owner only, and a file
// that others can read is tightened once, with a warning, at start-up.
#include <QString>

namespace ui {

// Creates the file readable by its owner only when it does not exist yet, so
// that it is never readable by others, not even before its first write.
void prepareSettingsFile(const QString& path);

// Makes an existing file readable and writable by its owner only.
void restrictSettingsFile(const QString& path);

// True when the file holds a password: a value under a key named like a
// password, or a connection string with a PWD= or Password= part.
bool settingsFileHoldsPassword(const QString& path);

// At start-up: when the settings file holds a password and its group or
// others may read it, tightens it and returns the warning to show once;
// otherwise "". path "" means the program's settings file.
QString tightenExposedSettingsFile(const QString& path = {});

// At start-up: each system settings file (SettingsStore.h) that holds a
// password while every user of the computer can read it, or that this user
// cannot read at all, named with what the workstation's administrator does
// about it; "" when there is none. The program cannot change such a file: it
// is said at every start until it is put right.
QString systemSettingsFilesWarning();

// A setting's value as it may be shown: a password or key as "****", a
// connection string with its password masked.
QString shownSettingValue(const QString& key, const QString& value);

} // namespace ui
