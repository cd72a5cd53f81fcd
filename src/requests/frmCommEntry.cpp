// The in-patient request form: its window, the opening, activation, the VIP
// blink, closing, and the hand-offs of the entry-grid editor.
#include "requests/frmCommEntry.h"

#include "requests/HandlerErrors.h"
#include "requests/ScanMarks.h"

#include "core/BillingChecks.h"
#include "core/Components.h"
#include "core/FeatureSwitches.h"
#include "core/FieldValues.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Lookups.h"
#include "core/SharedConnection.h"
#include "core/SlipNumbers.h"
#include "hospital/components/clsDrug.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FittingLabel.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/UpDown.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"
#include "platform/vb/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>

namespace requests {

namespace {

const QString kFormat = QStringLiteral(
    "< |<Code |<Product Description |<Dosage Frq. |>Requested|>Issued |>Stock |>Amount |<Remarks |<SellPriceIn "
    "|<RequestNumber |<S.C. Discount |<Requesting Nurse |<Request Date |<Mark |<OldAmount ||||<Generic Request|||||||<BarCode");
const QString kFormatVelska = QStringLiteral(
    "< |<Code |<Product Description |<Dosage Frq. |>Qty Requested|>Qty Issued |>Stock |>Amount |<Remarks |<SellPriceIn "
    "|<RequestNumber |<S.C. Discount |<Requesting Nurse |<Request Date |<Mark |<OldAmount ||||<Generic Request|||||||<BarCode");

constexpr quint32 kNonMedicare = 0x00C0E0FF;
constexpr quint32 kMdrp = 0x00FF80FF;
constexpr quint32 kFixedPriceText = 0x000000FF;
constexpr int kGridWidthTwips = 10875;

int px(double twips)
{
    return vb::twipsToPixels(twips);
}

QIcon markPicture(const QColor& color)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(color);
    painter.setPen(Qt::black);
    painter.drawRect(1, 1, 9, 9);
    return QIcon(pixmap);
}

QString textOf(const db::Recordset& rs, const char* field)
{
    return core::field::textOr(rs.field(QString::fromLatin1(field)));
}

} // namespace

frmCommEntry::frmCommEntry()
    : ui::Form(QStringLiteral("frmCommEntry"))
{
}

frmCommEntry::frmCommEntry(const QString& formName, const RequestColumns& columns)
    : ui::Form(formName), columns_(&columns)
{
}

RequestLines frmCommEntry::lines() const
{
    return RequestLines(*flexMSEntry, columns(), gIsCheckBarCode);
}

QString frmCommEntry::trimmedCaption(int index) const
{
    return vb::trim(lblPatInfo[index]->text());
}

