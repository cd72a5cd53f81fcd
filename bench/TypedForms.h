#pragma once
// The bench's forms whose lines the pharmacist types, driven as the tests
// drive them (support/UserInput.h): real keys and clicks to the focused
// widget, each picker by its own keys. A form's header (its patient) is typed
// as it opens; each line's item is typed into its code cell and picked.
#include "assessment/AssessmentLine.h"
#include "assessment/frmCashEntry.h"
#include "cashsales/CashSaleGrid.h"
#include "cashsales/frmEntryCash.h"
#include "cashsales/frmPostedOR.h"
#include "cashsales/frmReturnCash.h"
#include "company/frmEmployee.h"
#include "company/frmEntryMarkup.h"
#include "platform/db/SqliteConnection.h"
#include "platform/ui/ModalSeam.h"
#include "posting/frmEntry.h"
#include "posting/frmEntryOP.h"
#include "returns/frmReturn.h"
#include "returns/frmReturnOP.h"
#include "support/UserInput.h"

#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <functional>

namespace bench {

// The demo's patients the bench works for.
constexpr char kInpatient[] = "24000101";
constexpr char kOutpatient[] = "1001A";
constexpr char kReturningPatient[] = "24000102";

// The bench's thirty items: codes that are no numbers (the drug picker opens
// on them), names unique among the names, so that the picker finds the one
// typed.
inline QString benchItem(int i)
{
    return QStringLiteral("RT%1").arg(i, 3, 10, QLatin1Char('0'));
}

inline QString benchItemName(int i)
{
    return QStringLiteral("BENCH ITEM %1").arg(i, 3, 10, QLatin1Char('0'));
}

// What the pickers choose next: the drug picker the item named, the account
// picker the account's holder (each typed into its search box, and Enter).
inline QString pickedItemName;
inline QString pickedAccount;

inline void pickersChooseByKeys()
{
    const auto named = [](const char* name) {
        return [name](const QDialog& window) { return window.objectName() == QLatin1String(name); };
    };
    ui::addModalDriver(named("frmListDrugs"), [](QDialog&) { testsupport::chooseByKeys(pickedItemName); });
    ui::addModalDriver(named("clsCompanyList"), [](QDialog&) { testsupport::chooseByKeys(pickedAccount); });
}

// A form whose header the pharmacist fills (its patient, say) and whose
// lines are typed, each item picked by name; its opening is measured with
// the header typed, its save and print after `lines` lines typed.
struct TypedForm {
    QString name;
    // What the form finds waiting (the patient's issues, say), made before it
    // opens for `lines` lines.
    std::function<void(int lines)> waiting;
    // The lines wait on the form as it opens (a transcription's), each then
    // only completed: its opening is measured with 1, 10 and 30 of them.
    bool linesWait = false;
    std::function<ui::Form&()> open; // shown, its header typed
    std::function<void(ui::Form&, int row)> typeLine;
    std::function<void(ui::Form&)> beforeSave; // the last of the header (the doctor, say), or none
    std::function<QPushButton*(ui::Form&)> save;
    std::function<QPushButton*(ui::Form&)> printSave;
};

// A line of a manual posting grid: the item's code typed into its cell,
// which opens the drug picker, the dosage and the quantity.
inline void typeManualLine(posting::ManualPostingForm& f, int row)
{
    pickedItemName = benchItemName(row);
    testsupport::activate(f.window());
    testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, 1, benchItem(row));
    testsupport::activate(f.window()); // after the picker
    testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, 3, QStringLiteral("OD"));
    testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, 4, QStringLiteral("2"));
}

template <class Form>
Form& shownForInput()
{
    auto& form = ui::defaultForm<Form>();
    testsupport::showForInput(form);
    return form;
}

inline void typeDoctor(posting::ManualPostingForm& f)
{
    testsupport::activate(f.window());
    testsupport::retype(f.txtDocCode, QStringLiteral("D001"));
}

