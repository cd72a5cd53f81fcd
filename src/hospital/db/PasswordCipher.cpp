#include "hospital/db/PasswordCipher.h"

#include "platform/vb/TextCipher.h"

namespace hospital {

// The password table is written with the same cipher and key setting as the
// program's own password checks: one rule, in the runtime layer.
QString defaultPasswordKey()
{
    return vb::defaultCipherKey();
}

QString passwordKeySetting()
{
    return vb::cipherKeySetting();
}

QString configuredPasswordKey()
{
    return vb::configuredCipherKey();
}

QString encipherPassword(const QString& plain, const QString& key)
{
    return vb::encipherText(plain, key);
}

} // namespace hospital