void frmCommEntry::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Communication File Entry ( IN-PATIENT )"));
    window.setFixedSize(px(11250), px(7155));
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Arial"), 9);
    window.setFont(font);
    setKeyPreview(true);
    lblPatInfo.clear();
    Label1.clear();
    pictures_[0] = markPicture(Qt::white);
    pictures_[1] = markPicture(Qt::green);
    pictures_[2] = markPicture(Qt::gray);

    auto* frame = new QGroupBox(QStringLiteral("Patient Information"), &window);
    frame->setObjectName(QStringLiteral("Frame3"));
    frame->setGeometry(px(120), px(60), px(9000), px(1900));
    auto caption = [&](int index, const QString& text, int x, int y) {
        auto* l = Label1.add(index, new QLabel(text, frame));
        l->move(px(x), px(y));
        return l;
    };
    auto value = [&](int index, int x, int y, int w) {
        auto* l = lblPatInfo.add(index, new QLabel(frame));
        l->setFrameShape(QFrame::Box);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        l->setGeometry(px(x), px(y), px(w), px(285));
        return l;
    };
    caption(0, QStringLiteral("&Admission No."), 120, 300);
    value(7, 1400, 270, 1500);
    caption(1, QStringLiteral("Hospital No."), 3000, 300);
    value(0, 4100, 270, 1300);
    caption(2, QStringLiteral("Charge Slip"), 5500, 300);
    value(5, 6500, 270, 1200);
    caption(3, QStringLiteral("Total Charges"), 120, 1500);
    value(6, 1400, 1470, 1500);
    caption(4, QStringLiteral("Name"), 120, 620);
    value(2, 1400, 590, 4000);
    caption(5, QStringLiteral("Doctor"), 120, 940);
    txtDocCode = new QLineEdit(frame);
    txtDocCode->setObjectName(QStringLiteral("txtDocCode"));
    txtDocCode->setGeometry(px(1400), px(910), px(800), px(285));
    cmdDocCode = new QPushButton(QStringLiteral("?"), frame);
    cmdDocCode->setObjectName(QStringLiteral("cmdDocCode"));
    cmdDocCode->setAutoDefault(false);
    cmdDocCode->setGeometry(px(2220), px(910), px(300), px(285));
    value(3, 2550, 910, 2850);
    caption(6, QStringLiteral("Station"), 5500, 620);
    value(1, 6500, 590, 2300);
    caption(7, QStringLiteral("Room No."), 5500, 940);
    value(4, 6500, 910, 2300);
    caption(10, QStringLiteral("C/O"), 120, 1260 - 40);
    value(8, 1400, 1200, 4000);
    caption(11, QStringLiteral("Age"), 5500, 1260);
    value(9, 6500, 1230, 700);
    caption(12, QStringLiteral("Sex"), 7300, 1260);
    value(10, 7800, 1230, 500);
    caption(13, QStringLiteral("LocationID:"), 3100, 1500);
    lblTargetLocationID = new QLabel(frame);
    lblTargetLocationID->setObjectName(QStringLiteral("lblTargetLocationID"));
    lblTargetLocationID->setGeometry(px(4100), px(1470), px(1300), px(285));
    chkSenior = new QCheckBox(frame);
    chkSenior->setObjectName(QStringLiteral("chkSenior"));
    chkSenior->setEnabled(false);
    chkSenior->hide();
    caption(8, QStringLiteral("&Senior Citizen"), 5500, 1500)->hide();
    txtDiscount = new QLineEdit(frame);
    txtDiscount->setObjectName(QStringLiteral("txtDiscount"));
    txtDiscount->setMaxLength(3);
    txtDiscount->hide();
    caption(9, QStringLiteral("%"), 7000, 1500)->hide();
    lblRoomClass = new QLabel(frame);
    lblRoomClass->setObjectName(QStringLiteral("lblRoomClass"));
    lblRoomClass->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblRoomClass->setGeometry(px(3000), px(0), px(1500), px(240));
    lblRoomClass->hide();
    lblMarkUp = new QLabel(frame);
    lblMarkUp->setObjectName(QStringLiteral("lblMarkUp"));
    lblMarkUp->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblMarkUp->setGeometry(px(4600), px(0), px(800), px(240));
    lblMarkUp->hide();
    lblSC = new QLabel(frame);
    lblSC->setObjectName(QStringLiteral("lblSC"));
    lblSC->hide();

    lblExecPackage = new ui::FittingLabel(QStringLiteral("Executive Package"), &window);
    lblExecPackage->setObjectName(QStringLiteral("lblExecPackage"));
    lblExecPackage->setStyleSheet(QStringLiteral("font: bold 12pt 'Arial'; background: palette(highlight); color: palette(tooltip-base);"));
    lblExecPackage->setGeometry(px(9180), px(60), px(2010), px(400));
    lblExecPackage->hide();
    lblVIP = new QLabel(QStringLiteral("VIP"), &window);
    lblVIP->setObjectName(QStringLiteral("lblVIP"));
    lblVIP->setAlignment(Qt::AlignCenter);
    lblVIP->setAutoFillBackground(true);
    lblVIP->setGeometry(px(9180), px(500), px(2010), px(450));
    lblVIP->hide();
    lblPelmora = new QLabel(QStringLiteral("PELMORA  PATIENT"), &window);
    lblPelmora->setObjectName(QStringLiteral("lblPelmora"));
    lblPelmora->setGeometry(px(120), px(8640), px(3000), px(400));
    lblPelmora->hide();
    cmdPosted = new QPushButton(QStringLiteral("&List of Posted Medicines"), &window);
    cmdPosted->setObjectName(QStringLiteral("cmdPosted"));
    cmdPosted->setToolTip(QStringLiteral("Posted Mediciines"));
    cmdPosted->setGeometry(px(9180), px(1000), px(2010), px(450));

    // Legends.
    auto* legend = new QLabel(QStringLiteral("Legend :"), &window);
    legend->setStyleSheet(QStringLiteral("color: red;"));
    legend->move(px(9180), px(1460));
    auto* cellColor = new QGroupBox(QStringLiteral("Grid Cell Color"), &window);
    cellColor->setObjectName(QStringLiteral("fraCellColor"));
    cellColor->setGeometry(px(9180), px(1720), px(2010), px(700));
    auto* medicare = new QLabel(QStringLiteral("Medicare Items"), cellColor);
    medicare->setAutoFillBackground(true);
    medicare->setStyleSheet(QStringLiteral("background: palette(tooltip-base);"));
    medicare->move(px(60), px(220));
    auto* nonMedicare = new QLabel(QStringLiteral("Non Medicare Items"), cellColor);
    nonMedicare->setStyleSheet(QStringLiteral("background: %1;").arg(vb::colorFromBgr(kNonMedicare).name()));
    nonMedicare->move(px(60), px(440));
    fraFontColor = new QGroupBox(QStringLiteral("Grid Font Color"), &window);
    fraFontColor->setObjectName(QStringLiteral("fraFontColor"));
    // A strip between the patient and the requests, the colours in two rows.
    fraFontColor->setGeometry(px(120), px(1980), px(9000), px(760));
    const struct { const char* text; quint32 color; QPointer<QLabel>* label; const char* name; } fonts[] = {
        {"PINK", 0x00FF00FF, &lblRed, "lblRed"},
        {"BLUE", 0x00FF0000, &lblBlue, "lblBlue"},
        {"GREEN", 0x0000C000, &lblGreen, "lblGreen"},
        {"ORANGE", 0x000080FF, &lblOrange, "lblOrange"},
    };
    int i = 0;
    for (const auto& f : fonts) {
        const int x = 60 + (i % 2) * 4470;
        const int y = 230 + (i / 2) * 240;
        auto* name = new QLabel(QString::fromLatin1(f.text), fraFontColor);
        name->setStyleSheet(QStringLiteral("color: %1;").arg(vb::colorFromBgr(f.color).name()));
        name->move(px(x), px(y));
        *f.label = new QLabel(fraFontColor);
        (*f.label)->setObjectName(QString::fromLatin1(f.name));
        (*f.label)->setGeometry(px(x + 800), px(y), px(3600), px(240));
        ++i;
    }
    fraFontColor->hide();

    auto* list = new QGroupBox(QStringLiteral("&List of Requests"), &window);
    list->setObjectName(QStringLiteral("Frame1"));
    list->setGeometry(px(120), px(2760), px(11010), px(3640));
    auto* priceType = new QLabel(QStringLiteral("Price Type:"), list);
    priceType->move(px(5800), px(0));
    auto* regular = new QLabel(QStringLiteral("Regular Price"), list);
    regular->setStyleSheet(QStringLiteral("background: palette(tooltip-base); color: black;"));
    regular->move(px(6700), px(0));
    auto* fixed = new QLabel(QStringLiteral("Fixed Price"), list);
    fixed->setStyleSheet(QStringLiteral("background: palette(tooltip-base); color: red;"));
    fixed->move(px(7800), px(0));
    lblMDRP = new QLabel(QStringLiteral("MDRP"), list);
    lblMDRP->setObjectName(QStringLiteral("lblMDRP"));
    lblMDRP->setStyleSheet(QStringLiteral("background: %1;").arg(vb::colorFromBgr(kMdrp).name()));
    lblMDRP->move(px(8800), px(0));
    lblMDRP->hide();
    flexMSEntry = new ui::FlexGrid(list);
    flexMSEntry->setObjectName(QStringLiteral("flexMSEntry"));
    flexMSEntry->setGeometry(px(60), px(240), px(kGridWidthTwips), px(3320));

    editor_ = new ui::EntryGridEditor(flexMSEntry, ui::EntryGridPolicy{}, flexMSEntry);
    txtEntry = editor_->textBox();
    cmdEntry = editor_->pickerButton();
    UpDown = editor_->spinner();
    txtEntry->setStyleSheet(QStringLiteral("background: %1; font: bold 8.25pt 'Arial';")
                                .arg(vb::colorFromBgr(0x00C0FFFF).name()));

    auto* previous = new QGroupBox(QStringLiteral("&Previous Orders"), &window);
    previous->setObjectName(QStringLiteral("Frame2"));
    previous->setGeometry(px(120), px(7110), px(11010), px(2000));
    flexMSHPrevious = new ui::FlexGrid(previous);
    flexMSHPrevious->setObjectName(QStringLiteral("flexMSHPrevious"));
    flexMSHPrevious->setGeometry(px(60), px(240), px(10875), px(1700));
    chkOPPrice = new QCheckBox(QStringLiteral("Out-Patient Price"), &window);
    chkOPPrice->setObjectName(QStringLiteral("chkOPPrice"));
    chkOPPrice->move(px(5250), px(8640));
    chkOPPrice->hide();

    auto button = [&](const char* name, const QString& text, const QString& tip, int x) {
        auto* b = new QPushButton(text, &window);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        if (!tip.isEmpty())
            b->setToolTip(tip);
        b->setGeometry(px(x), px(6550), px(1700), px(450));
        return b;
    };
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel Request"), QStringLiteral("Cancel Request"), 120);
    cmdDelay = button("cmdDelay", QStringLiteral("&Delay Request"), QStringLiteral("Cancel Request"), 1900);
    cmdDrugProfile = button("cmdDrugProfile", QStringLiteral("Print &Drug Profile"), QStringLiteral("Print Posted Drugs"), 3680);
    cmdPrintSave = button("cmdPrintSave", QStringLiteral("&Print/Save"), QStringLiteral("Print/Save Entry"), 5460);
    cmdSave = button("cmdSave", QStringLiteral("&Save"), {}, 7240);
    cmdClose = button("cmdClose", QStringLiteral("E&xit"), {}, 9020);
    cmdPrintBarCode = button("cmdPrintBarCode", QStringLiteral("Print &Barcode"), {}, 9020);
    cmdPrintBarCode->hide();

    timerB = new QTimer(&window);
    timerB->setObjectName(QStringLiteral("timerB"));
    timerB->setInterval(250);

    connect(cmdSave, &QPushButton::clicked, this, [this] { runHandler([this] { cmdSave_Click(); }); });
    connect(cmdPrintSave, &QPushButton::clicked, this, [this] { runHandler([this] { cmdPrintSave_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { runHandler([this] { cmdCancel_Click(); }); });
    connect(cmdDelay, &QPushButton::clicked, this, [this] { runHandler([this] { cmdDelay_Click(); }); });
    connect(cmdDocCode, &QPushButton::clicked, this, [this] { runHandler([this] { cmdDocCode_Click(); }); });
    connect(cmdDrugProfile, &QPushButton::clicked, this, [this] { runHandler([this] { cmdDrugProfile_Click(); }); });
    connect(cmdPosted, &QPushButton::clicked, this, [this] { runHandler([this] { cmdPosted_Click(); }); });
    connect(cmdPrintBarCode, &QPushButton::clicked, this, [this] {
        runHandler([this] {
            barcodeSlip_ = true;
            PrintChargeSlip();
        });
    });
    connect(chkOPPrice, &QCheckBox::clicked, this, [this] { chkOPPrice_Click(); });
    connect(timerB, &QTimer::timeout, this, [this] { timerB_Timer(); });
    connect(txtDocCode, &QLineEdit::returnPressed, this, [this] { runHandler([this] { cmdDocCode_Click(); }); });
    connect(editor_, &ui::EntryGridEditor::commit, this, [this] { runHandler([this] { txtEntry_DblClick(); }); });
    connect(editor_, &ui::EntryGridEditor::pickerClicked, this, [this] { runHandler([this] { cmdEntry_Click(); }); });
    connect(editor_, &ui::EntryGridEditor::gridDoubleClick, this,
            [this] { runHandler([this] { flexMSEntry_DblClick(); }); });
    connect(editor_, &ui::EntryGridEditor::gridFocusHandled, this, [this] { gridFocusHandled(); });
    connect(flexMSEntry, &ui::FlexGrid::EnterCell, this, [this] { runHandler([this] { enterCell(); }); });
    connect(flexMSEntry, &ui::FlexGrid::mouseMoved, this, [this](int, int) {
        flexMSEntry->setToolTip(QStringLiteral("REMARKS: ") + flexMSEntry->textMatrix(flexMSEntry->row(), columns().remarks));
    });
}

void frmCommEntry::setUpGrid()
{
    layoutRequestGrid(*flexMSEntry, {kColumns, gClientName == QLatin1String("VELSKA") ? kFormatVelska : kFormat,
                                     kGridWidthTwips, 19, 24});
}

InpatientPriceRules frmCommEntry::priceRules() const
{
    InpatientPriceRules rules;
    rules.roomMarkup = vb::val(lblMarkUp->text());
    rules.socializedPricing = gIsSocializePricing;
    rules.markupGroup = gIsMarkUpGroup;
    rules.site = gClientName;
    rules.withoutCompany = core::IsWithoutCompany(trimmedCaption(7));
    return rules;
}

bool frmCommEntry::searchItem(const QString& code)
{
    if (core::GetSwitch(core::SwitchSearchDrugByAdmission, core::kInvSwitchTable))
        gDrugFound = gDrug->Drug().SearchDrug(code, gLocationID, trimmedCaption(7));
    else
        gDrugFound = gDrug->Drug().SearchDrug(code, gLocationID);
    return gDrugFound;
}

void frmCommEntry::resetForOpening()
{
    if (core::GetSwitch(core::SwitchMdrpPricing, core::kPharmaSwitchTable))
        lblMDRP->show();
    LinesSaved = false;
    PrintMode = false;
    overriddenPrice_.clear();
    discountPictures_.clear();
    targetLocation_.clear();
    entryLocked_ = false;
    senior_ = false;
    ScanRow = 0;
    lblPatInfo[5]->setText(QStringLiteral(" "));
    lblPatInfo[6]->setText(QStringLiteral(" "));
}

void frmCommEntry::Form_Load()
{
    const RequestColumns& c = columns();
    resetForOpening();
    setUpGrid();
    editor_->policy() = requestEditorPolicy(*flexMSEntry, c,
                                            {0, 2, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25},
                                            true);
    editor_->setFirstFocus(true);
    if (gClientName != kPerUserSlipSite) {
        Label1[13]->hide();
        lblTargetLocationID->hide();
    }
    timerB->start();

    const bool opened = openPatient();
    if (!opened && !entryLocked_) {
        // No admission: the empty form of step 20.
        cmdCancel->setEnabled(true);
        txtDiscount->setEnabled(false);
        cmdPrintSave->setEnabled(false);
        cmdSave->setEnabled(false);
    }
    if (entryLocked_)
        lockEntry();
}

bool frmCommEntry::openPatient()
{
    const RequestColumns& c = columns();
    patient_ = hospital::PatientInfo{};
    if (PatientID.isEmpty() || !gPatient->LoadInfo(PatientID))
        return false;
    patient_ = gPatient->Info();
    const QString adm = patient_.AdmissionNumber;
    if (core::IsBillClosedToday(adm)) {
        vb::MsgBox(QStringLiteral("Patient's bill has been closed today.  Please verify with Billing section."),
                   vb::vbInformation, QStringLiteral("MESSAGE"));
        entryLocked_ = true;
        return false;
    }
    if (!patient_.Billed.isEmpty() && patient_.Billed != hospital::Patient::openBillDate()) {
        vb::MsgBox(QStringLiteral("Patient bill is closed.  You are not allowed to enter charges."), vb::vbInformation,
                   QStringLiteral("MESSAGE"));
        entryLocked_ = true;
        return false;
    }
    db::Connection& conn = core::SQLConnection();
    const db::Recordset med = conn.execute(
        QStringLiteral("Select PatientsMed from Patient_Data..tbPatient2 Where IdNum = ?"), {vb::trim(adm)});
    if (core::field::hasRow(med) && core::field::booleanOr(med.field(QStringLiteral("PatientsMed"))))
        vb::MsgBox(QStringLiteral("This patient is tagged under patients med."), vb::vbInformation,
                   QStringLiteral("Message"));
    const QString package = core::GetExecutivePackage(adm);
    lblExecPackage->setVisible(!package.isEmpty());
    if (!package.isEmpty())
        lblExecPackage->setText(package);
    if (gIsPelmora)
        lblPelmora->setVisible(core::IsPelmoraPatient(adm));

    lblPatInfo[7]->setText(QStringLiteral(" ") + patient_.AdmissionNumber);
    lblPatInfo[0]->setText(QStringLiteral(" ") + patient_.HospitalNumber);
    lblPatInfo[1]->setText(QStringLiteral(" ") + patient_.StationID + QStringLiteral(" - ") + patient_.Station);
    lblPatInfo[2]->setText(QStringLiteral(" ") + patient_.PatientName);
    txtDocCode->setText(patient_.DoctorID);
    lblPatInfo[3]->setText(QStringLiteral(" ") + patient_.Doctor);
    lblPatInfo[4]->setText(QStringLiteral(" ") + RequestedStationID + QStringLiteral(" (") + patient_.RoomNumber
                           + QStringLiteral(")"));
    lblPatInfo[8]->setText(QStringLiteral(" ") + patient_.Company);
    lblPatInfo[9]->setText(QStringLiteral(" ") + patient_.Age);
    lblPatInfo[10]->setText(QStringLiteral(" ") + patient_.Sex.left(1));
    if (gClientName == kPerUserSlipSite)
        lblPatInfo[5]->setText(GetUserChargeSlipNumber());

    if (gIsSocializePricing) {
        const db::Recordset room =
            conn.execute(QStringLiteral("Inventory..Pharma_GetRoomClassAndMarkUp ?"), {adm});
        if (core::field::hasRow(room)) {
            lblMarkUp->setText(textOf(room, "MarkUp"));
            lblRoomClass->setText(textOf(room, "RoomClass"));
            lblMarkUp->show();
            lblRoomClass->show();
        }
    }
    senior_ = patient_.SeniorCitizen;
    if (senior_) {
        txtDiscount->setText(QString::number(gOptionsSeniorDiscount));
        chkSenior->setChecked(true);
    } else {
        chkSenior->setChecked(false);
        txtDiscount->setEnabled(false);
        flexMSEntry->setColWidth(c.discountPicture, 0);
    }

    db::Recordset pending = gDrug->Drug().ListPendingRequests(PatientID, RequestedStationID);
    if (gClientName == kPerUserSlipSite) {
        pending.moveFirst();
        lblTargetLocationID->setText(pending.eof() ? QString() : textOf(pending, "TargetLocationID"));
    } else {
        lblTargetLocationID->setText(QString());
    }
    if (pending.recordCount() > 0) {
        loadLines(pending);
        lblPatInfo[6]->setText(vb::str(core::SumGridColumn(*flexMSEntry, c.amount, 1)));
        LoadListProfile(lblPatInfo[7]->text(), flexMSEntry->textMatrix(flexMSEntry->row(), c.code),
                        flexMSEntry->row());
    }

    if (gShowColorAntibioticClass) {
        fraFontColor->show();
        const db::Recordset colors = conn.execute(QStringLiteral("Inventory..Pharma_GetColorCoding"));
        if (core::field::hasRow(colors)) {
            lblRed->setText(QStringLiteral("- ") + textOf(colors, "RED"));
            lblBlue->setText(QStringLiteral("- ") + textOf(colors, "BLUE"));
            lblGreen->setText(QStringLiteral("- ") + textOf(colors, "GREEN"));
            lblOrange->setText(QStringLiteral("- ") + textOf(colors, "ORANGE"));
        }
        MarkAntiBiotic();
    }
    if (senior_) {
        editor_->hideEditor();
        cmdCancel->setEnabled(false);
    } else {
        cmdCancel->setEnabled(true);
        txtDiscount->setEnabled(false);
    }
    cmdPrintSave->setEnabled(false);
    cmdSave->setEnabled(false);
    const db::Recordset vip =
        conn.execute(QStringLiteral("Select VIP from Patient_Data..tbPatient2 where IDNum = ?"), {adm});
    if (core::field::hasRow(vip) && core::field::booleanOr(vip.field(QStringLiteral("VIP"))))
        lblVIP->show();
    if (gIsCheckBarCode) {
        flexMSEntry->setCurrentCellRC(1, 1);
        editor_->putTextBox(1, 1);
    }
    return true;
}

void frmCommEntry::fillRequestCells(int row, const db::Recordset& pending, const QString& quantity)
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    g.setTextMatrix(row, c.dosage, textOf(pending, "Dosage"));
    g.setTextMatrix(row, c.requested, quantity);
    g.setTextMatrix(row, c.issued, quantity);
    g.setTextMatrix(row, c.remarks, textOf(pending, "Remarks"));
    g.setTextMatrix(row, c.requestNumber, textOf(pending, "RequestNumber"));
    g.setTextMatrix(row, c.nurse, textOf(pending, "user"));
    g.setTextMatrix(row, c.requestDate, textOf(pending, "Request Date"));
}

void frmCommEntry::fillGenericCells(int row, const QString& code, const QString& generic)
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    g.setTextMatrix(row, c.code, code);
    g.setTextMatrix(row, c.description, QStringLiteral("G: ") + generic);
    g.setTextMatrix(row, c.stock, QStringLiteral("n/a"));
    g.setTextMatrix(row, c.unitPrice, QStringLiteral("n/a"));
    g.setTextMatrix(row, c.requestedCode, code);
    g.setTextMatrix(row, c.genericPending, QStringLiteral("*"));
    g.setTextMatrix(row, c.genericMark, QStringLiteral("*"));
    g.setTextMatrix(row, c.genericName, generic);
    g.setTextMatrix(row, c.fixedCharge, vb::cstr(core::GetFixedCharge(vb::cstr(vb::val(code)))));
}

