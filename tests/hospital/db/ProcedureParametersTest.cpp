// Every parameter of every built-in procedure declares the type its callers
// send it as, so that each argument arrives converted as the server converts
// it to that type: "1,234" to an int refused (8114), 2.7 cut to 2. The list is
// the procedure table the program registers, so a procedure added later is
// held here without being named.
#include "hospital/db/HospitalDatabase.h"
#include "platform/db/Procedures.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The kind a parameter's name announces ("@intQuantity" a whole number,
// "@monAmount" money, "@strIdNum" a text, "@StartDate" a day), and the types
// of that kind; empty where the name says nothing of its kind.
QString announcedKind(const QString& name)
{
    static const struct {
        const char* name;
        const char* kind;
    } kinds[] = {
        {"^@(int|lng)[A-Z]", "^(int|smallint|bigint|tinyint)$"},
        {"^@mon[A-Z]", "^(money|smallmoney)$"},
        {"^@str[A-Z]", "^n?(var)?char\\((max|\\d+)\\)$"},
        {"(Date|^@dte[A-Z].*)$", "^(small)?datetime$"},
    };
    for (const auto& k : kinds)
        if (QRegularExpression(QLatin1String(k.name)).match(name).hasMatch())
            return QLatin1String(k.kind);
    return {};
}

TEST(ProcedureParameters, EveryParameterOfEveryProcedureIsTypedAsItsNameSays)
{
    // Where the callers send another kind than the name says, and why.
    const QStringList callersDiffer = {
        // The walk-in slip's quantity has two places: as an int its printed line would not multiply out.
        QStringLiteral("Inventory.dbo.Pharma_AppendCharge_dump @intQuantity"),
        // A credit memo's quantity likewise: its reprint would not print what its save printed.
        QStringLiteral("Inventory.dbo.Pharma_AppendCM @intQuantity"),
    };
    hospital::registerProcedures();
    const db::ProcedureRegistry& registry = db::ProcedureRegistry::instance();
    // The types the server's procedures are declared with here.
    const QRegularExpression known(QStringLiteral(
        "^(int|smallint|bigint|tinyint|bit|float|real|money|smallmoney|datetime|smalldatetime|"
        "n?(var)?char\\((max|\\d+)\\)|decimal\\(\\d+(,\\d+)?\\))$"));
    QStringList faults;
    int parameters = 0;
    for (const QString& name : registry.names()) {
        for (const db::ProcedureParameter& p : registry.find(name)->parameters) {
            ++parameters;
            const QString where = name + QLatin1Char(' ') + p.name;
            if (p.type.isEmpty())
                faults << where + QStringLiteral(": untyped");
            else if (!known.match(p.type).hasMatch())
                faults << where + QStringLiteral(": no type ") + p.type;
            const QString kind = announcedKind(p.name);
            if (!kind.isEmpty() && !QRegularExpression(kind).match(p.type).hasMatch() && !callersDiffer.contains(where))
                faults << where + QStringLiteral(": its name says ") + kind + QStringLiteral(", declared ") + p.type;
        }
    }
    EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_GT(parameters, 200); // every procedure's, not a few
}

} // namespace
