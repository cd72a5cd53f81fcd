// The cash sale form: its window, the opening, the lines and their editor,
// the totals, the tendered cash and closing.
#include "cashsales/frmEntryCash.h"

#include "cashsales/CashSaleGrid.h"
#include "cashsales/CashSaleQueries.h"
#include "cashsales/CashSaleRules.h"
#include "cashsales/FormSupport.h"

#include "core/Components.h"
#include "core/EnteredFigures.h"
#include "core/Globals.h"
#include "core/ScannedCode.h"
#include "core/SiteSettings.h"
#include "core/clsDrugInfo.h"
#include "dialogs/frmOverStock.h"
#include "entry/EntryQueries.h"
#include "entry/FormLayout.h"
#include "entry/TypeABPanel.h"
#include "hospital/components/CashComponents.h"
#include "hospital/components/Patient.h"
#include "hospital/components/clsListDrugs.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FigureBox.h"
#include "platform/ui/FittingLabel.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Twips.h"
#include "platform/vb/UnitPrice.h"
#include "session/PostingShift.h"
#include "session/UntrappedErrors.h"
#include "session/frmLogOff.h"

#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace cashsales {

namespace {

using entry::px;
using session::RunTrapped;

bool isNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

frmEntryCash::frmEntryCash()
    : ui::Form(QStringLiteral("frmEntryCash"))
{
}

frmEntryCash::~frmEntryCash() = default;

void frmEntryCash::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Pharmacy Cash Sales"));
    window.setFixedSize(px(10500), px(7485));
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.setFont(QFont(QStringLiteral("Arial"), 9));
    setKeyPreview(true);
    lblPatInfo.clear();
    buildHeader(window);
    buildLines(window);
    buildCash(window);
    connectControls();
}

void frmEntryCash::buildHeader(ui::FormWindow& window)
{
    Frame1 = new QGroupBox(QStringLiteral("&1. Transaction Information"), &window);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(px(120), px(60), px(10260), px(1000));
    auto caption = [this](const char* text, int x, int y, int w) {
        auto* l = new QLabel(QString::fromLatin1(text), Frame1);
        l->setGeometry(px(x), px(y), px(w), px(285));
        return l;
    };
    auto value = [](QWidget* parent, int x, int y, int w) {
        auto* l = new ui::FittingLabel(QString(), parent);
        l->setFrameShape(QFrame::Box);
        l->setStyleSheet(QStringLiteral("font: bold 9pt 'Arial';"));
        l->setGeometry(px(x), px(y), px(w), px(285));
        return l;
    };
    // Their access keys take the pharmacist to the lines.
    nameCaption_ = caption("&Name", 120, 300, 900);
    lblPatInfo.add(0, value(Frame1, 1000, 270, 5000));
    doctorCaption_ = caption("&Doctor", 120, 620, 900);
    lblPatInfo.add(2, value(Frame1, 1000, 590, 5000));
    caption("Cash Slip #", 6400, 300, 1150);
    lblCSSlip = value(Frame1, 7600, 270, 2400);
    lblCSSlip->setObjectName(QStringLiteral("lblCSSlip"));
}

void frmEntryCash::buildLines(ui::FormWindow& window)
{
    Frame2 = new QGroupBox(QStringLiteral("&2. List of Drugs "), &window);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(px(120), px(1120), px(10260), px(3320));
    flexMSEntry = new ui::FlexGrid(Frame2);
    flexMSEntry->setObjectName(QStringLiteral("flexMSEntry"));
    flexMSEntry->setGeometry(px(50), px(240), px(kCashGridWidthTwips), px(3000));
    nameCaption_->setBuddy(flexMSEntry);
    doctorCaption_->setBuddy(flexMSEntry);

    editor_ = new ui::EntryGridEditor(flexMSEntry, cashSaleEditorPolicy(), flexMSEntry);
    txtEntry = editor_->textBox();
    cmdEntry = editor_->pickerButton();
    UpDown = editor_->spinner();
}