void frmCommEntry::loadLines(db::Recordset& pending)
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    const InpatientPriceRules rules = priceRules();
    const bool mdrpSwitch = core::GetSwitch(core::SwitchMdrpPricing, core::kPharmaSwitchTable);
    QSignalBlocker quiet(&g); // no editor placement or profile query per loaded cell
    int n = 1;
    for (pending.moveFirst(); !pending.eof(); pending.moveNext()) {
        const QString code = textOf(pending, "Drug Code");
        const QString quantity = textOf(pending, "Quantity");
        const double q = vb::val(quantity);
        auto common = [&] {
            fillRequestCells(n, pending, quantity);
            if (gIsCheckBarCode) {
                g.setTextMatrix(n, c.barCode, textOf(pending, "barCode"));
                g.setTextMatrix(n, c.scanMark, QStringLiteral("0"));
            }
        };
        if (core::field::booleanOr(pending.field(QStringLiteral("IsGeneric")))) {
            if (!gDrug->Drug().Generic().search(vb::val(code)))
                continue;
            const QString generic = gDrug->Drug().Generic().GenericName();
            g.setRows(n + 1);
            g.setTextMatrix(n, 0, QString::number(n) + QStringLiteral("+"));
            fillGenericCells(n, code, generic);
            common();
            setDiscountPicture(n, 1);
        } else {
            if (!searchItem(code))
                continue;
            const hospital::DrugItem item = gDrug->Drug().Item();
            const UnitPrice price = inpatientUnitPrice(item.Invent, rules);
            const double fixedCharge = core::GetFixedCharge(code);
            g.setRows(n + 1);
            g.setTextMatrix(n, 0, QString::number(n));
            g.setTextMatrix(n, c.code, item.DrugCode);
            g.setTextMatrix(n, c.description, item.DrugName + QStringLiteral(" ") + item.Description);
            common();
            g.setTextMatrix(n, c.stock, vb::cstr(item.Invent.StockOnHand));
            g.setTextMatrix(n, c.unitPrice, price.text);
            g.setTextMatrix(n, c.priceOut, vb::cstr(item.Invent.SellingPriceOut));
            g.setTextMatrix(n, c.requestedCode, item.DrugCode);
            g.setTextMatrix(n, c.secondPrice, price.text);
            g.setTextMatrix(n, c.oldAmount, textOf(pending, "Amount"));
            g.setTextMatrix(n, c.fixedCharge, vb::cstr(fixedCharge));
            g.setTextMatrix(n, c.amount, loadedLineAmount(price, item.Invent, q, fixedCharge));
            if (mdrpSwitch && core::IsMDRPItem(code) == 1) {
                g.setTextMatrix(n, c.unitPrice, vb::cstr(core::GetMDRPDrugPrice(code)));
                g.setCellBackColorAt(n, c.code, vb::colorFromBgr(kMdrp));
                g.setTextMatrix(n, c.amount, vb::format(q * vb::val(g.textMatrix(n, c.unitPrice)), u"######0.00"));
            }
        }
        Mark_FixedPrice();
        markScanColumn(g.textMatrix(n, c.genericPending) == QLatin1String("*"));
        ++n;
    }
    g.setRow(1);
    g.setCol(1);
    if (gIsCheckBarCode)
        g.setRow(g.rows() - 1);
}

