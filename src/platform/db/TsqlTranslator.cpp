#include "platform/db/TsqlTranslator.h"

#include "platform/db/TsqlDefinitions.h"
#include "platform/db/TsqlLexer.h"
#include "platform/db/TsqlParser.h"

namespace db {

TsqlTranslator::TsqlTranslator(const SchemaLookup* schema)
    : schema_(schema)
{
}

Translation TsqlTranslator::translate(const QString& tsql, const QByteArray& parameterTypes) const
{
    QVector<TsqlToken> tokens = tokenizeTsql(tsql);
    if (isTableDefinition(tokens)) {
        Translation t;
        t.sqlite = translateTableDefinition(tsql, std::move(tokens));
        t.changesSchema = true;
        return t;
    }
    translator::Parser parser(tsql, std::move(tokens), schema_, parameterTypes);
    return parser.run();
}

const QStringList& TsqlTranslator::databases()
{
    static const QStringList names = {QStringLiteral("Inventory"), QStringLiteral("Patient_Data"),
                                      QStringLiteral("Build_File"), QStringLiteral("Billing"),
                                      QStringLiteral("password"), QStringLiteral("Station")};
    return names;
}

QString TsqlTranslator::databaseName(const QString& name)
{
    for (const QString& d : databases()) {
        if (d.compare(name, Qt::CaseInsensitive) == 0)
            return d;
    }
    return {};
}

} // namespace db
