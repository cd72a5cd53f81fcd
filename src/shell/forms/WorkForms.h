#pragma once
// The work forms the main window opens whose own subsystems are still to
// come. Each carries the public properties its caller sets and reads, and a
// window with its caption, so the commands that open them are wired; the
// form's own work arrives with its subsystem.
#include "platform/ui/Form.h"

#include <QString>

namespace shell {

// A work form known so far by its name, its caption and its properties.
class WorkForm : public ui::Form {
    Q_OBJECT
public:
    WorkForm(const QString& name, const QString& caption);
    QString caption() const { return caption_; }

protected:
    void buildControls(ui::FormWindow& window) override;

private:
    QString caption_;
};

#define TOLBRANE_WORK_FORM(cls, caption)                                                                     \
    class cls : public WorkForm {                                                                            \
    public:                                                                                                  \
        cls() : WorkForm(QStringLiteral(#cls), QStringLiteral(caption)) {}

// Take-home prescriptions.
TOLBRANE_WORK_FORM(frmCommEntryPres, "Communication File Entry")
    bool isHomeMed = false;
    QString PatientID;
    QString RequestedStationID;
    bool CancelledForm = false;
};

TOLBRANE_WORK_FORM(frmUDEntry, "Automatic Dispensing ( Unit Dose )")
    QString PatientID; // untrimmed, as listed
};

TOLBRANE_WORK_FORM(frmEntry, "Manual Posting ( IN-PATIENT )")
};
TOLBRANE_WORK_FORM(frmEntryOP, "Manual Posting ( OUT-PATIENT )")
};
TOLBRANE_WORK_FORM(frmEmployee, "Employee Medicines")
};
TOLBRANE_WORK_FORM(frmEntryMarkup, "COMPANY MEDICINES (DIFFERENT MARKUP)")
};
TOLBRANE_WORK_FORM(frmEntryOPMarkUp, "COMPANY MEDICINES (DIFFERENT MARKUP)")
};

TOLBRANE_WORK_FORM(frmCashEntry, "Assessment Entry")
    bool isTransNote = false;
};
TOLBRANE_WORK_FORM(frmSurcharge, "Surcharge")
};

// Cash sale of a transcribed request.
TOLBRANE_WORK_FORM(frmEntryCash, "Pharmacy Cash Sales")
    QString IDNum;
    QString RoomID;
    bool EntrySaved = false;
};
TOLBRANE_WORK_FORM(frmReturnCash, "Credit Advise")
};

// Returns (1) and corrections (2).
TOLBRANE_WORK_FORM(frmReturn, "Return / Correction ( IN-PATIENT )")
    int ReturnOrAdjustment = 0;
};
TOLBRANE_WORK_FORM(frmReturnOP, "Return / Correction ( OUT-PATIENT )")
    int ReturnOrAdjustment = 0;
};
// A return announced by a ward; the fields are taken from the list as they stand.
TOLBRANE_WORK_FORM(frmPostReturn, "Post Return")
    QString IDNum;
    QString HospNum;
    QString CMSlip;
    QString PatientName;
};

TOLBRANE_WORK_FORM(frmListPostedCash, "List Posted Cash")
    QString IDNum;
};
TOLBRANE_WORK_FORM(frmListPharmaCommunication, "List Credit Memo Communication")
};
// The day's package requests of the package-request system.
TOLBRANE_WORK_FORM(frmRequestQELT, "Package Request Status")
};

#undef TOLBRANE_WORK_FORM

} // namespace shell