void frmCommEntry::markScanColumn(bool afterGeneric)
{
    if (!gIsCheckBarCode)
        return;
    const QIcon picture = afterGeneric ? pictures_[1] : scanPicture(ScanPicture::Unchecked);
    for (int r = 1; r < flexMSEntry->rows(); ++r)
        flexMSEntry->setCellPictureAt(r, 0, picture);
}

void frmCommEntry::lockEntry()
{
    // A closed bill takes no charges: nothing can be entered, saved or cancelled.
    editor_->hideEditor();
    flexMSEntry->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdPrintSave->setEnabled(false);
    cmdCancel->setEnabled(false);
    cmdDelay->setEnabled(false);
}

bool frmCommEntry::IsMedicareItem(const QString& itemId)
{
    const db::Recordset rs = core::SQLConnection().execute(QStringLiteral("Inventory..Pharma_IsMedicareItem ?"), {itemId});
    if (!core::field::hasRow(rs))
        return false;
    const QVariant type = rs.field(QStringLiteral("MedicareType"));
    return !type.isNull() && type.toString() != QLatin1String("N");
}

void frmCommEntry::Form_Activate()
{
    for (int r = 1; r < flexMSEntry->rows(); ++r) {
        if (!IsMedicareItem(flexMSEntry->textMatrix(r, columns().code))) {
            for (int col = 1; col <= 19; ++col)
                flexMSEntry->setCellBackColorAt(r, col, vb::colorFromBgr(kNonMedicare));
        }
    }
}

