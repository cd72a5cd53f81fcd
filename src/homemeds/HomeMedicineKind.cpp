#include "homemeds/HomeMedicineKind.h"

namespace homemeds {

namespace {

class HomeMedicineRequest final : public requests::RequestKind {
public:
    explicit HomeMedicineRequest(const requests::InpatientPriceRules& rules)
        : inpatient_(requests::inpatientRequest(rules))
    {
    }

    requests::SearchScope loadingScope() const override { return inpatient_->loadingScope(); }
    bool numbersGenericLines() const override { return inpatient_->numbersGenericLines(); }
    bool doctorFromRequests() const override { return false; }
    requests::UnitPrice unitPrice(const hospital::DrugInvent& invent, bool changeRequest) const override
    {
        return inpatient_->unitPrice(invent, changeRequest);
    }
    QString listedAmount(const requests::UnitPrice& price, const hospital::DrugInvent& invent, double quantity,
                         double fixedCharge) const override
    {
        return inpatient_->listedAmount(price, invent, quantity, fixedCharge);
    }
    void priceLine(requests::RequestLine& line, const hospital::DrugInvent& invent,
                   const requests::UnitPrice& price) const override
    {
        inpatient_->priceLine(line, invent, price);
    }
    double fallbackUnitPrice(const hospital::DrugInvent& invent) const override
    {
        return inpatient_->fallbackUnitPrice(invent);
    }
    // The line carries its take-home request's number; the request is
    // marked by the take-home form, never looked for in the ward's queue.
    void adjustStockCardLine(hospital::StockCardLine& line) const override
    {
        line.requestQueue = hospital::RequestQueue::TakeHome;
    }
    QString chargePrintUser() const override { return inpatient_->chargePrintUser(); }

private:
    std::unique_ptr<requests::RequestKind> inpatient_;
};

} // namespace

std::unique_ptr<requests::RequestKind> homeMedicineRequest(const requests::InpatientPriceRules& rules)
{
    return std::make_unique<HomeMedicineRequest>(rules);
}

} // namespace homemeds
