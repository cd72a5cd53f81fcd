#include "dialogs/modEncryption.h"

#include "platform/vb/TextCipher.h"

QString Crypt(const QString& Mode, const QString& Key, const QString& Text)
{
    if (Mode == QLatin1String("E"))
        return vb::encipherText(Text, Key);
    if (Mode == QLatin1String("D"))
        return vb::decipherText(Text, Key);
    return {};
}

QString CipherKey()
{
    return vb::configuredCipherKey();
}