void frmCommEntry::Form_QueryUnload(bool& cancel, ui::UnloadMode)
{
    if (canSave() && !LinesSaved) {
        if (vb::MsgBox(QStringLiteral("You have unsaved entry.  Do you wish to exit?"), vb::vbQuestion | vb::vbYesNo)
            == vb::vbNo)
            cancel = true;
    }
}

void frmCommEntry::Form_Unload(bool&)
{
    if (timerB)
        timerB->stop();
}

void frmCommEntry::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_Escape) {
        keyCode = 0;
        cmdClose_Click();
    }
}

void frmCommEntry::cmdClose_Click()
{
    CancelledForm = true;
    unload();
}

void frmCommEntry::timerB_Timer()
{
    static const quint32 steps[] = {0x00C0C0FF, 0x000000FF, 0x000000C0, 0x00000080};
    const quint32 now = vb::bgrFromColor(lblVIP->palette().color(QPalette::Window));
    quint32 next = steps[0];
    for (int i = 0; i < 4; ++i) {
        if (now == steps[i]) {
            next = steps[(i + 1) % 4];
            break;
        }
    }
    QPalette palette = lblVIP->palette();
    palette.setColor(QPalette::Window, vb::colorFromBgr(next));
    palette.setColor(QPalette::WindowText, vb::colorFromBgr(0x00C0FFFF));
    lblVIP->setPalette(palette);
}

