#pragma once
// The hospital's password store keeps passwords as a keyed, chained byte
// cipher written as hexadecimal pairs. Only the enciphering direction lives
// here: the demo data needs it to store its users' passwords.
#include <QString>

namespace hospital {

// The key the hospital's sign-in screens use unless configured otherwise.
QString defaultPasswordKey();

// The program's setting that replaces the default key ("Security/PasswordKey"),
// and the key in force: the setting's value, else the default key.
QString passwordKeySetting();
QString configuredPasswordKey();

// Enciphers plain with key (vb::encipherText: Windows-1252 characters, "5B"
// followed by one upper-case hex pair per character, blank-filled).
QString encipherPassword(const QString& plain, const QString& key);

} // namespace hospital
