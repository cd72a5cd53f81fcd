// The patient, account and doctor look-ups of the posting forms: every
// billing-state refusal, the supervisor's override and the emergency cart.
#include "EntryFixture.h"

#include "dialogs/frmDeletePassword.h"
#include "entry/AccountLookup.h"
#include "entry/AdmissionLookup.h"
#include "entry/DoctorLookup.h"
#include "entry/EntryQueries.h"
#include "entry/OutpatientLookup.h"

#include <QLineEdit>
#include <QPushButton>

using namespace entry;

namespace {

const QString kAdm = QStringLiteral("24000201");

// While in scope the supervisor dialog signs in with the password given
// ("" closes it without signing in).
ModalDriver supervisor(const QString& password)
{
    return ModalDriver::forForm<dialogs::frmDeletePassword>([password](dialogs::frmDeletePassword& f) {
        if (password.isEmpty())
            return;
        f.txtUserID->setText(QStringLiteral("PH002"));
        f.txtPassword->setText(password);
        f.cmdEnter->click();
    });
}

class LookupsTest : public EntryFixture {
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        hospital_.user(QStringLiteral("PH002"), QStringLiteral("super1"), true);
    }

    // An admission whose row the test then adjusts.
    void admitWith(const QString& set)
    {
        hospital_.admit(kAdm);
        if (!set.isEmpty())
            hospital_.sql(QStringLiteral("UPDATE Patient_Data.tbPatient SET %1 WHERE IdNum = ?").arg(set), {kAdm});
    }

    void eCart(bool on) { hospital_.data().pharmacySwitch(QStringLiteral("1"), on ? 1 : 0); }
};

struct AdmissionCase {
    const char* what;
    const char* set;           // columns of the admission
    bool eCartOn;
    bool offerECart;
    const char* password;      // the supervisor's sign-in, "" none
    bool tagged;               // under patients med
    QList<int> answers;
    AdmissionLookup::Outcome outcome;
    QStringList prompts;
    bool useECart;
    const char* supervisorId;
};

} // namespace

TEST_F(LookupsTest, AdmissionBillingStates)
{
    using O = AdmissionLookup::Outcome;
    const QString notAllowed = QStringLiteral("Patient bill is closed.  You are not allowed to enter charges.");
    const QString tagged = QStringLiteral("This patient is tagged under patients med.");
    const QString cashBasis = QStringLiteral("%1 ( with Admission # 24000201 ) ");
    const std::vector<AdmissionCase> cases{
        {"bill closed today, before any override", "BillingDate = '2024-07-03 08:00:00'", true, true, "super1", false, {},
         O::Refused, {QStringLiteral("Patient's bill has been closed today.  Please verify with Billing section.")},
         false, ""},
        {"discharged without late charges, before the override",
         "BillingDate = '2024-07-01', DcrDate = '2024-07-01'", true, true, "super1", false, {}, O::Refused,
         {QStringLiteral("The Patient's account ( with Admission # 24000201 ) is not open for Late Charges. Kindly "
                         "coordinate with the PARS Section!")},
         false, ""},
        {"closed bill, supervisor signs in", "BillingDate = '2024-07-01'", true, true, "super1", false, {}, O::Accepted, {},
         false, "PH002"},
        {"closed bill, no sign-in, no e-cart", "BillingDate = '2024-07-01'", false, true, "", false, {}, O::Refused,
         {notAllowed}, false, ""},
        {"closed bill, wrong password, e-cart: Yes", "BillingDate = '2024-07-01'", true, true, "wrong", false, {vb::vbYes},
         O::Accepted,
         {QStringLiteral("Password not valid!"), QStringLiteral("Patient bill is closed. Would you like to proceed?")},
         true, ""},
        {"closed bill, no sign-in, e-cart: No", "BillingDate = '2024-07-01'", true, true, "", false, {vb::vbNo}, O::Refused,
         {QStringLiteral("Patient bill is closed. Would you like to proceed?")}, false, ""},
        {"closed bill where the form offers no e-cart", "BillingDate = '2024-07-01'", true, false, "", false, {}, O::Refused,
         {notAllowed}, false, ""},
        {"cash basis without e-cart, tagged", "isCashBasis = 1", false, true, "", true, {}, O::RefusedAndCleared,
         {cashBasis + QStringLiteral("is for cash basis only. Please verify with the billing section."), tagged},
         false, ""},
        {"cash basis with e-cart: Yes", "isCashBasis = 1", true, true, "", true, {vb::vbYes}, O::Accepted,
         {cashBasis + QStringLiteral("is for cash basis only. Would you like to proceed?"), tagged}, true, ""},
        {"open bill, tagged", "", true, true, "", true, {}, O::Accepted, {tagged}, false, ""},
    };
    for (const AdmissionCase& c : cases) {
        SCOPED_TRACE(c.what);
        hospital_.sql("DELETE FROM Patient_Data.tbPatient WHERE IdNum = ?", {kAdm});
        admitWith(QString::fromLatin1(c.set));
        hospital_.sql("UPDATE Patient_Data.tbPatient2 SET PatientsMed = ? WHERE IdNum = ?", {c.tagged ? 1 : 0, kAdm});
        eCart(c.eCartOn);
        boxes_.clear();
        for (const int a : c.answers)
            boxes_.answer(a);
        // Only a bill closed before today asks for the supervisor.
        const bool signInAsked = QString::fromLatin1(c.set) == QLatin1String("BillingDate = '2024-07-01'");
        ModalDriver signIn = supervisor(QString::fromLatin1(c.password));
        signIn.optional();
        const AdmissionLookup r = lookUpAdmission(kAdm, {c.offerECart});
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(signIn.count(), signInAsked ? 1 : 0) << c.what;
        QStringList expected;
        for (const QString& prompt : c.prompts)
            expected << prompt.arg(gPatient->PatientName());
        boxes_.expectPrompts(expected);
        EXPECT_EQ(r.useECartLocation, c.useECart) << c.what;
        EXPECT_EQ(r.supervisorId, QString::fromLatin1(c.supervisorId)) << c.what;
        if (r.accepted()) {
            EXPECT_EQ(r.patient.AdmissionNumber, kAdm) << c.what;
        }
    }
}