void frmCommEntry::enterCell()
{
    const RequestColumns& c = columns();
    if (flexMSEntry->rows() <= 0)
        return;
    if (gIsCheckBarCode)
        ScanRow = flexMSEntry->row();
    cmdCancel->setEnabled(!entryLocked_ && !lines().isCancelled(flexMSEntry->row()));
    if (!entryLocked_ && canSave()) {
        cmdPrintSave->setEnabled(true);
        cmdSave->setEnabled(true);
    }
    LoadListProfile(lblPatInfo[7]->text(), flexMSEntry->textMatrix(flexMSEntry->row(), c.code), flexMSEntry->row());
}

void frmCommEntry::gridFocusHandled()
{
    if (entryLocked_)
        return;
    bool enable = canSave();
    if (gIsCheckBarCode)
        enable = enable && flexMSEntry->textMatrix(flexMSEntry->row(), columns().scanMark) == QLatin1String("1");
    cmdSave->setEnabled(enable);
    cmdPrintSave->setEnabled(enable);
}

void frmCommEntry::refreshTotal()
{
    lblPatInfo[6]->setText(QStringLiteral(" ") + TotalCharges());
}

void frmCommEntry::setDiscountPicture(int row, int picture)
{
    discountPictures_[row] = picture;
    flexMSEntry->setCellPictureAt(row, columns().discountPicture, pictures_[picture - 1]);
}

