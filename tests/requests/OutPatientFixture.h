#pragma once
// The out-patient form's fixture: the request forms' hospital with one
// out-patient visit (whose id ends in a letter, as the main window tells an
// out-patient apart) and three stocked drugs priced 5.00 in-patient and 4.50
// out-patient.
#include "RequestsFixture.h"

#include "hospital/components/OPDPatient.h"
#include "requests/frmCommEntryOP.h"

class OutPatientFixture : public RequestsFixture {
protected:
    static constexpr const char* kOpd = "OP24001A";
    static constexpr const char* kStation = "OPD";

    void SetUp() override
    {
        RequestsFixture::SetUp();
        attach(gOPDPatient);
        hospital_.outPatient(QString::fromLatin1(kOpd));
        for (const char* id : {"PAR500", "AMX250", "VIT100"})
            hospital_.drug(id, 5.00, 100);
    }

    // The visit's company account, with or without the out-patient price.
    void account(bool outPrice, const QString& cls = QStringLiteral("C"))
    {
        hospital_.sql(QStringLiteral("INSERT OR REPLACE INTO Build_File.tbCoCompany (AccountNum, Company, Class, OutPrice) "
                                     "VALUES ('A100', 'ACME CORP', ?, ?)"),
                      {cls, outPrice ? 1 : 0});
        hospital_.sql(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET AccountNum = 'A100' WHERE IDNum = ?"),
                      {QString::fromLatin1(kOpd)});
    }

    qint64 request(const char* item, double quantity)
    {
        return hospital_.wardRequest(QString::fromLatin1(kOpd), QString::fromLatin1(item), quantity,
                                     QStringLiteral("O"));
    }

    // Opens the form as the main window does.
    requests::frmCommEntryOP& openOP(const QString& patientId = QString::fromLatin1(kOpd))
    {
        auto& form = ui::defaultForm<requests::frmCommEntryOP>();
        form.StationName = QStringLiteral("OUT-PATIENT DEPT");
        form.RequestedStationID = QString::fromLatin1(kStation);
        form.PatientID = patientId;
        testsupport::showForInput(form);
        return form;
    }

    QString cell(requests::frmCommEntryOP& f, int row, int col) { return f.flexMSEntry->textMatrix(row, col); }

    int stockCardLines(const QString& where = QStringLiteral("1 = 1"))
    {
        return scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = '%1' AND %2")
                             .arg(QString::fromLatin1(kOpd), where));
    }
};
