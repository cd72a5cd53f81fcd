#include "platform/db/LoggedStatements.h"

#include "platform/db/StatementName.h"
#include "platform/vb/AppError.h"
#include "platform/vb/LogCategories.h"
#include "platform/vb/LogPrivacy.h"
#include "platform/vb/SupportLog.h"

namespace db {

namespace {

// The statements under way on this thread, the outermost first.
thread_local int statementsUnderWay = 0;

void keepNamesOutOfLog(const Recordset& rows)
{
    for (int column = 0; column < rows.fieldCount(); ++column) {
        if (!holdsPersonsName(rows.fieldName(column)))
            continue;
        for (long row = 0; row < rows.recordCount(); ++row)
            vb::keepOutOfLog(rows.value(row, column).toString());
    }
}

} // namespace

bool holdsPersonsName(const QString& column)
{
    const QString name = column.toLower();
    if (name == QLatin1String("payee") || name.endsWith(QLatin1String("holder")) || name.endsWith(QLatin1String("customer")))
        return true;
    if (!name.contains(QLatin1String("name")))
        return false;
    // The names of things, which the log may keep.
    for (const char* thing : {"drug", "generic", "item", "brand", "station", "room", "ward", "company", "hospital",
                              "department", "dept", "location", "table", "column", "field", "report", "printer",
                              "host", "server", "database", "file", "class", "discount", "type", "kind", "status",
                              "revenue", "section", "object", "schema", "procedure", "index", "module", "form"})
        if (name.contains(QLatin1String(thing)))
            return false;
    return true;
}

LoggedStatement::LoggedStatement(const QString& statement)
    : statement_(statement)
    , outermost_(statementsUnderWay++ == 0)
{
}

LoggedStatement::~LoggedStatement()
{
    --statementsUnderWay;
}

void LoggedStatement::read(const Recordset& rows) const
{
    if (!vb::supportLogActive())
        return;
    // Every statement's rows, the outer's and the inner's: a name is kept out
    // once more at no harm.
    keepNamesOutOfLog(rows);
    if (outermost_ && vb::logDb().isDebugEnabled())
        qCDebug(vb::logDb).noquote() << QStringLiteral("%1: %2")
                                             .arg(statementName(statement_),
                                                  rows.fieldCount() > 0
                                                      ? QStringLiteral("%1 row(s) read").arg(rows.recordCount())
                                                      : QStringLiteral("%1 row(s) affected").arg(rows.recordsAffected()));
}

void LoggedStatement::refused(const vb::AppError& error) const
{
    if (!outermost_ || !vb::supportLogActive())
        return;
    qCWarning(vb::logDb).noquote() << QStringLiteral("the database refused %1: error %2: %3")
                                          .arg(statementName(statement_))
                                          .arg(error.number())
                                          .arg(error.description());
}

void logRefusedSave(long databaseNumber, const QString& refusal)
{
    if (!vb::supportLogActive())
        return;
    qCWarning(vb::logSave).noquote()
        << QStringLiteral("save refused (the database answered %1): %2").arg(databaseNumber).arg(refusal);
}

void logDamage(const QString& message)
{
    if (!vb::supportLogActive())
        return;
    qCCritical(vb::logDb).noquote() << QStringLiteral("damaged page: ") + message;
}

} // namespace db
