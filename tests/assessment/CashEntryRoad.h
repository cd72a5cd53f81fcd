#pragma once
// The assessment form as the main window opens it, driven with keys and
// clicks: lines typed or scanned, the number shown and closed with its OK
// button, the supervisor's sign-in where the site asks for one, and the
// slips printed into a sink.
#include "CashEntryFixture.h"

#include "assessment/frmChargeslip.h"
#include "dialogs/frmDeletePassword.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QDir>

namespace cashentryroad {

using namespace assessment;
using namespace testsupport;

class CashEntryRoad : public CashEntryFixture {
protected:
    void SetUp() override
    {
        CashEntryFixture::SetUp();
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        hospital_.sql("UPDATE Billing.tbAssessmentNum SET assessmentnum = 41");
    }
    // As the main window opens it.
    frmCashEntry& openForInput()
    {
        auto& f = ui::defaultForm<frmCashEntry>();
        f.isTransNote = false;
        showForInput(f);
        return f;
    }
    // The slip-number display, closed with its OK button.
    ModalDriver numberShown()
    {
        return ModalDriver::forForm<frmChargeslip>([this](frmChargeslip& d) {
            activate(d.window());
            shown << d.lblChargeslip->text();
            pressEnter();
        });
    }
    // Typed on the grid: the code and Enter (the drug picker, when it opens
    // on a code that is not a number, takes what it finds), the quantity
    // and Enter, then Enter on the amount moves to the next line.
    void typeLine(frmCashEntry& f, const QString& code, const QString& quantity, bool scanned = false)
    {
        const ModalDriver picker = drugPickerTakesFirst().optional(); // a number or a barcode opens none
        if (scanned)
            scanCode(code);
        else {
            typeKeys(code);
            pressEnter();
        }
        if (picker.count() > 0)
            activate(f.window()); // the picker closed: the desktop makes the form active again
        typeKeys(quantity);
        pressEnter();
        pressEnter();
    }
    // The rest of a line whose code was just entered: the quantity and Enter,
    // then Enter on the amount.
    void finishLine(frmCashEntry& f, const QString& quantity)
    {
        activate(f.window()); // a picker may have closed: the desktop makes the form active again
        typeKeys(quantity);
        pressEnter();
        pressEnter();
    }

    // The supervisor the site asks for signs the save.
    static ModalDriver supervisorSignsIn()
    {
        return ModalDriver::forForm<dialogs::frmDeletePassword>([](dialogs::frmDeletePassword& d) {
            activate(d.window());
            typeKeys(QStringLiteral("SUP01"));
            pressTab();
            typeKeys(QStringLiteral("secret"));
            pressEnter();
        });
    }
    qint64 storedLines(const QString& refNum)
    {
        return hospital_.scalar("SELECT count(*) FROM Billing.tbCashAssessment WHERE RefNum = ?", {refNum}).toLongLong();
    }
    QStringList shown;
    RecordingPrintSink printer;
};

} // namespace cashentryroad

using cashentryroad::CashEntryRoad;
