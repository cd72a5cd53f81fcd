#include "entry/PassReads.h"

#include "core/ServerDate.h"
#include "hospital/components/StockCardLine.h"
#include "hospital/components/clsDrug.h"

namespace entry {

void PassReads::begin(const QStringList& codes)
{
    codes_ = codes;
    postedAt_.clear();
    descriptions_.reset();
}

QString PassReads::postedAt()
{
    if (postedAt_.isEmpty())
        postedAt_ = GetServerDate();
    return postedAt_;
}

void PassReads::describe(hospital::StockCardLine& card, const QString& code, const hospital::DrugObject& drug)
{
    if (!hospital::writesPrintRow(card))
        return;
    if (!descriptions_)
        descriptions_ = drug.PrintDescriptions(codes_);
    if (const auto d = descriptions_->constFind(hospital::DrugObject::searchKey(code)); d != descriptions_->cend())
        card.printDescription = *d;
}

} // namespace entry
