// The patterns reports print most write their digits themselves; they must
// give every value the text the shared formatter gives it, halves above all
// (2.675 is stored a little below its half and still prints 2.68).
#include "platform/report/Document.h"
#include "platform/vb/NumberFormat.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Halves at the pattern's last digit, at small and large magnitudes and
// either sign, and values a hair either side of them.
QVector<double> halvesFor(int decimals)
{
    const double unit = std::pow(10.0, -decimals);
    QVector<double> values;
    for (const double base : {0.0, 1.0, 999.0, 1234.0, 99999.0, 1e6, 123456789.0, 1e12})
        for (int k = 0; k < 200; ++k)
            for (const double hair : {0.0, 1e-9, -1e-9})
                for (const double sign : {1.0, -1.0})
                    values.append(sign * (base + (k + 0.5) * unit + hair * unit));
    return values;
}

} // namespace

TEST(ValueFormat, PlainNumberPatternsRoundHalvesAsTheSharedFormatter)
{
    for (const char* pattern : {"#,##0", "#,##0.00", "0.00", "#,##0.0000"}) {
        const QString p = QString::fromLatin1(pattern);
        const int decimals = p.contains(u'.') ? int(p.size() - p.indexOf(u'.') - 1) : 0;
        int apart = 0;
        for (const double x : halvesFor(decimals)) {
            const QString fast = report::formatValue(x, p), shared = vb::format(x, p);
            if (fast != shared && ++apart <= 5)
                ADD_FAILURE() << pattern << ": " << qPrintable(QString::number(x, 'g', 17)) << " prints "
                              << fast.toStdString() << ", the shared formatter " << shared.toStdString();
        }
        EXPECT_EQ(apart, 0) << pattern;
    }
    const struct {
        QVariant value;
        const char* pattern;
        const char* printed;
    } cases[] = {
        {2.675, "#,##0.00", "2.68"},
        {1.005, "#,##0.00", "1.01"},
        {-1234567.125, "#,##0.00", "-1,234,567.13"},
        {-0.004, "#,##0.00", "0.00"},
        {2.5, "#,##0", "3"},
        {-0.5, "#,##0", "-1"},
        {1e20, "#,##0", "100,000,000,000,000,000,000"},
        // A quantity as stored: its part of a unit kept, no point without one.
        {2.5, "quantity", "2.5"},
        {1500, "quantity", "1,500"},
        {0.25, "Quantity", "0.25"},
        {-3, "quantity", "-3"},
        {0, "quantity", "0"},
        {QStringLiteral("1250.5"), "#,##0.00", "1,250.50"}, // a number held as text
        {QStringLiteral("n/a"), "#,##0.00", "n/a"},
        {QVariant(), "#,##0.00", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::formatValue(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.printed))
            << c.value.toString().toStdString() << " " << c.pattern;
}

TEST(ValueFormat, MonthDayYearWritesEveryDateInFourDigitYears)
{
    const struct {
        QVariant value;
        const char* printed;
    } cases[] = {
        {QDateTime(QDate(2024, 7, 3), QTime(23, 59, 59, 999)), "07/03/2024"},
        {QDate(2024, 12, 31), "12/31/2024"},
        {QDateTime(QDate(99, 1, 9), QTime(0, 0)), "01/09/0099"},
        {QDateTime(QDate(9999, 12, 31), QTime(12, 0)), "12/31/9999"},
        {QStringLiteral("2024-02-29"), "02/29/2024"}, // a date held as text
        {QDateTime(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::formatValue(c.value, QStringLiteral("mm/dd/yyyy")), QString::fromLatin1(c.printed))
            << c.value.toString().toStdString();
}
