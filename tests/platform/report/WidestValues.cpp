#include "WidestValues.h"

#include "platform/db/TsqlTranslator.h"
#include "platform/report/Document.h"
#include "support/ReportFit.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

// The names the templates compose from the demo's columns: the fields so
// named, the columns an expression reads to write the composition, and the
// demo's values of it. Without an expression of its own a field takes the
// first composition of its name.
const struct {
    const char* names;
    const char* reads;
    const char* select;
} kCompositions[] = {
    {"item description", "ItemName ItemDesc", "SELECT ItemName || ' ' || ifnull(ItemDesc, '') FROM Inventory.tbInvMaster"},
    {"patientname patient name customer customername", "LastName FirstName MiddleName",
     "SELECT LastName || ', ' || FirstName || ' ' || ifnull(MiddleName, '') FROM Patient_Data.tbMaster"},
    {"patientname patient name customer customername", "LastName FirstName",
     "SELECT LastName || ', ' || FirstName FROM Patient_Data.tbMaster"},
    {"doctor doctorname", "LastName FirstName", "SELECT LastName || ', ' || FirstName FROM Build_File.tbcodoctor"},
    {"dispensedby dispenser issuedby returnedby confirmedby correctedby processedby writtenby username",
     "LastName FirstName", "SELECT LastName || ', ' || FirstName FROM password.tbPasswordMaster"},
    {"hospitalname", "Company", "SELECT Company FROM Patient_Data.tbHospitalInfo"},
    {"hospitaladdress", "Address1", "SELECT Address1 FROM Patient_Data.tbHospitalInfo"},
};

// Parameters named otherwise than the values they carry.
const struct {
    const char* parameter;
    const char* name;
} kParameterNames[] = {{"admnum", "idnum"},     {"room", "roomid"},       {"account", "company"},
                       {"encoder", "username"}, {"received", "username"}, {"preparedby", "username"},
                       {"user", "username"}};

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

bool isDatePattern(const QString& pattern)
{
    // A quantity's word is no date.
    if (pattern.trimmed().compare(QLatin1String("quantity"), Qt::CaseInsensitive) == 0)
        return false;
    return pattern.contains(u'y', Qt::CaseInsensitive) || pattern.contains(u'd', Qt::CaseInsensitive)
        || pattern.contains(u'h', Qt::CaseInsensitive);
}

// Every day and time prints as wide as another in its pattern but for the
// widest month, day and hour digits and the half of the day.
QVector<QVariant> widestDates()
{
    return {QDateTime(QDate(2024, 12, 28), QTime(10, 58)), QDateTime(QDate(2024, 12, 28), QTime(22, 58))};
}

bool isFigure(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Int: case QMetaType::LongLong: return true;
    default: return false;
    }
}

// The expressions a query names `field` ("isnull(s.DosageID, '') AS Dosage"):
// each runs back from its "AS field" to the comma or SELECT that opens it.
QStringList expressionsOf(const QString& query, const QString& field)
{
    QStringList expressions;
    const QRegularExpression as(QStringLiteral("\\bAS\\s+\\[?%1\\]?(?!\\w)").arg(QRegularExpression::escape(field)),
                                QRegularExpression::CaseInsensitiveOption);
    for (auto m = as.globalMatch(query); m.hasNext();) {
        int depth = 0;
        QString expression;
        for (qsizetype i = m.next().capturedStart() - 1; i >= 0; --i) {
            const QChar c = query[i];
            if (c == u'\'') { // a quoted text, read whole
                const qsizetype open = query.lastIndexOf(u'\'', i - 1);
                if (open < 0)
                    break;
                expression.prepend(query.mid(open, i - open + 1));
                i = open;
                continue;
            }
            if (c == u')')
                ++depth;
            else if ((c == u'(' && --depth < 0) || (c == u',' && depth == 0))
                break;
            expression.prepend(c);
            if (depth == 0 && expression.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
                break;
        }
        expressions.append(expression);
    }
    return expressions;
}

// The tables a query reads, by the names it gives them ("FROM {Lines} s",
// "JOIN Patient_Data..tbMaster m"): lower-case name -> lower-case table.
QHash<QString, QString> tablesByAlias(const report::Template& t)
{
    static const QRegularExpression source(QStringLiteral("\\b(?:FROM|JOIN)\\s+(\\{\\w+\\}|[\\w.]+)\\s+(?:AS\\s+)?(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> tables;
    for (auto m = source.globalMatch(t.query); m.hasNext();) {
        const auto match = m.next();
        QString location = match.captured(1);
        if (location.startsWith(u'{'))
            for (const report::TableDef& table : t.tables)
                if (QStringLiteral("{%1}").arg(table.alias).compare(location, Qt::CaseInsensitive) == 0)
                    location = table.location;
        tables.insert(match.captured(2).toLower(), location.section(u'.', -1).toLower());
    }
    return tables;
}

bool reads(const QString& expression, const char* columns)
{
    for (const QString& column : QString::fromLatin1(columns).split(u' '))
        if (!expression.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(column))))
            return false;
    return true;
}

// The composition of a field's name whose columns the expression reads (any,
// for a null expression); -1 for none.
int compositionOf(const QString& name, const QString& expression)
{
    for (int c = 0; c < int(std::size(kCompositions)); ++c)
        if (QString::fromLatin1(kCompositions[c].names).split(u' ').contains(name)
            && (expression.isNull() || reads(expression, kCompositions[c].reads)))
            return c;
    return -1;
}

} // namespace