void frmEntryCash::buildCash(ui::FormWindow& window)
{
    Frame3 = new QGroupBox(QStringLiteral("&3. Cash Entry"), &window);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(px(120), px(4500), px(3600), px(1440));
    auto caption = [this](const char* text, int y) {
        auto* l = new QLabel(QString::fromLatin1(text), Frame3);
        l->setGeometry(px(120), px(y), px(1400), px(285));
    };
    auto amount = [this](const char* name, int y) {
        auto* l = new QLabel(Frame3);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("font: bold 10pt 'Arial';"));
        l->setGeometry(px(1600), px(y), px(1850), px(315));
        return l;
    };
    caption("Tendered Cash", 300);
    txtCash = new QLineEdit(Frame3);
    txtCash->setObjectName(QStringLiteral("txtCash"));
    txtCash->setGeometry(px(1600), px(270), px(1850), px(315));
    txtCash->installEventFilter(this);
    ui::takeFigures(txtCash, core::figures::amount());
    caption("Total Amount", 700);
    lblTotal = amount("lblTotal", 670);
    caption("Change", 1080);
    lblChange = amount("lblChange", 1050);

    panel_ = new entry::TypeABPanel(&window);
    panel_->place(3900, 4560);

    lblDiscountTitle = new QLabel(QStringLiteral("Discount:"), &window);
    lblDiscountTitle->setObjectName(QStringLiteral("lblDiscountTitle"));
    lblDiscountTitle->setGeometry(px(3900), px(5460), px(1000), px(285));
    lblDiscount = new QLabel(&window);
    lblDiscount->setObjectName(QStringLiteral("lblDiscount"));
    lblDiscount->setStyleSheet(QStringLiteral("font: bold 9pt 'Arial';"));
    lblDiscount->setGeometry(px(4950), px(5460), px(1800), px(285));

    Frame4 = new QGroupBox(QStringLiteral("Remarks "), &window);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setGeometry(px(120), px(6000), px(7000), px(1380));
    txtRemarks = new QPlainTextEdit(Frame4);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setReadOnly(true);
    txtRemarks->setStyleSheet(QStringLiteral("color: #800000; font: bold 9pt 'Arial';"));
    txtRemarks->setGeometry(px(100), px(240), px(6800), px(1060));

    auto button = [&window](const char* name, const char* text, const char* tip, int x) {
        auto* b = new QPushButton(QString::fromLatin1(text), &window);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setToolTip(QString::fromLatin1(tip));
        b->setGeometry(px(x), px(6700), px(1500), px(500));
        return b;
    };
    cmdPrintSave = button("cmdPrintSave", "&Print", "Print/Save Entry", 7300);
    cmdClose = button("cmdClose", "E&xit", "Close this Window", 8900);
}

