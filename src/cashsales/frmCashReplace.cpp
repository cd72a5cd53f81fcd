// The replacement form: its window, the receipt look-up, the new lines and
// their editor, the total and closing.
#include "cashsales/frmCashReplace.h"

#include "cashsales/FormSupport.h"
#include "cashsales/ReplacementRules.h"

#include "core/Components.h"
#include "core/EnteredFigures.h"
#include "core/Globals.h"
#include "dialogs/frmPriceInOut.h"
#include "entry/FormLayout.h"
#include "entry/ItemPick.h"
#include "entry/QuantityCheck.h"
#include "hospital/components/clsListDrugs.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Rounding.h"
#include "platform/vb/UnitPrice.h"
#include "session/UntrappedErrors.h"

#include <QSignalBlocker>
#include <QStyle>
#include <cmath>
#include <iterator>

namespace cashsales {

namespace {

// The replacement's items come from the cash pharmacy.
const QString kCashLocation = QStringLiteral("20");

using entry::px;
using session::RunTrapped;

// Items are searched, picked and substituted at the cash pharmacy; the
// current location comes back whatever happens.
class AtCashLocation {
public:
    AtCashLocation()
        : saved_(gLocationID)
    {
        gLocationID = kCashLocation;
    }
    ~AtCashLocation() { gLocationID = saved_; }
    AtCashLocation(const AtCashLocation&) = delete;
    AtCashLocation& operator=(const AtCashLocation&) = delete;

private:
    QString saved_;
};

ui::EntryGridPolicy replacementEditorPolicy()
{
    using namespace replacecol;
    ui::EntryGridPolicy p;
    for (int c = 0; c < kCount; ++c)
        if (c != kCode && c != kQuantity && c != kAmount)
            p.exemptColumns.insert(c);
    p.kinds = {{kCode, ui::EditorKind::Picker}, {kQuantity, ui::EditorKind::Spinner}};
    p.maxLengths = {{kCode, 10}, {kQuantity, 5}};
    p.figureColumns = {{kQuantity, core::figures::quantity()}};
    // The amount is computed, never typed: the box stands locked on it.
    p.pickOnlyColumns = {kAmount};
    p.firstColumn = kCode;
    p.lastMoveColumn = kAmount;
    p.pageRows = 9;
    return p;
}

// What one unit of an item is charged on a replacement: its out-patient
// price to the cent, the price the line shows.
vb::Money replacementPrice(const hospital::DrugItem& item)
{
    return vb::Money::fromDouble(item.Invent.SellingPriceOut).cents();
}

// The line becomes the item, priced at its out-patient price.
void takeItem(ReplacementLine& line, const QString& code, const hospital::DrugItem& item)
{
    line.code = code;
    line.description = item.DrugName + QStringLiteral(" ") + item.Description;
    line.stock = item.Invent.StockOnHand;
    line.priceWhenTaken = vb::Money::fromDouble(item.Invent.SellingPriceOut);
    line.unitPrice = line.priceWhenTaken;
    line.repriced = false;
}

} // namespace

frmCashReplace::frmCashReplace()
    : ui::Form(QStringLiteral("frmCashReplace"))
{
}

frmCashReplace::~frmCashReplace() = default;

void frmCashReplace::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Replace Medicine"));
    window.setFixedSize(px(10560), px(8760));
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.setFont(QFont(QStringLiteral("Arial"), 9));
    setKeyPreview(true);
    buildReceipt(window);
    buildLines(window);
    buildButtons(window);
    connectControls();
}

