#include "reports/frmStockCard.h"

#include "core/CellText.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/ServerDate.h"
#include "core/Shell.h"
#include "dialogs/KeyFilters.h"
#include "platform/db/TextRows.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FocusValidator.h"
#include "platform/ui/FreedMemory.h"
#include "platform/ui/LongWork.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"
#include "platform/vb/Twips.h"
#include "platform/vb/UnitPrice.h"
#include "reports/ReportLaunch.h"
#include "reports/StockCardQueries.h"
#include "reports/frmItemLookup.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace reports {

namespace {

int px(double twips)
{
    return vb::twipsToPixels(twips);
}

// The card's own headings and widths (twips; 0 keeps the grid's width).
struct Heading {
    int column;
    const char* text;
    int twips;
};
constexpr Heading kHeadings[] = {
    {0, "Date          ", 0},
    {1, "Account       ", 800},
    {2, "Emp.#         ", 700},
    {3, "ID #          ", 800},
    {4, "Patient Name   ", 2800},
    {5, "Ref. #        ", 2300},
    {6, "Transaction Description     ", 600},
    {7, "Quantity    ", 600},
    {8, "Clerk       ", 600},
    {14, "User                       ", 2000},
    {15, "RR #        ", 1300},
    {16, "Posting Date           ", 0},
};
// Columns after the card's own carry the names its printed heading uses.
constexpr int kLastCardColumn = 16;

QLineEdit* figureBox(const char* name, QWidget* parent, bool readOnly = true)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(readOnly);
    // A figure only shown is no Tab stop; a click still selects it to copy.
    if (readOnly)
        box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

void sendTab()
{
    if (gShell)
        gShell->SendKeys(QStringLiteral("{Tab}"));
    else
        core::Shell().SendKeys(QStringLiteral("{Tab}"));
}

} // namespace

frmStockCard::frmStockCard()
    : ui::Form(QStringLiteral("frmStockCard"))
{
}

void frmStockCard::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Stock Card"));
    window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    window.resize(px(13000), px(8200));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(buildFigures(window));

    grdStock = new ui::BoundGrid(&window);
    grdStock->setObjectName(QStringLiteral("grdStock"));
    grdStock->setMouseTracking(true);
    grdStock->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(grdStock, 1);
    connect(grdStock, &QAbstractItemView::entered, this, [this](const QModelIndex& index) {
        grdStock->setToolTip(grdStock->textAt(index.row(), 0));
    });

    cmdOK = new QPushButton(QStringLiteral("&OK"), &window);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdPrint = new QPushButton(QStringLiteral("&Print Stock Card"), &window);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), &window);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdOK.data(), cmdPrint.data(), cmdClose.data()}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    ui::setCausesValidation(cmdPrint, false);
    ui::setCausesValidation(cmdClose, false);

    validator_ = new ui::FocusValidator(&window);
    validator_->watch(cboLocation, [this] {
        cboLocation_Validate();
        return !cboLocation->tag().isEmpty();
    });
    validator_->watch(txtProdCode, [this] {
        txtProdCode_Validate();
        return true;
    });

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    const auto codeDecidesOK = [this] { cmdOK->setEnabled(!txtProdCode->text().isEmpty()); };
    connect(txtProdCode, &QLineEdit::textChanged, this, codeDecidesOK);
    dialogs::onFocusIn(txtProdCode, codeDecidesOK);
    for (ui::DatePicker* date : {txtStartDate.data(), txtEndDate.data()})
        connect(date, &QDateEdit::dateChanged, this, [this] { cmdOK->setEnabled(true); });
    for (QRadioButton* order : {optDESC.data(), optASC.data()})
        connect(order, &QRadioButton::clicked, this, [this] { listStockCard(); });
    setKeyPreview(true);
}

