#include "platform/db/Procedures.h"

#include "platform/vb/AppError.h"

namespace db {

ProcedureCall::ProcedureCall(QVector<ProcedureParameter> declared, QVector<QVariant> values, QVector<QVariant> sent)
    : declared_(std::move(declared))
    , values_(std::move(values))
    , sent_(std::move(sent))
{
    if (values_.size() < declared_.size())
        values_.resize(declared_.size());
}

QVariant ProcedureCall::sent(int index) const
{
    return index >= 0 && index < sent_.size() ? sent_.at(index) : arg(index);
}

int ProcedureCall::indexOf(const QString& name) const
{
    const QString wanted = name.startsWith(QLatin1Char('@')) ? name : QLatin1Char('@') + name;
    for (int i = 0; i < declared_.size(); ++i) {
        if (declared_.at(i).name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant ProcedureCall::arg(int index) const
{
    return index >= 0 && index < values_.size() ? values_.at(index) : QVariant();
}

QVariant ProcedureCall::arg(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw vb::AppError(8145, QStringLiteral("%1 is not a parameter for this procedure.").arg(name));
    return values_.at(i);
}

QString ProcedureCall::text(const QString& name) const
{
    const QVariant v = arg(name);
    return v.isNull() ? QString() : v.toString();
}

void ProcedureCall::setOutput(const QString& name, const QVariant& value)
{
    const int i = indexOf(name);
    if (i < 0)
        throw vb::AppError(8145, QStringLiteral("%1 is not a parameter for this procedure.").arg(name));
    values_[i] = value;
}

ProcedureRegistry& ProcedureRegistry::instance()
{
    static ProcedureRegistry registry;
    return registry;
}

namespace {

// "Inventory.dbo.X", "inventory..x", "[Inventory]..[X]", "dbo.X" and "X" all
// become "inventory..x"; a name without a database lives in Inventory.
QString canonicalName(QString name)
{
    name = name.trimmed();
    name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    const QStringList parts = name.split(QLatin1Char('.'));
    QString database = QStringLiteral("inventory");
    QString object = parts.last();
    if (parts.size() >= 3 && !parts.first().isEmpty())
        database = parts.first(); // two parts are schema.object
    return (database + QStringLiteral("..") + object).toLower();
}

} // namespace

void ProcedureRegistry::add(ProcedureDefinition definition)
{
    const QString key = canonicalName(definition.fullName);
    const qsizetype at = definitionKeys_.indexOf(key);
    if (at >= 0) {
        definitions_[at] = std::move(definition);
        return;
    }
    definitions_.push_back(std::move(definition));
    definitionKeys_.push_back(key);
}

const ProcedureDefinition* ProcedureRegistry::find(const QString& nameAsCalled) const
{
    const qsizetype at = definitionKeys_.indexOf(canonicalName(nameAsCalled));
    return at >= 0 ? &definitions_[at] : nullptr;
}

void ProcedureRegistry::addFunction(FunctionDefinition definition)
{
    const QString key = canonicalName(definition.fullName);
    const qsizetype at = functionKeys_.indexOf(key);
    if (at >= 0) {
        functions_[at] = std::move(definition);
        return;
    }
    functions_.push_back(std::move(definition));
    functionKeys_.push_back(key);
}

const FunctionDefinition* ProcedureRegistry::findFunction(const QString& nameAsCalled) const
{
    const qsizetype at = functionKeys_.indexOf(canonicalName(nameAsCalled));
    return at >= 0 ? &functions_[at] : nullptr;
}

QStringList ProcedureRegistry::names() const
{
    QStringList out;
    for (const auto& d : definitions_)
        out << d.fullName;
    return out;
}

} // namespace db
