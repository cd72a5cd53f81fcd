#include "core/Components.h"

#include "hospital/components/CashComponents.h"
#include "hospital/components/Dispensers.h"
#include "hospital/components/Doctor.h"
#include "hospital/components/OPDList.h"
#include "hospital/components/OPDPatient.h"
#include "hospital/components/Patient.h"
#include "hospital/components/PatientList.h"
#include "hospital/components/clsChargeSlip.h"
#include "hospital/components/clsCompany.h"
#include "hospital/components/clsCurrentUser.h"
#include "hospital/components/clsDosage.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsIssuedMedicines.h"
#include "hospital/components/clsListDrugs.h"
#include "hospital/components/clsOptions.h"

#include <functional>

std::shared_ptr<hospital::clsCurrentUser> gCurrentUser;
std::shared_ptr<hospital::Patient> gPatient;
std::shared_ptr<hospital::OPDPatient> gOPDPatient;
std::shared_ptr<hospital::PatientList> gAdmissionList;
std::shared_ptr<hospital::OPDList> gOPDList;
std::shared_ptr<hospital::OPDListPrevious> gOPDListPrevious;
std::shared_ptr<hospital::clsOptions> gOptions;
std::shared_ptr<hospital::clsDrug> gDrug;
std::shared_ptr<hospital::Dispensers> gDispensers;
std::shared_ptr<hospital::DispenserList> gDispenserList;
std::shared_ptr<hospital::DrugPicker> gListDrugs;
std::shared_ptr<hospital::clsChargeSlip> gChargeSlip;
std::shared_ptr<hospital::clsCompany> gCompany;
std::shared_ptr<hospital::clsCompanyList> gCompanyList;
std::shared_ptr<hospital::clsIssuedMedicines> gIssuedMedicines;
std::shared_ptr<hospital::clsDosage> gDosage;
std::shared_ptr<hospital::clsDosageList> gDosageList;
std::shared_ptr<hospital::Doctor> gDoctor;
std::shared_ptr<hospital::clsDoctorList> gDoctorList;
std::shared_ptr<hospital::CashDate> gCashDate;
std::shared_ptr<hospital::clsCashInvoice> gCashInvoice;
std::shared_ptr<hospital::CashNumbers> gCashNumbers;

namespace core {

namespace {

// A global of the table: how to read it as a component and how to fill it.
struct Holder {
    std::function<std::shared_ptr<hospital::Component>()> get;
    std::function<bool(std::shared_ptr<hospital::Component>)> set; // false: wrong class
    std::function<void()> reset;
};

template <class T>
Holder holderOf(std::shared_ptr<T>& global)
{
    return {[&global] { return std::static_pointer_cast<hospital::Component>(global); },
            [&global](std::shared_ptr<hospital::Component> object) {
                auto typed = std::dynamic_pointer_cast<T>(object);
                if (object && !typed)
                    return false;
                global = std::move(typed);
                return true;
            },
            [&global] { global.reset(); }};
}

const QHash<QString, Holder>& holders()
{
    static const QHash<QString, Holder> table = {
        {QStringLiteral("gChargeSlip"), holderOf(gChargeSlip)},
        {QStringLiteral("gOPDList"), holderOf(gOPDList)},
        {QStringLiteral("gOptions"), holderOf(gOptions)},
        {QStringLiteral("gCompany"), holderOf(gCompany)},
        {QStringLiteral("gAdmissionList"), holderOf(gAdmissionList)},
        {QStringLiteral("gOPDListPrevious"), holderOf(gOPDListPrevious)},
        {QStringLiteral("gDrug"), holderOf(gDrug)},
        {QStringLiteral("gCompanyList"), holderOf(gCompanyList)},
        {QStringLiteral("gIssuedMedicines"), holderOf(gIssuedMedicines)},
        {QStringLiteral("gDosage"), holderOf(gDosage)},
        {QStringLiteral("gDosageList"), holderOf(gDosageList)},
        {QStringLiteral("gDoctor"), holderOf(gDoctor)},
        {QStringLiteral("gDoctorList"), holderOf(gDoctorList)},
        {QStringLiteral("gDispensers"), holderOf(gDispensers)},
        {QStringLiteral("gCashDate"), holderOf(gCashDate)},
        {QStringLiteral("gCashInvoice"), holderOf(gCashInvoice)},
        {QStringLiteral("gCashNumbers"), holderOf(gCashNumbers)},
        {QStringLiteral("gOPDPatient"), holderOf(gOPDPatient)},
        {QStringLiteral("gPatient"), holderOf(gPatient)},
        {QStringLiteral("gDispenserList"), holderOf(gDispenserList)},
        {QStringLiteral("gListDrugs"), holderOf(gListDrugs)},
    };
    return table;
}

} // namespace

const QVector<ComponentSlot>& componentTable()
{
    static const QVector<ComponentSlot> table = {
        {"gChargeSlip", "clsChargeSlip", 14},
        {"gOPDList", "OPDList", 16},
        {"gOptions", "clsOptions", 15},
        {"gCompany", "clsCompany", 7},
        {"gAdmissionList", "PatientList", 3},
        {"gOPDListPrevious", "OPDListPrevious", 12},
        {"gCurrentUser", "clsCurrentUser", 0},
        {"gDrug", "clsDrug", 2},
        {"gCompanyList", "clsCompanyList", 8},
        {"gIssuedMedicines", "clsIssuedMedicines", 13},
        {"gDosage", "clsDosage", 4},
        {"gDosageList", "clsDosageList", 6},
        {"gDoctor", "Doctor", 9},
        {"gDoctorList", "clsDoctorList", 10},
        {"gDispensers", "Dispensers", 17},
        {"gCashDate", "CashDate", 19},
        {"gCashInvoice", "clsCashInvoice", 20},
        {"gCashNumbers", "CashNumbers", 21},
        {"gOPDPatient", "OPDPatient", 11},
        {"gPatient", "Patient", 1},
        {"gDispenserList", "DispenserList", 18},
    };
    return table;
}

std::shared_ptr<hospital::Component> componentObject(const QString& global)
{
    const auto it = holders().constFind(global);
    return it == holders().constEnd() ? nullptr : it->get();
}

bool setComponentObject(const QString& global, std::shared_ptr<hospital::Component> object)
{
    const auto it = holders().constFind(global);
    return it != holders().constEnd() && it->set(std::move(object));
}

QString globalOfStep(int step)
{
    if (step == 5)
        return QStringLiteral("gListDrugs");
    for (const ComponentSlot& slot : componentTable())
        if (slot.connectionStep == step)
            return QString::fromLatin1(slot.global);
    return {};
}

void releaseComponents()
{
    for (const Holder& holder : holders())
        holder.reset();
    gCurrentUser.reset();
}

} // namespace core
