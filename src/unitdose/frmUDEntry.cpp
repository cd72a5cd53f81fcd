// The unit-dose form: its window, the opening, the list of orders, the
// previous issues of the selected item, button states and closing.
#include "unitdose/frmUDEntry.h"

#include "unitdose/UnitDoseGrid.h"
#include "unitdose/UnitDoseLoader.h"
#include "unitdose/UnitDoseQueries.h"

#include "core/Components.h"
#include "core/FieldValues.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/SiteSettings.h"
#include "entry/PreviousOrders.h"
#include "hospital/components/clsDrug.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FittingLabel.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/UpDown.h"
#include "platform/vb/Colors.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"
#include "platform/vb/Twips.h"
#include "session/UntrappedErrors.h"

#include <QSignalBlocker>

#include <cmath>

namespace unitdose {

namespace {

// Width in twips of the orders grid; buildGrids sizes the widget with it and layoutUnitDoseGrid
// lays the columns out over the same width, so the two stay matched.
constexpr int kGridWidthTwips = 10080;
// Width in twips of the previous-orders grid; buildGrids and every LoadListProfile lay its columns
// out over this width.
constexpr int kPreviousWidthTwips = 10080;

// Every position and size on the form is given in twips and goes through this conversion to
// pixels.
int px(double twips)
{
    return vb::twipsToPixels(twips);
}

// An error that leaves a handler is shown, not carried into the event loop.
void guarded(const std::function<void()>& handler)
{
    session::RunTrapped(handler);
}

} // namespace

// Only the form's name is set here; the controls are made later in buildControls.
frmUDEntry::frmUDEntry()
    : ui::Form(QStringLiteral("frmUDEntry"))
{
}

frmUDEntry::~frmUDEntry() = default;

// Grid rows count from 1 because row 0 is the header, so row 1 is lines_[0]. With three lines,
// rows 1 to 3 are checked by canSaveLine, and rows 0 and 4 give false.
bool frmUDEntry::CanSaveRow(int row) const
{
    return row >= 1 && row <= int(lines_.size()) && canSaveLine(lines_[row - 1]);
}

// The order of the calls matters. buildGrids makes Label1[0] the grid's buddy, so it needs
// buildHeader to have run first. buildButtons sets the tab order after flexMSHPrevious exists.
// connectControls comes last because it uses every control. The two control arrays are emptied
// before buildHeader fills them by index. Key preview lets Form_KeyDown see Escape.
void frmUDEntry::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Automatic Dispensing ( Unit Dose )"));
    window.setFixedSize(px(10500), px(7470));
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.setFont(QFont(QStringLiteral("Arial"), 9));
    setKeyPreview(true);
    lblPatInfo.clear();
    Label1.clear();
    buildHeader(window);
    buildGrids(window);
    buildButtons(window);
    connectControls();
}

