/*
 * Gives the in-patient and out-patient ward request forms their differing rules behind one
 * RequestKind interface. InpatientRequest and OutpatientRequest each answer the questions of
 * search scope, generic line numbering, pricing, stock-card lines and the charge-print user.
 * inpatientRequest and outpatientRequest return a new one owned by the caller. Pricing is handed
 * to inpatientUnitPrice or outpatientUnitPrice with the rules given at construction.
 */
#include "requests/RequestKind.h"

#include "core/Components.h"
#include "core/Globals.h"
#include "hospital/components/clsCurrentUser.h"
#include "platform/vb/NumberFormat.h"

#include <optional>

namespace requests {

namespace {

class InpatientRequest final : public RequestKind {
public:
    explicit InpatientRequest(const InpatientPriceRules& rules) : rules_(rules) {}

    SearchScope loadingScope() const override { return SearchScope::AtLocation; }
    bool numbersGenericLines() const override { return true; }
    bool doctorFromRequests() const override { return false; }

    UnitPrice unitPrice(const hospital::DrugInvent& invent, bool) const override
    {
        return inpatientUnitPrice(invent, rules_);
    }
    QString listedAmount(const UnitPrice& price, const hospital::DrugInvent& invent, double quantity,
                         double fixedCharge) const override
    {
        return loadedLineAmount(price, invent, quantity, fixedCharge);
    }
    void priceLine(RequestLine& line, const hospital::DrugInvent&, const UnitPrice& price) const override
    {
        line.unitPrice = ShownNumber::fromText(price.text);
        // An in-patient line keeps the same price in both price fields.
        line.secondPrice = line.unitPrice;
    }
    double fallbackUnitPrice(const hospital::DrugInvent& invent) const override { return invent.SellingPriceIn; }

    void adjustStockCardLine(hospital::StockCardLine&) const override {}
    QString chargePrintUser() const override { return gHostID; }

private:
    InpatientPriceRules rules_;
};

class OutpatientRequest final : public RequestKind {
public:
    explicit OutpatientRequest(const OutpatientPriceRules& rules) : rules_(rules)
    {
        // The company look-ups are asked once, when a rule first needs them.
        if (rules.withoutCompany)
            rules_.withoutCompany = [this, ask = rules.withoutCompany] {
                if (!withoutCompany_)
                    withoutCompany_ = ask();
                return *withoutCompany_;
            };
        if (rules.companyClass)
            rules_.companyClass = [this, ask = rules.companyClass] {
                if (!companyClass_)
                    companyClass_ = ask();
                return *companyClass_;
            };
    }
    // The wrappers capture this, so a copy would keep answering from the original's cache. Copying
    // is therefore deleted, which also leaves no implicit move.
    OutpatientRequest(const OutpatientRequest&) = delete;
    OutpatientRequest& operator=(const OutpatientRequest&) = delete;

    SearchScope loadingScope() const override { return SearchScope::Anywhere; }
    bool numbersGenericLines() const override { return false; }
    bool doctorFromRequests() const override { return true; }

    UnitPrice unitPrice(const hospital::DrugInvent& invent, bool changeRequest) const override
    {
        // The rules are copied on each call so that changeRequest never sticks to the stored
        // rules; the copy keeps the caching wrappers, so each look-up is still asked only once in
        // all.
        OutpatientPriceRules rules = rules_;
        rules.changeRequest = changeRequest;
        return outpatientUnitPrice(invent, rules);
    }
    QString listedAmount(const UnitPrice& price, const hospital::DrugInvent& invent, double quantity,
                         double fixedCharge) const override
    {
        return outpatientLineAmount(price, invent, quantity, fixedCharge);
    }
    void priceLine(RequestLine& line, const hospital::DrugInvent& invent, const UnitPrice& price) const override
    {
        line.unitPrice = ShownNumber::fromText(price.text);
        // The second price takes the in-patient selling price and priceOut the out-patient one,
        // whichever price the rules chose for the unit price.
        line.secondPrice = ShownNumber::plain(invent.SellingPriceIn);
        line.priceOut = ShownNumber::plain(invent.SellingPriceOut);
    }
    double fallbackUnitPrice(const hospital::DrugInvent& invent) const override
    {
        // The fallback follows outPrice: the out-patient selling price when it is set, the
        // in-patient one otherwise.
        return rules_.outPrice ? invent.SellingPriceOut : invent.SellingPriceIn;
    }

    void adjustStockCardLine(hospital::StockCardLine& line) const override
    {
        // A stock-card line from the out-patient form goes to no target location and is booked to
        // room OPD with patient type O.
        line.targetLocationId = QString();
        line.room = QStringLiteral("OPD");
        line.patientType = QStringLiteral("O");
        line.slot25 = QStringLiteral("0");
        line.issuer = 0;
    }
    // The signed-in user's employee code, or gEmployeeCode when there is no current user object.
    QString chargePrintUser() const override { return gCurrentUser ? gCurrentUser->EmployeeCode() : gEmployeeCode; }

private:
    OutpatientPriceRules rules_;
    mutable std::optional<bool> withoutCompany_;
    mutable std::optional<QString> companyClass_;
};

} // namespace

std::unique_ptr<RequestKind> inpatientRequest(const InpatientPriceRules& rules)
{
    return std::make_unique<InpatientRequest>(rules);
}

std::unique_ptr<RequestKind> outpatientRequest(const OutpatientPriceRules& rules)
{
    return std::make_unique<OutpatientRequest>(rules);
}

} // namespace requests
