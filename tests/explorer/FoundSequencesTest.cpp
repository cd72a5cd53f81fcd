// The sequences the explorer found, as it printed them (shrunk): each walks
// its form again on its site's demo and must break no invariant. While a
// fault is listed in ExpectedFinds.h (not mended yet) its walk is reported
// and passes; once its line there goes, the walk holds the mend.
#include "Walk.h"

#include "app/FormState.h"
#include "platform/ui/Widgets.h"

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

// An account priced at out-patient prices pressed twice (OBRIX, company
// medicines for an out-patient): "OUT PATIENT PRICE" blinks a step a
// second, and a press read at its blank step looked like a press that
// changed the form. A blinking label reads the same at every step.
TEST(FormStates, ABlinkingLabelReadsTheSameAtEveryStep)
{
    QWidget window;
    auto* label = new ui::BlinkingLabel(&window);
    label->setObjectName(QStringLiteral("lblPrice"));
    label->setText(QStringLiteral("OUT PATIENT PRICE"));
    label->start(1000);
    const QStringList shown = slate::formState(window);
    label->tick();
    ASSERT_TRUE(label->text().isEmpty()); // its blank step
    EXPECT_EQ(slate::formState(window), shown);
    label->stop(); // at rest it shows its text again
    EXPECT_NE(slate::formState(window), shown);
    EXPECT_TRUE(slate::formState(window).join(u'\n').contains(QLatin1String("'OUT PATIENT PRICE'")));
}