QWidget* frmStockCard::buildFigures(QWidget& window)
{
    auto* frame = new QGroupBox(&window);
    auto* grid = new QGridLayout(frame);
    cboLocation = new ui::DataCombo(frame);
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    ui::makeTypable(*cboLocation);
    txtProdCode = figureBox("txtProdCode", frame, false);
    txtProdCode->setMaxLength(20);
    txtProdName = figureBox("txtProdName", frame);
    txtOnHand = figureBox("txtOnHand", frame);
    txtAveCons = figureBox("txtAveCons", frame);
    txtAveCost = figureBox("txtAveCost", frame);
    txtListCost = figureBox("txtListCost", frame);
    txtLastInvCount = figureBox("txtLastInvCount", frame);
    auto label = [frame](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, frame);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(QStringLiteral("Location"), cboLocation), 0, 0);
    grid->addWidget(cboLocation, 0, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Product Code"), txtProdCode), 1, 0);
    grid->addWidget(txtProdCode, 1, 1);
    grid->addWidget(label(QStringLiteral("Name && Desc."), txtProdName), 2, 0);
    grid->addWidget(txtProdName, 2, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("On Hand"), txtOnHand), 3, 0);
    grid->addWidget(txtOnHand, 3, 1);
    grid->addWidget(label(QStringLiteral("Packing"), txtAveCons), 3, 2);
    grid->addWidget(txtAveCons, 3, 3);
    grid->addWidget(label(QStringLiteral("Average Cost"), txtAveCost), 4, 0);
    grid->addWidget(txtAveCost, 4, 1);
    grid->addWidget(label(QStringLiteral("List Cost"), txtListCost), 4, 2);
    grid->addWidget(txtListCost, 4, 3);
    grid->addWidget(label(QStringLiteral("Last  Inventory Count"), txtLastInvCount), 5, 0);
    grid->addWidget(txtLastInvCount, 5, 1);

    txtStartDate = new ui::DatePicker(frame);
    txtStartDate->setObjectName(QStringLiteral("txtStartDate"));
    txtEndDate = new ui::DatePicker(frame);
    txtEndDate->setObjectName(QStringLiteral("txtEndDate"));
    for (ui::DatePicker* date : {txtStartDate.data(), txtEndDate.data()})
        date->setMinimumWidth(px(1500));
    auto* period = new QHBoxLayout;
    period->addWidget(label(QStringLiteral("Report Period:   From"), txtStartDate));
    period->addWidget(txtStartDate);
    period->addWidget(label(QStringLiteral("To"), txtEndDate));
    period->addWidget(txtEndDate);
    period->addStretch();
    grid->addLayout(period, 6, 0, 1, 4);

    auto* order = new QGroupBox(QStringLiteral("Order by Transaction Date"), frame);
    order->setObjectName(QStringLiteral("fraOrder"));
    auto* orderLayout = new QVBoxLayout(order);
    optDESC = new QRadioButton(QStringLiteral("Descending"), order);
    optDESC->setObjectName(QStringLiteral("optDESC"));
    optASC = new QRadioButton(QStringLiteral("Ascending"), order);
    optASC->setObjectName(QStringLiteral("optASC"));
    orderLayout->addWidget(optDESC);
    orderLayout->addWidget(optASC);
    chkTabular = new QCheckBox(QStringLiteral("&Tabular Form"), frame);
    chkTabular->setObjectName(QStringLiteral("chkTabular"));
    grid->addWidget(order, 0, 4, 4, 1);
    grid->addWidget(chkTabular, 4, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return frame;
}

void frmStockCard::Form_Load()
{
    window()->move(px(30), px(200));
    listing_.reset();
    optDESC->setChecked(true);
    chkTabular->setChecked(true);
    LoadLocation();
    // Without the server's date the period starts on the workstation's.
    const QDate today = core::ServerNowElseWorkstation().date();
    txtEndDate->setMaxDate(today);
    txtStartDate->setValue(today);
    txtEndDate->setValue(today);
    cmdOK->setEnabled(false);
    cmdPrint->setEnabled(false);
}

void frmStockCard::LoadLocation()
{
    cboLocation->setTag(QString());
    try {
        const db::Recordset rs = StockCardLocations();
        if (rs.isOpen() && rs.recordCount() > 0)
            cboLocation->setRowSource(rs, QStringLiteral("Location"));
        if (const auto standard = LocationById(gStockCardLocationID)) {
            cboLocation->setEditText(standard->name);
            cboLocation->setTag(standard->id);
        }
    } catch (const vb::AppError& error) {
        vb::MsgBox(QStringLiteral("Called from: Sub LoadLocation -") + error.description());
    }
}