template <class Form>
inline TypedForm manualForm(const QString& name, const std::function<void(Form&)>& typeHeader, bool doctor)
{
    TypedForm t;
    t.name = name;
    t.open = [typeHeader]() -> ui::Form& {
        Form& f = shownForInput<Form>();
        typeHeader(f);
        return f;
    };
    t.typeLine = [](ui::Form& f, int row) { typeManualLine(dynamic_cast<Form&>(f), row); };
    if (doctor)
        t.beforeSave = [](ui::Form& f) { typeDoctor(dynamic_cast<Form&>(f)); };
    t.save = [](ui::Form& f) -> QPushButton* { return dynamic_cast<Form&>(f).cmdSave; };
    t.printSave = [](ui::Form& f) -> QPushButton* { return dynamic_cast<Form&>(f).cmdPrintSave; };
    return t;
}

// The number typed into the box the form's look-up reads, and Enter.
inline void lookUp(QLineEdit* box, const QString& number)
{
    testsupport::retype(box, number);
    testsupport::pressEnter();
}

// A line of the cash assessment: the code typed (the drug picker opens on
// it) and the quantity.
inline void typeAssessedLine(assessment::frmCashEntry& f, int row)
{
    pickedItemName = benchItemName(row);
    testsupport::activate(f.window());
    testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, assessment::column::Code, benchItem(row));
    testsupport::activate(f.window());
    testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, assessment::column::Quantity,
                              QStringLiteral("2"));
}

inline TypedForm cashAssessment()
{
    TypedForm t;
    t.name = QStringLiteral("cash assessment (walk-in)");
    t.open = []() -> ui::Form& {
        auto& f = ui::defaultForm<assessment::frmCashEntry>();
        f.isTransNote = false; // as the main window's command opens it
        testsupport::showForInput(f);
        return f;
    };
    t.typeLine = [](ui::Form& f, int row) { typeAssessedLine(dynamic_cast<assessment::frmCashEntry&>(f), row); };
    t.save = [](ui::Form& f) -> QPushButton* { return dynamic_cast<assessment::frmCashEntry&>(f).cmdSave; };
    t.printSave = [](ui::Form& f) -> QPushButton* { return dynamic_cast<assessment::frmCashEntry&>(f).cmdPrintSave; };
    return t;
}

// The patient's issues of every bench item, four each on one slip of the
// day, that a return takes back (earlier returns of them taken away).
constexpr char kIssuedSlip[] = "RT00002";

inline void issuedToPatient(db::SqliteConnection& c, const QString& patient, const QString& hospNum)
{
    c.sqlite(QStringLiteral("DELETE FROM Inventory.tbInvStockCard WHERE IdNum = ? AND ItemID LIKE 'RT%'"), {patient});
    const QString issuedAt = c.now().addSecs(-7200).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    for (int i = 1; i <= 30; ++i)
        c.sqlite(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, "
                                "Quantity, Amount, UnitPrice, UserID, LocationID, RevenueID, SourceKind) VALUES "
                                "(?, ?, ?, ?, ?, 4, ?, ?, 'PH001', '20', 'PH', 1)"),
                 {hospNum, patient, benchItem(i), issuedAt, kIssuedSlip, 4 * (2.5 + i), 2.5 + i});
}

// A line of a return: the item's code typed (the patient's one slip of it
// is taken without a picker) and one of it returned.
inline void typeReturnedLine(returns::frmReturn& f, int row)
{
    testsupport::activate(f.window());
    testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, 1, benchItem(row));
    testsupport::activate(f.window());
    testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, 4, QStringLiteral("1"));
}

template <class Form>
inline TypedForm returnForm(const QString& name, db::SqliteConnection* c, const QString& patient, const QString& hospNum)
{
    TypedForm t;
    t.name = name;
    t.waiting = [c, patient, hospNum](int) { issuedToPatient(*c, patient, hospNum); };
    t.open = [patient]() -> ui::Form& {
        auto& f = ui::defaultForm<Form>();
        f.ReturnOrAdjustment = 1; // a return by credit memo, as the main window sets it
        testsupport::showForInput(f);
        lookUp(f.txtFind, patient);
        return f;
    };
    t.typeLine = [](ui::Form& f, int row) { typeReturnedLine(dynamic_cast<Form&>(f), row); };
    t.beforeSave = [](ui::Form& form) {
        auto& f = dynamic_cast<Form&>(form);
        testsupport::activate(f.window());
        testsupport::retype(f.txtDocCode, QStringLiteral("D001"));
        testsupport::retype(f.txtRemarks, QStringLiteral("returned unopened"));
    };
    t.save = [](ui::Form& f) -> QPushButton* { return dynamic_cast<Form&>(f).cmdSave; };
    t.printSave = [](ui::Form& f) -> QPushButton* { return dynamic_cast<Form&>(f).cmdPrintSave; };
    return t;
}

