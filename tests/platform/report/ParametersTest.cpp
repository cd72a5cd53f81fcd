// Giving a report its parameter values: by position, by name under the
// three comparison rules, converted to each parameter's declared type.
#include "platform/report/ParameterMatching.h"
#include "platform/report/Report.h"
#include "platform/vb/AppError.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace report;

namespace {
Report reportWith(const QString& parameters)
{
    return Report(Template::parse(QStringLiteral("[parameters]\n") + parameters));
}
} // namespace

TEST(Parameters, ByPositionFillsInTheTemplatesOrderOnly)
{
    Report r = reportWith(QStringLiteral("A : text\nB : text\nC : text\n"));
    EXPECT_EQ(fillByPosition(r, {QStringLiteral("x"), QStringLiteral("y")}), 2);
    EXPECT_EQ(r.value(0), "x");
    EXPECT_EQ(r.value(1), "y");
    EXPECT_FALSE(r.hasValue(2)); // fields beyond the values get none

    Report more = reportWith(QStringLiteral("A : text\n"));
    EXPECT_EQ(fillByPosition(more, {QStringLiteral("x"), QStringLiteral("unused")}), 1);

    Report none = reportWith(QStringLiteral("A : text\n"));
    EXPECT_EQ(fillByPosition(none, {}), 0);
    EXPECT_FALSE(none.hasValue(0));
}

TEST(Parameters, NameRulesCompareAsEachRuleSays)
{
    struct Case {
        const char* templateName;
        const char* callerName;
        NameRule rule;
        bool matches;
    };
    const Case cases[] = {
        {" HospitalName ", "HOSPITALNAME", NameRule::TrimmedUpper, true},
        {"@startdate", "@STARTDATE", NameRule::TrimmedUpper, true},
        {" HospitalName ", "HOSPITALNAME", NameRule::Exact, false},
        {"@StartDate", "@StartDate", NameRule::Exact, true},
        {"@startdate", "@StartDate", NameRule::Exact, false},
        {"@reportdate", "@REPORTDATE", NameRule::UpperOnly, true},
        {" @REPORTDATE", "@REPORTDATE", NameRule::UpperOnly, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameMatches(QString::fromUtf8(c.templateName), QString::fromUtf8(c.callerName), c.rule), c.matches)
            << c.templateName << " / " << c.callerName;
}

TEST(Parameters, ByNameSetsMatchesLeavesTheRestAndIgnoresUnknownNames)
{
    Report r = reportWith(QStringLiteral("\" HospitalName \" : text\nREFNUM : text\nUNNAMED : text\n"));
    const int set = fillByName(r, {{QStringLiteral("HOSPITALNAME"), QStringLiteral("General")},
                                   {QStringLiteral("REFNUM"), QStringLiteral("0001")},
                                   {QStringLiteral("REFNUM"), QStringLiteral("second value unused")},
                                   {QStringLiteral("NOTINTEMPLATE"), QStringLiteral("x")}});
    EXPECT_EQ(set, 2);
    EXPECT_EQ(r.value(0), "General");
    EXPECT_EQ(r.value(1), "0001"); // at most one value per parameter
    EXPECT_FALSE(r.hasValue(2));
}

TEST(Parameters, ValuesTakeTheDeclaredType)
{
    Report r = reportWith(QStringLiteral("T : text\nN : number\nI : int16\nB : bool\nD : date\n"));
    r.setParameterValue(0, 2.5);
    r.setParameterValue(1, QStringLiteral("1,250.50"));
    r.setParameterValue(2, 0);
    r.setParameterValue(3, true);
    r.setParameterValue(4, QStringLiteral("07/03/2024"));
    EXPECT_EQ(r.value(0).toString(), "2.5");
    EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 1250.5);
    EXPECT_EQ(r.value(2).metaType().id(), qMetaTypeId<qint16>());
    EXPECT_TRUE(r.value(3).toBool());
    EXPECT_EQ(r.value(4).toDateTime(), QDateTime(QDate(2024, 7, 3), QTime(0, 0)));

    // A value that is not of the type is refused with the parameter's name.
    const struct {
        int index;
        QVariant value;
    } bad[] = {{1, QStringLiteral("abc")}, {2, 40000}, {3, QStringLiteral("maybe")}, {4, QStringLiteral("13/45/2024")}};
    for (const auto& b : bad) {
        try {
            r.setParameterValue(b.index, b.value);
            ADD_FAILURE() << b.value.toString().toStdString();
        } catch (const vb::AppError& e) {
            EXPECT_EQ(e.number(), err::BadParameterValue);
            EXPECT_TRUE(e.description().contains(r.parameter(b.index).name));
        }
    }
}
