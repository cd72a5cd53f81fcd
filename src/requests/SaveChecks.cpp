#include "requests/SaveChecks.h"

#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"

namespace requests {

namespace {

// A line that is charged: it has an item and is not set aside.
bool charged(const RequestLine& l)
{
    return l.amount.text != kNotCharged && !l.code.isEmpty();
}

std::optional<Refusal> check(const SaveCheckInput& in, SaveCheck which)
{
    const RequestLines& lines = *in.lines;
    auto refuse = [which](const QString& prompt, int buttons, const QString& title = {}, int line = 0) {
        return std::optional<Refusal>(Refusal{which, prompt, title, buttons, line});
    };
    switch (which) {
    case SaveCheck::Patient:
        if (!in.patientLoaded)
            return refuse(QStringLiteral("There is no patient on this request: nothing can be saved."),
                          vb::vbExclamation, QStringLiteral("MESSAGE"));
        break;
    case SaveCheck::Doctor:
        if (in.doctorCode.isEmpty())
            return refuse(QStringLiteral("pls add requesting doctor.."), vb::vbInformation, QStringLiteral("Message"));
        break;
    case SaveCheck::InsufficientStock:
        if (!in.blocksInsufficientStock || !in.blocksInsufficientStock())
            break;
        for (const RequestLine& l : lines) {
            const ShownNumber stock = ShownNumber::fromText(vb::trim(l.stock.text));
            if (stock.isNumber() && stock.value < vb::val(vb::trim(l.issued.text)))
                return refuse(QStringLiteral("Item(s) in the list has insufficient stocks. Unable to process request."),
                              vb::vbInformation);
        }
        break;
    case SaveCheck::LargeAmounts:
        for (const RequestLine& l : lines)
            if (charged(l) && l.amount.value > kLargeAmount)
                return refuse(QStringLiteral("Please verify entered Medicines. Some entries exceeded (P)5000.00. "
                                             "Proceed with transaction?"),
                              vb::vbYesNo, QStringLiteral("MESSAGE"));
        break;
    case SaveCheck::StockOnHand:
        if (!in.allowZeroOnHand)
            break;
        for (const RequestLine& l : lines) {
            if (!charged(l))
                continue;
            if (l.stock.value <= 0)
                return refuse(l.description + QStringLiteral(" has no stocks left. The system can't process the "
                                                             "specified item. Please Cancel / Delay Item."),
                              vb::vbInformation);
            if (l.stock.value < l.issued.value)
                return refuse(l.description + QStringLiteral(" ==> Stock is not available to fill Prescription. "
                                                             "Please enter quantity not greater than the stock onhand."),
                              vb::vbInformation);
        }
        break;
    case SaveCheck::ZeroValues:
        for (const RequestLine& l : lines)
            if (charged(l) && (l.issued.value == 0 || l.amount.text.isEmpty() || l.amount.value == 0))
                return refuse(QStringLiteral("Please check the quantity or amount of the entered items. Some entries "
                                             "have zero value!"),
                              vb::vbCritical, QStringLiteral("WARNING"));
        break;
    case SaveCheck::Duplicates:
        if (const QList<int> same = duplicateLines(lines); !same.isEmpty()) {
            // Which lines, and what takes all but one of them off the save.
            QStringList numbers;
            for (int n : same)
                numbers << QString::number(n);
            const QString last = numbers.takeLast();
            return refuse(QStringLiteral("There are duplicate items. Please review the list\r\nLines %1 and %2 ask for "
                                         "the same item, %3: Cancel Request or Delay Request on each one not to be "
                                         "issued now, then save again.")
                              .arg(numbers.join(QStringLiteral(", ")), last, vb::trim(lines[same.first() - 1].code)),
                          vb::vbOKOnly);
        }
        break;
    case SaveCheck::SupervisorSignIn:
        if (in.supervisorSignsIn)
            return refuse({}, vb::vbOKOnly);
        break;
    case SaveCheck::DangerousDrugs:
        if (in.checksDangerousDrugs && in.checksDangerousDrugs()
            && !in.prescriberValid(vb::trim(in.doctorCode), itemCodes(lines)))
            return refuse(QStringLiteral("Please check S2Number and S2 Expiry of doctor: ") + in.doctorCaption
                              + QStringLiteral(" on build file module. "),
                          vb::vbInformation);
        break;
    case SaveCheck::Completeness:
        if (!canSave(lines, in.barcodeMode))
            return refuse(QStringLiteral("Entries has incomplete information.  Please check."), vb::vbExclamation);
        break;
    case SaveCheck::InactiveDrugs:
        for (int i = 0; i < int(lines.size()); ++i) {
            const RequestLine& l = lines[i];
            if (canSaveLine(l, in.barcodeMode) && !l.isCancelled() && in.inactive(l))
                return refuse(QStringLiteral("Drug in line ") + vb::str(i + 1) + QStringLiteral(" was set to inactive.")
                                  + QStringLiteral("\r\n")
                                  + QStringLiteral("Please refer to pharmacy warehouse staff or choose another drug."),
                              vb::vbExclamation, {}, i + 1);
        }
        break;
    }
    return std::nullopt;
}

} // namespace

const QList<SaveCheck>& saveChecks()
{
    static const QList<SaveCheck> plan{
        SaveCheck::Patient,    SaveCheck::Doctor,           SaveCheck::InsufficientStock, SaveCheck::LargeAmounts,
        SaveCheck::StockOnHand, SaveCheck::ZeroValues,      SaveCheck::Duplicates,        SaveCheck::SupervisorSignIn,
        SaveCheck::DangerousDrugs, SaveCheck::Completeness, SaveCheck::InactiveDrugs,
    };
    return plan;
}

const QList<SaveCheck>& printSaveChecks()
{
    static const QList<SaveCheck> plan{SaveCheck::Patient, SaveCheck::Doctor, SaveCheck::ZeroValues,
                                       SaveCheck::Duplicates, SaveCheck::DangerousDrugs};
    return plan;
}

QList<SaveCheck> checksAfter(const QList<SaveCheck>& plan, SaveCheck which)
{
    const qsizetype at = plan.indexOf(which);
    return at < 0 ? plan : plan.mid(at + 1);
}

std::optional<Refusal> firstRefusal(const SaveCheckInput& input, const QList<SaveCheck>& plan)
{
    for (SaveCheck which : plan)
        if (auto refusal = check(input, which))
            return refusal;
    return std::nullopt;
}

} // namespace requests
