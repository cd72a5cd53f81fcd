#include "platform/db/TsqlDefinitions.h"

#include "platform/db/TsqlCursor.h"
#include "platform/db/TsqlTranslator.h"
#include "platform/vb/AppError.h"


#include <QSet>

namespace db {

namespace {

using T = TsqlToken::Type;

// Column types a definition may use; the text types take the "TSQL" collation.
const QSet<QString>& textTypes()
{
    static const QSet<QString> types = {QStringLiteral("varchar"), QStringLiteral("nvarchar"),
                                        QStringLiteral("char"),    QStringLiteral("nchar"),
                                        QStringLiteral("text"),    QStringLiteral("ntext")};
    return types;
}

const QSet<QString>& otherTypes()
{
    static const QSet<QString> types = {
        QStringLiteral("int"),      QStringLiteral("integer"),  QStringLiteral("smallint"),
        QStringLiteral("tinyint"),  QStringLiteral("bigint"),   QStringLiteral("bit"),
        QStringLiteral("money"),    QStringLiteral("smallmoney"), QStringLiteral("float"),
        QStringLiteral("real"),     QStringLiteral("decimal"),  QStringLiteral("numeric"),
        QStringLiteral("datetime"), QStringLiteral("smalldatetime"), QStringLiteral("date"),
    };
    return types;
}

class DefinitionParser : private TsqlCursor {
public:
    DefinitionParser(const QString& text, QVector<TsqlToken> tokens)
        : TsqlCursor(text, std::move(tokens))
    {
    }

    QString run()
    {
        ObjectName guarded;
        const bool guard = acceptKeyword("if");
        if (guard)
            guarded = objectIdIsNull();
        expectKeyword("create");
        expectKeyword("table");
        const ObjectName table = tableName();
        if (guard && (guarded.database != table.database
                      || guarded.object.compare(table.object, Qt::CaseInsensitive) != 0))
            fail(QStringLiteral("The IF OBJECT_ID test names another object than the table it creates."));
        QString sql = QStringLiteral("CREATE TABLE ");
        if (guard)
            sql += QLatin1String("IF NOT EXISTS ");
        sql += quoteName(table.database) + QLatin1Char('.') + quoteName(table.object) + QLatin1String(" (");
        expectSymbol("(");
        QVector<Element> elements;
        do {
            elements << element();
        } while (acceptSymbol(","));
        expectSymbol(")");
        while (acceptSymbol(";")) {
        }
        if (peek().type != T::End)
            syntaxError();
        keysTakeNoNull(elements, table.object);
        QStringList texts;
        for (const Element& e : std::as_const(elements))
            texts << e.sql;
        return sql + texts.join(QLatin1String(", ")) + QLatin1Char(')');
    }

private:
    QString name()
    {
        if (!peek().isName())
            syntaxError();
        return next().text;
    }

    // OBJECT_ID('name' [, 'type']) IS NULL
    ObjectName objectIdIsNull()
    {
        if (!acceptKeyword("object_id"))
            fail(QStringLiteral("Only IF OBJECT_ID('...') IS NULL before CREATE TABLE is supported."));
        expectSymbol("(");
        if (peek().type != T::String)
            syntaxError();
        const QString text = next().text;
        if (acceptSymbol(",")) {
            if (peek().type != T::String)
                syntaxError();
            next();
        }
        expectSymbol(")");
        expectKeyword("is");
        expectKeyword("null");
        const ObjectName guarded = resolveObjectName(text);
        if (guarded.database.isEmpty())
            fail(QStringLiteral("The object name '%1' is not valid.").arg(text));
        return guarded;
    }

    ObjectName tableName()
    {
        QStringList parts{name()};
        while (acceptSymbol(".")) {
            if (peek().isSymbol("."))
                parts << QString();
            else
                parts << name();
        }
        const ObjectName resolved = resolveObjectName(parts);
        if (resolved.database.isEmpty())
            fail(QStringLiteral("The object name '%1' is not valid.").arg(parts.join(QLatin1Char('.'))));
        return resolved;
    }

