#pragma once
// The report viewer: a requester writes the values its report reads into the
// properties of the one frmView, sets WhatReport and calls Request(). The
// viewer looks the code up in the catalogue, opens the template, fills its
// parameters by name, points its tables at the database, makes the export
// offer where the site has one and shows the report. The properties keep
// their values from one request to the next.
#include "platform/report/Document.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Form.h"
#include "platform/vb/Money.h"

#include <QFrame>

#include <QDateTime>
#include <QPointer>
#include <optional>

namespace reports {

class frmView : public ui::Form {
    Q_OBJECT
public:
    frmView();

    // Request properties.
    qint16 WhatReport = 0;
    QString vlRefnum;
    QDateTime ReportDate;
    QString StartDate;
    QString EndDate;
    QString DrugCode;
    QString AdmNum;
    bool isHomeMeds = false;
    QString DispenserCode;
    QString PatientType;
    QString DrugName;
    QString OnHand;
    // A posted list's totals as its labels show them.
    vb::Money TotalPosted;
    vb::Money TotalReturned;
    vb::Money TotalDiscount;
    vb::Money TotalAdjusted;
    QString HospNum;
    QString EmployeeNumber;
    bool Checked = false;
    QString PatientName;
    QString Doctor;
    QString Room;
    QString Station;
    qint16 ReportType = 0;
    QString Shift;
    QString CreditMemo;
    QString CardTypeID;
    QString CardNum;
    qint16 IN_OR_OUT = 0;
    QString Chargeslip;
    QString Company;
    QString Age;
    QString Sex;
    QString Package;
    QString DiscNameAssess;
    QString isDoctor;
    QString PrescriptionDoctor, PrescriptionPatientName, PrescriptionDosage, PrescriptionQuantity,
        PrescriptionItemDesc, PrescriptionItemName, PrescriptionPRC, PrescriptionPTR, PrescriptionTIN,
        PrescriptionSTwo;
    QString LocationID;
    QString ItemName;
    QString itemid;
    QString ItemClassificationID;

    // What the list of ward credit memos (frmListPharmaCommunication) prints
    // its list under (code 56): its ReportType ("1" unconfirmed, "2"
    // confirmed, "3" all) and its ReportTitle. The list hands them over with
    // the request, as the viewer cannot reach the list.
    QString CreditMemoListType;
    QString CreditMemoListTitle;

    // Carries out the request for WhatReport and shows the report: modally,
    // or beside the requester for the codes shown without modality (a window
    // still open from an earlier request is replaced). An error is shown in a
    // message box and nothing is displayed; the result is false then.
    bool Request(QWidget* owner = nullptr);

    // The report shown (tests read what the user sees).
    const report::Document* shownDocument() const;
    report::ReportViewer* viewer() const { return viewer_; }

    // The window's commands.
    void cmdPrint_Click();
    void cmdMore_Click();
    void imgPrint_Click();
    void imgExcel_Click();
    void imgRTF_Click();

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_KeyPress(int& keyAscii) override;
    void Form_Unload(bool& cancel) override;

private:
    bool prepare();
    // Before the report shows: an Excel 5.0 worksheet into the user's documents.
    void exportOffer();
    // The pictures under "&More": Excel 8.0 or rich text, where the user chooses.
    void exportWithDialog(const QString& filter, int format);
    // The viewer's print; a printer's failure is said in a message. True
    // when the report was printed (not cancelled, not refused).
    bool printShown();

    struct Prepared {
        report::Document document;
        QString caption;
        bool hideGroupTree = false;
        bool modeless = false;
    };
    std::optional<Prepared> prepared_;
    QPointer<report::ReportViewer> viewer_;
    QPointer<QFrame> pctMore_;
};

} // namespace reports
