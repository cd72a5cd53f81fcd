#pragma once
// Small pieces every hospital procedure uses: declaring and registering a
// procedure, reading its arguments as SQL Server would convert them, and
// the SQL fragments that several procedures share.
#include "hospital/db/SqlRunner.h"
#include "platform/db/Procedures.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace hospital::proc {

// The type of a text parameter: the text whole, as sent. Its column refuses
// what is too long for it (8152) rather than lose its end unseen, as a
// server's varchar(n) parameter would.
inline constexpr const char* kText = "varchar(max)";

// Parameters by name, each with the type it is declared with, all required:
// {{"@IdNum", kText}, {"@Shift", "smallint"}}. Each is typed as its callers
// mean it (a quantity a number, a day a datetime, whether sent as a number
// or as its text), and its value arrives converted as the server converts a
// procedure's arguments (db::ProcedureParameter::type): "1,234" to an int is
// refused (8114), 2.7 to an int is 2.
using Declared = std::initializer_list<std::pair<const char*, const char*>>;
QVector<db::ProcedureParameter> required(Declared parameters);

void add(const QString& fullName, QVector<db::ProcedureParameter> parameters, db::ProcedureBody body);

// A procedure that runs one SQLite statement with its arguments bound as
// ?1, ?2, ... in order; ?N+1 is the connection's time as datetime text.
void addQuery(const QString& fullName, Declared parameters, const QString& sqlite);
void addQuery(const QString& fullName, QVector<db::ProcedureParameter> parameters, const QString& sqlite);

// Arguments as the procedure's declared types would receive them.
QString text(const db::ProcedureCall& call, int index);          // NULL reads as ""
double number(const db::ProcedureCall& call, int index);         // "1,234.50"; "" or NULL: 0
QVariant nullableNumber(const db::ProcedureCall& call, int index); // "" or NULL (sent so, typed or not): NULL
// As an int parameter takes it: a number cut toward zero (2.7 is 2), a text of
// a whole number only (8114 for "2.7" or "1,234"), NULL 0.
int integer(const db::ProcedureCall& call, int index);

// "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-dd" texts of the connection's clock.
QString nowText(db::ProcedureContext& context);
QString todayText(db::ProcedureContext& context);
// A date text as sent by the callers (month first or ISO); nullopt when it is not one.
std::optional<QDateTime> dateArgument(const db::ProcedureCall& call, int index);

// The text cut to at most n characters, as a varchar(n) parameter receives it.
QString cut(const QString& value, int n);

// SQLite expression of a person's display name "Last, First Middle" for the
// columns of alias a (LastName, FirstName, MiddleName); NULL without a last name.
QString personName(const QString& alias);

// SQLite expression of what the customer was charged for a paid assessment
// line of alias a: its amount, but at site OBRIX a line stored at its price
// times its quantity with its discount beside it (within half a unit of the
// price's fourth decimal) is charged the amount less the discount.
QString chargedAssessmentAmount(const QString& alias);

// Ward request lines still waiting: status '', blank or NULL.
QString pendingStatus(const QString& alias);

// The rows whose datetime `column` falls on the days from the SQLite
// expression `firstDay` to `lastDay` (each a day, "2024-07-03"), as a range
// an index on the column serves, where date(column) would be worked out for
// every row: from the first day to the last millisecond of the last, the
// finest a stored datetime holds. Stored datetimes compare with a day as
// dates do in the TSQL collation, which the date indexes use; a NULL date is
// on no day.
QString onDays(const QString& column, const QString& firstDay, const QString& lastDay);

// SQLite expression of the quantity issued against a take-home order (the
// tbNurseHomeMeds row of alias `order`): the patient's stock-card lines
// posted for its request number, of its item or of a substitute in its
// place, returns left out; NULL when nothing was issued. Ward requests are
// numbered apart from take-home orders, so a ward request's own lines (the
// request of that number posted on the line's slip) never count.
QString takeHomeIssued(const QString& order);
// What is left to issue of that order: what was ordered less what was
// issued against it, never below nothing; NULL for an order of no quantity.
QString takeHomeLeft(const QString& order);

} // namespace hospital::proc