WidestValues::WidestValues(const testsupport::HospitalDb& demo) : demo_(demo)
{
    for (const QString& database : db::TsqlTranslator::databases()) {
        const db::Recordset tables = demo.sql(
            QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")
                .arg(quoted(database)));
        for (const auto& table : tables.rows()) {
            const QString name = table.at(0).toString();
            const db::Recordset columns =
                demo.sql(QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoted(database), quoted(name)));
            for (const auto& column : columns.rows()) {
                const QString field = column.at(1).toString();
                if (column.at(2).toString().compare(QLatin1String("BLOB"), Qt::CaseInsensitive) == 0)
                    continue;
                const db::Recordset values = demo.sql(QStringLiteral("SELECT DISTINCT %1 FROM %2.%3 WHERE %1 IS NOT NULL")
                                                          .arg(quoted(field), quoted(database), quoted(name)));
                QVector<QVariant>& kept = byName_[field.toLower()];
                QVector<QVariant>& ofTable = byTable_[name.toLower()][field.toLower()];
                for (const auto& value : values.rows()) {
                    ofTable.append(value.at(0));
                    if (!kept.contains(value.at(0)))
                        kept.append(value.at(0));
                }
            }
        }
    }
}

QVector<QVariant> WidestValues::composition(int index) const
{
    const db::Recordset rows = demo_.sql(QString::fromLatin1(kCompositions[index].select));
    QVector<QVariant> values;
    for (const auto& row : rows.rows())
        values.append(row.at(0));
    return values;
}

