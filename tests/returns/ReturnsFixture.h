#pragma once
// The return forms' fixture: the pharmacist's working day of the form tests
// (its hospital in memory, or in a folder for a second workstation), the
// sibling components the forms use attached, at the main pharmacy, and
// medicines already issued to an in-patient (24000101) and an out-patient
// (1001A).
#include "hospital/components/Doctor.h"
#include "hospital/components/OPDList.h"
#include "hospital/components/OPDPatient.h"
#include "hospital/components/PatientList.h"
#include "hospital/components/clsChargeSlip.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsIssuedMedicines.h"
#include "hospital/components/PickerDialog.h"
#include "session/PostingShift.h"
#include "support/ModalDriver.h"
#include "support/PharmacistFixture.h"

#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

// Failure messages show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Double-clicks, in the issued-medicine picker, the row that shows the slip
// and the item.
inline ModalDriver doubleClickIssued(const QString& slip, const QString& code)
{
    return ModalDriver::forName(QStringLiteral("clsIssuedMedicines"), [slip, code](QDialog& d) {
        auto& picker = static_cast<hospital::PickerDialog&>(d);
        QTableWidget* grid = picker.resultGrid();
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << (grid->item(r, c) ? grid->item(r, c)->text().trimmed() : QString());
            if (cells.contains(slip) && cells.contains(code)) {
                grid->scrollToItem(grid->item(r, 0));
                QWidget* port = grid->viewport();
                QWindow* window = port->window()->windowHandle();
                const QPoint at = port->mapTo(port->window(), grid->visualItemRect(grid->item(r, 0)).center());
                QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
                return;
            }
        }
        ADD_FAILURE() << "the picker offers no line " << slip.toStdString() << " " << code.toStdString();
    });
}

class ReturnsFixture : public PharmacistFixture {
protected:
    static constexpr const char* kOpd = "1001A";

    // A database in a folder, so that a second workstation can open it.
    void useFolder()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        hospital_ = testsupport::HospitalDb::inFolder(folder_->path());
    }

    void SetUp() override
    {
        PharmacistFixture::SetUp();
        attach(gOPDPatient);
        attach(gAdmissionList);
        attach(gOPDList);
        attach(gDrug);
        attach(gIssuedMedicines);
        attach(gChargeSlip);
        attach(gDoctor);
        attach(gDoctorList);
        gEmployeeName = QStringLiteral("MARIA DELA CRUZ");
        gLocationID = QStringLiteral("20");
        gHospitalName = QStringLiteral("TEST HOSPITAL");
        gHospitalAddress = QStringLiteral("1 MAIN STREET");
        session::setShiftSource([] { return 2; });
        hospital_.drug(QStringLiteral("PAR500"), 3.5, 90, QStringLiteral("PARACETAMOL"));
        hospital_.drug(QStringLiteral("OME20"), 14, 40, QStringLiteral("OMEPRAZOLE"));
        hospital_.drug(QStringLiteral("AMX500"), 12, 60, QStringLiteral("AMOXICILLIN"));
        hospital_.outPatient(QString::fromLatin1(kOpd));
        hospital_.user(QStringLiteral("PH002"), QStringLiteral("super1"), true, QStringLiteral("SANTOS"),
                       QStringLiteral("ANA"));
        issue(kAdm, "0000001", "PAR500", 12, 3.5);
        issue(kAdm, "0000001", "OME20", 4, 14);
        issue(kAdm, "0000002", "PAR500", 6, 3.5);
        // Posted at 12.00 less 10 %, the discount beside the amount: charged 10.80 a unit.
        issue(kOpd, "0000003", "AMX500", 10, 12, 12);
    }

    void TearDown() override
    {
        session::setShiftSource({});
        PharmacistFixture::TearDown();
    }

    // A charge already posted: quantity of the item on the slip at the unit
    // price, less the line's discount recorded beside its amount.
    void issue(const char* idNum, const char* slip, const char* item, double quantity, double unitPrice,
               double discount = 0)
    {
        const QString id = QString::fromLatin1(idNum);
        const bool out = !id.isEmpty() && id.back().isLetter();
        hospital_.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, "
                                     "Quantity, QtyIssued, Amount, UnitPrice, Discount, UserID, LocationID, RoomID, "
                                     "RevenueID, SummaryCode, PatientType, HostID) VALUES (?, ?, ?, "
                                     "'2024-07-02 09:00:00', ?, ?, 0, ?, ?, ?, 'PH001', '20', ?, 'PH', 'PH', ?, 'WS01')"),
                      {QStringLiteral("H") + id, id, QString::fromLatin1(item), QString::fromLatin1(slip), quantity,
                       quantity * unitPrice - discount, unitPrice, discount != 0 ? QVariant(discount) : QVariant(),
                       out ? QStringLiteral("OPD") : QStringLiteral("201"),
                       out ? QVariant(QStringLiteral("O")) : QVariant()});
    }

    int scalarInt(const QString& sql, const QVariantList& params = {}) const
    {
        return hospital_.scalar(sql, params).toInt();
    }
    QString scalarText(const QString& sql, const QVariantList& params = {}) const
    {
        return hospital_.scalar(sql, params).toString();
    }
    QString nextNumber(const char* counter) const
    {
        return scalarText(QStringLiteral("SELECT NextNumber FROM Inventory.tbPharmaCounter WHERE CounterName = ?"),
                          {QString::fromLatin1(counter)});
    }

    std::unique_ptr<QTemporaryDir> folder_;
};
