#include "cashsales/frmReturnCash.h"

#include "core/EnteredFigures.h"
#include "cashsales/CashSaleQueries.h"
#include "cashsales/CreditAdvicePrint.h"
#include "cashsales/FormSupport.h"
#include "cashsales/frmPostedOR.h"

#include "core/Globals.h"
#include "entry/FormLayout.h"
#include "entry/PostedSlipPrint.h"
#include "entry/SaveSignIn.h"
#include "dialogs/KeyFilters.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/Refusals.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Twips.h"
#include "platform/vb/UnitPrice.h"
#include "session/UntrappedErrors.h"

#include <QGroupBox>
#include <algorithm>
#include <QKeyEvent>

namespace cashsales {

QString frmReturnCash::LastAdviceNumber;

namespace {


using entry::px;
using session::RunTrapped;

ui::EntryGridPolicy advicePolicy()
{
    ui::EntryGridPolicy p;
    for (int c = 0; c < advicecol::kCount; ++c)
        if (c != advicecol::kCode && c != advicecol::kQuantity)
            p.exemptColumns.insert(c);
    p.kinds = {{advicecol::kCode, ui::EditorKind::Picker}, {advicecol::kQuantity, ui::EditorKind::Spinner}};
    p.maxLengths = {{advicecol::kQuantity, 5}};
    p.figureColumns = {{advicecol::kQuantity, core::figures::quantity()}};
    p.firstColumn = advicecol::kCode;
    p.lastMoveColumn = advicecol::kQuantity;
    return p;
}

} // namespace

frmReturnCash::frmReturnCash()
    : ui::Form(QStringLiteral("frmReturnCash"))
{
}

frmReturnCash::~frmReturnCash() = default;

void frmReturnCash::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Credit Advise"));
    window.setFixedSize(px(12600), px(6900));
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.setFont(QFont(QStringLiteral("Arial"), 9));

    auto* info = new QGroupBox(QStringLiteral("Patient Information"), &window);
    info->setGeometry(px(120), px(60), px(12360), px(1000));
    auto caption = [info](const char* text, int x, int y) {
        auto* l = new QLabel(QString::fromLatin1(text), info);
        l->setGeometry(px(x), px(y), px(1400), px(300));
    };
    caption("OR Number:", 120, 300);
    txtORNumber = new QLineEdit(info);
    txtORNumber->setObjectName(QStringLiteral("txtORNumber"));
    txtORNumber->setGeometry(px(1560), px(270), px(2000), px(330));
    txtORNumber->installEventFilter(this);
    cmdORNumber = new QPushButton(QStringLiteral("..."), info);
    cmdORNumber->setObjectName(QStringLiteral("cmdORNumber"));
    cmdORNumber->setToolTip(QStringLiteral("Look the receipt up"));
    cmdORNumber->setGeometry(px(3600), px(270), px(400), px(330));
    caption("Payee Name:", 4300, 300);
    lblPayee = new QLabel(info);
    lblPayee->setObjectName(QStringLiteral("lblPayee"));
    lblPayee->setFrameShape(QFrame::Box);
    lblPayee->setGeometry(px(5700), px(270), px(3600), px(330));
    caption("Total Charges:", 120, 650);
    lblTotal = new QLabel(info);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setFrameShape(QFrame::Box);
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotal->setGeometry(px(1560), px(620), px(2000), px(330));

    auto* list = new QGroupBox(QStringLiteral("List Of Posted Medicines for CM"), &window);
    list->setGeometry(px(120), px(1120), px(12360), px(4900));
    flexMSEntry = new ui::FlexGrid(list);
    flexMSEntry->setObjectName(QStringLiteral("flexMSEntry"));
    flexMSEntry->setGeometry(px(60), px(240), px(12240), px(4580));
    editor_ = new ui::EntryGridEditor(flexMSEntry, advicePolicy(), flexMSEntry);
    txtEntry = editor_->textBox();
    cmdEntry = editor_->pickerButton();
    UpDown = editor_->spinner();

    auto button = [&window](const char* name, const char* text, const char* tip, int x) {
        auto* b = new QPushButton(QString::fromLatin1(text), &window);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setToolTip(QString::fromLatin1(tip));
        b->setGeometry(px(x), px(6180), px(1700), px(480));
        return b;
    };
    cmdReprint = button("cmdReprint", "Reprint CM", "", 120);
    cmdRemoveLine = button("cmdRemoveLine", "Remove Line", "", 1920);
    cmdPrintSave = button("cmdPrintSave", "&Print", "Print/Save Entry", 7240);
    cmdSave = button("cmdSave", "&Save", "Save Entry", 8990);
    cmdClose = button("cmdClose", "E&xit", "Close this Window", 10740);