    // A column, or the table's key (its columns in keyColumns).
    struct Element {
        QString sql;
        QString column;
        bool notNull = false;
        bool saidNull = false;
        bool key = false;
        bool identity = false;
        QStringList keyColumns;
    };

    Element element()
    {
        if (peek().isKeyword("constraint") || peek().isKeyword("primary"))
            return primaryKey();
        return column();
    }

    // A key's columns take no NULL, as on the server, whether the column
    // says NOT NULL or not; one declared NULL cannot be a key (8111). SQLite
    // would let a key other than its own row number hold NULLs.
    void keysTakeNoNull(QVector<Element>& elements, const QString& table)
    {
        QStringList keyed;
        for (const Element& e : std::as_const(elements)) {
            if (e.key)
                keyed << e.column;
            keyed << e.keyColumns;
        }
        for (Element& e : elements) {
            if (e.column.isEmpty() || !keyed.contains(e.column, Qt::CaseInsensitive))
                continue;
            if (e.saidNull)
                throw vb::AppError(8111, QStringLiteral("Cannot define PRIMARY KEY constraint on nullable column in "
                                                        "table '%1'.").arg(table));
            if (!e.notNull && !e.identity)
                e.sql += QLatin1String(" NOT NULL");
            e.notNull = true;
        }
    }

    // [CONSTRAINT name] PRIMARY KEY [CLUSTERED | NONCLUSTERED] (col [ASC | DESC], ...)
    Element primaryKey()
    {
        constraintName();
        expectKeyword("primary");
        expectKeyword("key");
        clustering();
        expectSymbol("(");
        Element key;
        QStringList columns;
        do {
            key.keyColumns << name();
            columns << quoteName(key.keyColumns.last());
            if (!acceptKeyword("asc"))
                acceptKeyword("desc");
        } while (acceptSymbol(","));
        expectSymbol(")");
        key.sql = QStringLiteral("PRIMARY KEY (%1)").arg(columns.join(QLatin1String(", ")));
        return key;
    }

    void constraintName()
    {
        if (acceptKeyword("constraint"))
            name();
    }

    void clustering()
    {
        if (!acceptKeyword("clustered"))
            acceptKeyword("nonclustered");
    }

    // name type [(n [, m]) | (MAX)] [IDENTITY [(1, 1)]]
    //      {NULL | NOT NULL | [CONSTRAINT c] DEFAULT v | [CONSTRAINT c] PRIMARY KEY}
    Element column()
    {
        Element e;
        const QString column = name();
        e.column = column;
        if (peek().type != T::Name)
            syntaxError();
        const QString type = next().text.toLower();
        const bool text = textTypes().contains(type);
        if (!text && !otherTypes().contains(type))
            fail(QStringLiteral("Column type '%1' is not supported.").arg(type));
        const QString size = typeSize();
        const bool identity = acceptIdentity(type);
        // A numbered key is SQLite's own row number, which only INTEGER names.
        QString sql = quoteName(column) + QLatin1Char(' ')
                      + (identity ? QStringLiteral("INTEGER") : type.toUpper() + size);
        if (text)
            sql += QLatin1String(" COLLATE \"TSQL\"");
        bool primaryKey = false;
        e.identity = identity;
        for (;;) {
            if (acceptKeyword("null")) {
                e.saidNull = true;
                continue;
            }
            if (acceptKeyword("not")) {
                expectKeyword("null");
                sql += QLatin1String(" NOT NULL");
                e.notNull = true;
                continue;
            }
            const int before = pos_;
            constraintName();
            if (acceptKeyword("default")) {
                if (identity)
                    fail(QStringLiteral("An IDENTITY column takes no default."));
                sql += QLatin1String(" DEFAULT ") + defaultValue();
                continue;
            }
            if (acceptKeyword("primary")) {
                expectKeyword("key");
                clustering();
                sql += identity ? QLatin1String(" PRIMARY KEY AUTOINCREMENT") : QLatin1String(" PRIMARY KEY");
                primaryKey = true;
                continue;
            }
            if (pos_ != before)
                syntaxError(); // CONSTRAINT name of something else
            if (identity && !primaryKey)
                fail(QStringLiteral("IDENTITY is supported only on the column that is the table's primary key."));
            e.sql = sql;
            e.key = primaryKey;
            return e;
        }
    }

