#pragma once
// Table definitions in T-SQL, as a database administrator's script writes
// them, run on the embedded backend:
//
//   IF OBJECT_ID('Inventory.dbo.tbX') IS NULL
//   CREATE TABLE Inventory.dbo.tbX (
//       Code VARCHAR(10) NOT NULL CONSTRAINT PK_tbX PRIMARY KEY,
//       Total INT NOT NULL CONSTRAINT DF_tbX_Total DEFAULT 0)
//
// becomes CREATE TABLE [IF NOT EXISTS] on the attached database, with the
// "TSQL" collation on every text column and NOT NULL on every column of the
// primary key, as the server keys it. Only what such scripts need is
// accepted; anything else fails as untranslatable.
#include "platform/db/TsqlLexer.h"

#include <QString>
#include <QStringList>

namespace db {

// An object name split into its database and object ("Inventory..tbX",
// "[Station].[dbo].[tbY]", "tbZ" in Inventory). database is empty when the
// name is not valid, names a schema other than dbo or none of the six
// databases.
struct ObjectName {
    QString database;
    QString object;
};
ObjectName resolveObjectName(const QStringList& parts);
ObjectName resolveObjectName(const QString& text); // the text of OBJECT_ID('...')

// True when the statement is a table definition (it begins with IF or CREATE).
bool isTableDefinition(const QVector<TsqlToken>& tokens);

// The SQLite text of a table definition; throws vb::AppError (102) for what
// it cannot translate, 8111 for a key on a column declared NULL.
QString translateTableDefinition(const QString& tsql, QVector<TsqlToken> tokens);

} // namespace db