void frmCashReplace::buildReceipt(ui::FormWindow& window)
{
    Frame4 = new QGroupBox(QStringLiteral("&1. List of Drug to Replace"), &window);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setGeometry(px(120), px(60), px(10320), px(3240));
    auto caption = [this](const char* text, int x, int y, int w) {
        auto* l = new QLabel(QString::fromLatin1(text), Frame4);
        l->setGeometry(px(x), px(y), px(w), px(300));
        return l;
    };
    caption("OR NUMBER", 120, 300, 1250);
    txtORNumber = new QLineEdit(Frame4);
    txtORNumber->setObjectName(QStringLiteral("txtORNumber"));
    txtORNumber->setMaxLength(80);
    txtORNumber->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    txtORNumber->setGeometry(px(1400), px(270), px(1860), px(330));
    txtORNumber->installEventFilter(this);
    cmdORNumber = new QPushButton(Frame4);
    cmdORNumber->setObjectName(QStringLiteral("cmdORNumber"));
    cmdORNumber->setIcon(window.style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdORNumber->setToolTip(QStringLiteral("Look the receipt up"));
    cmdORNumber->setAutoDefault(false);
    cmdORNumber->setGeometry(px(3300), px(270), px(400), px(330));
    caption("Patient/Business Name", 3900, 300, 1900);
    txtPatName = new QLineEdit(Frame4);
    txtPatName->setObjectName(QStringLiteral("txtPatName"));
    txtPatName->setReadOnly(true);
    txtPatName->setEnabled(false);
    txtPatName->setGeometry(px(5850), px(270), px(4300), px(330));

    flexGrdReplace = new ui::BoundGrid(Frame4);
    flexGrdReplace->setObjectName(QStringLiteral("flexGrdReplace"));
    flexGrdReplace->setGeometry(px(120), px(700), px(10080), px(2000));
    // Item, description, unit price, quantity, date, amount, receipt, payer,
    // doctor, hospital number, patient id.
    const int widths[] = {900, 3000, 1000, 900, 1900, 1000, 1300, 2200, 900, 1100, 1100};
    for (int c = 0; c < int(std::size(widths)); ++c)
        flexGrdReplace->setColWidth(c, widths[c]);

    caption("Total Amount", 6900, 2800, 1300);
    lblTotalReplace = new QLabel(Frame4);
    lblTotalReplace->setObjectName(QStringLiteral("lblTotalReplace"));
    lblTotalReplace->setFrameShape(QFrame::Box);
    lblTotalReplace->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotalReplace->setStyleSheet(QStringLiteral("font: bold 10pt 'Arial';"));
    lblTotalReplace->setGeometry(px(8250), px(2760), px(1950), px(330));
}

void frmCashReplace::buildLines(ui::FormWindow& window)
{
    Frame1 = new QGroupBox(QStringLiteral("&2. List of Drugs "), &window);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(px(120), px(3360), px(10320), px(3600));
    flexMSEntry = new ui::FlexGrid(Frame1);
    flexMSEntry->setObjectName(QStringLiteral("flexMSEntry"));
    flexMSEntry->setGeometry(px(80), px(260), px(kCashGridWidthTwips), px(3240));
    editor_ = new ui::EntryGridEditor(flexMSEntry, replacementEditorPolicy(), flexMSEntry);
    txtEntry = editor_->textBox();
    cmdEntry = editor_->pickerButton();
    UpDown = editor_->spinner();

    Frame3 = new QGroupBox(QStringLiteral("&3. Amount"), &window);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(px(120), px(7020), px(3800), px(1140));
    auto amount = [this](const char* caption, const char* name, int y) {
        auto* c = new QLabel(QString::fromLatin1(caption), Frame3);
        c->setGeometry(px(120), px(y + 30), px(1400), px(300));
        auto* l = new QLabel(Frame3);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("font: bold 10pt 'Arial';"));
        l->setGeometry(px(1600), px(y), px(2000), px(330));
        return l;
    };
    lblTotal = amount("Total Amount", "lblTotal", 260);
    lblDiscount = amount("Discount", "lblDiscount", 680);
}

void frmCashReplace::buildButtons(ui::FormWindow& window)
{
    auto button = [&window](const char* name, const char* text, const char* tip, int x) {
        auto* b = new QPushButton(QString::fromLatin1(text), &window);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setToolTip(QString::fromLatin1(tip));
        b->setGeometry(px(x), px(7560), px(1200), px(500));
        return b;
    };
    cmdClearRow = button("cmdClearRow", "C&ancel ", "Cancel Request", 4100);
    cmdClearAll = button("cmdClearAll", "C&lear All", "Clear all entries", 5370);
    cmdSave = button("cmdSave", "&Save", "Save Entry", 6640);
    cmdPrintSave = button("cmdPrintSave", "&Print", "Print/Save Entry", 7910);
    cmdClose = button("cmdClose", "&Close", "Close this Window", 9180);
}