bool frmStockCard::ValidateLocation(const QString& lstrLocation, QString& lstrLocationID, bool& lblnWarehouse,
                                    bool blnCheckRight)
{
    lstrLocationID.clear();
    lblnWarehouse = false;
    try {
        const std::optional<StockLocation> found = LocationByName(lstrLocation);
        if (!found)
            return false;
        lblnWarehouse = found->warehouse;
        const bool allowed = !blnCheckRight ||
                             (!gInventoryRights.isEmpty() &&
                              (gInventoryRights == QLatin1String("A") || found->inventoryType.isEmpty() ||
                               found->inventoryType.contains(gInventoryRights, Qt::CaseSensitive)));
        if (!allowed) {
            vb::MsgBox(QStringLiteral("Unauthorized Access..."), vb::vbOKOnly);
            return false;
        }
        lstrLocationID = found->id;
        return true;
    } catch (const vb::AppError& error) {
        vb::MsgBox(error.description(), vb::vbOKOnly);
        return false;
    }
}

void frmStockCard::cboLocation_Validate()
{
    QString id;
    bool warehouse = false;
    const bool accepted = ValidateLocation(cboLocation->currentText(), id, warehouse, true);
    cboLocation->setTag(id);
    cmdOK->setEnabled(accepted);
}

// Fills the figures of the product code at the location; false when the
// location does not stock it.
bool frmStockCard::readItem()
{
    const std::optional<StockItemFigures> item = StockItemAt(cboLocation->tag(), txtProdCode->text());
    if (!item)
        return false;
    txtProdCode->setText(item->itemId);
    txtProdName->setText(item->name);
    txtOnHand->setText(core::CellText(item->onHand));
    txtAveCost->setText(core::CellText(item->averageCost));
    txtAveCons->setText(core::CellText(item->packing));
    txtLastInvCount->setText(core::CellText(item->lastInventoryCount));
    txtListCost->setText(core::CellText(item->listCost));
    cmdOK->setEnabled(true);
    return true;
}

void frmStockCard::txtProdCode_Validate()
{
    try {
        const QString code = vb::trim(txtProdCode->text());
        if (code.isEmpty()) {
            txtProdName->clear();
            cmdOK->setEnabled(false);
            return;
        }
        txtProdCode->setText(core::GetItemIDByBarcode(code));
        if (readItem())
            return;
        // Not stocked here: the look-up of the location's items, seeded with
        // the code; the figures of the item chosen are read at once (this
        // window's activation as the look-up closes must not look the old
        // code up again).
        auto& lookup = ui::defaultForm<frmItemLookup>();
        lookup.LocationName = cboLocation->currentText();
        lookup.LocationCode = cboLocation->tag();
        lookup.SearchString = txtProdCode->text();
        {
            const QScopedValueRollback<bool> looking(lookingUp_, true);
            lookup.showModal(window());
        }
        txtProdCode->setText(gLookupValue.toString());
        if (!vb::trim(txtProdCode->text()).isEmpty())
            readItem();
    } catch (const vb::AppError& error) {
        vb::MsgBox(error.description(), vb::vbExclamation);
    }
}

void frmStockCard::Form_Activate()
{
    if (!lookingUp_ && !vb::trim(txtProdCode->text()).isEmpty())
        txtProdCode_Validate();
}

void frmStockCard::cmdOK_Click()
{
    listStockCard();
}

void frmStockCard::listStockCard()
{
    if (vb::trim(txtProdCode->text()).isEmpty())
        return;
    const QDate start = txtStartDate->value().date();
    const QDate end = txtEndDate->value().date();
    if (end < start) {
        vb::MsgBox(QStringLiteral("Invalid report period..."), vb::vbOKOnly);
        return;
    }
    ui::BusyCursor busy;
    try {
        readItem();
        const Listing listing{vb::trim(cboLocation->tag()), txtProdCode->text(), start, end};
        // A card of years of movements is read behind the progress window,
        // with Cancel and Esc; cancelled, the card shown stays.
        const ui::LongWork reading(QStringLiteral("Reading the stock card of %1").arg(vb::trim(listing.itemId)));
        const db::Recordset rs = StockCardList(listing.locationId, listing.itemId, start, end, optASC->isChecked());
        if (!rs.isOpen() || rs.recordCount() == 0) {
            cmdPrint->setEnabled(false);
            grdStock->recordset()->clear();
            listing_.reset();
            return;
        }
        showMovements(rs);
        cmdPrint->setEnabled(true);
        listing_ = listing;
    } catch (const vb::WorkCancelled&) {
        // The user stopped the reading: the card shown stays.
    } catch (const vb::AppError& error) {
        vb::MsgBox(error.description(), vb::vbExclamation);
    }
}

