// The password table's cipher: worked examples both ways, the rules of its
// text form, and that the system and the hospital's store agree.
#include "dialogs/modEncryption.h"
#include "platform/ui/SettingsStore.h"
#include "platform/vb/AppError.h"
#include "platform/vb/TextCipher.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("PLUMQUARTZENV");

TEST(TextCipher, WorkedExamplesBothWays)
{
    struct Case {
        QString plain;
        QString key;
        QString cipher;
    };
    const Case cases[] = {
        // 65 + 91 = 156; 156 xor 80 ("P") = 204 = CC.
        {QStringLiteral("A"), kKey, QStringLiteral("5BCC")},
        {QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("5BD7")},
        // Pairs below 16 are written with a blank filler.
        {QStringLiteral("pharma1"), kKey, QStringLiteral("5B9B48FC22DE15 7")},
        {QStringLiteral("PHARMA1"), kKey, QStringLiteral("5BFB 81C23213729")},
        // Longer than the key: the key starts again at its first letter.
        {QStringLiteral("abcdefghijklmnopq"), kKey, QStringLiteral("5BEC 333DA1122C863985981A347E519DC 3")},
        // Code page 1252: the euro sign is 128, n with tilde 241.
        {QStringLiteral("Secret\u20AC\u00F1"), kKey, QStringLiteral("5BFE28DE1CD010D191")},
        {QString(), kKey, QStringLiteral("5B")},
        {QString(), QStringLiteral("OTHER"), QStringLiteral("5B")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dialogs::Crypt(QStringLiteral("E"), c.key, c.plain), c.cipher) << c.plain.toStdString();
        EXPECT_EQ(dialogs::Crypt(QStringLiteral("D"), c.key, c.cipher), c.plain) << c.cipher.toStdString();
    }
}

TEST(TextCipher, TextFormAndModes)
{
    const QString plain = QStringLiteral("Every character 1-255: \u00FF\u00E9~!");
    const QString cipher = dialogs::Crypt(QStringLiteral("E"), kKey, plain);
    EXPECT_EQ(cipher.size(), 2 + 2 * plain.size());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^5B([0-9A-F]{2}| [0-9A-F])*$")).match(cipher).hasMatch());
    EXPECT_EQ(dialogs::Crypt(QStringLiteral("D"), kKey, cipher), plain);

    // Each letter enciphers differently in the other case.
    EXPECT_NE(dialogs::Crypt(QStringLiteral("E"), kKey, QStringLiteral("pharma1")),
              dialogs::Crypt(QStringLiteral("E"), kKey, QStringLiteral("PHARMA1")));
    for (const char* mode : {"e", "d", "X", ""})
        EXPECT_EQ(dialogs::Crypt(QString::fromLatin1(mode), kKey, QStringLiteral("abc")), QString()) << mode;
    EXPECT_EQ(dialogs::Crypt(QStringLiteral("D"), kKey, QStringLiteral("5B")), QString());
    // A key is needed to encipher anything.
    EXPECT_THROW(dialogs::Crypt(QStringLiteral("E"), QString(), QStringLiteral("abc")), vb::AppError);
}

TEST(TextCipher, KeyComesFromTheSettingWithTheHospitalKeyAsDefault)
{
    const QString saved = ui::programSetting(vb::cipherKeySetting());
    ui::deleteProgramSetting(vb::cipherKeySetting());
    EXPECT_EQ(dialogs::CipherKey(), kKey);
    ui::saveProgramSetting(vb::cipherKeySetting(), QStringLiteral("SITEKEY"));
    EXPECT_EQ(dialogs::CipherKey(), QStringLiteral("SITEKEY"));
    if (!saved.isEmpty())
        ui::saveProgramSetting(vb::cipherKeySetting(), saved);
    else
        ui::deleteProgramSetting(vb::cipherKeySetting());
}

TEST(TextCipher, ReadsWhatTheHospitalStoreWrites)
{
    for (const QString& password : {QStringLiteral("pharma1"), QStringLiteral("Sup3r V!sor")}) {
        const QString stored = vb::encipherText(password, kKey);
        EXPECT_EQ(dialogs::Crypt(QStringLiteral("E"), kKey, password), stored);
        EXPECT_EQ(dialogs::Crypt(QStringLiteral("D"), kKey, stored), password);
    }
}

} // namespace
