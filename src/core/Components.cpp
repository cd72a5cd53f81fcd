#include "core/Components.h"

#include <QHash>

std::shared_ptr<hospital::clsCurrentUser> gCurrentUser;

namespace core {

namespace {
QHash<QString, std::shared_ptr<hospital::Component>>& objects()
{
    static QHash<QString, std::shared_ptr<hospital::Component>> held;
    return held;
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
    return objects().value(global);
}

void setComponentObject(const QString& global, std::shared_ptr<hospital::Component> object)
{
    objects().insert(global, std::move(object));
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
    objects().clear();
    gCurrentUser.reset();
}

} // namespace core
