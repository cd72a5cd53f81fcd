#pragma once
// The out-patient pickers: registered visits (OPDList), and registered
// visits together with the master patient file (OPDListPrevious).
#include "hospital/components/Component.h"

namespace hospital {

class OPDList : public Component {
public:
    // Opens the picker seeded with text (an OPD or hospital number, or the
    // start of "LAST, FIRST"). The chosen OPD number; "" on cancel.
    QString ShowList(const QString& text = {});

    // Visits, latest first: OPD #, Hospital #, Patient Name, Visit Date.
    db::Recordset find(const QString& text);
};

class OPDListPrevious : public Component {
public:
    // Opens the picker over registered visits and master patient records.
    // The chosen id: an OPD number for a visit, a hospital number for a
    // master record; "" on cancel.
    QString ShowList(const QString& text = {});

    // True when the last ShowList returned a master record (a hospital number
    // without a visit); false after a visit was chosen or the pick was
    // cancelled, so a stale pick never carries over.
    bool MasterOrRegistered() const { return master_; }

    // Visits (Source "Registered") then master records (Source "Master"):
    // ID, Hospital #, Patient Name, Visit Date, Source.
    db::Recordset find(const QString& text);

    static QString registeredSource() { return QStringLiteral("Registered"); }
    static QString masterSource() { return QStringLiteral("Master"); }

private:
    bool master_ = false;
};

} // namespace hospital
