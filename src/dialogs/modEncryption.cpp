#include "dialogs/modEncryption.h"

#include "platform/ui/SettingsStore.h"
#include "platform/vb/TextCipher.h"

namespace dialogs {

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
    return ui::configuredCipherKey();
}

} // namespace dialogs