    connect(cmdORNumber, &QPushButton::clicked, this, [this] { RunTrapped([this] { cmdORNumber_Click(); }); });
    connect(editor_, &ui::EntryGridEditor::commit, this, [this] { RunTrapped([this] { txtEntry_DblClick(); }); });
    connect(editor_, &ui::EntryGridEditor::pickerClicked, this, [this] { RunTrapped([this] { cmdEntry_Click(); }); });
    connect(editor_, &ui::EntryGridEditor::gridFocusHandled, this, [this] { updateButtons(); });
    connect(flexMSEntry, &ui::FlexGrid::EnterCell, this, [this] { updateButtons(); });
    connect(cmdRemoveLine, &QPushButton::clicked, this, [this] { cmdRemoveLine_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { RunTrapped([this] { cmdSave_Click(); }); });
    connect(cmdPrintSave, &QPushButton::clicked, this, [this] { RunTrapped([this] { cmdPrintSave_Click(); }); });
    connect(cmdReprint, &QPushButton::clicked, this, [this] { RunTrapped([this] { cmdReprint_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
    // Esc in the grid or its editor moves the focus to Exit; it does not close the form.
    for (QWidget* w : {static_cast<QWidget*>(flexMSEntry), static_cast<QWidget*>(txtEntry),
                       static_cast<QWidget*>(cmdEntry), static_cast<QWidget*>(UpDown)})
        dialogs::onKeyPress(w, [this](int key, const QString&) {
            if (key != Qt::Key_Escape)
                return false;
            cmdClose->setFocus();
            return true;
        });
}

void frmReturnCash::Form_Load()
{
    ui::FlexGrid& g = *flexMSEntry;
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setCols(advicecol::kCount);
    g.setRows(kCashGridLines + 1);
    // Figures right-aligned, so that their places line up.
    g.setFormatString(QStringLiteral("<OR Number|<Code|<Product Description|>Qty. Issued|>Quantity|>Unit Price|>Stock"
                                     "|>Amount|>Qty Returned"));
    const int widths[] = {1500, 800, 3000, 1100, 1000, 1500, 1000, 1500, 1300};
    for (int c = 0; c < advicecol::kCount; ++c)
        g.setColWidth(c, widths[c]);
    lines_.assign(kCashGridLines, CreditAdviceLine{});
    cmdReprint->hide();
    editor_->setFirstFocus(true);
    // The opening leaves the form as every clear leaves it.
    ClearAll();
}

void frmReturnCash::Form_QueryUnload(bool& cancel, ui::UnloadMode)
{
    // A line returned with its quantity is work: the advice goes only on the
    // pharmacist's word. A saved advice left the lines blank.
    const bool holdsEntry = std::any_of(lines_.begin(), lines_.end(), canSaveAdviceLine);
    if (keepOpenForUnsavedEntry(false, holdsEntry))
        cancel = true;
}

void frmReturnCash::showRow(int row)
{
    if (row < 1 || row > int(lines_.size()))
        return;
    const CreditAdviceLine& l = lines_[row - 1];
    const bool picked = !l.isBlank();
    ui::FlexGrid& g = *flexMSEntry;
    g.setTextMatrix(row, advicecol::kOR, l.orNumber);
    g.setTextMatrix(row, advicecol::kCode, l.itemId);
    g.setTextMatrix(row, advicecol::kDescription, l.description);
    g.setTextMatrix(row, advicecol::kIssued, picked ? vb::cstr(l.issued) : QString());
    g.setTextMatrix(row, advicecol::kQuantity, l.quantityText);
    // The price paid, to the places it was paid at: the line multiplies out.
    g.setTextMatrix(row, advicecol::kUnitPrice, picked ? vb::unitPriceText(l.unitPrice) : QString());
    g.setTextMatrix(row, advicecol::kBalance, l.balance);
    g.setTextMatrix(row, advicecol::kAmount, l.quantity > 0 ? vb::amountText(l.amount) : QString());
    g.setTextMatrix(row, advicecol::kReturned, picked ? vb::cstr(l.returned) : QString());
}

void frmReturnCash::updateButtons()
{
    const bool can = canSaveAdvice(lines_);
    cmdSave->setEnabled(can);
    cmdPrintSave->setEnabled(can);
}

bool frmReturnCash::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtORNumber && isEnterPress(event)) {
        RunTrapped([this] { cmdORNumber_Click(); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void frmReturnCash::cmdORNumber_Click()
{
    const std::optional<PaidReceipt> receipt = GetItemToReplace(txtORNumber->text());
    if (receipt) {
        txtORNumber->setText(receipt->number);
        lblPayee->setText(receipt->payee);
        payee_ = receipt->payee;
    } else {
        vb::MsgBox(QStringLiteral("Please Enter Valid OR Number."), vb::vbInformation, QStringLiteral("Message"));
    }
    // A receipt found: the total sums the balances of the lines on the grid
    // before they are discarded. A wrong number leaves the total as it was.
    if (receipt)
        lblTotal->setText(vb::amountText(balanceTotal(lines_)));
    // The lines start afresh for the receipt looked up (none for a wrong number).
    lines_.assign(lines_.size(), CreditAdviceLine{});
    for (int r = 1; r <= int(lines_.size()); ++r)
        showRow(r);
    flexMSEntry->setEnabled(receipt.has_value());
    flexMSEntry->setCurrentCellRC(1, advicecol::kCode);
    txtEntry->clear();
    // Every look-up, not only the first, opens the editor on the first
    // line's code: one Enter lists the receipt's lines.
    editor_->hideEditor();
    editor_->setFirstFocus(true);
    flexMSEntry->setFocus();
    // Locked only once the grid has the focus, which the disabled box would
    // otherwise hand on by itself.
    if (receipt) {
        txtORNumber->setEnabled(false);
        cmdORNumber->setEnabled(false);
    }
    updateButtons();
}

void frmReturnCash::cmdEntry_Click()
{
    const int row = flexMSEntry->row();
    if (row < 1 || row > int(lines_.size()) || txtORNumber->isEnabled())
        return;
    if (!GetItemToReplace(txtORNumber->text()))
        return;
    auto& picker = ui::defaultForm<frmPostedOR>();
    picker.ORNum = txtORNumber->text();
    picker.showModal(window());
    if (picker.itemid.isEmpty()) {
        if (txtEntry->isVisible())
            txtEntry->setFocus();
        return;
    }
    // The line picked again on its own row reads what is left of it now.
    for (int r = 1; r <= int(lines_.size()); ++r) {
        const CreditAdviceLine& l = lines_[r - 1];
        if (r != row && l.orNumber.trimmed() == picker.ORNum.trimmed()
            && l.itemId.trimmed() == picker.itemid.trimmed()) {
            vb::MsgBox(QStringLiteral("Item is already on the list!"), vb::vbInformation);
            return;
        }
    }
    // The refund is figured from what was paid for the line, not from its
    // unit price to the cent. Read before the line changes: a failed read
    // leaves the row as it was.
    const ReceiptLineBalance paid =
        ReceiptLineNow(picker.ORNum, picker.itemid).value_or(ReceiptLineBalance{});
    CreditAdviceLine& line = lines_[row - 1];
    line = CreditAdviceLine{};
    line.orNumber = picker.ORNum;
    line.itemId = picker.itemid;
    line.description = picker.Description;
    line.issued = picker.Quantity;
    // The unit price the customer paid, not the one the list rounds.
    line.unitPrice = paid.unitPrice;
    line.balance = picker.Balance;
    line.returned = vb::val(picker.ReturnedQuantity);
    line.paid = paid;
    showRow(row);
    txtEntry->clear();
    editor_->moveNext();
    updateButtons();
}

void frmReturnCash::txtEntry_DblClick()
{
    const int row = flexMSEntry->row();
    if (flexMSEntry->col() == advicecol::kCode) {
        cmdEntry_Click();
        return;
    }
    if (flexMSEntry->col() != advicecol::kQuantity || row < 1 || row > int(lines_.size()))
        return;
    CreditAdviceLine& line = lines_[row - 1];
    if (line.isBlank()) {
        editor_->refuse(core::quantityWithoutItemRefusal());
        return;
    }
    const double quantity = vb::val(txtEntry->text());
    const QString refusal = quantityRefusal(line, quantity);
    if (!refusal.isEmpty()) {
        vb::MsgBox(refusal, refusal.startsWith(QLatin1String("Quantity 0")) ? vb::vbExclamation : vb::vbInformation);
        txtEntry->setFocus();
        return;
    }
    line.quantityText = txtEntry->text().trimmed();
    line.quantity = quantity;
    line.amount = refundFor(line.paid, quantity);
    showRow(row);
    showTotal();
    txtEntry->clear();
    editor_->moveNext();
    updateButtons();
}

void frmReturnCash::cmdRemoveLine_Click()
{
    ui::FlexGrid& g = *flexMSEntry;
    const int row = g.row();
    if (g.rows() < 4 || row < 1 || row > int(lines_.size()))
        return;
    editor_->hideEditor();
    lines_.erase(lines_.begin() + (row - 1));
    g.setRows(int(lines_.size()) + 1);
    for (int r = 1; r <= int(lines_.size()); ++r)
        showRow(r);
    // The total is what the lines left add up to.
    showTotal();
    updateButtons();
}

void frmReturnCash::showTotal()
{
    lblTotal->setText(vb::amountText(adviceTotal(lines_)) + QStringLiteral(" "));
}

QString frmReturnCash::SaveCreditAdvice()
{
    // The verifier signs for this save only.
    QString userId = gEmployeeCode;
    if (gIsHasValidation) {
        const std::optional<QString> verifier = entry::signInForSave();
        if (!verifier)
            return {};
        userId = *verifier;
    }
    int blank = 0;
    for (const CreditAdviceLine& l : lines_)
        blank += l.isBlank() ? 1 : 0;
    if (blank == int(lines_.size())) {
        vb::MsgBox(QStringLiteral("You have no entries yet."), vb::vbExclamation, QStringLiteral("MESSAGE"));
        flexMSEntry->setFocus();
        return {};
    }
    if (!canSaveAdvice(lines_)) {
        vb::MsgBox(QStringLiteral("You have incomplete entry in line # ") + adviceNoSaveRows(lines_), vb::vbCritical,
                   QStringLiteral("WARNING"));
        flexMSEntry->setFocus();
        return {};
    }
    editor_->hideEditor();
    CreditAdviceOutcome outcome;
    try {
        outcome = saveCreditAdvice(lines_, payee_, userId);
    } catch (const std::exception& error) {
        // Its transaction was rolled back: the lines stay to save again.
        ui::tellSaveFailed(error);
        return {};
    }
    if (outcome.adviceNumber.isEmpty()) {
        QStringList rows;
        for (int r : outcome.changed)
            rows << QString::number(r);
        // Picked again, a line reads what is left of it now; until then the
        // save could only be refused again.
        ui::tellRefusalUntilChanged(QStringLiteral("Line(s) ") + rows.join(QStringLiteral(", "))
                                        + QStringLiteral(" were taken back or exchanged at another workstation "
                                                         "meanwhile, so nothing was saved. Please pick the lines "
                                                         "again."),
                                    {cmdSave, cmdPrintSave}, vb::vbExclamation, QStringLiteral("MESSAGE"));
        return {};
    }
    LastAdviceNumber = outcome.adviceNumber;
    cmdReprint->show();
    return outcome.adviceNumber;
}

void frmReturnCash::cmdSave_Click()
{
    if (!SaveCreditAdvice().isEmpty())
        ClearAll();
}

void frmReturnCash::cmdPrintSave_Click()
{
    cmdPrintSave->setEnabled(false);
    const QString orNumber = txtORNumber->text().trimmed();
    const QString advice = SaveCreditAdvice();
    // Only an advice this click saved is printed.
    if (advice.isEmpty()) {
        updateButtons();
        return;
    }
    ClearAll();
    entry::printPostedSlip(advice, [&] { PrintCreditAdviceSlip(orNumber, advice); }, QStringLiteral("Credit advice"));
}

void frmReturnCash::cmdReprint_Click()
{
    if (ReprintCreditAdvice(txtORNumber->text().trimmed(), LastAdviceNumber.trimmed()))
        ClearAll();
}

void frmReturnCash::ClearAll()
{
    lines_.assign(lines_.size(), CreditAdviceLine{});
    for (int r = 1; r <= int(lines_.size()); ++r)
        showRow(r);
    // No line is picked before the next receipt is found.
    flexMSEntry->setCurrentCellRC(1, advicecol::kCode);
    flexMSEntry->setEnabled(false);
    cmdORNumber->setEnabled(true);
    txtORNumber->clear();
    txtORNumber->setEnabled(true);
    lblPayee->clear();
    lblTotal->clear();
    payee_.clear();
    cmdSave->setEnabled(false);
    cmdPrintSave->setEnabled(false);
    editor_->hideEditor();
    txtORNumber->setFocus(); // the next receipt's number
}

} // namespace cashsales