TEST_F(FoundSequences, NoneBreaksAnInvariantAgain)
{
    const Found found[] = {
        {"Employee's Medicines at KVT: a quantity pasted and saved in one press is charged KVT's employee price "
         "(10 % off, VAT added), as its commit shows it", "KVT", "tbrPharmaButton5", "frmEmployee",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 2,1 \"100201\" then Return",
             "scan \"4800016000169\"",
             "  dialog clsDosageList -> pick PRN",
             "paste \"12\"",
             "click cmdPrintSave",
         }},
        {"Employee's Medicines at DALVO: a quantity typed over a Type A line and saved in one press keeps its 5 % "
         "off the price without VAT, as the line showed it", "DALVO", "mnuEmployeesMeds", "frmEmployee",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 1,4 \"1\" then Left",
             "alt twice P",
         }},
        {"a ward request reopened after a colleague's reprice, and saved after a second: its line keeps the price "
         "the item had when the request was opened", "VELSKA", "list row of _1.1", "frmCommEntry",
         {
             "paste \"2024-07-03\"",
             "meanwhile posts request 2",
             "meanwhile reprices PAR500",
             "fill Frame1/flexMSEntry cell 2,24 \"BID\" then Tab",
             "click twice cmdClose",
             "# the form opened again",
             "key Down",
             "meanwhile reprices PAR500",
             "key End",
             "fill Frame1/flexMSEntry cell 2,3 \"2\" then Return",
             "  dialog clsDosageList -> pick BID",
             "click fraCellColor",
             "key Down",
             "click cmdSave",
         }},
        {"a ward request line answered with a substitute, then every pending request of its item cancelled from "
         "another line: the question names that line, and it is cancelled with the rest", "", "list row of _1.1",
         "frmCommEntry",
         {
             "meanwhile reprices PAR500",
             "fill Frame1/flexMSEntry cell 3,24 \"PRN\" then Esc",
             "# the form opened again",
             "key Up",
             "fill Frame1/flexMSEntry cell 3,3 \"24000102\" then Return",
             "  dialog clsDosageList -> pick BID",
             "key End",
             "key Shift+Backtab",
             "key Ctrl+A",
             "click cmdSave",
             "# the form opened again",
             "fill Frame1/flexMSEntry cell 1,1 \"GLV-M\" then Left",
             "key End",
             "  dialog frmListDrugs -> Esc",
             "click Frame1/cmdEntry",
             "  dialog frmListDrugs -> pick 100203 (listed 3.00)",
             "key F2",
             "scan \"4800016000039\"",
             "  dialog clsDosageList -> pick QID",
             "alt S",
             "# the form opened again",
             "key Tab",
             "fill Frame1/flexMSEntry cell 1,24 \"0\" then Return",
             "  box \"Zero Value is not allowed!\" -> vbOK",
             "fill Frame1/flexMSEntry cell 1,5 \"0\" then Return",
             "  box \"Zero Value is not allowed!\" -> vbOK",
             "fill Frame1/flexMSEntry cell 2,1 \"SAL2\" then Down",
             "  dialog frmListDrugs -> pick SAL2 (listed 65.00)",
             "fill Frame1/flexMSEntry cell 2,3 \"PNSS1L\" then Return",
             "  dialog clsDosageList -> pick PRN",
             "key Left",
             "click Frame1/txtEntry",
             "type \"1003B\"",
             "  box \"Please enter a number: digits, with one decimal point at most.\" -> vbOK",
             "fill Frame1/flexMSEntry cell 3,3 \"999A\" then Tab",
             "  dialog frmOverStock -> click imgProceed/imgProceed[1]",
             "  dialog frmOverQty -> click imgYes",
             "key Esc",
             "  box \"You have unsaved entry. Do you wish to exit?\" -> vbNo",
             "alt S",
             "  dialog clsDosageList -> pick OD",
             "  box \"Please verify entered Medicines. Some entries exceeded (P)5000.00. ...\" -> vbNo",
             "alt A",
             "key Left",
             "key Space",
             "  box \"Are you sure to cancel the request?\" -> vbYes",
             "  box \"Request 5 (line 2) of OME20 is pending too. Yes: cancel every pendi...\" -> vbYes",
         }},
        {"take-home orders at ZQ: a line taken from the Special Pharmacy, then the Regular Pharmacy chosen on "
         "another line: the first posts from the Special Pharmacy, whose stock it showed", "ZQ",
         "list row of _5.1.1", "frmCommEntryPres",
         {
             "click Frame1",
             "key Space",
             "fill Frame1/flexMSEntry cell 1,3 \"SYR5\" then Shift+Backtab",
             "  dialog frmListDrugs -> click Frame1/Option1[1]",
             "  dialog frmListDrugs -> Enter",
             "  dialog frmListDrugs -> pick CAC500 (listed 5.00)",
             "  dialog frmOverStock -> Enter",
             "  dialog clsDosageList -> pick Q4H",
             "key End",
             "fill Frame1/flexMSEntry cell 1,5 \"501\" then Return",
             "  box \"Quantity of item to be dispensed is more than the number of item le...\" -> vbYes",
             "  dialog frmOverStock -> Enter",
             "  dialog frmOverQty -> click imgYes",
             "click Frame1/txtEntry",
             "fill Frame1/flexMSEntry cell 2,24 \"20\" then Tab",
             "fill Frame1/flexMSEntry cell 1,3 \"1002A\" then Return",
             "  dialog clsDosageList -> pick BID",
             "fill Frame1/flexMSEntry cell 2,1 \"LOS50\" then Return",
             "  dialog frmListDrugs -> click Frame1",
             "  dialog frmListDrugs -> Enter",
             "  dialog frmListDrugs -> Esc",
             "type \"99999\"",
             "alt twice S",
             "  dialog frmListDrugs -> click Command1",
             "  box \"Drug code not found!\" -> vbOK",
         }},
        {"take-home orders at ZQ: the Special Pharmacy chosen on one line, a substitute found for another line's "
         "shortage: the substitute is taken from the Special Pharmacy, whose stock it shows", "ZQ",
         "list row of _5.1.1", "frmCommEntryPres",
         {
             "key Return",
             "  dialog frmListDrugs -> click Frame1/Option1[0]",
             "  dialog frmListDrugs -> click Frame1/Option1[0]",
             "  dialog frmListDrugs -> click Frame1/Option1[1]",
             "  dialog frmListDrugs -> click Command1",
             "  dialog frmListDrugs -> pick LOS50 (listed 18.00)",
             "fill Frame1/flexMSEntry cell 2,5 \"501\" then Return",
             "  box \"Quantity of item to be dispensed is more than the number of item le...\" -> vbYes",
             "  dialog frmOverStock -> click imgFind/imgFind[0]",
             "  dialog frmListDrugs -> pick CAC500 (listed 5.00)",
             "  dialog frmOverQty -> click imgYes",
             "alt twice S",
         }},
        {"assessment: a percent typed into the discount's list and entered, then the slip printed: the next "
         "customer is offered the list as it was", "", "tbrPharmaButton16", "frmCashEntry",
         {
             "customer",
             "key Up",
             "type \"OME20\"",
             "  box \"Please enter a number: digits, with one decimal point at most.\" -> vbOK",
             "  box \"Please enter a number: digits, with one decimal point at most.\" -> vbOK",
             "  box \"Please enter a number: digits, with one decimal point at most.\" -> vbOK",
             "key Return",
             "alt twice P",
             "  box \"The discount chosen was not applied to the lines yet; they now show...\" -> vbOK",
             "  dialog frmChargeslip -> click cmdOK",
         }},
        {"assessment at KVT: a preview under the Cash option, then None chosen and the slip printed under the "
         "number the preview showed: the preview's rows stay as previewed, the slip as saved", "KVT",
         "tbrPharmaButton16", "frmCashEntry",
         {
             "customer",
             "key Backspace",
             "fill Frame4/txtDoctor \"999A\" then Tab",
             "click Frame4/txtDoctor",
             "key Left",
             "fill Frame1/flexMSEntry cell 1,27 \"AMX500\" then Left",
             "meanwhile withdraws class CZ",
             "paste \"2024-06-23\"",
             "fill Frame1/flexMSEntry cell 1,33 \"24000101\" then Return",
             "click TypeB",
             "click twice cmdPrintPreview",
             "  dialog frmDeletePassword -> sign in",
             "  dialog frmView -> click cmdMore",
             "  dialog frmDeletePassword -> sign in",
             "  dialog frmView -> Esc",
             "meanwhile clears 24000101",
             "fill Frame2/txtCheckerID \"501\" then Esc",
             "  box \"You have unsaved entry. Do you wish to exit?\" -> vbNo",
             "fill Frame4/txtDoctorID \"24000102\" then Shift+Backtab",
             "fill Frame1/flexMSEntry cell 1,32 \"24000099\" then Shift+Backtab",
             "click TypeB/optOthers",
             "key Return",
             "click TypeB/optCash",
             "key Left",
             "alt twice P",
             "  dialog frmDeletePassword -> Esc",
             "  box \"Invalid Password.\" -> vbOK",
             "  dialog frmDeletePassword -> sign in",
             "  dialog frmChargeslip -> click cmdOK",
         }},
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
        {"company medicines: a mark-up of 0 entered, then another item typed over the line: the line at the new "
         "item's price", "OBRIX", "mnuCompanyMeds", "frmEntryMarkup",
         {
             "customer",
             "fill fraPatInfo/txtMarkUp \"0\" then Return",
             "fill Frame1/flexMSEntry cell 1,1 \"100202\" then Return",
         }},
        {"employee's medicines: a quantity typed, Left, then Print/Save: saved at the typed quantity less the "
         "discount applied", "TROQ", "tbrPharmaButton5", "frmEmployee",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 1,4 \"1\" then Left",
             "click cmdPrintSave",
         }},
        {"a code typed over a sale's line and left with Shift+Tab, then Save at a site that asks the password: the "
         "next customer starts as a fresh opening", "KVT", "tbrPharmaButton16", "frmCashEntry",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 1,1 \"100201\" then Shift+Backtab",
             "click cmdSave",
             "  dialog frmDeletePassword -> sign in",
             "  dialog frmChargeslip -> click cmdOK",
         }},
        {"a cash sale at KVT: the cash rate off the price without its mark-up, VAT added on what is left", "KVT",
         "tbrPharmaButton16", "frmCashEntry",
         {
             "type \"24000096\"",
             "fill Frame1/flexMSEntry cell 1,34 \"100202\" then Return",
             "  box \"Item code not found.\" -> vbOK",
             "fill Frame1/flexMSEntry cell 1,4 \"501\" then Left",
             "fill Frame1/flexMSEntry cell 1,6 \"AMX500\" then Tab",
             "  box \"Stock is not available to fill Prescription. Please enter quantity ...\" -> vbOK",
             "  box \"Please enter a number: digits, with one decimal point at most.\" -> vbOK",
             "  box \"Please enter a number: digits, with one decimal point at most.\" -> vbOK",
             "  box \"Please enter a number: digits, with one decimal point at most.\" -> vbOK",
         }},
        {"Employee's Medicines at VELSKA: the unit cost chosen, then Print/Save twice: the next employee meets Type A as "
         "a fresh opening shows it", "VELSKA", "mnuEmployeesMeds", "frmEmployee",
         {
             "customer",
             "click Frame5/optUnitCost",
             "click twice cmdPrintSave",
         }},
        {"a class withdrawn meanwhile, then Print/Save's key twice: refused, then saved as the refusal left it",
         "HUXA", "tbrPharmaButton16", "frmCashEntry",
         {
             "customer",
             "meanwhile withdraws class CF",
             "alt twice P",
             "  box \"The discount CF-SENIOR CITIZENS DISCOUNT is no longer offered; noth...\" -> vbOK",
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
        {"an account at out-patient prices pressed twice while its label blinks", "OBRIX", "mnuCompanyOut",
         "frmEntryOPMarkUp",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 2,3 \"24000096\" then Return",
             "  dialog clsDosageList -> pick QID",
             "fill Frame1/flexMSEntry cell 2,1 \"PNSS1L\" then Right",
             "  dialog frmListDrugs -> Esc",
             "type \"24000104\"",
             "click twice fraPatInfo/cmdAcctNum",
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
        {"an item typed over a request line's, its quantity above the new item's stock: answered Proceed", "ZQ",
         "list row of _5.1.1", "frmCommEntryPres",
         {
             "fill Frame1/flexMSEntry cell 1,1 \"TRA50\" then Right",
             "  dialog frmListDrugs -> Esc",
             "  dialog frmListDrugs -> pick TRA50 (listed 22.00)",
             "  dialog frmOverStock -> Enter",
             "key Home",
             "click twice cmdSave",
         }},
        {"the same, the over-stock question cancelled: the line keeps no quantity to charge", "ZQ",
         "list row of _5.1.1", "frmCommEntryPres",
         {
             "fill Frame1/flexMSEntry cell 1,1 \"TRA50\" then Right",
             "  dialog frmListDrugs -> Esc",
             "  dialog frmListDrugs -> pick TRA50 (listed 22.00)",
             "  dialog frmOverStock -> Esc",
             "key Home",
             "click twice cmdSave",
         }},
        {"the same on a manual posting: an item typed over a line's whose quantity is above its stock", "",
         "mnuManualOutPatient", "frmEntryOP",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 1,1 \"TRA50\" then Return",
             "  dialog frmListDrugs -> pick TRA50 (listed 20.00)",
             "  dialog frmOverStock -> Esc",
             "fill Frame1/flexMSEntry cell 2,1 \"PAR500\" then Return",
             "  dialog frmListDrugs -> Esc",
             "click fraPatInfo/cmdDocCode",
             "click twice cmdSave",
         }},
        {"a class chosen and not applied, Print pressed twice: the first shows the new figures, the second saves them",
         "GUPH", "tbrPharmaButton16", "frmCashEntry",
         {
             "customer",
             "choose TypeA/cboClass item 2",
             "alt twice P",
             "  box \"The discount chosen was not applied to the lines yet; they now show...\" -> vbOK",
             "  dialog frmChargeslip -> click cmdOK",
         }},
        {"a code typed into a return's cell and left for its picker, then Save twice: the first press shows the "
         "line, the second credits it", "WEZ", "mnuPostInPatient", "frmReturn",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 1,1 \"PAR500\" then Tab",
             "click twice cmdSave",
         }},
        {"a code not posted to the patient left in a correction's cell, then Print/Save's key twice", "WEZ",
         "mnuAdjustmentInPatient", "frmReturn",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 2,1 \"100201\" then Tab",
             "alt twice I",
             "  box \"That medicine was not posted to the patient.\" -> vbOK",
             "  dialog clsIssuedMedicines -> pick 0000001",
         }},
        {"a text typed into a column of the employee's grid the form fills itself, then Print/Save twice", "QUOLB",
         "mnuEmployeesMeds", "frmEmployee",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 1,19 \"24000096\" then Right",
             "click twice cmdPrintSave",
         }},
        {"the picker pressed twice: the second press is the next cell's", "X4TU", "mnuEmployeesMeds", "frmEmployee",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 1,1 \"100201\" then Left",
             "click twice Frame1/cmdEntry",
         }},
        {"unit dose entry: the picker pressed twice, its item then the dosage beside it", "WEZ", "list row of _3.1",
         "frmUDEntry",
         {
             "click twice Frame1/cmdEntry",
             "  dialog frmListDrugs -> pick AMX500 (listed 12.00)",
         }},
        {"New pressed on a surcharge being typed: no press of New left it so", "ZEK", "mnuSurcharge", "frmSurcharge",
         {
             "customer",
             "click cmdNew",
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
        {"a part of a unit taken back on a credit advice, then Print/Save: the slip prints the quantity stored",
         "DALVO", "mnuCash", "frmReturnCash",
         {
             "customer",
             "fill QGroupBox#1/flexMSEntry cell 1,4 \"2.5\" then Return",
             "alt twice P",
         }},
        {"a quantity pasted into its cell and not yet taken, then Apply: the press takes the quantity, the rate once",
         "DALVO", "tbrPharmaButton16", "frmCashEntry",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 1,1 \"PAR500\" then Return",
             "  dialog frmListDrugs -> pick PAR500 (listed 3.00)",
             "paste \"12\"",
             "click TypeA/cmdApplyA",
         }},
        {"Others chosen at KVT by the arrow from the senior's option, no type chosen in its list, then Save", "KVT",
         "tbrPharmaButton16", "frmCashEntry",
         {
             "customer",
             "key Down",
             "click cmdSave",
             "  dialog frmDeletePassword -> sign in",
             "  dialog frmChargeslip -> Esc",
         }},
        {"the Others option clicked at KVT, an item typed in, then Save", "KVT", "tbrPharmaButton16", "frmCashEntry",
         {
             "customer",
             "click TypeB",
             "fill Frame1/flexMSEntry cell 1,1 \"100201\" then Return",
             "key PgDown",
             "click cmdSave",
             "  dialog frmDeletePassword -> sign in",
             "  dialog frmChargeslip -> Enter",
         }},
        {"KVT's employee price on a line not ready to save (no dosage yet): the totals leave it out", "KVT",
         "mnuEmployeesMeds", "frmEmployee",
         {
             "customer",
             "key Return",
             "  dialog frmListDrugs -> pick 100203 (listed 2.75)",
             "fill Frame1/flexMSEntry cell 2,4 \"2\" then Left",
             "fill Frame1/flexMSEntry cell 1,7 \"1\" then Return",
         }},
        {"a quantity typed on a line without an item, then Find Substitute: the substitute's own stock was never "
         "asked about", "HUXA", "mnuManualInPatient", "frmEntry",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 3,4 \"996\" then Shift+Backtab",
             "  dialog frmOverStock -> click imgFind/imgFind[0]",
             "  dialog frmListDrugs -> pick CEF750 (listed 423.50)",
             "  dialog frmOverQty -> click imgYes",
             "fill Frame1/flexMSEntry cell 3,3 \"BID\" then Return",
             "click cmdPrintSave",
         }},
        {"the same on company medicines with a mark-up, the quantity left by a click elsewhere", "ZQ",
         "mnuCompanyMeds", "frmEntryMarkup",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 3,4 \"501\" then Left",
             "click Frame1",
             "  dialog frmOverStock -> click imgFind/imgFind[0]",
             "  dialog frmListDrugs -> pick CAC500 (listed 1.92)",
             "  dialog frmOverQty -> click imgYes/imgYes[0]",
             "fill Frame1/flexMSEntry cell 3,3 \"BID\" then Return",
             "click cmdPrintSave",
         }},
        {"a ward return's quantity typed and left by Save's access key: its credit shows under \"Save Entries?\" "
         "before it is written", "TROQ",
         "list row of _7.1.1", "frmPostReturn",
         {
             "alt twice C",
             "  box \"Cancel whole request?\" -> vbOK",
             "# the form opened again",
             "fill Frame1/flexMSEntry cell 2,4 \"1\" then Left",
             "alt twice S",
             "  box \"Save Entries?\" -> vbOK",
         }},
        {"an account box typed past any account's length, its picker closed, then Print/Save", "WEZ", "mnuCompanyOut",
         "frmEntryOPMarkUp",
         {
             "customer",
             "click fraPatInfo/txtAcctNum",
             "paste \" 6 \"",
             "type \"6\"",
             "scan \"4800016000084\"",
             "  dialog clsCompanyList -> Esc",
             "click cmdPrintSave",
         }},
        {"Cards chosen after the customer's Others discount: the senior's entry left in the type list is not the "
         "Cards line's discount, which is stored under the cash discount and rate it got", "WIRM",
         "tbrPharmaButton16", "frmCashEntry",
         {
             "customer",
             "click TypeB/optOthers",
             "click cmdPrintSave",
             "  dialog frmChargeslip -> click cmdOK",
         }},
        {"a substitute picked for one order's line, of an item another order on the list doses too: each order's "
         "dose goes out once", "WEZ", "list row of _3.1", "frmUDEntry",
         {
             "alt A",
             "fill Frame1/flexMSEntry cell 3,5 \"501\" then Return",
             "  dialog frmOverStock -> click imgFind/imgFind[0]",
             "  dialog frmListDrugs -> pick CEF750 (listed 385.00)",
             "  dialog frmOverQty -> click imgYes",
             "alt P",
         }},
        {"a quantity typed over a dosage's and printed in the same press, on a grid that shows no unit price: the "
         "amount is the typed quantity at the item's own price less the rate shown", "X4TU", "tbrPharmaButton5",
         "frmEmployee",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 2,1 \"CEF750\" then Return",
             "  dialog frmListDrugs -> pick CEF750 (listed 365.75)",
             "fill Frame1/flexMSEntry cell 2,3 \"24000096\" then Return",
             "  dialog clsDosageList -> pick PRN",
             "type \"2\"",
             "alt twice P",
         }},
        {"an item typed over an order's line a second time in a day, after the first went out: the line shows the "
         "item's issued mark", "WEZ", "list row of _3.1", "frmUDEntry",
         {
             "type \"100201\"",
             "click cmdPosted",
             "click twice cmdPrintSave",
             "# the form opened again",
             "fill Frame1/flexMSEntry cell 1,1 \"100201\" then Down",
             "alt twice P",
         }},
        {"Apply pressed by its key in the cash box, then clicked: the click's focus leaves the box, which shows the "
         "cash to the cent", "TROQ", "list row of _4.4", "frmEntryCash",
         {
             "fill Frame3/txtCash \"24000096\" then Return",
             "fill Frame2/flexMSEntry cell 1,4 \"1\" then Return",
             "  box \"Please enter the item of this line first: its quantity is priced by...\" -> vbOK",
             "alt B",
             "alt 3",
             "alt L",
             "click TypeB/cmdApplyB",
         }},
        {"Save refused for want of remarks, a blank typed into them, then Save: remarks of blanks are a reason "
         "given, and the return saves", "OBRIX", "mnuAdjustmentInPatient", "frmReturn",
         {
             "click fraPatInfo/cmdFind",
             "  dialog frmPatientListPicker -> pick 24000102",
             "type \"24000096\"",
             "fill fraPatInfo/txtFind \"100202\" then Left",
             "  box \"That medicine was not posted to the patient.\" -> vbOK",
             "  dialog clsIssuedMedicines -> pick 0000027",
             "alt twice S",
             "  box \"Please enter reason/remarks for returning the Medicine(s).\" -> vbOK",
             "  box \"Please enter reason/remarks for returning the Medicine(s).\" -> vbOK",
             "key Space",
             "click twice cmdSave",
         }},
        {"a mark-up half typed (\"2.\") when an item is picked: the item is priced at the mark-up the box holds",
         "FELQ", "mnuCompanyMeds", "frmEntryMarkup",
         {
             "customer",
             "fill fraPatInfo/txtMarkUp \"24000096\" then Return",
             "  box \"Please enter a mark-up percentage above -100, up to 500 (3 decimals...\" -> vbOK",
             "  box \"Please enter a mark-up percentage above -100, up to 500 (3 decimals...\" -> vbOK",
             "  box \"Please enter a mark-up percentage above -100, up to 500 (3 decimals...\" -> vbOK",
             "  box \"Please enter a mark-up percentage above -100, up to 500 (3 decimals...\" -> vbOK",
             "type \"2.5\"",
             "key Backspace",
             "fill Frame1/flexMSEntry cell 1,1 \"GLV-M\" then Return",
             "  dialog frmListDrugs -> pick GLV-M (listed 183.60)",
         }},
        {"a unit dose listed at its order's quantity above what the first save left in stock: posted as listed, "
         "the save making no stock check of its own", "WEZ", "list row of _3.1", "frmUDEntry",
         {
             "fill Frame1/flexMSEntry cell 2,5 \"501\" then Shift+Backtab",
             "  dialog frmOverStock -> click imgCancel",
             "  dialog frmOverQty -> click imgYes/imgYes[0]",
             "type \"24000099\"",
             "fill Frame1/flexMSEntry cell 1,3 \"AMX500\" then Return",
             "  box \"Please enter a quantity from 0 to 99,999 (2 decimals at most).\" -> vbOK",
             "  box \"Please enter a number: digits, with one decimal point at most.\" -> vbOK",
             "  box \"Please enter a number: digits, with one decimal point at most.\" -> vbOK",
             "  box \"Please enter a number: digits, with one decimal point at most.\" -> vbOK",
             "  dialog frmOverQty -> click imgYes",
             "click cmdPrintSave",
             "# the form opened again",
             "alt twice S",
         }},
        {"the look-up of another patient answered No (the lines kept), then the look-up again: the patient's own "
         "visit is read anew", "DALVO", "mnuCompanyOut", "frmEntryOPMarkUp",
         {
             "customer",
             "fill fraPatInfo/txtHospNum \"1002A\" then Up",
             "click fraPatInfo/cmdHospNum",
             "  box \"The lines entered for the previous patient are not saved. Discard t...\" -> vbNo",
             "key Return",
         }},
        {"Employee's Medicines at VELSKA: a substitute found for an over-stock line, a quantity on the next, then "
         "Unit Cost: each line charged its item's own cost", "VELSKA", "tbrPharmaButton5", "frmEmployee",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 1,1 \"GLV-M\" then Return",
             "  dialog frmListDrugs -> Esc",
             "type \"PAR500\"",
             "choose TypeA/cmbA item 1",
             "  dialog frmListDrugs -> Esc",
             "  dialog frmListDrugs -> pick 100203 (listed 2.85)",
             "fill Frame1/flexMSEntry cell 1,4 \"501\" then Up",
             "  dialog frmOverStock -> click imgFind/imgFind[0]",
             "  dialog frmListDrugs -> pick AMX500 (listed 11.40)",
             "fill Frame1/flexMSEntry cell 2,4 \"2\" then Up",
             "click Frame5/optUnitCost",
         }},
        {"a cash sale at WIRM under Others with the senior's type, a fixed-price item typed over the first line: no "
         "discount on it, as its customer is no senior", "WIRM", "tbrPharmaButton16", "frmCashEntry",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 1,1 \"100203\" then Return",
             "alt twice P",
             "  dialog frmChargeslip -> Enter",
             "  box \"You have no entries yet.\" -> vbOK",
         }},
        {"a quantity typed and saved by Save's access key: the amount is the quantity in sight times its price",
         "QUOLB", "mnuManualOutPatient", "frmEntryOP",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 1,4 \"2.5\" then Alt+S",
         }},
        {"Employee's Medicines at KRB, a quantity typed and saved by Save's access key", "KRB", "tbrPharmaButton5",
         "frmEmployee",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 1,4 \"2.5\" then Alt+S",
         }},
        {"an out-patient's return at WIRM, the quantity returned typed and saved by Save's access key", "WIRM",
         "mnuPostOutPatient", "frmReturnOP",
         {
             "customer",
             "click Frame1/cmdEntry",
             "  dialog clsIssuedMedicines -> pick 0000035",
             "fill Frame1/flexMSEntry cell 2,4 \"2.5\" then Alt+S",
         }},
        {"a doctor's code typed, then Apply's access key pressed twice", "TROQ", "tbrPharmaButton16", "frmCashEntry",
         {
             "customer",
             "fill Frame4/txtDoctorID \"24000096\" then Alt+Y",
         }},
        {"a quantity left by Esc and No, Tab on to the class panel's Percent, a percent past 100 typed there, the "
         "quantity typed again, then Print Preview: the box's word, nothing previewed under a rate its lines were "
         "never discounted by", "TROQ", "tbrPharmaButton16", "frmCashEntry",
         {
             "customer",
             "click TypeA",
             "fill Frame1/flexMSEntry cell 1,4 \"1\" then Esc",
             "  box \"You have unsaved entry. Do you wish to exit?\" -> vbNo",
             "key Tab",
             "type \"24000098\"",
             "fill Frame1/flexMSEntry cell 1,4 \"2\" then Return",
             "alt V",
             "  dialog frmView -> click CRViewer1/firstPage",
         }},
        {"Employee's Medicines at TROQ, a quantity typed over a line's and Apply's access key pressed: the discount "
         "is taken off the typed quantity, and Apply pressed again changes nothing", "TROQ", "mnuEmployeesMeds",
         "frmEmployee",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 1,4 \"1\" then Alt+Y",
         }},
        {"Employee's Medicines at DALVO, a substitute found, Apply, then a remark typed and Apply's access key "
         "pressed: the remark is taken before the discount, and Apply pressed again changes nothing", "DALVO",
         "mnuEmployeesMeds", "frmEmployee",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 1,4 \"501\" then Alt+C",
             "  dialog frmOverStock -> click imgFind/imgFind[0]",
             "  dialog frmListDrugs -> pick 100202 (listed 8.55)",
             "  box \"Are you sure to delete the request?\" -> vbYes",
             "click Frame1/flexMSEntry cell 2,17",
             "click TypeA/cmdApplyA",
             "fill Frame1/flexMSEntry cell 1,7 \"OME20\" then Alt+Y",
         }},
        {"Employee's Medicines at QUOLB, a quantity typed, left by an arrow, then a digit taken back and Esc: the "
         "figure is taken or the close question asked", "QUOLB", "mnuEmployeesMeds", "frmEmployee",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 1,4 \"20\" then Left",
             "key Backspace",
             "key Esc",
         }},
        {"TROQ's ward return memo left open while midnight passes: the memos not posted stay listed under Post "
         "Returns from Stations", "TROQ", "list row of _7.1.1", "frmPostReturn",
         {
             "clock passes midnight",
             "key Esc",
         }},
        {"FELQ's correction of a charge: a slip picked for a blank line by the cell's own picker is the line's "
         "entry, not a command on nothing", "FELQ", "mnuAdjustmentInPatient", "frmReturn",
         {
             "customer",
             "fill Frame1/flexMSEntry cell 1,0 \"24000096\" then Return",
             "  dialog clsChargeSlip -> Esc",
             "click Frame1/cmdEntry",
             "  dialog clsChargeSlip -> pick 0000001",
         }},
        {"a second pharmacist signs in at the lock over a ward request, and goes on with the same request", "",
         "list row of _1.1", "frmCommEntry",
         {
             "fill Frame1/flexMSEntry cell 1,5 \"2\" then Return",
             "sitting PH003 signs in at the lock",
             "# the form opened again",
             "key Esc",
         }},
    };
    for (const Found& f : found) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(replay(QLatin1String(f.site), QLatin1String(f.command), QLatin1String(f.form), f.walk), "");
    }
}

} // namespace

} // namespace explorer
