#pragma once
// Where the program's settings live: the user's own file, under the user's
// configuration folder ($XDG_CONFIG_HOME, ~/.config when unset), and the
// workstation's files that set a key for every user (each folder of
// $XDG_CONFIG_DIRS, /etc/xdg when unset). The settings store reads and
// writes them (platform/ui/SettingsStore.h); a word that sends the user to
// a setting names them from here, as they are on this workstation.
#include <QString>
#include <QStringList>

namespace vb {

// The user's file.
QString userSettingsFile();
// The workstation's files, first first, whether they exist or not.
QStringList systemSettingsFiles();
// Tests keep the user's file in a folder of their own.
void setSettingsFolder(const QString& folder);

} // namespace vb
