#include "core/RequestUpdates.h"

#include "core/FieldValues.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "platform/vb/AppError.h"

using core::SQLConnection;
namespace field = core::field;

namespace core {

bool IssuedUnitDose(const QString& idNum, const QString& itemId)
{
    try {
        const db::Recordset rs =
            SQLConnection().execute(QStringLiteral("Inventory.dbo.Pharma_IssuedDate ?,?"), {idNum, itemId});
        if (!field::hasRow(rs))
            return false;
        const QVariant today = rs.field(QStringLiteral("DateToday"));
        const QVariant issued = rs.field(QStringLiteral("DateIssued"));
        if (today.isNull() || issued.isNull())
            return false;
        return field::toText(today) == field::toText(issued);
    } catch (...) {
        vb::rethrowWithSource(QStringLiteral("mdlMain.IssuedUnitDose"));
    }
}

void SendCancelNursingRequest(const QString& idNum, const QString& department, const QString& itemId,
                              const QString& employeeCode, int kind)
{
    if (gClientName == QLatin1String("ZQ"))
        SQLConnection().execute(QStringLiteral("Inventory..Pharma_CancelNursingRequest ?, ?, ?, ?, ?"),
                                {idNum, department, itemId, employeeCode, QString::number(kind)});
    else
        SQLConnection().execute(QStringLiteral("Inventory..Pharma_CancelNursingRequest ?, ?, ?, ?"),
                                {idNum, department, itemId, employeeCode});
}

QString cancelFailure(const std::exception& error)
{
    if (const auto* e = dynamic_cast<const vb::AppError*>(&error))
        return e->description();
    return QString::fromUtf8(error.what());
}


} // namespace core