void frmUDEntry::buildHeader(ui::FormWindow& window)
{
    // The banner stays hidden until Form_Load decides, from the patient or the site, whether to
    // show it.
    lblPelmora = new QLabel(QStringLiteral("PELMORA  PATIENT"), &window);
    lblPelmora->setObjectName(QStringLiteral("lblPelmora"));
    lblPelmora->setAlignment(Qt::AlignCenter);
    lblPelmora->setFrameShape(QFrame::Box);
    lblPelmora->setStyleSheet(QStringLiteral("font: bold 14.25pt 'Arial'; background: %1; color: %2;")
                                  .arg(vb::colorFromBgr(0x00FFC0C0).name(), vb::colorFromBgr(0x0099523E).name()));
    lblPelmora->setGeometry(px(120), px(60), px(3600), px(420));
    lblPelmora->hide();

    cmdPosted = new QPushButton(QStringLiteral("List of Posted &Medicines"), &window);
    cmdPosted->setObjectName(QStringLiteral("cmdPosted"));
    cmdPosted->setToolTip(QStringLiteral("Posted Mediciines"));
    cmdPosted->setAutoDefault(false);
    cmdPosted->setGeometry(px(7560), px(60), px(2760), px(420));

    fraPatInfo = new QGroupBox(QStringLiteral("Patient Information"), &window);
    fraPatInfo->setObjectName(QStringLiteral("fraPatInfo"));
    fraPatInfo->setGeometry(px(120), px(520), px(10200), px(1860));
    // The index given to caption or value is the control-array index, not the place on screen.
    // Code elsewhere reads the values by index: 7 is the admission number, 0 the hospital number,
    // 2 the name, 3 the doctor, 1 the station, 4 the room, 5 the charge slip, 6 the total, 8 the
    // age and 9 the sex.
    auto caption = [this](int index, const char* text, int x, int y) {
        auto* l = Label1.add(index, new QLabel(QString::fromLatin1(text), fraPatInfo));
        l->setGeometry(px(x), px(y), px(1320), px(285));
    };
    auto value = [this](int index, int x, int y, int w) {
        auto* l = lblPatInfo.add(index, new ui::FittingLabel(QString(), fraPatInfo));
        l->setFrameShape(QFrame::Box);
        l->setWordWrap(false);
        l->setStyleSheet(QStringLiteral("font: bold 9pt 'Arial'; background: palette(window); color: palette(window-text);"));
        l->setGeometry(px(x), px(y), px(w), px(285));
    };
    // Two columns of captions and values; the drug-type choice on the right.
    caption(0, "Admissio&n No.", 120, 300);
    // The admission number's box (index 7). Its text, with its leading blank, is the id that
    // LoadUnitDoseList and enterCell pass to LoadListProfile.
    value(7, 1460, 270, 2760);
    caption(1, "Hospital No.", 4300, 300);
    value(0, 5600, 270, 2000);
    caption(4, "Name", 120, 620);
    value(2, 1460, 590, 2760);
    caption(2, "Charge Slip", 4300, 620);
    value(5, 5600, 590, 2000);
    caption(5, "Doctor", 120, 940);
    value(3, 1460, 910, 2760);
    caption(3, "Total Charges", 4300, 940);
    value(6, 5600, 910, 2000);
    caption(6, "Station", 120, 1260);
    value(1, 1460, 1230, 2760);
    caption(7, "Room No.", 4300, 1260);
    // A room's name runs long ("ICU-1 - Intensive Care Unit"): its box
    // reaches under the drug-type choice.
    value(4, 5600, 1230, 4480);
    caption(8, "Age", 120, 1560);
    value(8, 1460, 1530, 900);
    caption(9, "Sex", 2500, 1560);
    value(9, 3000, 1530, 600);

    // The drug-type choice sits inside the patient frame, to the right of the second column of
    // values.
    Frame4 = new QGroupBox(QStringLiteral("Drug Type"), fraPatInfo);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setGeometry(px(7700), px(240), px(2380), px(960));
    Option1 = new QRadioButton(QStringLiteral("&All"), Frame4);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(px(150), px(280), px(2150), px(300));
    Option2 = new QRadioButton(QStringLiteral("&For Unit Dose Only"), Frame4);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(px(150), px(640), px(2150), px(300));
}

void frmUDEntry::buildGrids(ui::FormWindow& window)
{
    Frame1 = new QGroupBox(QStringLiteral("&List of Requests"), &window);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(px(120), px(2420), px(10200), px(2640));
    flexMSEntry = new ui::FlexGrid(Frame1);
    flexMSEntry->setObjectName(QStringLiteral("flexMSEntry"));
    flexMSEntry->setGeometry(px(60), px(240), px(kGridWidthTwips), px(2340));
    Label1[0]->setBuddy(flexMSEntry); // "Admissio&n No." takes the pharmacist to the orders

    // The editor is bound to lines_ through its policy. The text box, picker button and spinner
    // belong to the editor and are kept as members so the handlers can reach them.
    editor_ = new ui::EntryGridEditor(flexMSEntry, unitDoseEditorPolicy(lines_), flexMSEntry);
    txtEntry = editor_->textBox();
    cmdEntry = editor_->pickerButton();
    UpDown = editor_->spinner();
    txtEntry->setStyleSheet(QStringLiteral("background: %1;").arg(vb::colorFromBgr(0x00C0FFFF).name()));

    Frame2 = new QGroupBox(QStringLiteral("Previous &Orders"), &window);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(px(120), px(5640), px(10200), px(1740));
    flexMSHPrevious = new ui::FlexGrid(Frame2);
    flexMSHPrevious->setObjectName(QStringLiteral("flexMSHPrevious"));
    flexMSHPrevious->setGeometry(px(60), px(240), px(kPreviousWidthTwips), px(1440));
    // The previous-orders grid is laid out empty here. LoadListProfile lays it out again for each
    // row entered.
    entry::layOutPreviousOrders(*flexMSHPrevious, kPreviousWidthTwips);
}