// What a field can print: the composition its expression writes, else what
// the expression prints; a field the query selects as it is, its first
// composition or the demo's values of the columns so named that the query
// selects; of a procedure's result, a person's name or the values of the
// table the procedure is named after ("sp_Inv_StockCardList" lists
// "tbInvStockCard").
QVector<QVariant> WidestValues::candidates(const report::Template& t, const QString& field) const
{
    const QString name = field.toLower();
    const QHash<QString, QString> tables = tablesByAlias(t);
    // A column's values in the table a name stands for, else in every table.
    const ColumnValues valuesOf = [&](const QString& qualifier, const QString& column) {
        const QString table = tables.value(qualifier.toLower());
        return table.isEmpty() ? byName_.value(column.toLower()) : byTable_.value(table).value(column.toLower());
    };
    static const QRegularExpression select(QStringLiteral("\\bSELECT\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!select.match(t.query).hasMatch()) {
        if (const int c = compositionOf(name, {}); c >= 0 && reads(QString::fromLatin1(kCompositions[c].reads), "LastName"))
            return composition(c);
        const QString procedure = t.query.section(u' ', 0, 0).remove(u'_').toLower();
        QVector<QVariant> values;
        for (auto table = byTable_.cbegin(); table != byTable_.cend(); ++table)
            if (table.key().startsWith(QLatin1String("tb")) && procedure.contains(table.key().mid(2)))
                values += table.value().value(name);
        return values;
    }
    const QStringList expressions = expressionsOf(t.query, field);
    if (expressions.isEmpty()) {
        if (const int c = compositionOf(name, {}); c >= 0)
            return composition(c);
        QVector<QVariant> values;
        const QRegularExpression selected(QStringLiteral("\\b(\\w+)\\.%1\\b").arg(QRegularExpression::escape(field)),
                                          QRegularExpression::CaseInsensitiveOption);
        for (auto m = selected.globalMatch(t.query); m.hasNext();)
            values += valuesOf(m.next().captured(1), field);
        return values.isEmpty() ? byName_.value(name) : values;
    }
    QVector<QVariant> values;
    for (const QString& expression : expressions) {
        const int c = compositionOf(name, expression);
        values += c >= 0 ? composition(c) : printedBy(expression, valuesOf);
    }
    return values;
}

// What an expression prints: the texts it writes ('Returned', 'Issued') and
// the demo's values of the columns it reads; of a CASE, what follows its
// THEN and ELSE only; of a day converted to text, the day as mm/dd/yyyy.
QVector<QVariant> WidestValues::printedBy(const QString& expression, const ColumnValues& valuesOf) const
{
    static const QRegularExpression usDate(QStringLiteral("\\bconvert\\s*\\(.*,\\s*101\\s*\\)"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (usDate.match(expression).hasMatch())
        return {report::formatValue(widestDates().first(), QStringLiteral("mm/dd/yyyy"))};
    static const QRegularExpression caseWhen(QStringLiteral("\\bCASE\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression printedPart(QStringLiteral("\\b(?:THEN|ELSE)\\b(.*?)(?=\\bWHEN\\b|\\bELSE\\b|\\bEND\\b)"),
                                                QRegularExpression::CaseInsensitiveOption
                                                    | QRegularExpression::DotMatchesEverythingOption);
    QStringList printed;
    if (caseWhen.match(expression).hasMatch())
        for (auto p = printedPart.globalMatch(expression); p.hasNext();)
            printed << p.next().captured(1);
    else
        printed << expression;
    static const QRegularExpression quotedText(QStringLiteral("'([^']*)'"));
    // What a subquery filters and orders by is not printed.
    static const QRegularExpression condition(QStringLiteral("\\b(WHERE|ORDER\\s+BY)\\b[^)]*"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression column(QStringLiteral("\\b(?:(\\w+)\\.)?(\\w+)\\b"));
    QVector<QVariant> values;
    for (QString part : printed) {
        for (auto q = quotedText.globalMatch(part); q.hasNext();)
            values.append(q.next().captured(1));
        part.remove(quotedText);
        part.remove(condition);
        for (auto c = column.globalMatch(part); c.hasNext();) {
            const auto match = c.next();
            values += valuesOf(match.captured(1), match.captured(2));
        }
    }
    return values;
}

QVariant WidestValues::widest(const QVector<QVariant>& values, const QString& pattern, const QFont& font) const
{
    QVariant best;
    double bestWidth = -1;
    for (const QVariant& v : values) {
        const double width = testsupport::printedWidth(report::formatValue(v, pattern), font);
        if (width > bestWidth) {
            best = v;
            bestWidth = width;
        }
    }
    return best;
}

QVariant WidestValues::forColumn(const report::ColumnDef& column, const report::Template& t, const QFont& font) const
{
    if (isDatePattern(column.format))
        return widest(widestDates(), column.format, font);
    QVector<QVariant> values = candidates(t, column.field);
    if (column.align == report::Align::Right || !column.format.isEmpty()) {
        // A figure's column: the demo's figures only, or its amounts or
        // quantities for a total or a count.
        values.removeIf([](const QVariant& v) { return !isFigure(v); });
        if (values.isEmpty())
            values = byName_.value(column.format.contains(u'.') ? QStringLiteral("amount") : QStringLiteral("quantity"));
        for (qsizetype i = 0, n = values.size(); i < n; ++i)
            values.append(-values[i].toDouble()); // returned, refunded or credited
    }
    return widest(values, column.format, font);
}

QVariant WidestValues::forField(const QString& field, const report::Template& t, const QFont& font) const
{
    return widest(candidates(t, field), {}, font);
}

QVariant WidestValues::forParameter(const report::ParameterDef& parameter, const QFont& font) const
{
    switch (parameter.type) {
    case report::ParameterType::Date: return widest(widestDates(), QStringLiteral("mm/dd/yyyy hh:nn AMPM"), font);
    case report::ParameterType::Number: return widest(byName_.value(QStringLiteral("amount")), {}, font);
    case report::ParameterType::Text: break;
    default: return {};
    }
    QString name = parameter.name.trimmed().toLower();
    if (name.startsWith(u'@'))
        name.remove(0, 1);
    for (const char* prefix : {"str", "var"})
        if (name.startsWith(QLatin1String(prefix)) && byName_.contains(name.mid(3)))
            name.remove(0, 3);
    for (const auto& alias : kParameterNames)
        if (name == QLatin1String(alias.parameter))
            name = QString::fromLatin1(alias.name);
    return forField(name, {}, font);
}
