#include "hospital/db/ProcedureSupport.h"

#include "hospital/db/Schema.h"
#include "platform/db/TsqlValues.h"
#include "platform/vb/AppError.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace hospital::proc {

QVector<db::ProcedureParameter> required(Declared parameters)
{
    QVector<db::ProcedureParameter> out;
    for (const auto& [name, type] : parameters)
        out.push_back({QLatin1String(name), std::nullopt, false, QLatin1String(type)});
    return out;
}

void add(const QString& fullName, QVector<db::ProcedureParameter> parameters, db::ProcedureBody body)
{
    db::ProcedureRegistry::instance().add({fullName, std::move(parameters), std::move(body)});
}

void addQuery(const QString& fullName, Declared parameters, const QString& sqlite)
{
    addQuery(fullName, required(parameters), sqlite);
}

void addQuery(const QString& fullName, QVector<db::ProcedureParameter> parameters, const QString& sqlite)
{
    // Bind exactly the parameters the text uses.
    int used = 0;
    static const QRegularExpression placeholder(QStringLiteral("\\?(\\d+)"));
    for (auto it = placeholder.globalMatch(sqlite); it.hasNext();)
        used = std::max(used, it.next().captured(1).toInt());
    db::ProcedureDefinition definition{
        fullName, std::move(parameters), [sqlite, used](db::ProcedureContext& ctx, db::ProcedureCall& call) {
            QVariantList params;
            for (const QVariant& v : call.values())
                params << v;
            params << nowText(ctx);
            while (params.size() > used)
                params.removeLast();
            return ctx.sqlite(sqlite, params);
        }};
    definition.readsOnly = sqlite.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
    db::ProcedureRegistry::instance().add(std::move(definition));
}

QString text(const db::ProcedureCall& call, int index)
{
    const QVariant v = call.arg(index);
    return v.isNull() ? QString() : v.toString();
}

QVariant nullableNumber(const db::ProcedureCall& call, int index)
{
    const QVariant v = call.arg(index);
    // A blank text stays no figure, though a typed parameter took it as 0.
    const QVariant sent = call.sent(index);
    if (v.isNull() || (sent.typeId() == QMetaType::QString && sent.toString().trimmed().isEmpty()))
        return {};
    if (v.typeId() != QMetaType::QString)
        return v.toDouble();
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return {};
    // Callers format numbers with thousands separators ("1,234.50").
    const auto n = db::tsql::toNumber(QString(t).remove(QLatin1Char(',')));
    if (!n)
        throw vb::AppError(8114, QStringLiteral("Error converting data type varchar to numeric."));
    return *n;
}

double number(const db::ProcedureCall& call, int index)
{
    const QVariant v = nullableNumber(call, index);
    return v.isNull() ? 0.0 : v.toDouble();
}

int integer(const db::ProcedureCall& call, int index)
{
    const QVariant v = call.arg(index);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        // An int parameter takes a text of a whole number only ("2.7" and "1,234" are none).
        const auto i = db::tsql::toInteger(v.toString());
        if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max())
            throw vb::AppError(8114, QStringLiteral("Error converting data type varchar to int."));
        return static_cast<int>(*i);
    }
    // The server cuts a number toward zero on its way to an int (2.7 is 2, -2.7 is -2).
    const double whole = std::trunc(v.toDouble());
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()))
        throw vb::AppError(8115, QStringLiteral("Arithmetic overflow error converting expression to data type int."));
    return static_cast<int>(whole);
}

QString nowText(db::ProcedureContext& context)
{
    return db::tsql::isoText(context.now());
}

QString todayText(db::ProcedureContext& context)
{
    return context.now().date().toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<QDateTime> dateArgument(const db::ProcedureCall& call, int index)
{
    const QString t = text(call, index).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return db::tsql::parseDateTime(t);
}

QString cut(const QString& value, int n)
{
    return value.left(n);
}

QString personName(const QString& alias)
{
    return QStringLiteral("CASE WHEN %1.LastName IS NULL THEN NULL ELSE rtrim(%1.LastName || ', ' || "
                          "ifnull(%1.FirstName,'') || ' ' || ifnull(%1.MiddleName,'')) END")
        .arg(alias);
}

QString chargedAssessmentAmount(const QString& a)
{
    return QStringLiteral(
               "CASE WHEN ifnull(%1.Discount, 0) <> 0 "
               "AND abs(%1.UnitPrice * %1.Quantity - %1.Amount) <= 0.00005 * abs(%1.Quantity) + 0.005 "
               "AND EXISTS (SELECT 1 FROM Patient_Data.tbHospitalInfo h WHERE h.ClientName = 'OBRIX') "
               "THEN %1.Amount - %1.Discount ELSE %1.Amount END")
        .arg(a);
}

QString pendingStatus(const QString& alias)
{
    return schema::pendingTest(alias);
}

QString takeHomeIssued(const QString& order)
{
    return QStringLiteral(
               "(SELECT sum(s.Quantity) FROM Inventory.tbInvStockCard s "
               "WHERE s.IdNum = %1.IdNum AND s.RequestNum = %1.RequestNum "
               "AND (s.ItemID = %1.ItemID OR s.RequestedItemID = %1.ItemID) AND s.SourceKind = 1 "
               "AND s.CreditMemoNum IS NULL "
               "AND NOT EXISTS (SELECT 1 FROM Station.tbNurseCommunicationFile w WHERE w.RequestNum = s.RequestNum "
               "AND w.IDNum = s.IdNum AND w.ChargeSlip = s.RefNum))")
        .arg(order);
}

QString takeHomeLeft(const QString& order)
{
    return QStringLiteral("CASE WHEN %1.Quantity IS NULL THEN NULL ELSE max(%1.Quantity - ifnull(%2, 0), 0) END")
        .arg(order, takeHomeIssued(order));
}

QString onDays(const QString& column, const QString& firstDay, const QString& lastDay)
{
    return QStringLiteral("%1 >= %2 COLLATE TSQL AND %1 <= (%3 || ' 23:59:59.999') COLLATE TSQL")
        .arg(column, firstDay, lastDay);
}

} // namespace hospital::proc