void frmCashReplace::connectControls()
{
    connect(cmdORNumber, &QPushButton::clicked, this, [this] { RunTrapped([this] { cmdORNumber_Click(); }); });
    connect(editor_, &ui::EntryGridEditor::commit, this, [this] { RunTrapped([this] { txtEntry_DblClick(); }); });
    connect(editor_, &ui::EntryGridEditor::pickerClicked, this, [this] { RunTrapped([this] { cmdEntry_Click(); }); });
    connect(editor_, &ui::EntryGridEditor::gridDoubleClick, this,
            [this] { RunTrapped([this] { flexMSEntry_DblClick(); }); });
    connect(editor_, &ui::EntryGridEditor::gridFocusHandled, this, [this] { updateClearRow(); });
    connect(flexMSEntry, &ui::FlexGrid::EnterCell, this, [this] { updateClearRow(); });
    connect(cmdClearRow, &QPushButton::clicked, this, [this] { RunTrapped([this] { cmdClearRow_Click(); }); });
    connect(cmdClearAll, &QPushButton::clicked, this, [this] { ClearAll(true); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { RunTrapped([this] { cmdSave_Click(); }); });
    connect(cmdPrintSave, &QPushButton::clicked, this, [this] { RunTrapped([this] { cmdPrintSave_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmCashReplace::Form_Load()
{
    saved_ = false;
    receipt_.reset();
    lines_.assign(kCashGridLines, ReplacementLine{});
    editor_->setFirstFocus(true);
    {
        const QSignalBlocker quiet(flexMSEntry);
        layOutLines();
    }
    lblDiscount->clear();
    ClearAll(true);
}

void frmCashReplace::layOutLines()
{
    ui::FlexGrid& g = *flexMSEntry;
    g.clearGrid();
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setCols(replacecol::kCount);
    g.setRows(kCashGridLines + 1);
    g.setFormatString(QStringLiteral("<# |<Code |<Product Description |>Unit Price |>Quantity |>Stock |>Amount "
                                     "|<Remarks |<OldUnitPrice |<OldAmount |<IP Price"));
    const int u = int(std::nearbyint(double(kCashGridWidthTwips) / 16));
    g.setColWidth(replacecol::kNumber, 400);
    g.setColWidth(replacecol::kDescription, 5 * u + 200);
    for (int c : {replacecol::kUnitPrice, replacecol::kQuantity, replacecol::kStock, replacecol::kAmount})
        g.setColWidth(c, 2 * u);
    g.setColWidth(replacecol::kCode, int(std::nearbyint(double(kCashGridWidthTwips) / 16 + 400)));
    for (int c = replacecol::kRemarks; c < replacecol::kCount; ++c)
        g.setColWidth(c, 0);
}

ReplacementLine* frmCashReplace::lineAt(int row)
{
    return row >= 1 && row <= int(lines_.size()) ? &lines_[row - 1] : nullptr;
}

void frmCashReplace::showRow(int row)
{
    const ReplacementLine* l = lineAt(row);
    if (!l)
        return;
    const bool item = !l->code.isEmpty();
    ui::FlexGrid& g = *flexMSEntry;
    g.setTextMatrix(row, replacecol::kNumber, QStringLiteral(" ") + QString::number(row));
    g.setTextMatrix(row, replacecol::kCode, l->code);
    g.setTextMatrix(row, replacecol::kDescription, l->description);
    g.setTextMatrix(row, replacecol::kUnitPrice, item ? vb::unitPriceText(l->unitPrice) : QString());
    g.setTextMatrix(row, replacecol::kQuantity, l->quantityText);
    g.setTextMatrix(row, replacecol::kStock, item ? vb::cstr(l->stock) : QString());
    g.setTextMatrix(row, replacecol::kAmount, amountCellText(*l));
    g.setTextMatrix(row, replacecol::kPriceWhenTaken, item ? l->priceWhenTaken.toString() : QString());
}

void frmCashReplace::showRows()
{
    for (int r = 1; r <= int(lines_.size()); ++r)
        showRow(r);
}

bool frmCashReplace::canSave() const
{
    for (const ReplacementLine& l : lines_)
        if (canSaveLine(l))
            return true;
    return false;
}

QString frmCashReplace::TotalCharges() const
{
    return newTotalText(newTotal(lines_));
}

void frmCashReplace::refreshTotal()
{
    lblTotal->setText(TotalCharges());
}

void frmCashReplace::updateClearRow()
{
    const ReplacementLine* l = lineAt(flexMSEntry->row());
    cmdClearRow->setEnabled(l && !isBlank(*l));
}

void frmCashReplace::ClearAll(bool clearTotal)
{
    lines_.assign(lines_.size(), ReplacementLine{});
    {
        const QSignalBlocker quiet(flexMSEntry);
        showRows();
        flexMSEntry->setCurrentCellRC(1, replacecol::kCode);
    }
    editor_->hideEditor();
    txtEntry->clear();
    if (clearTotal)
        lblTotal->clear();
    txtPatName->setText(QStringLiteral("CASH"));
    updateClearRow();
}

bool frmCashReplace::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtORNumber && isEnterPress(event)) {
        RunTrapped([this] { cmdORNumber_Click(); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void frmCashReplace::cmdORNumber_Click()
{
    std::optional<ReceiptToReplace> found = ReceiptLinesToReplace(txtORNumber->text());
    if (!found) {
        vb::MsgBox(QStringLiteral("Pls Input valid ornumber to replace.."), vb::vbInformation, QStringLiteral("Message"));
        // No earlier receipt stays on the screen to be reversed under this number.
        forgetReceipt();
        return;
    }
    receipt_ = std::move(found);
    txtORNumber->setText(receipt_->receipt.number);
    txtPatName->setText(receipt_->receipt.payee);
    flexGrdReplace->bind(receipt_->rows);
    lblTotalReplace->setText(receiptTotalText(receiptTotal(receipt_->lines)));
}

void frmCashReplace::forgetReceipt()
{
    receipt_.reset();
    flexGrdReplace->bind(db::Recordset());
    lblTotalReplace->clear();
}

bool frmCashReplace::isDuplicate(const QString& code, int row) const
{
    for (int r = 1; r <= int(lines_.size()); ++r)
        if (r != row && !code.isEmpty() && lines_[r - 1].code.trimmed() == code.trimmed())
            return true;
    return false;
}

void frmCashReplace::keepEditing()
{
    if (txtEntry->isVisible() && txtEntry->isEnabled())
        txtEntry->setFocus();
}

void frmCashReplace::cmdEntry_Click()
{
    const int row = flexMSEntry->row();
    ReplacementLine* line = lineAt(row);
    if (!line || flexMSEntry->col() != replacecol::kCode) {
        keepEditing();
        return;
    }
    entry::ItemPickRules rules;
    rules.requirePatient = false;
    rules.locationChoiceAtZQ = false;
    rules.picker = entry::ItemPickRules::Picker::ByName;
    rules.convertGeneric = false;
    rules.searchByAdmission = false;
    rules.duplicateMessage = QStringLiteral("The same item was already requested");
    rules.inactiveNamesItem = true;
    rules.notFoundMessage = QStringLiteral("Item code not found.");
    entry::ItemPick pick;
    {
        const AtCashLocation cash;
        pick = entry::pickItem({txtEntry->text(), QString(), [this, row](const QString& c) { return isDuplicate(c, row); },
                                [](const hospital::DrugItem& item) { return replacementPrice(item).toDouble(); }},
                               rules);
    }
    txtEntry->setText(pick.text);
    if (pick.outcome == entry::ItemPick::Outcome::Inactive)
        txtEntry->clear();
    if (!pick.accepted() || pick.text.trimmed().isEmpty()) {
        keepEditing();
        return;
    }
    takeItem(*line, pick.text.trimmed(), pick.item);
    if (line->quantity > 0) {
        // An item taken on a line with a quantity: priced as a quantity
        // typed is, at the unit price the line shows.
        line->amount = replacementAmount(line->quantity, replacementPrice(pick.item));
        line->priced = true;
    }
    showRow(row);
    refreshTotal();
    txtEntry->clear();
    editor_->moveNext();
}

void frmCashReplace::txtEntry_DblClick()
{
    switch (flexMSEntry->col()) {
    case replacecol::kQuantity:
        commitQuantity(flexMSEntry->row());
        break;
    case replacecol::kAmount:
        // The amount stays as computed.
        txtEntry->clear();
        editor_->moveNext();
        break;
    default:
        cmdEntry_Click();
        break;
    }
}

void frmCashReplace::commitQuantity(int row)
{
    ReplacementLine* line = lineAt(row);
    if (!line || line->code.trimmed().isEmpty()) {
        // A quantity is priced by its line's item.
        editor_->refuse(core::quantityWithoutItemRefusal());
        return;
    }
    const QString text = txtEntry->text().trimmed();
    const double quantity = vb::val(text);
    if (const std::optional<QString> tooLarge = core::typedQuantityRefusal(quantity, line->unitPrice.toDouble())) {
        editor_->refuse(*tooLarge);
        return;
    }
    entry::QuantityCheckLine checked;
    checked.stock = line->stock;
    checked.description = line->description;
    checked.unitPrice = line->unitPrice.toDouble();
    checked.isDuplicate = [this, row](const QString& c) { return isDuplicate(c, row); };
    // The over-stock dialog is the replacement's only quantity check: no
    // stock refusal, no over-quantity question. A substitute is refused as
    // an item typed in would be.
    entry::QuantityCheckRules rules;
    rules.stockRefusal = entry::QuantityCheckRules::StockRefusal::Never;
    rules.overQuantityQuestion = false;
    rules.searchByAdmission = false;
    rules.duplicateMessage = QStringLiteral("The same item was already requested");
    rules.inactiveNamesItem = true;
    entry::QuantityCheck check;
    {
        const AtCashLocation cash;
        check = entry::checkLineQuantity(*line, quantity, checked, rules,
                                         [](ReplacementLine& l, const hospital::DrugItem& s) {
                                             takeItem(l, s.DrugCode.trimmed(), s);
                                             return replacementPrice(s).toDouble();
                                         });
    }
    if (!check.accepted()) {
        keepEditing();
        return;
    }
    line->quantityText = text;
    line->quantity = quantity;
    // A quantity is priced at the unit price the line shows, to the cent.
    line->amount = replacementAmount(quantity, line->unitPrice.cents());
    line->priced = true;
    line->repriced = false;
    showRow(row);
    refreshTotal();
    txtEntry->clear();
    editor_->moveNext();
}

void frmCashReplace::flexMSEntry_DblClick()
{
    if (!gAllowPriceChange)
        return;
    const int row = flexMSEntry->row();
    ReplacementLine* line = lineAt(row);
    // The dialog needs an item with a quantity and an amount to show.
    if (flexMSEntry->col() != replacecol::kUnitPrice || !line || isBlank(*line) || line->code.isEmpty()
        || !line->priced) {
        refreshTotal();
        return;
    }
    auto& dialog = ui::defaultForm<dialogs::frmPriceInOut>();
    dialog.ItemDesc = line->description;
    dialog.ItemQuantity = line->quantity;
    dialog.ItemPrice = line->priceWhenTaken.toDouble();
    dialog.NewItemPrice = line->unitPrice.toDouble();
    dialog.TotalAmount = line->amount.toDouble();
    dialog.showModal(window());
    // Closed without a new price: the line stays as it was.
    if (dialog.ItemPrice != line->priceWhenTaken.toDouble() || dialog.TotalAmount != line->amount.toDouble()) {
        line->unitPrice = vb::Money::fromDouble(dialog.ItemPrice).cents();
        line->amount = vb::Money::fromDouble(dialog.TotalAmount).cents();
        line->repriced = true;
        showRow(row);
    }
    refreshTotal();
}

void frmCashReplace::cmdClearRow_Click()
{
    const int row = flexMSEntry->row();
    ReplacementLine* line = lineAt(row);
    if (!line || isBlank(*line))
        return;
    if (vb::askBeforeLosing(QStringLiteral("Are you sure to delete the request?"), vb::vbQuestion | vb::vbYesNo)
        != vb::vbYes)
        return;
    // The lines below move up and the last line is left blank.
    lines_.erase(lines_.begin() + (row - 1));
    lines_.push_back(ReplacementLine{});
    {
        const QSignalBlocker quiet(flexMSEntry);
        showRows();
    }
    cmdClearRow->setEnabled(false);
    editor_->hideEditor();
    if (flexMSEntry->isEnabled())
        flexMSEntry->setFocus();
    refreshTotal();
}

void frmCashReplace::cmdClose_Click()
{
    unload();
}

void frmCashReplace::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_Escape) {
        keyCode = 0;
        cmdClose_Click();
    }
}

void frmCashReplace::Form_QueryUnload(bool& cancel, ui::UnloadMode)
{
    if (keepOpenForUnsavedEntry(saved_, canSave()))
        cancel = true;
}

} // namespace cashsales
