#include "requests/RequestLoader.h"

#include "core/Components.h"
#include "core/FieldValues.h"
#include "core/QueryHelpers.h"
#include "hospital/components/clsDrug.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"

namespace requests {

namespace {

using core::query::textOf;

bool isGenericRequest(const db::Recordset& rs)
{
    return core::field::booleanOr(rs, QStringLiteral("IsGeneric"));
}

// The code a request's fixed charge is looked up by: a generic request's id
// as a number.
QString fixedChargeCode(const db::Recordset& rs)
{
    const QString code = textOf(rs, "Drug Code");
    return isGenericRequest(rs) ? vb::cstr(vb::val(code)) : code;
}

// The cells every listed request fills alike.
void fillFromRequest(RequestLine& line, const db::Recordset& rs, const ListingSettings& settings)
{
    line.dosage = textOf(rs, "Dosage");
    line.requested = ShownNumber::fromText(textOf(rs, "Quantity"));
    line.issued = line.requested;
    line.remarks = textOf(rs, "Remarks");
    line.requestNumber = textOf(rs, "RequestNumber");
    line.nurse = textOf(rs, "user");
    line.requestDate = textOf(rs, "Request Date");
    if (settings.barcodeMode) {
        line.barCode = textOf(rs, "barCode");
        line.scan = ScanMark::Unscanned;
    }
}

std::optional<RequestLine> genericLine(const db::Recordset& rs, ItemFactsCache& facts)
{
    const QString code = textOf(rs, "Drug Code");
    hospital::DrugGeneric& generic = gDrug->Drug().Generic();
    if (!generic.search(vb::val(code)))
        return std::nullopt;
    RequestLine line;
    line.code = code;
    line.description = QStringLiteral("G: ") + generic.GenericName();
    line.stock = ShownNumber::fromText(QStringLiteral("n/a"));
    line.unitPrice = line.stock;
    line.requestedCode = code;
    line.genericPending = true;
    line.genericRequest = true;
    line.genericName = generic.GenericName();
    line.fixedCharge = ShownNumber::plain(facts.of(fixedChargeCode(rs)).fixedCharge);
    line.discountPicture = LinePicture::Plain;
    return line;
}

std::optional<RequestLine> itemLine(const db::Recordset& rs, const RequestKind& kind,
                                    const QHash<QString, hospital::DrugItem>& items, const ListingSettings& settings,
                                    ItemFactsCache& facts)
{
    const QString code = textOf(rs, "Drug Code");
    const auto item = items.constFind(hospital::DrugObject::searchKey(code));
    if (item == items.cend())
        return std::nullopt;
    const ItemFacts& known = facts.of(code);
    const UnitPrice price = kind.unitPrice(item->Invent);
    const double quantity = vb::val(textOf(rs, "Quantity"));
    RequestLine line;
    line.code = item->DrugCode;
    line.description = item->DrugName + QStringLiteral(" ") + item->Description;
    line.stock = ShownNumber::plain(item->Invent.StockOnHand);
    line.stockLocation = item->Invent.StockLocationID;
    kind.priceLine(line, item->Invent, price);
    line.priceOut = ShownNumber::plain(item->Invent.SellingPriceOut);
    line.requestedCode = item->DrugCode;
    line.oldAmount = textOf(rs, "Amount");
    line.fixedCharge = ShownNumber::plain(known.fixedCharge);
    line.amount = ShownNumber::fromText(kind.listedAmount(price, item->Invent, quantity, known.fixedCharge));
    // The MDRP price comes last and wins over every other rule.
    if (settings.mdrpPricing && known.mdrp) {
        line.unitPrice = ShownNumber::plain(known.mdrpPrice);
        line.amount = ShownNumber::money(quantity * line.unitPrice.value);
        line.mdrpPriced = true;
    }
    return line;
}

} // namespace

ListedRequest listRequestLines(db::Recordset& pending, const RequestKind& kind, const RequestPatient& patient,
                               const ListingSettings& settings, ItemFactsCache& facts)
{
    ListedRequest listed;
    QStringList codes, itemCodes;
    for (pending.moveFirst(); !pending.eof(); pending.moveNext()) {
        codes << fixedChargeCode(pending);
        if (!isGenericRequest(pending))
            itemCodes << textOf(pending, "Drug Code");
    }
    facts.fetch(codes);
    // The lines' items, found as the kind searches them, in one go.
    const QHash<QString, hospital::DrugItem> items = searchDrugsFor(itemCodes, patient, kind.loadingScope());

    pending.moveFirst();
    if (!pending.eof())
        listed.targetLocation = textOf(pending, "TargetLocationID");
    int n = 1;
    for (; !pending.eof(); pending.moveNext()) {
        const bool generic = isGenericRequest(pending);
        std::optional<RequestLine> line =
            generic ? genericLine(pending, facts) : itemLine(pending, kind, items, settings, facts);
        if (!line)
            continue;
        line->number = !generic || kind.numbersGenericLines() ? n : 0;
        fillFromRequest(*line, pending, settings);
        if (kind.doctorFromRequests()) {
            listed.doctorCode = textOf(pending, "DoctorID");
            listed.doctorName = textOf(pending, "Doctor");
        }
        listed.lines.push_back(std::move(*line));
        ++n;
    }
    // Each listed line renewed every line's scan picture: they all show the
    // last line's kind.
    if (settings.barcodeMode && !listed.lines.empty()) {
        const LinePicture picture = listed.lines.back().genericPending ? LinePicture::Marked : LinePicture::Unscanned;
        for (RequestLine& line : listed.lines)
            line.scanPicture = picture;
    }
    return listed;
}

} // namespace requests