void frmEntryCash::connectControls()
{
    connect(editor_, &ui::EntryGridEditor::commit, this, [this] { RunTrapped([this] { txtEntry_DblClick(); }); });
    connect(editor_, &ui::EntryGridEditor::pickerClicked, this, [this] { RunTrapped([this] { cmdEntry_Click(); }); });
    connect(editor_, &ui::EntryGridEditor::gridDoubleClick, this, [this] { RunTrapped([this] { OtherDiscountItems(); }); });
    connect(editor_, &ui::EntryGridEditor::gridFocusHandled, this, [this] {
        if (cleared_) {
            cleared_ = false;
            lblTotal->clear();
            txtCash->clear();
            lblChange->clear();
        }
        updatePrintButton();
    });
    connect(flexMSEntry, &ui::FlexGrid::EnterCell, this, [this] { updatePrintButton(); });
    connect(panel_, &entry::TypeABPanel::applyRequested, this, [this] {
        if (!applyDiscounts(lines_, panel_->choice()))
            return;
        for (int r = 1; r <= int(lines_.size()); ++r)
            showRow(r);
        refreshTotals();
    });
    connect(panel_, &entry::TypeABPanel::removeRequested, this, [this] {
        removeDiscounts(lines_);
        for (int r = 1; r <= int(lines_.size()); ++r)
            showRow(r);
        refreshTotals();
    });
    connect(cmdPrintSave, &QPushButton::clicked, this, [this] { RunTrapped([this] { cmdPrintSave_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmEntryCash::Form_Load()
{
    firstActivation_ = true;
    EntrySaved = false;
    saved_ = false;
    lines_.clear();

    gCashDate->GetReportStatus();
    gCashReportDate = gCashDate->ReportDate().toString(QStringLiteral("MM/dd/yyyy"));
    gCashSeniorDiscount = core::GetSeniorDiscount(1);

    editor_->setFirstFocus(true);
    {
        const QSignalBlocker quiet(flexMSEntry);
        layoutCashSaleGrid(*flexMSEntry, kCashGridWidthTwips);
        lines_.assign(kCashGridLines, CashSaleLine{});
        for (CashSaleLine& line : lines_)
            line.isEmpty = true;
        showLines(*flexMSEntry, lines_);
    }
    ClearAll(true);
    if (gPatient->LoadInfo(IDNum)) {
        lblPatInfo[0]->setText(gPatient->PatientName());
        lblPatInfo[2]->setText(gPatient->Doctor());
        loadLines();
        txtRemarks->setPlainText(PrescriptionOrders(IDNum));
    }

    panel_->reset();
    panel_->setRates(entry::discountRateTexts(true), entry::discountRateTexts(false));
    // Hides the discount label; the total, the cash and the change stay empty
    // until a line is priced.
    TotalCharges();
    cmdPrintSave->setEnabled(false);
}

void frmEntryCash::loadLines()
{
    const std::vector<TranscriptionLine> listed = ListTranscription(IDNum, RoomID);
    if (listed.empty())
        return;
    lines_.clear();
    for (const TranscriptionLine& t : listed) {
        CashSaleLine line;
        line.genericCode = t.genericCode;
        line.code = t.genericCode;
        line.description = t.genericName;
        line.requestedQuantity = t.quantity;
        line.quantity = t.quantity;
        line.quantityText = vb::cstr(t.quantity);
        line.dosage = t.dosage;
        line.remarks = t.remarks;
        line.requestNumber = t.requestNumber;
        line.awaitingProduct = true;
        lines_.push_back(line);
    }
    const QSignalBlocker quiet(flexMSEntry);
    showLines(*flexMSEntry, lines_);
    flexMSEntry->setCurrentCellRC(1, col::kCode);
    txtEntry->setText(lines_.front().code);
}

void frmEntryCash::Form_Activate()
{
    if (firstActivation_) {
        firstActivation_ = false;
        switch (session::currentShift()) {
        case 1:
            window()->setWindowTitle(QStringLiteral("Pharmacy Cash Sales (First Shift)"));
            break;
        case 2:
            window()->setWindowTitle(QStringLiteral("Pharmacy Cash Sales (Second Shift)"));
            break;
        case 3:
            window()->setWindowTitle(QStringLiteral("Pharmacy Cash Sales (Third Shift)"));
            break;
        default:
            break;
        }
    }
    // The user left the program from the lock screen while the form was open.
    if (gExitRequested && !ui::defaultForm<session::frmLogOff>().Entered)
        unload();
}

CashSaleLine* frmEntryCash::lineAt(int row)
{
    return row >= 1 && row <= int(lines_.size()) ? &lines_[row - 1] : nullptr;
}

void frmEntryCash::showRow(int row)
{
    if (const CashSaleLine* line = lineAt(row))
        showLine(*flexMSEntry, row, *line);
}

bool frmEntryCash::canSave() const
{
    return cashsales::canSave(lines_);
}

QString frmEntryCash::NoSaveRows() const
{
    return noSaveRows(lines_);
}

QString frmEntryCash::TotalCharges()
{
    const vb::Money discount = totalDiscount(lines_);
    const bool shown = discount > vb::Money();
    lblDiscount->setVisible(shown);
    lblDiscountTitle->setVisible(shown);
    lblDiscount->setText(shown ? moneyText(discount) : QString());
    return moneyText(totalAmount(lines_));
}

void frmEntryCash::refreshTotals()
{
    // A priced line's total stands: the grid's next focus no longer blanks it.
    cleared_ = false;
    lblTotal->setText(TotalCharges());
    ComputeChange();
}

void frmEntryCash::ComputeChange()
{
    const std::optional<vb::Money> tendered = tenderedCash();
    const std::optional<vb::Money> total = shownMoney(lblTotal->text());
    const auto change = tendered && total ? changeFor(*tendered, *total) : std::nullopt;
    lblChange->setText(change ? vb::amountText(*change) : QString());
}

std::optional<vb::Money> frmEntryCash::tenderedCash() const
{
    const vb::TypedFigure typed = ui::quietFigureIn(txtCash);
    if (!(typed.value > 0))
        return std::nullopt;
    return vb::Money::fromDouble(*typed.value);
}

void frmEntryCash::updatePrintButton()
{
    cmdPrintSave->setEnabled(canSave());
}

void frmEntryCash::ClearAll(bool clearTotals)
{
    cleared_ = true;
    for (CashSaleLine& line : lines_) {
        line = CashSaleLine{};
        line.isEmpty = true;
    }
    showLines(*flexMSEntry, lines_);
    editor_->hideEditor();
    txtEntry->clear();

    gCashNumbers->GetNumbers();
    const QString slip = QStringLiteral("PH") + padWithZeros(vb::cstr(gCashNumbers->CashNumber()), 8);
    gCashNumbers->UpdateNumberGroup(slip, QStringLiteral("PH") + vb::cstr(gCashNumbers->DrugNumber()),
                                    QStringLiteral("SC") + vb::cstr(gCashNumbers->NonDrugNumber()), gCashReportDate);
    gCashNumbers->GetNumbers();
    lblCSSlip->setText(QStringLiteral(" PH") + padWithZeros(vb::cstr(gCashNumbers->CashNumber()), 8));
    if (clearTotals) {
        lblTotal->clear();
        txtCash->clear();
        lblChange->clear();
    }
    flexMSEntry->setCurrentCellRC(1, col::kCode);
    lblPatInfo[0]->clear();
}

void frmEntryCash::OtherDiscountItems()
{
    for (CashSaleLine& line : lines_)
        if (!line.isEmpty && !line.awaitingProduct)
            priceLine(line, line.quantity);
    for (int r = 1; r <= int(lines_.size()); ++r)
        showRow(r);
    lblTotal->setText(TotalCharges());
}

bool frmEntryCash::isDuplicate(const QString& code, int row) const
{
    for (int r = 1; r <= int(lines_.size()); ++r)
        if (r != row && lines_[r - 1].code.trimmed() == code.trimmed())
            return true;
    return false;
}

void frmEntryCash::takeProduct(CashSaleLine& line, bool withClass)
{
    const core::clsDrugInfo& item = core::gDrugInfo();
    line.seniorDiscounted = item.Discounted;
    line.description = item.DrugName + QStringLiteral(" ") + item.Description;
    line.stock = item.StockOnHand;
    line.priceIn = vb::Money::fromDouble(item.SellingPriceIn);
    line.priceOut = vb::Money::fromDouble(item.SellingPriceOut);
    line.unitCost = vb::Money::fromDouble(item.UnitCost);
    if (withClass)
        line.classification = item.Classification;
    // The stock shown and checked is that of the location the line is sold from.
    const QString from = stockLocationOf(line.classification, gLocationID);
    if (from.trimmed() != QLatin1String("20")) {
        core::clsDrugInfo there;
        line.stock = there.search(line.code, from) ? there.StockOnHand : 0;
    }
}

void frmEntryCash::keepEditing()
{
    if (txtEntry->isVisible() && txtEntry->isEnabled())
        txtEntry->setFocus();
}

void frmEntryCash::cmdEntry_Click()
{
    const int row = flexMSEntry->row();
    CashSaleLine* line = lineAt(row);
    if (flexMSEntry->col() != col::kCode || !line) {
        keepEditing();
        return;
    }
    bool picked = false;
    // The picker lists the price the sale charges.
    const hospital::ListingPrice listed(gListDrugs.get(),
                                        [](const hospital::DrugItem& item) { return salePrice(item).toDouble(); });
    // A scanned barcode names its item, as on every entry grid.
    txtEntry->setText(core::itemCodeOfScan(txtEntry->text()));
    if (!isNumber(txtEntry->text())) {
        txtEntry->setText(gListDrugs->ShowList(txtEntry->text()));
    } else if (line->awaitingProduct) {
        const QString code = gListDrugs->ShowList(std::nullopt, std::nullopt, std::nullopt, txtEntry->text().trimmed());
        if (!code.trimmed().isEmpty()) {
            txtEntry->setText(code.trimmed());
            picked = true;
        }
    }
    const QString code = txtEntry->text().trimmed();
    if (isDuplicate(code, row)) {
        if (!code.isEmpty())
            vb::MsgBox(QStringLiteral("The same medicine was already requested"), vb::vbExclamation);
        keepEditing();
        return;
    }
    core::clsDrugInfo& item = core::gDrugInfo();
    if (!(item.search(code, QStringLiteral("20")) && picked)) {
        vb::MsgBox(QStringLiteral("Drug code not found."), vb::vbInformation);
        keepEditing();
        return;
    }
    if (!item.Active) {
        vb::MsgBox(item.DrugName + QStringLiteral(" ") + item.Description + QStringLiteral(" was set to inactive."),
                   vb::vbInformation, QStringLiteral("MESSAGE"));
        txtEntry->clear();
        keepEditing();
        return;
    }
    line->awaitingProduct = false;
    line->code = code;
    takeProduct(*line, true);
    priceLine(*line, vb::val(line->quantityText));
    showRow(row);
    refreshTotals();
    txtEntry->clear();
    editor_->moveNext();
}

void frmEntryCash::txtEntry_DblClick()
{
    if (flexMSEntry->col() != col::kQuantity) {
        cmdEntry_Click();
        return;
    }
    commitQuantity(flexMSEntry->row());
}

void frmEntryCash::commitQuantity(int row)
{
    CashSaleLine* line = lineAt(row);
    if (!line || line->isEmpty || line->awaitingProduct) {
        // Only a line with its product is priced by its quantity.
        editor_->refuse(core::quantityWithoutItemRefusal());
        return;
    }
    const QString text = txtEntry->text().trimmed();
    const double quantity = vb::val(text);
    if (const std::optional<QString> tooLarge = core::typedQuantityRefusal(quantity, line->unitPrice.toDouble())) {
        editor_->refuse(*tooLarge);
        return;
    }
    if (quantity > line->stock) {
        auto& overStock = ui::defaultForm<dialogs::frmOverStock>();
        overStock.showModal(window());
        const QString choice = overStock.Choice;
        if (choice == QLatin1String("X")) {
            keepEditing();
            return;
        }
        if (choice == QLatin1String("2")) {
            const hospital::ListingPrice listed(
                gListDrugs.get(), [](const hospital::DrugItem& item) { return salePrice(item).toDouble(); });
            const QString code = gListDrugs->pickSubstitute().trimmed();
            if (!code.isEmpty()) {
                core::clsDrugInfo& item = core::gDrugInfo();
                if (!item.search(code, QStringLiteral("20"))) {
                    // The quantity stays for the line's own item only when asked to proceed.
                    vb::MsgBox(QStringLiteral("Drug code not found!"), vb::vbExclamation);
                    keepEditing();
                    return;
                }
                if (isDuplicate(code, row)) {
                    vb::MsgBox(QStringLiteral("The same medicine was already requested"), vb::vbExclamation);
                    keepEditing();
                    return;
                }
                if (!item.Active) {
                    vb::MsgBox(item.DrugName + QStringLiteral(" ") + item.Description
                                   + QStringLiteral(" was set to inactive."),
                               vb::vbInformation, QStringLiteral("MESSAGE"));
                    txtEntry->clear();
                    keepEditing();
                    return;
                }
                line->code = code;
                // The substitute goes on the slip of its own class.
                takeProduct(*line, true);
            }
        }
    }
    line->quantityText = text;
    priceLine(*line, quantity);
    showRow(row);
    refreshTotals();
    txtEntry->clear();
    editor_->moveNext();
}

bool frmEntryCash::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCash) {
        if (event->type() == QEvent::FocusIn) {
            if (const std::optional<vb::Money> amount = tenderedCash())
                txtCash->setText(vb::cstr(amount->toDouble()));
            txtCash->setAlignment(Qt::AlignLeft);
            txtCash->selectAll();
        } else if (event->type() == QEvent::FocusOut) {
            // A figure its rule refuses stays as typed (Enter says why);
            // none, or none at all, leaves the box empty.
            const vb::TypedFigure typed = ui::quietFigureIn(txtCash);
            if (typed.taken())
                txtCash->setText(typed.value > 0 ? moneyText(vb::Money::fromDouble(*typed.value)) : QString());
            txtCash->setAlignment(Qt::AlignRight);
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                int ascii = 13;
                RunTrapped([this, &ascii] { txtCash_KeyPress(ascii); });
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void frmEntryCash::txtCash_KeyPress(int& keyAscii)
{
    if (keyAscii != 13)
        return;
    keyAscii = 0;
    if (tenderedCash().value_or(vb::Money()).toDouble() < leadingNumber(lblTotal->text())) {
        vb::MsgBox(QStringLiteral("Amount is greater than tendered cash."), vb::vbExclamation, QStringLiteral("MESSAGE"));
        txtCash->setFocus();
        return;
    }
    ComputeChange();
    if (cmdPrintSave->isEnabled())
        cmdPrintSave->setFocus();
}

void frmEntryCash::cmdClose_Click()
{
    unload();
}

void frmEntryCash::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_Escape) {
        keyCode = 0;
        cmdClose_Click();
    }
}

void frmEntryCash::Form_QueryUnload(bool& cancel, ui::UnloadMode)
{
    // A product picked is work, even while other lines still wait for theirs.
    if (keepOpenForUnsavedEntry(saved_, holdsEntry(lines_)))
        cancel = true;
}

} // namespace cashsales