TEST_F(LookupsTest, BothReadsOfThePatientsMedTagAnswerAlike)
{
    admitWith(QString());
    const struct {
        QVariant tag;
        bool tagged;
    } cases[] = {{1, true}, {0, false}, {QVariant(), false}};
    for (const auto& c : cases) {
        hospital_.sql("UPDATE Patient_Data.tbPatient2 SET PatientsMed = ? WHERE IdNum = ?", {c.tag, kAdm});
        EXPECT_EQ(isPatientsMed(kAdm), c.tagged) << c.tag.toString().toStdString();
        EXPECT_EQ(isPatientsMed(QStringLiteral(" ") + kAdm, PatientsMedRead::TagOnly), c.tagged)
            << c.tag.toString().toStdString();
    }
    EXPECT_FALSE(isPatientsMed(QStringLiteral("99999999"), PatientsMedRead::TagOnly));
}

TEST_F(LookupsTest, AdmissionPickerAndUnknownNumbers)
{
    hospital_.admit(kAdm);
    hospital_.sql("INSERT INTO Inventory.tbPharmaDischargeClearance (IDNum, RevenueID, ClearDate, UserID) "
                  "VALUES ('24000101', 'PH', '2024-07-03', 'PH001')");
    hospital_.admit(QStringLiteral("24000101"));
    {
        const ModalDriver cancel = pick(QStringLiteral("frmPatientListPicker"), {});
        EXPECT_EQ(lookUpAdmission(QStringLiteral("CRUZ")).outcome, AdmissionLookup::Outcome::NothingChosen);
        EXPECT_EQ(cancel.count(), 1);
        EXPECT_TRUE(boxes_.boxes().isEmpty());
    }
    {
        const ModalDriver chosen = pick(QStringLiteral("frmPatientListPicker"), kAdm);
        const AdmissionLookup r = lookUpAdmission(QStringLiteral("CRUZ"));
        EXPECT_EQ(r.outcome, AdmissionLookup::Outcome::Accepted);
        EXPECT_EQ(r.text, kAdm);
    }
    EXPECT_EQ(lookUpAdmission(QStringLiteral("99999999")).outcome, AdmissionLookup::Outcome::NotFound);
    EXPECT_EQ(boxes_.last().prompt, QStringLiteral("Patient number not found!"));
    EXPECT_EQ(lookUpAdmission(QStringLiteral("24000101")).outcome, AdmissionLookup::Outcome::Refused);
    EXPECT_EQ(boxes_.last().prompt, QStringLiteral("The Patient is already cleared.  Please verify with Billing section."));
}

