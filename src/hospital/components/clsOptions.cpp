#include "hospital/components/clsOptions.h"

#include "platform/vb/Rounding.h"

#include <cmath>

namespace hospital {

namespace {
const QString kCommunicationTimer = QStringLiteral("CommunicationTimer");
const QString kSeniorCitizenDiscount = QStringLiteral("SeniorCitizenDiscount");
} // namespace

void clsOptions::GetOptions()
{
    db::Connection& db = connection();
    int timer = kDefaultCommunicationTimer;
    int senior = 0;
    bool seniorStored = false;
    db::Recordset rs = db.execute(QStringLiteral("Select OptionName, OptionValue From Inventory..tbPharmaOptions "
                                                 "Where OptionName In (?, ?)"),
                                  {kCommunicationTimer, kSeniorCitizenDiscount});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QVariant value = rs.field(QStringLiteral("OptionValue"));
        if (value.isNull())
            continue;
        const QString name = rs.text(QStringLiteral("OptionName")).trimmed();
        if (name.compare(kCommunicationTimer, Qt::CaseInsensitive) == 0) {
            timer = value.toInt();
        } else {
            senior = value.toInt();
            seniorStored = true;
        }
    }
    if (!seniorStored) {
        db::Recordset site =
            db.execute(QStringLiteral("Select top 1 SeniorCitizen From Inventory..tbPharmaDiscountType"));
        if (site.recordCount() > 0) {
            site.moveFirst();
            const QVariant percent = site.field(QStringLiteral("SeniorCitizen"));
            if (!percent.isNull())
                senior = int(vb::roundHalfEven(percent.toDouble()));
        }
    }
    communicationTimer_ = timer;
    seniorCitizenDiscount_ = senior;
}

void clsOptions::UpdateOptions(int& communicationTimer, int& seniorCitizenDiscount)
{
    db::Connection& db = connection();
    db::TransactionScope transaction(db);
    db.execute(QStringLiteral("Delete From Inventory..tbPharmaOptions Where OptionName In (?, ?)"),
               {kCommunicationTimer, kSeniorCitizenDiscount});
    const QString insert =
        QStringLiteral("Insert Into Inventory..tbPharmaOptions (OptionName, OptionValue) Values (?, ?)");
    db.execute(insert, {kCommunicationTimer, communicationTimer});
    db.execute(insert, {kSeniorCitizenDiscount, seniorCitizenDiscount});
    transaction.commit();
    communicationTimer_ = communicationTimer;
    seniorCitizenDiscount_ = seniorCitizenDiscount;
}

} // namespace hospital
