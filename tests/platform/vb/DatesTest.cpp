// Dates written by pattern and read back, in the C locale.
#include "platform/vb/AppError.h"
#include "platform/vb/Dates.h"

#include <gtest/gtest.h>

namespace {

// Its hour, minute and second all differ and fall after noon, so a pattern that writes the wrong
// field or the wrong half of the day shows in the text.
const QDateTime kAfternoon(QDate(2024, 7, 3), QTime(14, 5, 9));
// Hour zero checks that the twelve-hour forms write 12 AM.
const QDateTime kMorning(QDate(2024, 12, 25), QTime(0, 30, 0));

TEST(FormatDate, PatternsTheFormsUse)
{
    // "mm" is minutes after "hh" or before "ss" and the month elsewhere, while "nn" is minutes.
    // "AMPM" writes upper case and "am/pm" keeps its own case. A backslash writes the next
    // character as it is, and quoted text is copied.
    const struct {
        QDateTime value;
        const char16_t* pattern;
        const char16_t* text;
    } cases[] = {
        {kAfternoon, u"mm/dd/yyyy", u"07/03/2024"},
        {kAfternoon, u"MM/dd/yyyy", u"07/03/2024"},
        {kAfternoon, u"mm/dd/yyyy hh:mm:ss", u"07/03/2024 14:05:09"}, // second "mm" is minutes
        {kAfternoon, u"MM/dd/yyyy hh:mm AMPM", u"07/03/2024 02:05 PM"},
        {kMorning, u"MM/dd/yyyy hh:mm AMPM", u"12/25/2024 12:30 AM"},
        {QDateTime(QDate(2024, 1, 2), QTime(12, 0)), u"MM/dd/yyyy hh:mm AMPM", u"01/02/2024 12:00 PM"},
        {kAfternoon, u"yyyy.MM.dd.hh.mm.ss", u"2024.07.03.14.05.09"},
        {kMorning, u"yyyy.MM.dd.hh.mm.ss", u"2024.12.25.00.30.00"},
        {kAfternoon, u"hh:mm", u"14:05"},
        {kAfternoon, u"mm:ss", u"05:09"},
        {kAfternoon, u"h:nn am/pm", u"2:05 pm"},
        {kAfternoon, u"m/d/yy", u"7/3/24"},
        {kAfternoon, u"dddd, mmmm d", u"Wednesday, July 3"},
        {kAfternoon, u"ddd mmm", u"Wed Jul"},
        {kAfternoon, u"yyyy\\y \"dd at\" hh", u"2024y dd at 14"},
        {QDateTime(), u"mm/dd/yyyy", u"12/30/1899"}, // an unset date writes the date zero
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::formatDate(c.value, c.pattern), QString::fromUtf16(c.text))
            << QString::fromUtf16(c.pattern).toStdString();
}

TEST(DateText, DateTimeOrBoth)
{
    // dateText leaves out a midnight time and leaves out the zero date, but the zero date at
    // midnight is still written as a date.
    EXPECT_EQ(vb::dateText(kAfternoon), QStringLiteral("07/03/2024 14:05:09"));
    EXPECT_EQ(vb::dateText(QDateTime(QDate(2024, 7, 3), QTime(0, 0))), QStringLiteral("07/03/2024"));
    EXPECT_EQ(vb::dateText(QDateTime(vb::zeroDate().date(), QTime(8, 30))), QStringLiteral("08:30:00"));
    EXPECT_EQ(vb::dateText(vb::zeroDate()), QStringLiteral("12/30/1899"));
}

TEST(CDate, ReadsTheTextFormsBack)
{
    // A two-digit year gives 2024 for 24 but 1945 for 45. A fraction of a second is kept to the
    // millisecond, so .99 gives 990, and a time on its own lands on the zero date.
    const struct {
        const char16_t* text;
        QDateTime value;
    } cases[] = {
        {u"07/03/2024", QDateTime(QDate(2024, 7, 3), QTime(0, 0))},
        {u"7/3/2024", QDateTime(QDate(2024, 7, 3), QTime(0, 0))},
        {u" 07/03/2024 14:05:09 ", kAfternoon},
        {u"07/03/2024 02:05:09 PM", kAfternoon},
        {u"12/25/2024 12:30 AM", kMorning},
        {u"2024-07-03 14:05:09", kAfternoon},
        {u"2024-07-03T14:05:09.500", QDateTime(QDate(2024, 7, 3), QTime(14, 5, 9, 500))},
        {u"07/03/2024 23:59:59.99", QDateTime(QDate(2024, 7, 3), QTime(23, 59, 59, 990))},
        {u"7/3/24", QDateTime(QDate(2024, 7, 3), QTime(0, 0))},
        {u"7/3/45", QDateTime(QDate(1945, 7, 3), QTime(0, 0))},
        {u"08:30", QDateTime(vb::zeroDate().date(), QTime(8, 30))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::cdate(QStringView(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
        EXPECT_TRUE(vb::isDate(c.text));
    }
    // Every text form we write reads back to the same value.
    EXPECT_EQ(vb::cdate(vb::dateText(kAfternoon)), kAfternoon);
    EXPECT_EQ(vb::cdate(vb::formatDate(kAfternoon, u"mm/dd/yyyy hh:mm:ss")), kAfternoon);
}

TEST(CDate, RefusesWhatIsNotADate)
{
    // Each of these texts must fail isDate and make cdate raise Type mismatch. They cover a month,
    // day or hour out of range, a PM hour above 12, trailing text, and a one-digit minute in the
    // ISO form.
    for (const char16_t* text : {u"", u"   ", u"abc", u"13/01/2024", u"02/30/2024", u"07/03/2024 25:00",
                                 u"07/03/2024 13:00 PM", u"07/03/2024x", u"2024-07-03 14:5"}) {
        EXPECT_FALSE(vb::isDate(text)) << QString::fromUtf16(text).toStdString();
        try {
            vb::cdate(QStringView(text));
            ADD_FAILURE() << "no error for " << QString::fromUtf16(text).toStdString();
        } catch (const vb::AppError& e) {
            EXPECT_EQ(e.number(), vb::err::TypeMismatch);
        }
    }
    // An empty QVariant raises an AppError, whose number is not checked here; a QVariant holding
    // only a date reads as that date at midnight.
    EXPECT_THROW(vb::cdate(QVariant()), vb::AppError);
    EXPECT_EQ(vb::cdate(QVariant(QDate(2024, 7, 3))), QDateTime(QDate(2024, 7, 3), QTime(0, 0)));
    EXPECT_EQ(vb::cdate(QVariant(kAfternoon)), kAfternoon);
}

} // namespace
