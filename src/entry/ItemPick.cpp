#include "entry/ItemPick.h"

#include "core/Components.h"
#include "core/FeatureSwitches.h"
#include "core/Globals.h"
#include "core/ItemSearch.h"
#include "core/Lookups.h"
#include "core/ScannedCode.h"
#include "core/SiteSettings.h"
#include "dialogs/frmListDrugs.h"
#include "hospital/components/clsDosage.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsListDrugs.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"

namespace entry {

std::optional<hospital::DrugItem> searchItem(const QString& code, const QString& patientId, bool byAdmission,
                                             bool atLocation)
{
    auto& drug = gDrug->Drug();
    std::optional<hospital::DrugItem> item;
    if (byAdmission && core::GetSwitch(core::SwitchSearchDrugByAdmission, core::kInvSwitchTable)) {
        if (drug.SearchDrug(code, gLocationID, vb::trim(patientId)))
            item = drug.Item();
    } else if (atLocation) {
        if (drug.SearchDrug(code, gLocationID))
            item = drug.Item();
    } else {
        item = core::searchItemByCode(code);
    }
    gDrugFound = item.has_value();
    return item;
}

QHash<QString, hospital::DrugItem> searchItems(const QStringList& codes, bool byAdmission, bool atLocation)
{
    return searchItemsAt(codes, byAdmission, atLocation, gLocationID);
}

QHash<QString, hospital::DrugItem> searchItemsAt(const QStringList& codes, bool byAdmission, bool atLocation,
                                                 const QString& location)
{
    const hospital::DrugObject& drug = gDrug->Drug();
    // The search by admission is the search at the location: the patient
    // does not narrow it.
    if ((byAdmission && core::GetSwitch(core::SwitchSearchDrugByAdmission, core::kInvSwitchTable)) || atLocation)
        return drug.SearchDrugs(codes, location);
    return drug.SearchDrugs(codes, std::nullopt, location);
}

QString inactiveItemMessage(const hospital::DrugItem& item, bool namesItem, const QString& fixedText)
{
    if (!fixedText.isEmpty())
        return fixedText;
    if (namesItem)
        return item.DrugName + QStringLiteral(" ") + item.Description + QStringLiteral(" was set to inactive.");
    return QStringLiteral("Drug was set to inactive.");
}

ItemPick pickItem(const ItemPickRequest& request, const ItemPickRules& rules)
{
    using Outcome = ItemPick::Outcome;
    ItemPick result;
    result.text = request.text;
    if (rules.requirePatient && vb::trim(request.patientId).isEmpty()) {
        vb::MsgBox(QStringLiteral("Please enter patient's ID number."), vb::vbInformation);
        result.outcome = Outcome::NoPatient;
        return result;
    }
    result.text = core::itemCodeOfScan(request.text);
    if (rules.locationChoiceAtZQ && core::atSite({"ZQ"})) {
        auto& location = ui::defaultForm<dialogs::frmListDrugs>();
        location.showModal();
        gLocationID = location.LocationID;
    }
    if (!vb::isNumeric(result.text)) {
        const hospital::ListingPrice listed(gListDrugs.get(), request.listedPrice);
        if (rules.markNamePick)
            gListDrugs->setDrugsOrCsr(true);
        result.text = rules.picker == ItemPickRules::Picker::BySetting && gByGeneric
            ? gListDrugs->ShowList()
            : gListDrugs->ShowList(result.text, std::nullopt, gLocationID);
    }
    if (request.isDuplicate && request.isDuplicate(vb::trim(result.text))) {
        if (!result.text.isEmpty())
            vb::MsgBox(rules.duplicateMessage, vb::vbExclamation);
        result.outcome = Outcome::Duplicate;
        return result;
    }
    if (result.text.isEmpty())
        return result;
    if (rules.convertGeneric && gByGeneric)
        result.text = core::GetItemIDByGeneric(vb::trim(result.text));

    const auto item = searchItem(result.text, request.patientId, rules.searchByAdmission, rules.searchAtLocation);
    if (!item) {
        if (!rules.notFoundMessage.isEmpty())
            vb::MsgBox(rules.notFoundMessage, vb::vbInformation);
        return result;
    }
    if (item->Status == hospital::DrugStatus::Inactive) {
        vb::MsgBox(inactiveItemMessage(*item, rules.inactiveNamesItem, rules.inactiveMessage), vb::vbInformation,
                   QStringLiteral("MESSAGE"));
        result.outcome = Outcome::Inactive;
        return result;
    }
    result.item = *item;
    if (gAllowZeroOnHand && item->Invent.StockOnHand <= 0) {
        vb::MsgBox(item->DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                   vb::vbInformation);
        result.outcome = Outcome::NoStock;
        return result;
    }
    result.outcome = Outcome::Accepted;
    return result;
}

DosagePick pickDosage(const QString& text)
{
    DosagePick result;
    result.text = text;
    if (!gDosage->GetInfo(text)) {
        result.text = gDosageList->ShowList();
        if (result.text.isEmpty() || !gDosage->GetInfo(result.text))
            return result;
    }
    result.accepted = true;
    result.dosageId = gDosage->DosageID();
    result.frequency = gDosage->Frequency();
    result.text = result.dosageId;
    return result;
}

} // namespace entry
