// Drug.AppendStockCard: one stock-card line and what the callers rely on it
// to leave behind (the request out of the queue, the new out-patient visit,
// the print rows of the slip or memo).
#include "hospital/components/DocumentKeys.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/ComponentSql.h"
#include "platform/db/TextValues.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Money.h"

#include <algorithm>

namespace hospital {

namespace {

const QString kNewOutPatient = QStringLiteral("NEWOPD");
// Out-patient numbers end in a letter; visits opened at posting take this one.
const QString kVisitSuffix = QStringLiteral("A");
// The print tables key their jobs by a workstation id of this width, as the
// print procedures that clear them do.
constexpr int kPrintUserWidth = 10;
// The charge print row's discount type, nurse and senior citizen's number,
// which a posting leaves empty (not unknown).
const QString kNone = QStringLiteral("");

QVariant textOrNull(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant();
}

template <class T>
QVariant valueOrNull(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Money goes to its column as the number it is.
QVariant valueOrNull(const std::optional<vb::Money>& value)
{
    return value ? QVariant(value->toDouble()) : QVariant();
}

QString trimmed(const std::optional<QString>& value)
{
    return value ? value->trimmed() : QString();
}

QVariant transactionDate(const StockCardLine& line, db::Connection& connection)
{
    if (!line.transactionDate || line.transactionDate->trimmed().isEmpty()) {
        db::Recordset rs = connection.execute(QStringLiteral("Select getdate() Now"));
        rs.moveFirst();
        return rs.field(0);
    }
    const auto parsed = db::dateFromText(*line.transactionDate);
    if (!parsed)
        throw vb::AppError(241, QStringLiteral("Conversion failed when converting date and/or time from character "
                                               "string."));
    return *parsed;
}

// Where slot 25 goes: the document number on returns and adjustments, the
// requested item on ward and unit-dose lines, the line discount otherwise.
struct Slot25 {
    QVariant creditMemoNumber;
    QVariant requestedItem;
    QVariant discount;
};

Slot25 splitSlot25(const StockCardLine& line)
{
    Slot25 out;
    if (!line.slot25)
        return out;
    if (line.documentKind)
        out.creditMemoNumber = line.slot25->trimmed();
    else if (line.sourceKind)
        out.requestedItem = line.slot25->trimmed();
    else
        out.discount = slot25Discount(line).toDouble();
    return out;
}

class StockCardPosting {
public:
    StockCardPosting(db::Connection& connection, const StockCardLine& line)
        : c_(connection)
        , line_(line)
        , item_(trimmed(line.itemId))
        , slip_(trimmed(line.slip))
    {
    }

    // Returns the patient id the line went under.
    QString run()
    {
        patientId_ = line_.patientId ? line_.patientId->trimmed() : QString();
        when_ = transactionDate(line_, c_);
        if (patientId_.compare(kNewOutPatient, Qt::CaseInsensitive) == 0)
            patientId_ = outPatientVisitForSlip();
        insertLine();
        if (line_.sourceKind == 1 && line_.requestQueue == RequestQueue::Ward
            && !trimmed(line_.requestNumber).isEmpty())
            takeRequestOutOfQueue();
        if (line_.documentKind)
            writeMemoPrintRow();
        else if (writesPrintRow(line_))
            writeChargePrintRow();
        return patientId_;
    }

private:
    // Every line of one slip for a new out-patient shares the visit opened
    // for the slip's first line.
    QString outPatientVisitForSlip()
    {
        const QString hospitalNumber = trimmed(line_.hospitalNumber);
        db::Recordset earlier = c_.execute(
            QStringLiteral("Select top 1 IdNum From Inventory..tbInvStockCard "
                           "Where RefNum = ? And HospNum = ? And PatientType = 'O' Order By StockCardID"),
            {slip_, hospitalNumber});
        if (earlier.recordCount() > 0) {
            earlier.moveFirst();
            return earlier.text(0).trimmed();
        }
        QList<db::Parameter> parameters{
            {QStringLiteral("@IdNum"), db::DataType::VarChar, db::Direction::Output, 10, QString()}};
        c_.callProcedure(QStringLiteral("Patient_Data..sp_aopd_GetNewOPDID"), parameters);
        const QString number = parameters.first().value.toString().trimmed();
        if (number.isEmpty())
            throw vb::AppError(50000, QStringLiteral("No out-patient number could be given to the new visit."));
        const QString visit = number + kVisitSuffix;
        // Slot 11 names a doctor on most postings (a company account on the
        // employee's): keep it only when it is a doctor's code.
        const QString doctor = trimmed(line_.doctor);
        const bool isDoctor = !doctor.isEmpty()
            && c_.execute(QStringLiteral("Select doctorid From Build_File..tbcodoctor Where doctorid = ?"), {doctor})
                       .recordCount()
                > 0;
        const QString account = trimmed(line_.accountNumber);
        c_.execute(QStringLiteral("Insert Into Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, "
                                  "StationID, DoctorID, RoomID, OPDStatus, UserID, isChargeable) "
                                  "Values (?, ?, ?, ?, 'OPD', ?, 'OPD', 'C', ?, 1)"),
                   {visit, hospitalNumber, account.isEmpty() ? QVariant() : QVariant(account), when_,
                    isDoctor ? QVariant(doctor) : QVariant(), trimmed(line_.userId).left(10)});
        return visit;
    }

    void insertLine()
    {
        const Slot25 slot25 = splitSlot25(line_);
        const QVariant quantity = valueOrNull(line_.quantity);
        const QVariant amount = valueOrNull(line_.amount);
        unitPrice_ = priceBeforeDiscount(slot25);
        discount_ = slot25.discount;
        const QVariant unitPrice = unitPrice_;
        // The pharmacy's own revenue code stands for the codes charges leave out.
        const QVariant omitted =
            line_.omittedCodes == OmittedCodes::Pharmacy ? QVariant(QStringLiteral("PH")) : QVariant();
        const QVariant revenue = line_.revenueCode ? QVariant(line_.revenueCode->trimmed()) : omitted;
        const QVariant summary = line_.summaryCode ? QVariant(line_.summaryCode->trimmed()) : omitted;
        // The line keeps the cost it leaves the shelf at: the item's average
        // cost now; a return's, the cost of the issue it takes back.
        const QString averageCost =
            QStringLiteral("(Select m.AverageCost From Inventory..tbInvMaster m Where m.ItemID = ?)");
        const QString cost = line_.documentKind
            ? QStringLiteral("isnull((Select Top 1 i.UnitCost From Inventory..tbInvStockCard i Where i.RefNum = ? And "
                             "i.ItemID = ? And i.DocumentKind Is Null And i.UnitCost Is Not Null Order By "
                             "i.StockCardID), %1)")
                  .arg(averageCost)
            : averageCost;
        QVariantList values{
            textOrNull(line_.hospitalNumber ? std::optional<QString>(line_.hospitalNumber->trimmed()) : std::nullopt),
             line_.patientId ? QVariant(patientId_) : QVariant(), line_.itemId ? QVariant(item_) : QVariant(), when_,
             line_.slip ? QVariant(slip_) : QVariant(), quantity, valueOrNull(line_.quantityIssued), amount,
             textOrNull(line_.userId), textOrNull(line_.dosage), textOrNull(line_.doctor),
             textOrNull(line_.locationId), textOrNull(line_.targetLocationId), textOrNull(line_.room),
             valueOrNull(line_.shift), revenue, summary,
             textOrNull(line_.unitDose), textOrNull(line_.creditMemoCode), textOrNull(line_.remarks),
             textOrNull(line_.requestNumber), textOrNull(line_.patientType), valueOrNull(line_.sourceKind),
             valueOrNull(line_.documentKind), slot25.requestedItem, slot25.discount, slot25.creditMemoNumber,
             valueOrNull(line_.issuer), textOrNull(line_.hostId),
             textOrNull(line_.accountNumber), unitPrice};
        if (line_.documentKind)
            values << (line_.slip ? QVariant(slip_) : QVariant()) << item_;
        values << item_;
        c_.execute(
            QStringLiteral(
                "Insert Into Inventory..tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                "QtyIssued, Amount, UserID, DosageID, DoctorID, LocationID, TargetLocationID, RoomID, Shift, "
                "RevenueID, SummaryCode, UnitDoseCode, CreditMemoCode, Remarks, RequestNum, PatientType, SourceKind, "
                "DocumentKind, RequestedItemID, Discount, CreditMemoNum, IssuerID, HostID, AccountNum, UnitPrice, "
                "UnitCost) "
                "Select ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, %1")
                .arg(cost),
            values);
    }

    // The line's price per unit, to the money column's four decimals, before
    // the discount recorded beside its amount: price x quantity - discount =
    // amount. A reversal's price is negative, as its amount is.
    QVariant priceBeforeDiscount(const Slot25& slot25) const
    {
        if (line_.unitPrice)
            return line_.unitPrice->toDouble();
        if (!line_.quantity || !line_.amount || *line_.quantity == 0)
            return {};
        const vb::Money discount = slot25.discount.isNull() ? vb::Money() : vb::Money::fromDouble(slot25.discount.toDouble());
        return ((*line_.amount + discount) / *line_.quantity).units().toDouble();
    }

    // The request of this patient leaves the pending queue, marked posted on
    // this slip. The item must be the one requested (or posted in its place),
    // so that a home-medicine request number never touches another queue's
    // request that happens to carry the same number. The update is the check:
    // when it changes no row, another workstation posted the request or the
    // ward cancelled it since it was listed, and the line must not be charged.
    void takeRequestOutOfQueue()
    {
        const QString requested = trimmed(line_.slot25);
        const QString request = trimmed(line_.requestNumber);
        const db::Recordset update = c_.execute(
            QStringLiteral("Update Station..tbNurseCommunicationFile Set RecordStatus = 'P', ChargeSlip = ?, "
                           "ProcessBy = ?, ProcessDate = getdate() "
                           "Where RequestNum = ? And IDNum = ? And RevenueID = 'PH' And %1 "
                           "And (ItemID = ? Or ItemID = ? Or ? = '0')")
                .arg(sql::pending()),
            {slip_, trimmed(line_.userId).left(10), request, patientId_, item_, requested.isEmpty() ? item_ : requested,
             requested});
        if (update.recordsAffected() == 0)
            throw vb::AppError(kRequestNotPending, notPendingDescription(request));
    }

    // Why the request could not be taken out of the queue, as the pharmacist
    // needs to hear it.
    QString notPendingDescription(const QString& request)
    {
        db::Recordset rs = c_.execute(
            QStringLiteral("Select isnull(RecordStatus, '') RecordStatus, isnull(ChargeSlip, '') ChargeSlip, "
                           "isnull(ProcessBy, '') ProcessBy From Station..tbNurseCommunicationFile "
                           "Where RequestNum = ? And IDNum = ?"),
            {request, patientId_});
        const QString what = QStringLiteral("The request %1 of %2 for %3").arg(request, patientId_, item_);
        if (rs.recordCount() == 0)
            return what + QStringLiteral(" is not in the request list.");
        rs.moveFirst();
        const QString status = rs.text(0).trimmed();
        const QString slip = rs.text(1).trimmed();
        const QString by = rs.text(2).trimmed();
        const QString byWhom = by.isEmpty() ? QString() : QStringLiteral(" by ") + by;
        if (status.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0)
            return what + QStringLiteral(" was already posted") + byWhom
                + (slip.isEmpty() ? QString() : QStringLiteral(" on charge slip ") + slip) + QStringLiteral(".");
        if (!status.isEmpty())
            return what + QStringLiteral(" was cancelled") + byWhom + QStringLiteral(".");
        return what + QStringLiteral(" asks for another item.");
    }

    QString description()
    {
        if (line_.printDescription)
            return *line_.printDescription;
        db::Recordset rs = c_.execute(
            QStringLiteral("Select rtrim(isnull(ItemName, '') + ' ' + isnull(ItemDesc, '')) Description "
                           "From Inventory..tbInvMaster Where ItemID = ?"),
            {item_});
        if (rs.recordCount() == 0)
            return item_;
        rs.moveFirst();
        return rs.text(0);
    }

    QString printUser() const { return trimmed(line_.hostId).left(kPrintUserWidth); }

    // The slip prints the line as the stock card records it: the price it
    // was charged at, the discount beside it and the amount. The save's
    // print rows go out together at its commit, one statement for them all.
    void writeChargePrintRow()
    {
        const double quantity = line_.quantity.value_or(0);
        const double amount = line_.amount.value_or(vb::Money()).toDouble();
        c_.insertAtCommit(QStringLiteral("Inventory..tbPharmaChargePrint"),
                          {QStringLiteral("UserID"), QStringLiteral("RefNum"), QStringLiteral("Description"),
                           QStringLiteral("Quantity"), QStringLiteral("Amount"), QStringLiteral("IdNum"),
                           QStringLiteral("ItemID"), QStringLiteral("UnitPrice"), QStringLiteral("Discount"),
                           QStringLiteral("DiscountType"), QStringLiteral("Dosage"), QStringLiteral("Nurse"),
                           QStringLiteral("SCNumber"), QStringLiteral("Rate")},
                          {printUser(), slip_, description(), quantity, amount, patientId_, item_,
                           unitPrice_.isNull() ? QVariant(0.0) : unitPrice_,
                           discount_.isNull() ? QVariant(0.0) : discount_, kNone, trimmed(line_.dosage), kNone, kNone,
                           0});
    }

    void writeMemoPrintRow()
    {
        c_.insertAtCommit(QStringLiteral("Inventory..tbPharmaCMPrint"),
                          {QStringLiteral("UserID"), QStringLiteral("RefNum"), QStringLiteral("Description"),
                           QStringLiteral("Quantity"), QStringLiteral("Amount"), QStringLiteral("ChargeSlip"),
                           QStringLiteral("QtyIssued"), QStringLiteral("IdNum"), QStringLiteral("Remarks")},
                          {printUser(), trimmed(line_.slot25), description(), line_.quantity.value_or(0),
                           line_.amount.value_or(vb::Money()).toDouble(), slip_,
                           qRound(line_.quantityIssued.value_or(0)), patientId_, trimmed(line_.remarks)});
    }

    db::Connection& c_;
    const StockCardLine& line_;
    const QString item_;
    const QString slip_;
    QString patientId_;
    QVariant when_;
    QVariant unitPrice_; // as the stock card records them
    QVariant discount_;
};

} // namespace

QString DrugObject::AppendStockCard(const StockCardLine& line)
{
    try {
        db::Connection& connection = owner_.session();
        const QString patient = line.patientId.value_or(QString()).trimmed();
        const db::DocumentKey key = patient.isEmpty() ? db::DocumentKey{} : patientAccountKey(patient);
        // Inside a posting pass the patient's lock is the pass's already: the
        // line asks for it again only when no save on the connection holds it
        // (a round trip a line less).
        const QList<db::DocumentKey> held = connection.savingDocuments();
        const bool holding = std::any_of(held.begin(), held.end(),
                                         [&](const db::DocumentKey& d) { return d.resource() == key.resource(); });
        db::SaveTransaction transaction(connection, holding ? db::DocumentKey{} : key);
        const QString postedUnder = StockCardPosting(connection, line).run();
        transaction.commit();
        return postedUnder;
    } catch (...) {
        vb::rethrowWithSource(QStringLiteral("clsDrug.AppendStockCard"));
    }
}

} // namespace hospital
