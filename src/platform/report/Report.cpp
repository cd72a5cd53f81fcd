/*
 * Turns a report template into a SQL statement with bound values, and reads the query's rows into
 * a compact store. Parameter values are converted to their declared types as they are set and kept
 * in values_. They are bound in the order their "{?Name}" references appear, while "{Alias}"
 * references are replaced by table locations, which pointTablesAt can move to another database.
 * run sends statement() and boundValues() to the connection and passes each row through the row
 * rule and a RowFolder. It stores the DataSet and sets ran_ only once reading has ended.
 */
#include "platform/report/Report.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TsqlValues.h"
#include "platform/ui/LongWork.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Money.h"
#include "platform/vb/NumberFormat.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

namespace report {

namespace {

// Raises rather than returns, so the cases of convertParameterValue that end in a call here need
// no return after it.
[[noreturn]] void badValue(const QString& parameter, const QVariant& value, ParameterType type)
{
    throw vb::AppError(err::BadParameterValue,
                       QStringLiteral("The value \"%1\" is not a valid %2 for the report parameter \"%3\".")
                           .arg(value.toString(), typeName(type), parameter),
                       QStringLiteral("Report"));
}

// Bool counts as a number, so true converts to 1.0 for Number and to 1 for Int16.
bool isNumberType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Table references "{Alias}" and parameter references "{?Name}" / "{?Name|format}".
const QRegularExpression& placeholderPattern()
{
    // Capture 1 is the "?" that marks a parameter, and capture 2 is the name up to "}" or "|". The
    // "|format" tail is matched but dropped, so "{?From|MM/dd}" refers to the parameter "From".
    static const QRegularExpression re(QStringLiteral(R"(\{(\?)?([^}|]*)(?:\|[^}]*)?\})"));
    return re;
}

bool isPlainName(const QString& s)
{
    // Anchored at both ends, so the whole text must be one name: "Inventory" passes; an empty
    // text, or one with a space, dot or semicolon, fails.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

// database.owner.object with plain names; the owner may be empty ("Inventory..tbX").
bool isTableLocation(const QString& s)
{
    // Two dots are required: "Inventory.dbo.tbX" and "Inventory..tbX" pass, while "dbo.tbX" fails.
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\.([A-Za-z_][A-Za-z0-9_]*)?\\.[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

// Folds the rows as they come (see FoldDef): a row waits until the next one
// shows whether it is the last of its run.
class RowFolder {
public:
    // Resolves the fold's "by" and "sum" fields to column indexes once, ignoring case. It is built
    // when the first batch arrives, so a field the query lacks raises err::TemplateInvalid then.
    RowFolder(const FoldDef& fold, const QStringList& columns, RowStore& rows)
        : rows_(rows)
    {
        const auto indexOf = [&columns](const QString& field) {
            for (int c = 0; c < columns.size(); ++c)
                if (columns[c].compare(field, Qt::CaseInsensitive) == 0) return c;
            throw vb::AppError(err::TemplateInvalid,
                               QStringLiteral("The report folds its rows by \"%1\", which its query does not return.")
                                   .arg(field),
                               QStringLiteral("Report"));
        };
        for (const QString& field : fold.by) by_.append(indexOf(field));
        for (const QString& field : fold.sum) sum_.append(indexOf(field));
    }

    // Only consecutive rows fold. With "by" on column 0 and "sum" on column 1, rows (A,2), (A,3),
    // (B,1), (A,4) store (A,5) when B arrives, then (B,1) when the second A arrives, and (A,4) at
    // finish().
    void take(const QVector<QVariant>& values)
    {
        // Without "by" fields, every row is stored as it comes and nothing is held.
        if (by_.isEmpty()) {
            rows_.appendRow([&](int c) { return values[c]; });
            return;
        }
        // An empty held_ means no row is waiting, so the first row of all always starts a run. A
        // null value leaves the sum alone, and a null sum takes the first value that is not null.
        if (!held_.isEmpty() && sameRun(values)) {
            // Money and quantities to the four decimals the columns keep,
            // added exactly.
            for (int c : sum_)
                if (!values[c].isNull())
                    held_[c] = held_[c].isNull() ? values[c]
                                                 : (vb::Money::fromDouble(held_[c].toDouble())
                                                    + vb::Money::fromDouble(values[c].toDouble()))
                                                       .toDouble();
            return;
        }
        // The waiting run is stored before held_ is replaced; otherwise its row would be lost.
        finish();
        held_ = values;
    }

    // The last run's row.
    void finish()
    {
        // Must be called after the last take(), or the last run is never stored. A second call
        // does nothing, because held_ is cleared.
        if (held_.isEmpty()) return;
        rows_.appendRow([this](int c) { return held_[c]; });
        held_.clear();
    }

private:
    bool sameRun(const QVector<QVariant>& values) const
    {
        // Compares by QVariant equality, one "by" column at a time.
        return std::all_of(by_.begin(), by_.end(), [&](int c) { return values[c] == held_[c]; });
    }

    RowStore& rows_;
    QVector<int> by_;
    QVector<int> sum_;
    // The held row keeps the first row's values in every column that is neither "by" nor "sum".
    QVector<QVariant> held_;
};

} // namespace

int DataSet::fieldIndex(const QString& name) const
{
    // Linear scan; when two columns share a name, the first one wins.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant convertParameterValue(const QVariant& value, ParameterType type, const QString& name)
{
    // The Date case gives a null QDateTime, not the current date.
    if (!value.isValid() || value.isNull()) {
        // A caller that hands over "nothing" gives the type's empty value.
        switch (type) {
        case ParameterType::Text: return QString();
        case ParameterType::Number: return 0.0;
        case ParameterType::Int16: return QVariant::fromValue<qint16>(0);
        case ParameterType::Bool: return false;
        case ParameterType::Date: return QVariant(QMetaType(QMetaType::QDateTime));
        }
    }
    switch (type) {
    case ParameterType::Text:
        // Doubles go through vb::cstr and dates become month-first text, whatever the locale.
        if (value.typeId() == QMetaType::Double) return vb::cstr(value.toDouble());
        if (value.typeId() == QMetaType::QDate) return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
        return value.toString();
    case ParameterType::Number:
        // Either a numeric QVariant (Bool included) or a text that vb::isNumeric accepts; anything
        // else raises.
        if (isNumberType(value)) return value.toDouble();
        if (vb::isNumeric(value.toString())) return vb::cdbl(value.toString());
        badValue(name, value, type);
    case ParameterType::Int16: {
        double x = 0;
        if (isNumberType(value)) x = value.toDouble();
        else if (vb::isNumeric(value.toString())) x = vb::cdbl(value.toString());
        else badValue(name, value, type);
        // The bounds lie half a unit past the qint16 limits: 32767.5 is refused, while -32768.5 is
        // accepted and handed to vb::cint.
        if (x < -32768.5 || x >= 32767.5) badValue(name, value, type);
        return QVariant::fromValue<qint16>(vb::cint(x));
    }
    case ParameterType::Bool: {
        if (isNumberType(value)) return value.toDouble() != 0;
        // Trimmed and lower-cased, so " TRUE " and "-1" give true and "0" gives false; "yes" is
        // refused.
        const QString s = value.toString().trimmed().toLower();
        if (s == u"true" || s == u"1" || s == u"-1") return true;
        if (s == u"false" || s == u"0") return false;
        badValue(name, value, type);
    }
    case ParameterType::Date: {
        if (value.typeId() == QMetaType::QDateTime) return value.toDateTime();
        // A bare date gets midnight; text is trimmed and parsed as T-SQL date text.
        if (value.typeId() == QMetaType::QDate) return QDateTime(value.toDate(), QTime(0, 0));
        const auto parsed = db::tsql::parseDateTime(value.toString().trimmed());
        if (!parsed) badValue(name, value, type);
        return *parsed;
    }
    }
    // Reached only for a type value outside the enum's five cases.
    return value;
}

Report::Report(Template t) : template_(std::move(t))
{
    // Each parameter starts with no value (an empty optional), which value() reports as a null
    // QVariant.
    values_.resize(template_.parameters.size());
    // The locations are a copy, so pointTablesAt moves these and leaves the template's own
    // definitions as they are.
    for (const TableDef& table : template_.tables) locations_.append(table.location);
    title_ = template_.title;
}

std::shared_ptr<Report> Report::open(const QString& path)
{
    return std::make_shared<Report>(Template::load(path));
}

void Report::setParameterValue(int index, const QVariant& value)
{
    const ParameterDef& p = template_.parameters.at(index);
    // The conversion runs first, so a value that fails to convert leaves the earlier value in
    // place.
    values_[index] = convertParameterValue(value, p.type, p.name);
}

QVariant Report::value(int index) const
{
    const auto& v = values_.at(index);
    // A value given as null is stored as its type's empty value (0.0, false, an empty text), so
    // only a parameter never set reads back as null.
    return v ? *v : QVariant();
}

QVariant Report::value(const QString& name) const
{
    // Exact, case-sensitive match; the first parameter with the name wins.
    for (int i = 0; i < template_.parameters.size(); ++i)
        if (template_.parameters[i].name == name) return value(i);
    return {};
}

void Report::pointTablesAt(const QString& database, const QString& onlyContaining)
{
    // The name goes into the statement text, so only a plain name is accepted.
    if (!isPlainName(database))
        throw vb::AppError(err::BadTableLocation,
                           QStringLiteral("\"%1\" is not a database name.").arg(database), QStringLiteral("Report"));
    // Works on a copy: a location without a dot raises halfway through and leaves every location
    // as it was.
    QStringList moved = locations_;
    for (QString& location : moved) {
        if (!onlyContaining.isEmpty() && !location.contains(onlyContaining, Qt::CaseInsensitive)) continue;
        // Only the text before the first dot is replaced, so the owner and table parts stay as
        // they are.
        const int dot = location.indexOf(u'.');
        if (dot < 0)
            throw vb::AppError(err::BadTableLocation,
                               QStringLiteral("The table location \"%1\" names no database.").arg(location),
                               QStringLiteral("Report"));
        location = database + location.mid(dot);
    }
    locations_ = moved; // all or nothing
}

// Example: "SELECT * FROM {P} WHERE d >= {?From}", with alias P at "Inventory.dbo.tbPatient",
// gives "SELECT * FROM Inventory.dbo.tbPatient WHERE d >= ?".
QString Report::statement() const
{
    QString sql;
    qsizetype last = 0;
    for (auto it = placeholderPattern().globalMatch(template_.query); it.hasNext();) {
        const auto m = it.next();
        sql += QStringView(template_.query).mid(last, m.capturedStart() - last);
        if (!m.captured(1).isEmpty()) {
            sql += u'?';
        } else {
            const QString alias = m.captured(2);
            int index = -1;
            // The loop does not stop, so when two tables share an alias, the later one's location
            // is used.
            for (int i = 0; i < template_.tables.size(); ++i)
                if (template_.tables[i].alias == alias) index = i;
            if (index < 0) {
                // A reference to no known alias stays in the text, braces and all.
                sql += m.captured(0);
            } else {
                // Checked when the statement is built, so a location set by pointTablesAt is
                // checked too, before it enters the SQL.
                if (!isTableLocation(locations_[index]))
                    throw vb::AppError(err::BadTableLocation,
                                       QStringLiteral("The table location \"%1\" is not database.owner.table.")
                                           .arg(locations_[index]),
                                       QStringLiteral("Report"));
                sql += locations_[index];
            }
        }
        last = m.capturedEnd();
    }
    sql += QStringView(template_.query).mid(last);
    return sql;
}

QVariantList Report::boundValues() const
{
    QVariantList bound;
    // Walks the same pattern as statement(), so the values line up with its '?' marks. A parameter
    // referenced twice is bound twice, and an unknown name binds a null.
    for (auto it = placeholderPattern().globalMatch(template_.query); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).isEmpty()) continue;
        QVariant v = value(m.captured(2));
        // Bools become 1/0 and qint16 becomes int, so the driver is handed plain integers.
        if (v.typeId() == QMetaType::Bool) v = v.toBool() ? 1 : 0;
        else if (v.metaType().id() == qMetaTypeId<qint16>()) v = int(v.value<qint16>());
        bound.append(v);
    }
    return bound;
}

void Report::run(db::Connection& connection)
{
    // Cleared first, so a run that raises leaves no stale rows; the new rows are stored only at
    // the end.
    data_ = {};
    DataSet data;
    if (template_.query.isEmpty()) {
        // No columns and one row of nothing, so the report's texts print once.
        auto one = std::make_shared<RowStore>(0);
        one->appendRow([](int) { return QVariant(); });
        data.rows = std::move(one);
    } else {
        // The rows are read in batches and kept compactly as they come, so
        // that the connection never holds the whole result.
        constexpr int kBatchRows = 1024;
        std::shared_ptr<RowStore> rows;
        std::optional<RowFolder> folder;
        // A query that orders or groups its rows sorts them all before the
        // first one comes: that wait is the sort's, and is called so.
        static const QRegularExpression sorts(QStringLiteral("\\b(ORDER|GROUP)\\s+BY\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
        ui::reportProgress(sorts.match(template_.query).hasMatch() ? QStringLiteral("Reading and sorting the report's rows")
                                                                    : QStringLiteral("Reading the report's rows"));
        connection.executeForward(statement(), boundValues(), kBatchRows, [&](const db::Recordset& batch) {
            // The first batch sets the columns, the store and the folder. If no batch arrives,
            // rows stays null and the DataSet reports zero rows.
            if (!rows) {
                data.columns = batch.columns();
                rows = std::make_shared<RowStore>(batch.fieldCount());
                folder.emplace(template_.fold, data.columns, *rows);
            }
            // Rows that pass no rule and fold into nothing are kept as the
            // backend read them.
            if (const db::StoredRows* stored = batch.storedRows();
                stored && !rowRule_ && template_.fold.by.isEmpty()) {
                // Copies the backend's stored rows directly, without building a QVariant for each
                // value.
                for (long r = 0; r < batch.recordCount(); ++r) rows->appendRow(*stored, int(r));
                ui::reportProgress(QStringLiteral("%L1 rows read").arg(rows->rowCount()));
                return;
            }
            QVector<QVariant> values(batch.fieldCount());
            for (long r = 0; r < batch.recordCount(); ++r) {
                for (int c = 0; c < values.size(); ++c) values[c] = batch.value(r, c);
                // The rule runs before folding, so summed columns add the rewritten figures.
                if (rowRule_) rowRule_(data.columns, values);
                folder->take(values);
            }
            ui::reportProgress(QStringLiteral("%L1 rows read").arg(rows->rowCount()));
        });
        // Stores the run still held after the last row.
        if (folder) folder->finish();
        data.rows = std::move(rows);
    }
    data_ = std::move(data);
    ran_ = true;
}

} // namespace report
