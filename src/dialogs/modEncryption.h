#pragma once
// The text cipher of the hospital's password table.
#include <QString>

namespace dialogs {

// Mode "E" enciphers Text with Key, "D" deciphers it; any other Mode (also
// "e" or "d") gives "".
QString Crypt(const QString& Mode, const QString& Key, const QString& Text);

// The key the password table is enciphered with: the program's setting
// "Security/PasswordKey", by default the hospital's key.
QString CipherKey();

} // namespace dialogs