// A paid cash receipt of every bench item, four each, that a credit advice
// takes back (earlier advices of it taken away).
constexpr char kReceipt[] = "OR-BENCH";

inline void paidReceipt(db::SqliteConnection& c)
{
    c.sqlite(QStringLiteral("DELETE FROM Billing.tbCashCreditAdvise WHERE ORNumber = ?"), {kReceipt});
    c.sqlite(QStringLiteral("DELETE FROM Billing.tbCashAssessment WHERE ORNumber = ?"), {kReceipt});
    const QString paidAt = c.now().addSecs(-7200).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    for (int i = 1; i <= 30; ++i)
        c.sqlite(QStringLiteral("INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, "
                                "Amount, PaymentFrom, UnitPrice, ORNumber, ORDate, TransDate) VALUES ('PHBENCH01', "
                                "'MENDOZA, CARMEN', ?, 'PH', 4, ?, 'MENDOZA, CARMEN', ?, ?, ?, ?)"),
                 {benchItem(i), 4 * (2.5 + i), 2.5 + i, kReceipt, paidAt, paidAt});
}

// The receipt's lines listed, the item's reached with Down from the first,
// and Enter takes it.
inline QString pickedReceiptItem;

inline void receiptLinePickedByKeys()
{
    ui::addModalDriver([](const QDialog& window) { return window.objectName() == QLatin1String("frmPostedOR"); },
                       [](QDialog& window) {
                           auto* form = dynamic_cast<ui::FormWindow*>(&window);
                           auto& list = dynamic_cast<cashsales::frmPostedOR&>(form->form());
                           testsupport::activate(&window);
                           int r = 0;
                           while (r < list.flexORDetails->recordset()->rowCount()
                                  && list.flexORDetails->textAt(r, 2) != pickedReceiptItem)
                               ++r;
                           for (int down = 0; down < r; ++down)
                               testsupport::pressKey(Qt::Key_Down);
                           testsupport::pressEnter();
                       });
}

// A line of a credit advice: Enter on its code lists the receipt's lines,
// the item's is taken, and one of it is given back.
inline void typeAdvisedLine(cashsales::frmReturnCash& f, int row)
{
    pickedReceiptItem = benchItem(row);
    testsupport::activate(f.window());
    testsupport::clickCell(f.flexMSEntry, row, cashsales::advicecol::kCode);
    testsupport::pressEnter();
    testsupport::activate(f.window());
    testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, cashsales::advicecol::kQuantity,
                              QStringLiteral("1"));
}

inline TypedForm creditAdvice(db::SqliteConnection* c)
{
    TypedForm t;
    t.name = QStringLiteral("credit advice (cash return)");
    t.waiting = [c](int) { paidReceipt(*c); };
    t.open = []() -> ui::Form& {
        auto& f = shownForInput<cashsales::frmReturnCash>();
        testsupport::scanCode(QString::fromLatin1(kReceipt)); // the receipt's number where the form opens
        return f;
    };
    t.typeLine = [](ui::Form& f, int row) { typeAdvisedLine(dynamic_cast<cashsales::frmReturnCash&>(f), row); };
    t.save = [](ui::Form& f) -> QPushButton* { return dynamic_cast<cashsales::frmReturnCash&>(f).cmdSave; };
    t.printSave = [](ui::Form& f) -> QPushButton* { return dynamic_cast<cashsales::frmReturnCash&>(f).cmdPrintSave; };
    return t;
}

// Each bench item its own generic, numbered from this on: a transcription
// names the generic, the pharmacist picks its product.
constexpr int kBenchGenerics = 900;

// The in-patient's transcription of `lines` generics (earlier ones taken away).
constexpr char kTranscribedPatient[] = "24000105";
constexpr char kTranscribedRoom[] = "P-101";