void frmStockCard::showMovements(const db::Recordset& rs)
{
    // The grid shows each value as the list's text form, and its money as
    // every money cell shows it: a unit price to the places it has, an
    // amount and a discount to the cent.
    const int price = rs.fieldIndex(QStringLiteral("UnitPrice"));
    const QList<int> money = {rs.fieldIndex(QStringLiteral("Amount")), rs.fieldIndex(QStringLiteral("Discount"))};
    // Each distinct text kept once: a card of years costs a few bytes a cell.
    auto texts = std::make_shared<db::TextRows>(rs.fieldCount());
    const long count = rs.recordCount();
    texts->reserve(int(count));
    for (long r = 0; r < count; ++r) {
        if (r > 0 && r % 2000 == 0)
            ui::reportProgress(QStringLiteral("Taking %L1 of %L2 lines").arg(r).arg(count), r, count);
        for (int c = 0; c < rs.fieldCount(); ++c) {
            const QVariant value = rs.value(r, c);
            if (!value.isNull() && c == price)
                texts->append(vb::unitPriceText(value.toDouble()));
            else if (!value.isNull() && money.contains(c))
                texts->append(vb::amountText(value.toDouble()));
            else
                texts->append(core::CellText(value));
        }
    }
    texts->finish();
    grdStock->bind(db::Recordset::stored(rs.columns(), std::move(texts)));
    for (const Heading& h : kHeadings)
        if (h.column < rs.fieldCount())
            grdStock->recordset()->setHeader(h.column, QString::fromLatin1(h.text));
    // Each column at its width, and never narrower than its heading and
    // what it holds.
    grdStock->resizeColumnsToContents();
    for (const Heading& h : kHeadings)
        if (h.column < rs.fieldCount() && h.twips > vb::pixelsToTwips(grdStock->columnWidth(h.column)))
            grdStock->setColWidth(h.column, h.twips);
    // The discount of a line stands beside its price and amount, so that a
    // discounted line multiplies out as shown.
    for (int c = kLastCardColumn + 1; c < rs.fieldCount(); ++c)
        if (c != money[1])
            grdStock->setColWidth(c, 0);
}

bool frmStockCard::listsWhatIsShown() const
{
    return listing_ && listing_->locationId == vb::trim(cboLocation->tag()) && listing_->itemId == txtProdCode->text()
           && listing_->start == txtStartDate->value().date() && listing_->end == txtEndDate->value().date();
}

void frmStockCard::cmdPrint_Click()
{
    // Print leaves the box it was clicked from unchecked; its check still
    // runs first (the dates were taken before any command ran). When the
    // location, the item or the period then differ from those the card
    // listed, the card is listed again before it prints: the paper is the
    // period typed and the rows on the screen, or nothing is printed.
    const bool owed = validator_ && validator_->owesCheck();
    if (owed && !validator_->validateOwed())
        return;
    if (listing_ && !listsWhatIsShown())
        listStockCard();
    if (!listsWhatIsShown())
        return;
    ui::BusyCursor busy;
    const Listing& l = *listing_;
    const QDir folder(ReportFolder());
    const bool opened = chkTabular->isChecked()
        ? OpenReport(folder.filePath(QStringLiteral("StockCardReport.rpt")),
                     {l.locationId, vb::trim(l.itemId), dateText(l.start), dateText(l.end)})
        : OpenReport(folder.filePath(QStringLiteral("rptStockCard.rpt")),
                     {l.locationId, QDateTime(l.start, QTime(0, 0)), QDateTime(l.end, QTime(0, 0)), vb::trim(l.itemId)});
    if (opened)
        ShowReport(false, QStringLiteral("Stock Card"), false, false);
}

void frmStockCard::cmdClose_Click()
{
    unload();
}

// The memory a card of years took goes back to the system once the window
// (and its grid) is gone.
void frmStockCard::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    listing_.reset();
    ui::giveMemoryBackWhenGone(window());
}

void frmStockCard::Form_KeyPress(int& keyAscii)
{
    if (qobject_cast<QPushButton*>(QApplication::focusWidget()))
        return;
    if (keyAscii == 13) {
        keyAscii = 0;
        sendTab();
    } else if (keyAscii == 39) {
        keyAscii = 0;
    } else {
        const QString typed = QString(QChar(keyAscii)).toUpper();
        keyAscii = typed.at(0).unicode();
    }
}

} // namespace reports