void frmCommEntry::Mark_FixedPrice()
{
    const RequestColumns& c = columns();
    for (int i = 1; i < flexMSEntry->rows(); ++i) {
        if (vb::val(flexMSEntry->textMatrix(i, c.fixedCharge)) == 0)
            continue;
        for (int j = 1; j < c.fixedCharge; ++j)
            flexMSEntry->setCellForeColorAt(i, j, vb::colorFromBgr(kFixedPriceText));
    }
}

void frmCommEntry::MarkAntiBiotic()
{
    const RequestColumns& c = columns();
    for (int i = 1; i < flexMSEntry->rows(); ++i) {
        const QString color = core::GetAntibioticClassColor(flexMSEntry->textMatrix(i, c.code));
        if (color.isEmpty())
            continue;
        for (int j : {c.code, c.description}) {
            flexMSEntry->setCellFontBoldAt(i, j, true);
            flexMSEntry->setCellForeColorAt(i, j, vb::colorFromBgr(quint32(color.toLongLong())));
        }
    }
}

void frmCommEntry::LoadListProfile(const QString& patientId, const QString& itemCode, int row)
{
    const RequestColumns& c = columns();
    ui::FlexGrid& p = *flexMSHPrevious;
    p.setRedraw(false);
    p.clearGrid();
    p.setFixedCols(0);
    p.setFixedRows(1);
    p.setRows(2);
    const int w = int(std::lround(double(kGridWidthTwips) / 6)); // the previous-orders grid is as wide as the entry grid
    db::Recordset list;
    if (flexMSEntry->textMatrix(row, c.genericPending) == QLatin1String("*")) {
        p.setCols(6);
        p.setFormatString(QStringLiteral("<Trans. Date |<Product Name |<Frequency |<Quantity |<Dosage |<Remark"));
        for (int col = 0; col < 6; ++col)
            p.setColWidth(col, col == 1 || col == 5 ? 2 * w : w);
        list = gDrug->Drug().ListProfileGeneric(patientId, vb::val(itemCode));
    } else {
        p.setCols(5);
        p.setFormatString(QStringLiteral("<Trans. Date |<Frequency |<Quantity |<Dosage |<Remark"));
        for (int col = 0; col < 5; ++col)
            p.setColWidth(col, col == 4 ? 2 * w : w);
        list = gDrug->Drug().ListProfile(patientId, itemCode);
    }
    if (list.recordCount() > 0) {
        p.setRows(1 + int(list.recordCount()));
        int r = 1;
        for (list.moveFirst(); !list.eof(); list.moveNext(), ++r) {
            for (int col = 0; col < p.cols() && col < list.fieldCount(); ++col)
                p.setTextMatrix(r, col, core::field::textOr(list.field(col)));
        }
        if (vb::trim(flexMSEntry->textMatrix(row, c.remarks)) == QLatin1String("--Issued---")
            && flexMSEntry->textMatrix(row, c.dosage) == kNotCharged) {
            p.setRows(p.rows() + 1);
            p.setTextMatrix(p.rows() - 1, 0, QStringLiteral("Discontinued"));
        }
    }
    core::SetGridCellColors(p, true);
    p.setRedraw(true);
}

void frmCommEntry::chkOPPrice_Click()
{
    const RequestColumns& c = columns();
    for (int r = 1; r < flexMSEntry->rows(); ++r) {
        const double price = vb::val(flexMSEntry->textMatrix(r, chkOPPrice->isChecked() ? c.priceOut : c.unitPrice));
        flexMSEntry->setTextMatrix(r, c.amount,
                                   vb::format(vb::val(flexMSEntry->textMatrix(r, c.requested)) * price, u"######.00"));
    }
}

} // namespace requests