void frmUDEntry::buildButtons(ui::FormWindow& window)
{
    // All buttons share one row at y 5120 with height 450. That places them between the orders
    // frame, which ends at 2420 + 2640 = 5060, and the previous-orders frame, which starts at
    // 5640.
    auto button = [&window](const char* name, const char* text, const char* tip, int x, int w) {
        auto* b = new QPushButton(QString::fromLatin1(text), &window);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setToolTip(QString::fromLatin1(tip));
        b->setGeometry(px(x), px(5120), px(w), px(450));
        return b;
    };
    cmdCancel = button("cmdCancel", "&By-Pass Request", "ByPass Request", 120, 1700);
    cmdDiscontinue = button("cmdDiscontinue", "&Discontinue", "ByPass Request", 1860, 1300);
    cmdPrintBarcode = button("cmdPrintBarcode", "Print Bar&code", "", 3200, 1500);
    cmdDrugProfile = button("cmdDrugProfile", "Print Dr&ug Profile", "Print Posted Drugs", 4740, 1800);
    cmdPrintSave = button("cmdPrintSave", "&Print", "Print/Save Entry", 6580, 1200);
    cmdSave = button("cmdSave", "&Save", "Save Entry", 7820, 1200);
    cmdClose = button("cmdClose", "E&xit", "Close this Window", 9060, 1260);
    // The buttons stand between the two grids: Tab reaches them before the
    // previous orders below.
    QWidget::setTabOrder(cmdClose, flexMSHPrevious);
}

