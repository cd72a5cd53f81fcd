// On the hospital's server every statement is a round trip, so a save sends,
// for each of its lines, only the calls the hospital's rules ask line by line
// (the stock-card line, the request's or order's mark, the supervisor on the
// line, a procedure of the line) and a constant number more: its reads, its
// locks and its print rows go once. Every save that writes lines, as found in
// the code (each function that writes a stock-card line), is listed here with
// the test that saves it with one line and with three and compares what it
// sent by name; a new save fails here until it has one.
#include "ProgramSources.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct LineSave {
    const char* site;  // "file:function", as the sweep finds it
    const char* test;  // the test file under tests/
    const char* suite; // its suite whose test compares the saves of one and three lines
};

const LineSave kLineSaves[] = {
    {"posting/ManualPosting.cpp:postManualLines", "company/SaveRoundTripsTest.cpp", "ManualSaveRoundTrips"},
    {"requests/RequestPosting.cpp:postRequestLines", "requests/SaveRoundTripsTest.cpp", "RequestSaveRoundTrips"},
    {"unitdose/UnitDosePosting.cpp:postUnitDoseLines", "unitdose/SaveRoundTripsTest.cpp", "UnitDoseSaveRoundTrips"},
    {"returns/ReturnDocumentPosting.cpp:postReturnLines", "returns/SaveRoundTripsTest.cpp", "ReturnSaveRoundTrips"},
    {"cashsales/CashSalePosting.cpp:postGroup", "cashsales/SaleRoundTripsTest.cpp", "SaleRoundTrips"},
    {"cashsales/ReplacementPosting.cpp:postReplacement", "cashsales/ReplacementTest.cpp", "Replacement"},
};

// The functions that write a stock-card line (the drug component's, or the
// cash stock card's), but the writers themselves.
QStringList lineSaveSites()
{
    QStringList sites;
    for (const QString& site : sweeps::functionsHolding(QStringLiteral("\\bAppendStockCard\\s*\\(")))
        if (!site.startsWith(QLatin1String("hospital/components/")) && !site.startsWith(QLatin1String("core/CashStockCard")))
            sites << site;
    sites.sort();
    return sites;
}

QString testSource(const char* file)
{
    QFile f(QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("tests/") + QLatin1String(file)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(LineStatements, EverySaveThatWritesLinesHasATestOfWhatItSendsALine)
{
    const QStringList sites = lineSaveSites();
    EXPECT_GE(sites.size(), 6);
    QStringList listed;
    for (const LineSave& s : kLineSaves) {
        listed << QString::fromLatin1(s.site);
        EXPECT_TRUE(sites.contains(QLatin1String(s.site))) << s.site << " is listed but writes no line any more";
        // The suite's test saves one line and three, and compares them by name.
        const QString source = testSource(s.test);
        const QRegularExpression test(QStringLiteral("TEST_F\\(%1, \\w+\\)\\s*\\{(?:[^}]|\\}(?!\\n\\n))*grownBy\\(")
                                          .arg(QLatin1String(s.suite)));
        EXPECT_TRUE(test.match(source).hasMatch())
            << s.test << " has no test of " << s.suite << " comparing what a save of more lines sent (grownBy)";
    }
    for (const QString& site : sites)
        EXPECT_TRUE(listed.contains(site))
            << site.toStdString()
            << " writes a save's lines: list it with the test that saves one line and three and compares the "
               "statements sent (support/RoundTripNames.h), so that nothing but the calls asked a line grows";
}

} // namespace