    // IDENTITY [(1, 1)] after an integer type: numbered from 1 up, as SQLite
    // numbers its rows.
    bool acceptIdentity(const QString& type)
    {
        if (!acceptKeyword("identity"))
            return false;
        static const QSet<QString> integers = {QStringLiteral("int"), QStringLiteral("integer"),
                                               QStringLiteral("bigint"), QStringLiteral("smallint"),
                                               QStringLiteral("tinyint")};
        if (!integers.contains(type))
            fail(QStringLiteral("IDENTITY needs an integer column."));
        if (acceptSymbol("(")) {
            const bool fromOneByOne = isOne() && acceptSymbol(",") && isOne();
            if (!fromOneByOne)
                fail(QStringLiteral("Only IDENTITY(1, 1) is supported."));
            expectSymbol(")");
        }
        return true;
    }

    QString typeSize()
    {
        if (!acceptSymbol("("))
            return {};
        QStringList sizes;
        do {
            if (peek().isKeyword("max")) {
                next();
                sizes << QStringLiteral("MAX");
            } else if (peek().type == T::Number) {
                sizes << next().text;
            } else {
                syntaxError();
            }
        } while (acceptSymbol(","));
        expectSymbol(")");
        return QLatin1Char('(') + sizes.join(QLatin1Char(',')) + QLatin1Char(')');
    }

    bool isOne()
    {
        return peek().type == T::Number && next().text == QLatin1String("1");
    }

    // A literal default: a number (maybe negative), a string or NULL, maybe in parentheses.
    QString defaultValue()
    {
        int depth = 0;
        while (acceptSymbol("(")) {
            if (++depth > 32)
                fail(QStringLiteral("The column's default is nested too deeply."));
        }
        const QString value = literal();
        while (depth-- > 0)
            expectSymbol(")");
        return value;
    }

    QString literal()
    {
        if (peek().type == T::String)
            return quoteText(next().text);
        if (acceptKeyword("null"))
            return QStringLiteral("NULL");
        const bool negative = acceptSymbol("-");
        if (peek().type != T::Number)
            fail(QStringLiteral("Only a number, a string or NULL can be a column's default."));
        const QString number = next().text;
        return negative ? QStringLiteral("(-%1)").arg(number) : number;
    }
};

// "[a]" -> "a"; other text as it is.
QString unbracket(QString part)
{
    part = part.trimmed();
    if (part.size() >= 2 && part.startsWith(QLatin1Char('[')) && part.endsWith(QLatin1Char(']')))
        part = part.mid(1, part.size() - 2).replace(QLatin1String("]]"), QLatin1String("]"));
    return part;
}

} // namespace

ObjectName resolveObjectName(const QStringList& parts)
{
    if (parts.isEmpty() || parts.size() > 3 || parts.last().isEmpty())
        return {};
    // Every object lives in the dbo schema.
    if (parts.size() >= 2) {
        const QString& schema = parts.at(parts.size() - 2);
        if (!schema.isEmpty() && schema.compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0)
            return {};
    }
    ObjectName out;
    out.object = parts.last();
    out.database = parts.size() == 3 ? TsqlTranslator::databaseName(parts.first()) : QStringLiteral("Inventory");
    if (out.database.isEmpty())
        out.object.clear();
    return out;
}

ObjectName resolveObjectName(const QString& text)
{
    // Splits on the dots outside brackets.
    QStringList parts;
    QString part;
    bool bracketed = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('['))
            bracketed = true;
        else if (c == QLatin1Char(']'))
            bracketed = false;
        if (c == QLatin1Char('.') && !bracketed) {
            parts << unbracket(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts << unbracket(part);
    return resolveObjectName(parts);
}

bool isTableDefinition(const QVector<TsqlToken>& tokens)
{
    return !tokens.isEmpty() && (tokens.first().isKeyword("if") || tokens.first().isKeyword("create"));
}

QString translateTableDefinition(const QString& tsql, QVector<TsqlToken> tokens)
{
    return DefinitionParser(tsql, std::move(tokens)).run();
}

} // namespace db
