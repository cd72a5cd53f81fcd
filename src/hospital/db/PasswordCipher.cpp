#include "hospital/db/PasswordCipher.h"

#include <QSettings>

namespace hospital {

QString defaultPasswordKey()
{
    return QStringLiteral("PLUMQUARTZENV");
}

QString passwordKeySetting()
{
    return QStringLiteral("Security/PasswordKey");
}

QString configuredPasswordKey()
{
    const QString stored = QSettings().value(passwordKeySetting()).toString();
    return stored.isEmpty() ? defaultPasswordKey() : stored;
}

QString encipherPassword(const QString& plain, const QString& key)
{
    const QByteArray bytes = plain.toLatin1();
    const QByteArray keyBytes = key.toLatin1();
    int offset = 91;
    int position = 0;
    QString out = QStringLiteral("5B");
    for (const char ch : bytes) {
        int v = (static_cast<unsigned char>(ch) + offset) % 255;
        position = position < keyBytes.size() ? position + 1 : 1;
        if (!keyBytes.isEmpty())
            v ^= static_cast<unsigned char>(keyBytes.at(position - 1));
        out += QStringLiteral("%1").arg(v, 2, 16, QLatin1Char(' ')).toUpper();
        offset = v;
    }
    return out;
}

} // namespace hospital
