#pragma once
// Stored procedures of the embedded backend. The hospital database registers
// its procedures here under their full names ("Inventory..Pharma_AppendCharge");
// the embedded backend dispatches every procedure call (bare batch, exec, or
// command object) to them. Procedures run inside the caller's connection and
// transaction, and work on the attached SQLite databases directly.
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

namespace db {

// The view a procedure has of the connection it runs on.
class ProcedureContext {
public:
    virtual ~ProcedureContext() = default;
    // SQLite statement text on the attached databases ("Inventory.tbInvMaster").
    virtual Recordset sqlite(const QString& sql, const QVariantList& params = {}) = 0;
    // The connection's clock (getdate()) and workstation id (Host_ID()).
    virtual QDateTime now() const = 0;
    virtual QString hostId() const = 0;
    // The application locks the connection holds until its transaction ends
    // (sp_getapplock with @LockOwner = 'Transaction'), each with the times it
    // was taken and not yet released; nullptr outside a transaction.
    virtual QHash<QString, int>* transactionLocks() { return nullptr; }
};

struct ProcedureParameter {
    ProcedureParameter() = default;
    ProcedureParameter(QString name_, std::optional<QVariant> byDefault_ = std::nullopt, bool output_ = false,
                       QString type_ = {})
        : name(std::move(name_))
        , byDefault(std::move(byDefault_))
        , output(output_)
        , type(std::move(type_))
    {
    }

    QString name;                    // "@strIdNum"
    std::optional<QVariant> byDefault; // absent: the caller must pass it
    bool output = false;
    // The type the procedure declares it with ("datetime", "int", "money",
    // "varchar(30)"): each value is converted to it when the procedure is
    // called, as the server converts its arguments (a text that is no date
    // 241, out of range 242, a float cut toward zero, money to four
    // decimals, a text cut to its length, overflow 8115, 220, 232), before
    // the procedure runs. Empty: the value as the caller sent it.
    QString type;
};

// One call: the arguments matched to the declared parameters, defaults applied.
class ProcedureCall {
public:
    // sent: the values as the caller sent them, before their parameters'
    // types converted them (values); empty when the same.
    ProcedureCall(QVector<ProcedureParameter> declared, QVector<QVariant> values, QVector<QVariant> sent = {});
    QVariant arg(int index) const;                 // 0-based
    QVariant arg(const QString& name) const;       // "@strIdNum", case-insensitive
    QString text(const QString& name) const;       // NULL reads as ""
    QVariant sent(int index) const;                // as the caller sent it
    void setOutput(const QString& name, const QVariant& value);
    // The procedure's return status (RETURN n); 0 unless set.
    void setReturnCode(int code) { returnCode_ = code; }
    int returnCode() const { return returnCode_; }
    const QVector<QVariant>& values() const { return values_; }
    const QVector<ProcedureParameter>& declared() const { return declared_; }

private:
    int indexOf(const QString& name) const;
    QVector<ProcedureParameter> declared_;
    QVector<QVariant> values_;
    QVector<QVariant> sent_;
    int returnCode_ = 0;
};

using ProcedureBody = std::function<Recordset(ProcedureContext&, ProcedureCall&)>;

struct ProcedureDefinition {
    QString fullName; // "Inventory..Pharma_AppendCharge"
    QVector<ProcedureParameter> parameters;
    ProcedureBody body;
    // Runs one query and writes nothing: it may run inside held reads
    // (Connection::holdReads) without ending them.
    bool readsOnly = false;
};

// A scalar user function ("inventory.dbo.Fn_Inv_PDEASQL"), called from a
// statement's expressions with its arguments in order.
using FunctionBody = std::function<QVariant(ProcedureContext&, const QVariantList& args)>;

struct FunctionDefinition {
    QString fullName; // "Inventory..Fn_Inv_PDEASQL"
    FunctionBody body;
};

class ProcedureRegistry {
public:
    static ProcedureRegistry& instance();
    void add(ProcedureDefinition definition);
    void addFunction(FunctionDefinition definition);
    // As find(), for scalar functions.
    const FunctionDefinition* findFunction(const QString& nameAsCalled) const;
    // Finds by name as written in a call: database and "dbo" optional (a bare
    // name is looked up in Inventory), letter case ignored. nullptr when unknown.
    const ProcedureDefinition* find(const QString& nameAsCalled) const;
    QStringList names() const;

private:
    QVector<ProcedureDefinition> definitions_;
    QVector<FunctionDefinition> functions_;
    // Each one's name in the form calls are matched in, side by side with it.
    QVector<QString> definitionKeys_;
    QVector<QString> functionKeys_;
};

} // namespace db
