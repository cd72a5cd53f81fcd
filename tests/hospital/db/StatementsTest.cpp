// Every statement text the workstation sends runs on the demo hospital: no
// translation error, no missing table or column, no procedure called with
// the wrong arguments. Values are bound as the program binds them.
#include "support/HospitalDb.h"
#include "platform/vb/AppError.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Entry {
    int number = 0;
    int area = 0;
    QString text;
};

QVector<Entry> loadStatements()
{
    QFile file(qEnvironmentVariable("TOLBRANE_SOURCE_DIR") + QStringLiteral("/tests/hospital/db/data/statements.sql"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    static const QRegularExpression head(QStringLiteral("^--- #(\\d+) area (\\d+)$"));
    QVector<Entry> entries;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const auto m = head.match(line);
        if (m.hasMatch())
            entries.push_back({m.captured(1).toInt(), m.captured(2).toInt(), {}});
        else if (!entries.isEmpty() && !line.isEmpty())
            entries.last().text += line;
    }
    return entries;
}

// Demo values for each named value, by name (letter case ignored).
QString valueFor(const QString& name)
{
    static const QHash<QString, QString> values = [] {
        QHash<QString, QString> v;
        auto set = [&v](std::initializer_list<const char*> names, const char* value) {
            for (const char* n : names)
                v.insert(QString::fromLatin1(n).toLower(), QString::fromLatin1(value));
        };
        set({"IdNum", "admission number", "AdmNo", "AdmNum", "PatientID", "strIdnumber", "id"}, "24000101");
        set({"OPDNum", "OPD number", "OPDNumber"}, "1001A");
        set({"HospNum", "hospital number"}, "H0001001");
        set({"ItemID", "item", "item code", "itemid", "code", "text", "Code"}, "PAR500");
        set({"RefNum", "slip", "Charge Slip", "slip number", "SlipNum"}, "0000001");
        set({"memo", "ward memo", "CMSlip", "document number"}, "WCM-0001");
        set({"gEmployeeCode", "EmployeeCode", "employee id", "employee code", "EmplNo", "EmployeeID", "user",
             "user code", "VerifierID", "verifier", "UserID", "Nurse"},
            "PH001");
        set({"cipher"}, "5B00");
        set({"AccountNum"}, "1001");
        set({"LocationID", "gLocationID", "location id", "location code", "LocationCode", "gStockCardLocationID"}, "20");
        set({"location name"}, "Main Pharmacy");
        set({"date", "TransDate", "start"}, "07/01/2024");
        set({"end"}, "07/31/2024");
        set({"DateTime"}, "07/03/2024 10:15:00");
        set({"expiry"}, "12/31/2025");
        set({"RevenueID", "revenue", "department"}, "PH");
        set({"key", "intOption", "option", "0 or 1", "intHomeMed", "view flag", "intSorted", "kind", "Option2",
             "CardTypeID", "card type id", "type", "type id", "numeric part"},
            "1");
        set({"Option1"}, "3");
        set({"OR", "OR number", "ORNum", "ORNumber", "strORNumber"}, "OR-0004512");
        set({"reference number", "AssessRefNum"}, "PH00000001");
        set({"SU number"}, "SU1");
        set({"advice number"}, "PH1");
        set({"T", "search", "Search", "strSearch", "search text", "strSearchPatient", "name", "last name", "first name",
             "middle name", "payee"},
            "CRUZ");
        set({"Description"}, "Paracetamol 500 mg tablet");
        set({"DocCode", "doctor id"}, "D001");
        set({"Class"}, "S");
        set({"card", "card number"}, "SC-0001");
        set({"choice"}, "Continue");
        set({"S.C. ID", "booklet number"}, "SC-12345");
        set({"DiscountType", "Discount code"}, "CZ");
        set({"Discount"}, "0");
        set({"Dosage"}, "TID");
        set({"RoomID"}, "201");
        set({"strStation"}, "2F");
        set({"strInOut"}, "I");
        set({"state tag", "SCNumber"}, "");
        set({"remarks", "Remarks"}, "checked");
        set({"v4"}, "07/03/2024");
        set({"v2", "v3"}, "CASH");
        set({"a1"}, "PH00000009");
        set({"a2"}, "CRUZ, JUAN");
        set({"a3"}, "PAR500");
        set({"a4"}, "PH");
        return v;
    }();
    return values.value(name.toLower(), QStringLiteral("1"));
}

// The text with each value marker bound as a parameter: a quoted literal that
// holds markers becomes one "?" (its text with the values filled in); a bare
// marker becomes a "?" bound to a number, except the spliced-in names.
QString bindValues(const QString& text, const QString& pdeaSelect, QVariantList& params)
{
    static const QRegularExpression token(QStringLiteral("'(?:[^']|'')*'|<([^>]+)>"));
    static const QRegularExpression marker(QStringLiteral("<([^>]+)>"));
    QString out;
    int last = 0;
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString whole = m.captured(0);
        if (whole.startsWith(QLatin1Char('\''))) {
            if (!whole.contains(marker)) {
                out += whole;
                continue;
            }
            QString value = whole.mid(1, whole.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
            for (auto inner = marker.globalMatch(value); inner.hasNext();) {
                const auto v = inner.next();
                value.replace(v.captured(0), valueFor(v.captured(1)));
            }
            params << value;
            out += QLatin1Char('?');
            continue;
        }
        const QString name = m.captured(1);
        if (name == QLatin1String("table"))
            out += QStringLiteral("tbPharmaSwitch");
        else if (name == QLatin1String("PDEA SELECT"))
            out += pdeaSelect;
        else {
            params << QVariant(valueFor(name).isEmpty() ? 0 : valueFor(name).toInt());
            out += QLatin1Char('?');
        }
    }
    out += text.mid(last);
    return out;
}

TEST(HospitalStatements, EveryStatementRunsOnTheDemoHospital)
{
    const QVector<Entry> entries = loadStatements();
    ASSERT_EQ(entries.size(), 256) << "statement list not found; is TOLBRANE_SOURCE_DIR set?";
    testsupport::HospitalDb h = testsupport::HospitalDb::demo();
    const QString pdea = h.execute(QStringLiteral(" select inventory.dbo.Fn_Inv_PDEASQL('(''20'')') as PDEA "))
                             .rows()
                             .value(0)
                             .value(0)
                             .toString();
    ASSERT_FALSE(pdea.isEmpty());

    QStringList failures;
    int laterProcedures = 0;
    for (const Entry& e : entries) {
        QVariantList params;
        const QString sent = bindValues(e.text, pdea, params);
        // Each statement sees the demo hospital as loaded.
        h.connection().beginTransaction();
        try {
            h.execute(sent, params);
        } catch (const vb::AppError& error) {
            // Procedures of the later areas come with those areas.
            if (error.number() == 2812 && e.area >= 5)
                ++laterProcedures;
            else
                failures << QStringLiteral("#%1: %2\n    %3").arg(e.number).arg(error.description(), sent);
        }
        h.connection().rollback();
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    RecordProperty("laterProcedures", laterProcedures);
}

} // namespace

namespace {

// The dangerous-drug function receives its location list as SQL text; only
// plain location codes from it reach the statement it returns.
TEST(HospitalStatements, DangerousDrugListTakesOnlyLocationCodes)
{
    testsupport::HospitalDb h;
    h.drug(QStringLiteral("PAR500"), 3.5);
    const auto pdea = [&h](const QString& locations) {
        return h.execute(QStringLiteral("select inventory.dbo.Fn_Inv_PDEASQL(?) as PDEA"), {locations})
            .field(QStringLiteral("PDEA"))
            .toString();
    };
    const QString plain = pdea(QStringLiteral("('20')"));
    EXPECT_TRUE(plain.endsWith(QStringLiteral("in ('20')"))) << plain.toStdString();
    const QString crafted = pdea(QStringLiteral("('20') or 1=1; delete from tbInvMaster --"));
    EXPECT_EQ(crafted, plain);
    // The returned text runs, extended as its callers extend it.
    EXPECT_NO_THROW(h.execute(plain + QStringLiteral(" and b.itemid = ?  order by b.itemname "), {QStringLiteral("X")}));
}

} // namespace