inline void transcribed(db::SqliteConnection& c, int lines)
{
    // Each time under numbers of its own: a sold transcription's number is
    // on the stock card, and the form lists only what is not sold.
    static int made = 0;
    c.sqlite(QStringLiteral("DELETE FROM Inventory.tbInvTranscription WHERE IdNum = ?"), {kTranscribedPatient});
    for (int i = 1; i <= lines; ++i)
        c.sqlite(QStringLiteral("INSERT INTO Inventory.tbInvTranscription (RequestNum, IdNum, RoomID, RevenueID, "
                                "GenericID, Quantity, Dosage, Remarks, TransDate) VALUES (?, ?, ?, 'PH', ?, 2, 'OD', "
                                "'', ?)"),
                 {QStringLiteral("TRB%1").arg(++made, 5, 10, QLatin1Char('0')), kTranscribedPatient, kTranscribedRoom,
                  QString::number(kBenchGenerics + i),
                  c.now().addSecs(-3600 + i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
}

// A transcribed line's product: a click on its generic, Enter lists the
// generic's products, the item's is picked by name.
inline void pickTranscribedProduct(cashsales::frmEntryCash& f, int row)
{
    pickedItemName = benchItemName(f.flexMSEntry->textMatrix(row, cashsales::col::kCode).toInt() - kBenchGenerics);
    testsupport::activate(f.window());
    testsupport::clickCell(f.flexMSEntry, row, cashsales::col::kCode);
    testsupport::pressEnter();
    testsupport::activate(f.window());
}

inline TypedForm transcriptionSale(db::SqliteConnection* c)
{
    TypedForm t;
    t.name = QStringLiteral("cash sale of a transcription");
    t.waiting = [c](int lines) { transcribed(*c, lines); };
    t.linesWait = true;
    t.open = []() -> ui::Form& {
        auto& f = ui::defaultForm<cashsales::frmEntryCash>();
        f.IDNum = QString::fromLatin1(kTranscribedPatient); // as the main window's transcription list opens it
        f.RoomID = QString::fromLatin1(kTranscribedRoom);
        f.EntrySaved = false;
        testsupport::showForInput(f);
        return f;
    };
    t.typeLine = [](ui::Form& f, int row) { pickTranscribedProduct(dynamic_cast<cashsales::frmEntryCash&>(f), row); };
    t.printSave = [](ui::Form& f) -> QPushButton* { return dynamic_cast<cashsales::frmEntryCash&>(f).cmdPrintSave; };
    return t;
}

inline QList<TypedForm> typedForms(db::SqliteConnection* c)
{
    return {
        manualForm<posting::frmEntry>(QStringLiteral("manual posting (in-patient)"),
                                      [](posting::frmEntry& f) { lookUp(f.txtFind, QString::fromLatin1(kReturningPatient)); },
                                      true),
        manualForm<posting::frmEntryOP>(QStringLiteral("manual posting (out-patient)"),
                                        [](posting::frmEntryOP& f) { lookUp(f.txtHospNum, QString::fromLatin1(kOutpatient)); },
                                        false),
        manualForm<company::frmEntryMarkup>(QStringLiteral("company mark-up (in-patient)"),
                                            [](company::frmEntryMarkup& f) {
                                                lookUp(f.txtFind, QString::fromLatin1(kInpatient));
                                                testsupport::retype(f.txtMarkUp, QStringLiteral("20"));
                                            },
                                            true),
        manualForm<company::frmEmployee>(QStringLiteral("employee's medicines"),
                                         [](company::frmEmployee& f) {
                                             pickedAccount = QStringLiteral("DELA ROSA");
                                             lookUp(f.txtHospNum, QStringLiteral("1003B"));
                                         },
                                         false),
        cashAssessment(),
        returnForm<returns::frmReturn>(QStringLiteral("return by credit memo (in-patient)"), c,
                                       QStringLiteral("24000105"), QStringLiteral("H0001005")),
        returnForm<returns::frmReturnOP>(QStringLiteral("return by credit memo (out-patient)"), c,
                                         QStringLiteral("1002A"), QStringLiteral("H0001007")),
        creditAdvice(c),
        transcriptionSale(c),
    };
}

} // namespace bench
