// The password box: the password lives in the box's own buffer, the line
// edit underneath only ever holds stars, whatever way the text arrives.
#include "platform/ui/PasswordBox.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PasswordBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        box.setMaxLength(15);
        QObject::connect(&box, &QLineEdit::textChanged, [this](const QString& t) { seen << QString(t); });
    }
    // What the line edit itself holds (its own storage, not the password).
    QString held() const { return static_cast<const QLineEdit&>(box).text(); }
    bool onlyStars() const
    {
        for (const QString& t : seen)
            if (t != QString(t.size(), QLatin1Char('*')))
                return false;
        return held() == QString(held().size(), QLatin1Char('*'));
    }

    ui::PasswordBox box;
    QStringList seen;
};

TEST_F(PasswordBoxTest, TypedEditsReachThePasswordAndOnlyStarsReachTheLineEdit)
{
    QTest::keyClicks(&box, QStringLiteral("pharmx1"));
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClick(&box, Qt::Key_Backspace);       // pharm1
    QTest::keyClicks(&box, QStringLiteral("a"));     // pharma1
    EXPECT_EQ(box.password(), QStringLiteral("pharma1"));
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClick(&box, Qt::Key_Delete);           // harma1
    QTest::keyClick(&box, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(&box, QStringLiteral("Zz"));    // the selection is replaced
    EXPECT_EQ(box.password(), QStringLiteral("Zz"));
    QTest::keyClicks(&box, QStringLiteral("0123456789ABCDEF"));
    EXPECT_EQ(box.password(), QStringLiteral("Zz0123456789ABC")); // at most 15
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier); // no undo brings anything back
    EXPECT_EQ(box.password().size(), 15);
    EXPECT_TRUE(onlyStars());
}

TEST_F(PasswordBoxTest, TextFromCodeOrThePasteBufferIsTakenOverAndWiped)
{
    box.setText(QStringLiteral("super1"));
    EXPECT_EQ(box.password(), QStringLiteral("super1"));
    EXPECT_EQ(held(), QStringLiteral("******"));
    QApplication::clipboard()->setText(QStringLiteral("XY"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.password(), QStringLiteral("super1XY"));
    EXPECT_EQ(held(), QStringLiteral("********"));
    box.wipe();
    EXPECT_EQ(box.password(), QString());
    EXPECT_EQ(held(), QString());
    QApplication::clipboard()->clear();
}

} // namespace
