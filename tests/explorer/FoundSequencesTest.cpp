// The sequences the explorer found, as it printed them (shrunk): each walks
// its form again on its site's demo and must break no invariant. While a
// fault is listed in ExpectedFinds.h (not mended yet) its walk is reported
// and passes; once its line there goes, the walk holds the mend.
#include "Walk.h"

namespace explorer {

namespace {

struct Found {
    const char* what;
    const char* site;
    const char* command;
    const char* form;
    QStringList walk;
};

class FoundSequences : public Walks {};

TEST_F(FoundSequences, NoneBreaksAnInvariantAgain)
{
    const Found found[] = {
        {"issue 90, item 1: Find Substitute, then No on the large-quantity question", "", "list row of _1.1",
         "frmCommEntry",
         {
             "fill Frame1/flexMSEntry cell 1,5 \"501\" then Return",
             "  dialog frmOverStock -> click imgFind/imgFind[0]",
             "  dialog frmListDrugs -> pick 100201 (listed 4.00)",
             "  dialog frmOverQty -> click imgNo/imgNo[0]",
         }},
        {"issue 90, item 2: a quantity typed and left with Right", "", "mnuManualInPatient", "frmEntry",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 1,4 \"1\" then Right",
         }},
        {"a lone zero refused with a word, then the cell left with Right: the cell keeps its figure", "DALVO",
         "list row of _1.1", "frmCommEntry",
         {
             "fill Frame1/flexMSEntry cell 2,5 \"0\" then Return",
             "  box \"Zero Value is not allowed!\" -> vbOK",
             "key Right",
         }},
        {"issue 90, item 3: a class withdrawn meanwhile, then Save twice", "", "tbrPharmaButton16", "frmCashEntry",
         {
             "customer",
             "meanwhile withdraws class CF",
             "click cmdSave",
             "  box \"The discount CF-SENIOR CITIZENS DISCOUNT is no longer offered; noth...\" -> vbOK",
             "click cmdSave",
             "  dialog frmChargeslip -> Esc",
         }},
        {"a return saved from a line left Clear Row enabled on the cleared form", "", "mnuAdjustmentOutPatient",
         "frmReturnOP",
         {
             "customer",
             "click Frame1/flexMSEntry cell 1,1",
             "alt I",
         }},
        {"a discount class chosen after Apply and not applied, then Save", "WIRM", "tbrPharmaButton16",
         "frmCashEntry",
         {
             "customer",
             "choose TypeB/fraOthers/cboOthers item 1",
             "alt S",
             "  dialog frmChargeslip -> click cmdOK",
         }},
        {"Clear All pressed twice: the total blank, then shown", "KVT", "tbrPharmaButton16", "frmCashEntry",
         {
             "customer",
             "click twice cmdClearAll",
         }},
        {"Print at a site whose option recomputes the empty lines: the total as a fresh opening's", "KVT",
         "tbrPharmaButton16", "frmCashEntry",
         {
             "customer",
             "alt P",
             "  dialog frmDeletePassword -> sign in",
             "  dialog frmChargeslip -> Enter",
         }},
        {"a barcode scanned into the doctor's box, then Print/Save", "WIRM", "mnuManualOutPatient", "frmEntryOP",
         {
             "customer",
             "scan \"4800016000169\"",
             "alt D",
             "scan \"4800016000169\"",
             "  dialog clsDoctorList -> Esc",
             "fill Frame1/flexMSEntry cell 2,4 \"1\" then Return",
             "click cmdPrintSave",
         }},
        {"a date pasted into the doctor's box, then Print/Save", "HUXA", "mnuManualInPatient", "frmEntry",
         {
             "customer",
             "click fraPatInfo/txtDocCode",
             "paste \"07/03/2024\"",
             "click cmdPrintSave",
         }},
        {"unit dose entry from the list: a code, then an option clicked", "WEZ", "list row of _3.1", "frmUDEntry",
         {
             "fill Frame1/flexMSEntry cell 1,1 \"100201\" then Down",
             "click fraPatInfo/Frame4/Option1",
         }},
        {"unit dose entry from the list: a code, then All chosen by its access key", "WEZ", "list row of _3.1",
         "frmUDEntry",
         {
             "fill Frame1/flexMSEntry cell 1,1 \"100201\" then Down",
             "alt A",
         }},
        {"unit dose entry from the list: posted, then its issued mark typed over and posted again", "WEZ",
         "list row of _3.1", "frmUDEntry",
         {
             "click cmdPrintSave",
             "# the form opened again",
             "fill Frame1/flexMSEntry cell 1,8 \"TRA50\" then Return",
             "  box \"This dose was already issued to the patient today, so its remarks s...\" -> vbOK",
             "alt P",
         }},
    };
    for (const Found& f : found) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(replay(QLatin1String(f.site), QLatin1String(f.command), QLatin1String(f.form), f.walk), "");
    }
}

} // namespace

} // namespace explorer