TEST_F(LookupsTest, OutpatientVisitsMasterRecordsAndLateCharges)
{
    using O = OutpatientLookup::Outcome;
    auto& d = hospital_.data();
    d.company(QStringLiteral("EMP"), QStringLiteral("STAFF"), QStringLiteral("S"));
    d.patient({"3001A", "H3001", "OPEN", "VISIT", "", "F", "1980-01-01", true, "2024-07-03 08:00:00", "", "OPD", "D001"});
    d.patient({"3002A", "H3002", "CLOSED", "VISIT", "", "F", "1980-01-01", true, "2024-07-01 08:00:00", "", "OPD",
               "D001", "", "", "", false, false});
    hospital_.sql("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, Sex, BirthDate, AccountNum) VALUES "
                  "('H3900', 'MASTER', 'ONLY', 'M', '1950-01-01', NULL), "
                  "('H3901', 'MASTER', 'STAFF', 'F', '1960-01-01', 'EMP')");

    const OutpatientLookup typed = lookUpOutpatient(QStringLiteral("3001A"));
    EXPECT_EQ(typed.outcome, O::Visit);
    EXPECT_EQ(typed.visit.HospitalNumber, QStringLiteral("H3001"));

    // The box is cleared: the refusal names the visit it refused.
    EXPECT_EQ(lookUpOutpatient(QStringLiteral("3002A")).outcome, O::RefusedAndCleared);
    EXPECT_EQ(boxes_.last().prompt, QStringLiteral("The Patient's account ( with OPD # 3002A ) is not open for Late "
                                                   "Charges. Kindly coordinate with the PARS Section!"));
    hospital_.sql("UPDATE Patient_Data.tbOutPatient SET LateCharges = 1 WHERE IDNum = '3002A'");
    EXPECT_EQ(lookUpOutpatient(QStringLiteral("3002A")).outcome, O::Visit);

    {
        // Elsewhere than DALVO and KVT the picker lists visits only.
        const ModalDriver visits = pick(QStringLiteral("frmOPDListPicker"), {});
        EXPECT_EQ(lookUpOutpatient(QStringLiteral("MASTER")).outcome, O::NothingChosen);
        EXPECT_EQ(visits.count(), 1);
    }
    gClientName = QStringLiteral("DALVO");
    {
        const ModalDriver master = pick(QStringLiteral("frmOPDListPreviousPicker"), QStringLiteral("H3900"));
        const OutpatientLookup r = lookUpOutpatient(QStringLiteral("MASTER"));
        EXPECT_EQ(r.outcome, O::MasterRecord);
        EXPECT_EQ(r.master.hospitalNumber, QStringLiteral("H3900"));
        EXPECT_EQ(r.master.name, QStringLiteral("MASTER, ONLY"));
    }
    // The master record picked last does not make a typed visit a new one.
    EXPECT_EQ(lookUpOutpatient(QStringLiteral("3001A")).outcome, O::Visit);
    {
        const ModalDriver staff = pick(QStringLiteral("frmOPDListPreviousPicker"), QStringLiteral("H3901"));
        EXPECT_EQ(lookUpOutpatient(QStringLiteral("STAFF")).outcome, O::EmployeeAccount);
        EXPECT_EQ(boxes_.last().prompt, QStringLiteral("Pls. post medicine to employee`s entry."));
    }
}

TEST_F(LookupsTest, CompanyAccountVisitsNeedLateChargesAndASupervisor)
{
    using O = OutpatientLookup::Outcome;
    const OutpatientLookupRules company{OutpatientLookupRules::Picker::WithMasterRecords,
                                        OutpatientLookupRules::Billing::CompanyAccountOverride};
    auto& d = hospital_.data();
    d.company(QStringLiteral("C1"), QStringLiteral("ACME"));
    d.patient({"3101A", "H3101", "COMPANY", "VISIT", "", "F", "1980-01-01", true, "2024-07-01 08:00:00", "", "OPD",
               "D001", "C1", "", "", false, false});
    d.patient({"3102A", "H3102", "OWN", "ACCOUNT", "", "F", "1980-01-01", true, "2024-07-01 08:00:00", "", "OPD",
               "D001", "H3102", "", "", false, false});

    EXPECT_EQ(lookUpOutpatient(QStringLiteral("3102A"), company).outcome, O::Visit);
    EXPECT_EQ(lookUpOutpatient(QStringLiteral("3101A"), company).outcome, O::Refused);
    boxes_.expect(QStringLiteral("The Patient's account ( with OPD # 3101A ) is not open for Late Charges. Kindly "
                                 "coordinate with the PARS Section!"));
    hospital_.sql("UPDATE Patient_Data.tbOutPatient SET LateCharges = 1 WHERE IDNum = '3101A'");
    {
        const ModalDriver none = supervisor({});
        EXPECT_EQ(lookUpOutpatient(QStringLiteral("3101A"), company).outcome, O::RefusedAndCleared);
        EXPECT_EQ(boxes_.last().prompt, QStringLiteral("Patient bill is closed.  You are not allowed to enter charges."));
    }
    const ModalDriver signIn = supervisor(QStringLiteral("super1"));
    const OutpatientLookup r = lookUpOutpatient(QStringLiteral("3101A"), company);
    EXPECT_EQ(r.outcome, O::Visit);
    EXPECT_EQ(r.supervisorId, QStringLiteral("PH002"));
}

