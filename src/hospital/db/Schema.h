#pragma once
// DDL of the six hospital databases, as SQLite text on the attached names.
#include "hospital/db/SqlRunner.h"

#include <QStringList>

namespace hospital::schema {

QStringList inventoryTables();
QStringList patientDataTables();
QStringList buildFileTables();
QStringList billingTables();
QStringList passwordTables();
QStringList stationTables();

// Every table and index but the program's own (created by createSchema from
// hospital/components/ServerTables.h), then the one-row counter tables'
// starting rows.
void create(const SqlRunner& sql);

} // namespace hospital::schema
