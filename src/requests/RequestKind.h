#pragma once
// Where an in-patient's request and an out-patient's differ, in one place:
// how the opening finds the requested items and numbers generic lines, how
// a line is priced, the fallback price of the posting, the stock-card slots
// an out-patient's line fills otherwise, and whose charge print rows a
// Print/Save clears. The form picks the kind at its opening; the loader, the
// line edits and the posting ask it.
#include "hospital/components/DrugItem.h"
#include "hospital/components/StockCardLine.h"
#include "requests/DrugSearch.h"
#include "requests/InpatientPricing.h"
#include "requests/OutpatientPricing.h"
#include "requests/RequestLine.h"

#include <memory>

namespace requests {

class RequestKind {
public:
    virtual ~RequestKind() = default;

    // ---- the opening
    // How a requested item is searched for when the request is listed.
    virtual SearchScope loadingScope() const = 0;
    // A generic request's line carries its line number.
    virtual bool numbersGenericLines() const = 0;
    // Each listed request names the requesting doctor.
    virtual bool doctorFromRequests() const = 0;

    // ---- prices
    // The unit price of an item; changeRequest: the line a barcode Change
    // Request fills.
    virtual UnitPrice unitPrice(const hospital::DrugInvent& invent, bool changeRequest = false) const = 0;
    // The amount of a listed line.
    virtual QString listedAmount(const UnitPrice& price, const hospital::DrugInvent& invent, double quantity,
                                 double fixedCharge) const = 0;
    // The unit price of an item new on the line, and the prices kept beside it.
    virtual void priceLine(RequestLine& line, const hospital::DrugInvent& invent, const UnitPrice& price) const = 0;
    // The price a line without an amount is posted at.
    virtual double fallbackUnitPrice(const hospital::DrugInvent& invent) const = 0;

    // ---- posting
    // The slots an out-patient's stock-card line fills otherwise.
    virtual void adjustStockCardLine(hospital::StockCardLine& line) const = 0;
    // The user id under which a Print/Save clears the charge print rows first.
    virtual QString chargePrintUser() const = 0;
};

std::unique_ptr<RequestKind> inpatientRequest(const InpatientPriceRules& rules);
// The out-patient's company flag and the site's look-ups are in the rules;
// the look-ups are asked at most once for the form's life.
std::unique_ptr<RequestKind> outpatientRequest(const OutpatientPriceRules& rules);

} // namespace requests