TEST_F(LookupsTest, AccountsAndDoctors)
{
    auto& d = hospital_.data();
    d.company(QStringLiteral("C-OUT"), QStringLiteral("OUT PRICE CO"), {}, 0, true);
    d.company(QStringLiteral("C-IN"), QStringLiteral("IN PRICE CO"));
    d.company(QStringLiteral("EMP"), QStringLiteral("STAFF"), QStringLiteral("S"));

    const AccountLookup out = lookUpAccount(QStringLiteral(" C-OUT "));
    EXPECT_TRUE(out.found());
    EXPECT_EQ(out.name, QStringLiteral("OUT PRICE CO"));
    EXPECT_TRUE(out.outPrice);
    EXPECT_FALSE(lookUpAccount(QStringLiteral("C-IN")).outPrice);
    EXPECT_EQ(lookUpAccount(QStringLiteral("EMP")).outcome, AccountLookup::Outcome::EmployeeAccount);
    boxes_.expect(QStringLiteral("Pls. post medicine to employee`s entry."));
    {
        const ModalDriver cancel = pick(QStringLiteral("clsCompanyList"), {});
        EXPECT_EQ(lookUpAccount(QStringLiteral(" ")).outcome, AccountLookup::Outcome::NothingChosen);
        EXPECT_EQ(cancel.count(), 1);
    }
    {
        const ModalDriver chosen = pick(QStringLiteral("clsCompanyList"), QStringLiteral("IN PRICE"));
        EXPECT_EQ(lookUpAccount(QStringLiteral("ACME")).code, QStringLiteral("C-IN"));
    }

    const DoctorLookup doctor = lookUpDoctor(QStringLiteral("D001"));
    EXPECT_TRUE(doctor.found());
    EXPECT_FALSE(doctor.name.isEmpty());
    const ModalDriver cancel = pick(QStringLiteral("clsDoctorList"), {});
    EXPECT_EQ(lookUpDoctor(QStringLiteral("NOBODY")).outcome, DoctorLookup::Outcome::NothingChosen);
    EXPECT_EQ(cancel.count(), 1);
}

// The save asks the account again by the rule its look-up accepted it by,
// never a stricter one: whatever a look-up accepts, the save's re-check of
// the account found accepts too, at the posting forms and the return forms.
TEST_F(LookupsTest, WhatALookUpAcceptedTheSaveAsksByTheSameRule)
{
    AdmissionLookupRules returns{false, false, false, AdmissionLookupRules::BillingOrder::LateChargesFirst};
    struct Case {
        const char* what;
        const char* set;
        bool returnForm;
    };
    const Case cases[] = {
        {"open bill", "", false},
        {"open bill", "", true},
        {"closed bill, supervisor signed in", "BillingDate = '2024-07-01'", false},
        {"closed bill, supervisor signed in", "BillingDate = '2024-07-01'", true},
        {"discharged, open for late charges", "DcrDate = '2024-07-01', LateCharges = 1", false},
        {"discharged, open for late charges", "DcrDate = '2024-07-01', LateCharges = 1", true},
        // The return form asks late charges of a discharged account only.
        {"the blank discharge date, late charges off", "DcrDate = '1900-01-01', LateCharges = 0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.returnForm ? " (return)" : " (posting)"));
        hospital_.sql("DELETE FROM Patient_Data.tbPatient WHERE IdNum = ?", {kAdm});
        admitWith(QString::fromLatin1(c.set));
        ModalDriver signIn = supervisor(QStringLiteral("super1"));
        signIn.optional();
        const AdmissionLookup found = lookUpAdmission(kAdm, c.returnForm ? returns : AdmissionLookupRules{});
        ASSERT_TRUE(found.accepted());
        EXPECT_EQ(chargeRefusal(found.account).value_or(QString()), QString());
    }
    boxes_.clear();

    // A discharged visit open for late charges, at the return form.
    hospital_.data().patient({"3201A", "H3201", "LATE", "VISIT", "", "F", "1980-01-01", true, "2024-07-01 08:00:00", "",
                              "OPD", "D001"});
    hospital_.sql("UPDATE Patient_Data.tbOutPatient SET DcrDate = '2024-07-02', LateCharges = 1 WHERE IDNum = '3201A'");
    const OutpatientLookup visit =
        lookUpOutpatient(QStringLiteral("3201A"), {OutpatientLookupRules::Picker::VisitsOnly,
                                                   OutpatientLookupRules::Billing::NotDischargedOrLateCharges});
    ASSERT_EQ(visit.outcome, OutpatientLookup::Outcome::Visit);
    EXPECT_EQ(chargeRefusal(visit.account).value_or(QString()), QString());
    hospital_.sql("UPDATE Patient_Data.tbOutPatient SET LateCharges = 0 WHERE IDNum = '3201A'");
    EXPECT_EQ(chargeRefusal(visit.account).value_or(QString()),
              QStringLiteral("The Patient's account ( with OPD # 3201A ) is not open for Late Charges. Kindly "
                             "coordinate with the PARS Section!"));
}