// A radio button's toggled signal fires for the button being unchecked as well as checked. Acting
// only on "on" reads the list once per choice. Every handler except Exit runs inside guarded.
void frmUDEntry::connectControls()
{
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            guarded([this] { chooseDrugType(kAllTypes, Option2); });
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            guarded([this] { chooseDrugType(kUnitDoseOnly, Option1); });
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { guarded([this] { cmdCancel_Click(); }); });
    connect(cmdDiscontinue, &QPushButton::clicked, this, [this] { guarded([this] { cmdDiscontinue_Click(); }); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { guarded([this] { cmdSave_Click(); }); });
    connect(cmdPrintSave, &QPushButton::clicked, this, [this] { guarded([this] { cmdPrintSave_Click(); }); });
    connect(cmdPrintBarcode, &QPushButton::clicked, this, [this] { guarded([this] { cmdPrintBarcode_Click(); }); });
    connect(cmdDrugProfile, &QPushButton::clicked, this, [this] { guarded([this] { cmdDrugProfile_Click(); }); });
    connect(cmdPosted, &QPushButton::clicked, this, [this] { guarded([this] { cmdPosted_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // The editor's commit goes to txtEntry_DblClick, which picks the entry by the column being
    // edited.
    connect(editor_, &ui::EntryGridEditor::commit, this, [this] { guarded([this] { txtEntry_DblClick(); }); });
    connect(editor_, &ui::EntryGridEditor::pickerClicked, this, [this] { guarded([this] { cmdEntry_Click(); }); });
    connect(editor_, &ui::EntryGridEditor::gridFocusHandled, this, [this] { gridFocusHandled(); });
    connect(flexMSEntry, &ui::FlexGrid::EnterCell, this, [this] { guarded([this] { enterCell(); }); });
    // The tooltip follows the grid's current row, not the row under the mouse.
    connect(flexMSEntry, &ui::FlexGrid::mouseMoved, this, [this](int, int) {
        // The current line's remarks, wherever the mouse is.
        const UnitDoseLine* line = currentLine();
        flexMSEntry->setToolTip(QStringLiteral("REMARKS: ") + (line ? line->shownRemarks() : QString()));
    });
}

// Each opening resets the four flags and both line vectors. The patient is loaded only when
// PatientID is not empty and LoadInfo succeeds. Otherwise patientLoaded_ stays false, the captions
// stay blank, and admission() falls back to PatientID.
void frmUDEntry::Form_Load()
{
    blnSaved = blnPrintMode = blnSaveDone = blnPrinted = false;
    lines_.clear();
    listed_.clear();
    patient_ = {};
    patientLoaded_ = false;
    editor_->setFirstFocus(true);

    // Two rows: the header and one empty row, until a list is read.
    flexMSEntry->setRows(2);
    flexMSEntry->setCols(col::kCount);

    if (!PatientID.isEmpty() && gPatient->LoadInfo(PatientID)) {
        patient_ = gPatient->Info();
        patientLoaded_ = true;
        showPatient();
        if (gIsPelmora)
            lblPelmora->setVisible(core::IsPelmoraPatient(patient_.AdmissionNumber));
    }
    // Its toggle lists the orders for unit dose only.
    Option2->setChecked(true);
    // Save and Print start disabled. Only enterCell or gridFocusHandled turns them on, and only
    // when canSave holds and not every line is by-passed.
    cmdPrintSave->setEnabled(false);
    cmdSave->setEnabled(false);
    // At this site the banner shows whatever the patient lookup decided.
    if (core::atSite({"VELSKA"}))
        lblPelmora->show();
    // The pharmacist starts on the orders (the editor opens on the first
    // line); with none listed, on the choice of all drug types.
    if (flexMSEntry->isEnabled() && !lines_.empty())
        flexMSEntry->setFocus();
    else
        Option1->setFocus();
}

// Each caption gets a leading blank, which trimmedCaption strips for the reports. The charge slip
// comes from the current dispensing slip, not from the patient record. The sex keeps its first
// character only, so "Female" shows as " F".
void frmUDEntry::showPatient()
{
    const QString blank = QStringLiteral(" ");
    setCaption(7, blank + patient_.AdmissionNumber);
    setCaption(0, blank + patient_.HospitalNumber);
    setCaption(5, blank + gDrug->Drug().Chargeslip().CurrentDispensingChargeSlip());
    setCaption(2, blank + patient_.PatientName);
    setCaption(3, blank + patient_.Doctor);
    setCaption(1, blank + patient_.StationID + QStringLiteral(" - ") + patient_.Station);
    setCaption(4, blank + patient_.RoomNumber + QStringLiteral(" - ") + patient_.Room);
    setCaption(8, blank + patient_.Age);
    setCaption(9, blank + vb::left(patient_.Sex, 1));
}

void frmUDEntry::setCaption(int index, const QString& text)
{
    lblPatInfo[index]->setText(text);
}

QString frmUDEntry::trimmedCaption(int index) const
{
    return vb::trim(lblPatInfo[index]->text());
}

QString frmUDEntry::admission() const
{
    // Trimmed in both cases, so a PatientID padded as listed still names the same admission.
    return patientLoaded_ ? vb::trim(patient_.AdmissionNumber) : vb::trim(PatientID);
}

// Gives nullptr when the grid has been destroyed, on the header row 0, or past the last line. For
// example, row 4 with three lines gives nullptr.
UnitDoseLine* frmUDEntry::currentLine()
{
    const int row = flexMSEntry ? flexMSEntry->row() : 0;
    return row >= 1 && row <= int(lines_.size()) ? &lines_[row - 1] : nullptr;
}

// Rows outside 1..lines_.size() are ignored, so the header row is never rewritten from a line.
void frmUDEntry::showRow(int row)
{
    if (row >= 1 && row <= int(lines_.size()))
        showLine(*flexMSEntry, row, lines_[row - 1]);
}

// True adds the leading blank that showPatient gives every caption; LoadUnitDoseList passes false.
void frmUDEntry::refreshTotal(bool leadingBlank)
{
    setCaption(6, (leadingBlank ? QStringLiteral(" ") : QString()) + TotalCharges());
}

// The signals stay blocked while the grid is filled and its current cell is set to (1, code), so
// EnterCell never fires during the load. The profile and button states are therefore refreshed by
// hand after the blocker ends. listed_ keeps a copy of the lines as read, which the checks on
// changing the drug type and on closing compare against.
void frmUDEntry::LoadUnitDoseList(const QString& filter)
{
    ui::FlexGrid& g = *flexMSEntry;
    UnitDoseList list;
    {
        // No editor placement, profile read or button update per filled cell.
        const QSignalBlocker quiet(&g);
        g.setRedraw(false);
        layoutUnitDoseGrid(g, kGridWidthTwips);
        lines_.clear();
        list = listUnitDoseOrders(PatientID, filter);
        lines_ = std::move(list.lines);
        listed_ = lines_;
        showLines(g, lines_);
        g.setCurrentCellRC(1, col::kCode);
        refreshTotal(false);
        g.setRedraw(true);
    }
    // The previous orders are read only when the list held an order; otherwise that grid keeps
    // what it showed before.
    if (list.anyOrder)
        LoadListProfile(lblPatInfo[7]->text(), g.textMatrix(g.row(), col::kCode), g.row());
    editor_->hideEditor();
    // The grid is enabled only when a list was found. Only then does the text box start with the
    // current cell's text.
    if (list.listFound)
        txtEntry->setText(g.text());
    g.setEnabled(list.listFound);
    setSetAsideButtons();
}

// If the pharmacist answers No with Option1 just chosen, Option2 is checked again with both
// buttons' signals blocked. No toggled signal reaches this method again, and the lines stay as
// they were.
void frmUDEntry::chooseDrugType(const QString& filter, QRadioButton* listedBy)
{
    // The list read again drops what was entered on it: asked first, as on
    // closing; No keeps the lines and the drug type they were listed by.
    if (!AllByPassed() && listingAgainLosesWork(lines_, listed_)
        && vb::askBeforeLosing(QStringLiteral("Data will not be saved, do you wish to change the drug type?"),
                               vb::vbQuestion | vb::vbYesNo)
               != vb::vbYes) {
        const QSignalBlocker all(Option1), unitDoseOnly(Option2);
        listedBy->setChecked(true);
        return;
    }
    LoadUnitDoseList(filter);
}

// The discontinue line is added only when fillPreviousOrders returns true and the given row's line
// shows the discontinued remark. A row out of range has no line, so only the issues are shown.
void frmUDEntry::LoadListProfile(const QString& idNum, const QString& itemId, int row)
{
    ui::FlexGrid& p = *flexMSHPrevious;
    p.setRedraw(false);
    p.clearSpans();
    entry::layOutPreviousOrders(p, kPreviousWidthTwips);
    db::Recordset profile = gDrug->Drug().ListProfile(idNum, itemId);
    const UnitDoseLine* line = row >= 1 && row <= int(lines_.size()) ? &lines_[row - 1] : nullptr;
    if (entry::fillPreviousOrders(p, profile) && line && vb::trim(line->shownRemarks()) == kDiscontinuedRemark) {
        // One line under the issues: who discontinued the order, across the
        // four columns after the date.
        const int r = p.rows();
        p.setRows(r + 1);
        if (const auto by = DiscontinueInfo(vb::trim(idNum), line->orderItem)) {
            p.setTextMatrix(r, 0, core::field::textOr(by->date));
            for (int c = 1; c <= 4; ++c)
                p.setTextMatrix(r, c, QStringLiteral("Discontinued by ") + by->user);
            p.setSpan(r - p.fixedRows(), 1, 1, 4);
        } else {
            p.setTextMatrix(r, 0, QStringLiteral("Discontinued"));
        }
    }
    p.setRedraw(true);
}

// Called on each cell the grid enters. It disables Save and Print when every line is by-passed and
// enables them when canSave holds; in any other case they keep their state.
void frmUDEntry::enterCell()
{
    setSetAsideButtons();
    const int r = flexMSEntry->row();
    LoadListProfile(lblPatInfo[7]->text(), flexMSEntry->textMatrix(r, col::kCode), r);
    if (AllByPassed()) {
        cmdSave->setEnabled(false);
        cmdPrintSave->setEnabled(false);
    } else if (canSave()) {
        cmdSave->setEnabled(true);
        cmdPrintSave->setEnabled(true);
    }
}

// Unlike enterCell, this sets both buttons from one expression, so they are disabled whenever
// nothing can be saved.
void frmUDEntry::gridFocusHandled()
{
    const bool enable = !AllByPassed() && canSave();
    cmdSave->setEnabled(enable);
    cmdPrintSave->setEnabled(enable);
    setSetAsideButtons();
}

// By-pass is off for a line that is not charged or is already by-passed. Discontinue is off only
// for a line already discontinued.
void frmUDEntry::setSetAsideButtons()
{
    // With no line listed there is nothing to by-pass or discontinue.
    const UnitDoseLine* line = currentLine();
    cmdCancel->setEnabled(line && line->state != LineState::NotCharged && line->state != LineState::ByPassed);
    cmdDiscontinue->setEnabled(line && line->state != LineState::Discontinued);
}

// Exit and Escape both close the form this way.
void frmUDEntry::cmdClose_Click()
{
    unload();
}

// Setting keyCode to 0 marks Escape as handled before closing.
void frmUDEntry::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_Escape) {
        keyCode = 0;
        cmdClose_Click();
    }
}

// Only an explicit No cancels the close. The question is skipped when every line is by-passed,
// when the lines hold no work that closing would lose, or once a save has taken a line.
void frmUDEntry::Form_QueryUnload(bool& cancel, ui::UnloadMode)
{
    // Doses issued today and left as listed are no work to lose.
    if (!AllByPassed() && closingLosesWork(lines_, listed_) && !blnSaved
        && vb::askBeforeLosing(QStringLiteral("Data will not be saved, do you wish to exit?"),
                               vb::vbQuestion | vb::vbYesNo)
               == vb::vbNo)
        cancel = true;
}

} // namespace unitdose
