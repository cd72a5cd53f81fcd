#include "core/PrintTables.h"

#include "core/SharedConnection.h"
#include "platform/vb/AppError.h"

using core::SQLConnection;

namespace core {

namespace {

db::Parameter text(const char* name, int size, const QString& value)
{
    return {QString::fromLatin1(name), db::DataType::VarChar, db::Direction::Input, size, value};
}

db::Parameter numberParameter(const char* name, db::DataType type, const QVariant& value)
{
    return {QString::fromLatin1(name), type, db::Direction::Input, 0, value};
}

void call(const QString& procedure, QList<db::Parameter> params)
{
    SQLConnection().callProcedure(procedure, params);
}

} // namespace

void EraseCharge(const QString& userId, const QString& idNum, const QString& refNum, bool isDump)
{
    call(isDump ? QStringLiteral("Inventory.dbo.Pharma_EraseCharge_Dump") : QStringLiteral("Inventory.dbo.Pharma_EraseCharge"),
         {text("@strID", 10, userId), text("@strIdNum", 10, idNum), text("@strRefnum", 12, refNum)});
}

void EraseCM(const QString& userId, const QString& idNum, const QString& refNum)
{
    call(QStringLiteral("Inventory.dbo.Pharma_EraseCM"),
         {text("@strID", 10, userId), text("@strIdNum", 10, idNum), text("@strRefNum", 10, refNum)});
}

void AppendCharge(const QString& userId, const QString& refNum, const QString& description,
                  const QString& quantity, const QString& amount, const QString& idNum,
                  const QString& itemId, const QString& unitPrice, const QString& discount,
                  const QString& discountType, const QString& dosage, const QString& nurse,
                  const QString& scNumber, double rate)
{
    SQLConnection().execute(
        QStringLiteral(" Inventory.dbo.Pharma_AppendCharge ? ,?,  ?, ?,  ?, ?, ?,  ?, ?, ?,  ?, ? , ?, ?"),
        {userId, refNum, description.left(200), quantity, amount, idNum, itemId, unitPrice, discount,
         discountType, dosage, nurse.left(100), scNumber.left(20), rate});
}

std::optional<vb::Money> storedOrNone(const QVariant& storedPrice)
{
    return storedPrice.isNull() ? std::nullopt : std::optional(vb::Money::fromDouble(storedPrice.toDouble()));
}

vb::Money printedUnitPrice(const std::optional<vb::Money>& storedPrice, double quantity, vb::Money amount,
                           vb::Money discount)
{
    if (storedPrice || quantity == 0)
        return storedPrice.value_or(vb::Money());
    return ((amount + discount) / quantity).units();
}

QString issuedByText(const QStringList& issuersOfPrintedLines)
{
    QStringList named;
    for (const QString& issuer : issuersOfPrintedLines) {
        const QString trimmed = issuer.trimmed();
        if (!trimmed.isEmpty() && !named.contains(trimmed, Qt::CaseInsensitive))
            named << trimmed;
    }
    return named.join(QStringLiteral(" / "));
}

void AppendChargeDump(const QString& userId, const QString& refNum, const QString& description,
                      double quantity, double amount, const QString& idNum, const QString& itemId,
                      double unitPrice, double discount, double discountType, const QString& dosage,
                      const QString& nurse, const QString& scNumber)
{
    call(QStringLiteral("Inventory.dbo.Pharma_AppendCharge_dump"),
         {text("@strUserID", 10, userId), text("@strRefNum", 10, refNum),
          text("@strDescription", 200, description.left(200)),
          numberParameter("@intQuantity", db::DataType::Double, quantity),
          numberParameter("@monQuantity", db::DataType::Money, amount), text("@strIdNum", 10, idNum),
          text("@strItemId", 10, itemId), numberParameter("@monUnitPrice", db::DataType::Money, unitPrice),
          numberParameter("@monDiscount", db::DataType::Money, discount),
          numberParameter("@monDiscountType", db::DataType::Money, discountType), text("@Dosage", 35, dosage),
          text("@Nurse", 100, nurse.left(100)), text("@SCNumber", 20, scNumber.left(20))});
}

void AppendCM(const QString& userId, const QString& refNum, const QString& description, double quantity,
              double amount, const QString& chargeSlip, int qtyIssued, const QString& idNum)
{
    call(QStringLiteral("Inventory.dbo.Pharma_AppendCM"),
         {text("@strUserID", 10, userId), text("@strRefNum", 10, refNum),
          text("@strDescription", 90, description.left(90)),
          numberParameter("@intQuantity", db::DataType::Double, quantity),
          numberParameter("@monQuantity", db::DataType::Money, amount), text("@strChargeSlip", 10, chargeSlip),
          numberParameter("@intQtyIssued", db::DataType::Integer, qtyIssued), text("@strIdNum", 10, idNum)});
}

void DeleteCashPrint(const QString& userId)
{
    try {
        call(QStringLiteral("Inventory.dbo.Pharma_DeleteCashPrint"), {text("@strUserID", 10, userId)});
    } catch (...) {
        vb::rethrowWithSource(QStringLiteral("mdlMain.DeleteCashPrint"));
    }
}

} // namespace core
