// The manual posting forms' shared window parts: the grid frame with its
// editor, the buttons, the antibiotic legend, the grid's set-up, the buttons
// that follow the lines, and closing with the unsaved-entry question.
#include "posting/ManualPostingForm.h"

#include "core/EnteredFigures.h"
#include "core/FeatureSwitches.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SiteSettings.h"
#include "core/SlipNumbers.h"
#include "hospital/components/clsDrug.h"
#include "entry/EntryQueries.h"
#include "entry/FormLayout.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Twips.h"
#include "platform/vb/UnitPrice.h"
#include "session/UntrappedErrors.h"

#include <QApplication>
#include <QFont>

namespace posting {

using entry::named;
using entry::px;

namespace {

QPushButton* button(ui::FormWindow& window, const char* name, const QString& caption, const QString& tip = {})
{
    auto* b = named(new QPushButton(caption, &window), name);
    b->setAutoDefault(false);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

} // namespace

ManualPostingForm::ManualPostingForm(const QString& name) : ui::Form(name), lines_(kManualLineCount)
{
}

QString ManualPostingForm::nextSlipNumber()
{
    return core::atSite({"KVT"}) ? GetUserChargeSlipNumber() : gDrug->Drug().Chargeslip().CurrentDispensingChargeSlip();
}

QString ManualPostingForm::TotalCharges() const
{
    return vb::amountText(totalCharges(lines_));
}

void ManualPostingForm::setUpWindow(ui::FormWindow& window, const QString& caption, int widthTwips, int heightTwips)
{
    window.setWindowTitle(caption);
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.setFont(QFont(QStringLiteral("Arial"), 9));
    window.setFixedSize(px(widthTwips), px(heightTwips));
    setKeyPreview(true);
}

void ManualPostingForm::buildPelmoraBanner(ui::FormWindow& window, int left)
{
    lblPelmora = named(new QLabel(QStringLiteral("PELMORA  PATIENT"), &window), "lblPelmora");
    lblPelmora->setAlignment(Qt::AlignCenter);
    lblPelmora->setFrameShape(QFrame::Box);
    lblPelmora->setStyleSheet(QStringLiteral("background: #C0C0FF; color: #3E5299; font: bold 14.25pt 'Arial';"));
    lblPelmora->setGeometry(px(left), px(30), px(3600), px(420));
    lblPelmora->hide();
}

void ManualPostingForm::buildPostedButton(ui::FormWindow& window, int left)
{
    cmdPosted = button(window, "cmdPosted", QStringLiteral("List of Posted &Medicines"),
                       QStringLiteral("Posted Mediciines"));
    cmdPosted->setGeometry(px(left), px(30), px(2430), px(420));
}

QWidget* ManualPostingForm::buildPatientFrame(ui::FormWindow& window, const QString& caption, int width, int height,
                                              int labelCount)
{
    fraPatInfo = named(new QGroupBox(caption, &window), "fraPatInfo");
    fraPatInfo->setGeometry(px(120), px(480), px(width), px(height));
    lblPatInfo.clear();
    for (int i = 0; i < labelCount; ++i)
        lblPatInfo.add(i, new QLabel(fraPatInfo));
    return fraPatInfo;
}

void ManualPostingForm::buildGridFrame(ui::FormWindow& window, int left, int top, int width, int height)
{
    Frame1 = named(new QGroupBox(QStringLiteral("&List of Requests"), &window), "Frame1");
    Frame1->setGeometry(px(left), px(top), px(width), px(height));
    flexMSEntry = named(new ui::FlexGrid(Frame1), "flexMSEntry");
    flexMSEntry->setGeometry(px(60), px(240), px(width - 120), px(height - 300));
    Label5 = named(new QLabel(QStringLiteral("MDRP"), Frame1), "Label5");
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setFrameShape(QFrame::Box);
    Label5->setStyleSheet(QStringLiteral("background: #FF80FF; font: 9pt 'Tahoma';"));
    Label5->setGeometry(px(width - 900), px(0), px(780), px(230));
    Label5->hide();

    ui::EntryGridPolicy policy;
    // The line's own figures past Remarks (prices, discounts, mark-ups,
    // marks) are the form's to fill: a form that shows them opens no
    // editor there, as nothing typed there would be taken.
    policy.exemptColumns = {0, 2, 5, 6};
    for (int col = 8; col < columns().count; ++col)
        policy.exemptColumns.insert(col);
    policy.kinds = {{1, ui::EditorKind::Picker}, {3, ui::EditorKind::Picker}, {4, ui::EditorKind::Spinner}};
    if (limitsTypedLength())
        policy.maxLengths = {{1, 20}, {3, 8}, {4, 5}};
    policy.figureColumns = {{4, core::figures::quantity()}};
    policy.firstColumn = 1;
    policy.lastMoveColumn = 4;
    editor_ = new ui::EntryGridEditor(flexMSEntry, policy, &window);
    txtEntry = editor_->textBox();
    txtEntry->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
    cmdEntry = editor_->pickerButton();
    UpDown = editor_->spinner();
}

void ManualPostingForm::buildButtons(ui::FormWindow& window, int top)
{
    cmdClearRow = button(window, "cmdClearRow", QStringLiteral("&Cancel Request"), QStringLiteral("Cancel Request"));
    cmdPrintSave = button(window, "cmdPrintSave", QStringLiteral("&Print"), QStringLiteral("Print/Save Entry"));
    cmdSave = button(window, "cmdSave", QStringLiteral("&Save"), QStringLiteral("Save Entry"));
    cmdClose = button(window, "cmdClose", QStringLiteral("E&xit"), QStringLiteral("Close this Window"));
    const int right = window.width() - px(120);
    cmdClearRow->setGeometry(px(120), px(top), px(1700), px(450));
    cmdClose->setGeometry(right - px(1500), px(top), px(1500), px(450));
    cmdSave->setGeometry(right - px(3060), px(top), px(1500), px(450));
    cmdPrintSave->setGeometry(right - px(4620), px(top), px(1500), px(450));
}

void ManualPostingForm::buildLegend(ui::FormWindow& window, int top, int width)
{
    Frame4 = named(new QGroupBox(QStringLiteral("LEGEND: Grid Font Color"), &window), "Frame4");
    Frame4->setStyleSheet(QStringLiteral("QGroupBox { color: blue; font: bold 8.25pt 'Arial'; }"));
    // Two rows of 8.25 point text under the title: 690 twips, the room the
    // taller form adds below the ordinary height.
    Frame4->setGeometry(px(120), px(top), px(width), px(690));
    struct Entry {
        const char* word;
        const char* color;
        QPointer<QLabel>* label;
        const char* name;
    };
    const Entry entries[] = {{"PINK", "#FF00FF", &lblRed, "lblRed"},
                             {"BLUE", "#0000FF", &lblBlue, "lblBlue"},
                             {"GREEN", "#00C000", &lblGreen, "lblGreen"},
                             {"ORANGE", "#FF8000", &lblOrange, "lblOrange"}};
    const int column = (width - 240) / 2;
    for (int i = 0; i < 4; ++i) {
        const int x = 120 + (i % 2) * column;
        const int y = 230 + (i / 2) * 210;
        auto* word = new QLabel(QString::fromLatin1(entries[i].word), Frame4);
        word->setStyleSheet(QStringLiteral("color: %1; font: bold 8.25pt 'Arial';").arg(QLatin1String(entries[i].color)));
        word->setGeometry(px(x), px(y), px(900), px(210));
        *entries[i].label = named(new QLabel(Frame4), entries[i].name);
        (*entries[i].label)->setGeometry(px(x + 950), px(y), px(column - 1000), px(210));
    }
}

void ManualPostingForm::connectCommon()
{
    connect(editor_, &ui::EntryGridEditor::commit, this, trapped(&ManualPostingForm::txtEntry_DblClick));
    connect(editor_, &ui::EntryGridEditor::pickerClicked, this, trapped(&ManualPostingForm::cmdEntry_Click));
    connect(editor_, &ui::EntryGridEditor::gridDoubleClick, this, trapped(&ManualPostingForm::flexMSEntry_DblClick));
    connect(editor_, &ui::EntryGridEditor::gridFocusHandled, this, &ManualPostingForm::updateButtons);
    connect(flexMSEntry, &ui::FlexGrid::EnterCell, this, &ManualPostingForm::enterCell);
    connect(cmdClearRow, &QPushButton::clicked, this, trapped(&ManualPostingForm::cmdClearRow_Click));
    connect(cmdClose, &QPushButton::clicked, this, trapped(&ManualPostingForm::cmdClose_Click));
    connect(cmdSave, &QPushButton::clicked, this, trapped(&ManualPostingForm::cmdSave_Click));
    connect(cmdPrintSave, &QPushButton::clicked, this, trapped(&ManualPostingForm::cmdPrintSave_Click));
    connect(cmdPosted, &QPushButton::clicked, this, trapped(&ManualPostingForm::cmdPosted_Click));
    // A form without a requesting doctor (the employee form) has no doctor box.
    if (cmdDocCode && txtDocCode) {
        connect(cmdDocCode, &QPushButton::clicked, this, trapped(&ManualPostingForm::cmdDocCode_Click));
        connect(txtDocCode, &QLineEdit::returnPressed, this, trapped(&ManualPostingForm::cmdDocCode_Click));
        entry::upperCaseTyping(txtDocCode);
        // The slip's rows hold a doctor's code of 10 characters: a longer
        // one (a barcode scanned into the box) is not taken, where the
        // server would refuse the whole posting.
        txtDocCode->setMaxLength(10);
    }
}

void ManualPostingForm::openGrid()
{
    Label5->setVisible(core::GetSwitch(core::SwitchMdrpPricing, core::kPharmaSwitchTable));
    setUpEntryGrid();
    editor_->setFirstFocus(true);
    cmdPrintSave->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdClearRow->setEnabled(false);
}

bool ManualPostingForm::showsAntibioticColours() const
{
    return gShowColorAntibioticClass;
}

void ManualPostingForm::showLegendWhenColoured(int formHeightTwips)
{
    // Without the colours there is nothing to explain: the legend is hidden,
    // not left below the window's edge.
    if (Frame4)
        Frame4->setVisible(showsAntibioticColours());
    if (!showsAntibioticColours())
        return;
    window()->setFixedHeight(px(formHeightTwips));
    if (const auto legend = entry::colorLegend()) {
        lblRed->setText(QStringLiteral("- ") + legend->red);
        lblBlue->setText(QStringLiteral("- ") + legend->blue);
        lblGreen->setText(QStringLiteral("- ") + legend->green);
        lblOrange->setText(QStringLiteral("- ") + legend->orange);
    }
}

void ManualPostingForm::setUpEntryGrid()
{
    lines_ = ManualLines(kManualLineCount);
    posting::setUpEntryGrid(*flexMSEntry, columns(), gridWidthTwips());
    // The next lines start at the first line's code, as at the opening.
    flexMSEntry->setCurrentCellRC(1, 1);
    hideCellEditor();
    enableGrid(false);
    if (cmdClearRow)
        cmdClearRow->setEnabled(false); // no line left to cancel
}

void ManualPostingForm::focusNextCode()
{
    if (!flexMSEntry->isEnabled())
        return;
    int row = 1;
    while (row < kManualLineCount && !BlankRow(row))
        ++row;
    hideCellEditor();
    flexMSEntry->setCurrentCellRC(row, 1);
    // The grid opens its editor on the cell as it takes the focus, or on the
    // first key that reaches it.
    flexMSEntry->setFocus();
}

void ManualPostingForm::enableGrid(bool on)
{
    flexMSEntry->setEnabled(on);
}

void ManualPostingForm::showRow(int row)
{
    showLine(*flexMSEntry, row, lines_.at(row - 1), columns());
}

void ManualPostingForm::showAllRows()
{
    for (int row = 1; row <= kManualLineCount; ++row)
        showRow(row);
}

bool ManualPostingForm::canSave() const
{
    return std::any_of(lines_.begin(), lines_.end(), [this](const ManualLine& l) { return savesLine(l); });
}

void ManualPostingForm::updateButtons()
{
    if (!isLoaded())
        return;
    updateSaveCommands();
    cmdClearRow->setEnabled(flexMSEntry->row() >= 1 && !BlankRow(flexMSEntry->row()));
}

void ManualPostingForm::updateSaveCommands()
{
    if (!isLoaded())
        return;
    const bool complete = canSave() && hasPatient();
    cmdPrintSave->setEnabled(complete);
    cmdSave->setEnabled(complete);
}

void ManualPostingForm::linesChanged(TotalEvent event)
{
    showTotal(event);
    updateSaveCommands();
}

void ManualPostingForm::hideCellEditor()
{
    if (editor_)
        editor_->hideEditor();
}

void ManualPostingForm::closeEditorForHeader(QWidget& window, QList<QPointer<QWidget>> header)
{
    connect(qApp, &QApplication::focusChanged, &window,
            [form = QPointer<ManualPostingForm>(this), header](QWidget*, QWidget* now) {
                // The window may outlive its form for a moment (it is deleted later).
                if (!form || !now || now != QApplication::focusWidget())
                    return;
                // A figure standing in the cell stays in sight: the header's
                // command takes it or asks about it again first.
                if (form->editor_ && form->editor_->holdsUntaken())
                    return;
                for (const QPointer<QWidget>& control : header)
                    if (control == now) {
                        form->hideCellEditor();
                        return;
                    }
            });
}

void ManualPostingForm::enterCell()
{
    updateButtons();
    currentLineChanged();
}

void ManualPostingForm::cmdClose_Click()
{
    if (!unload() && escapeFromGrid_)
        cmdClose->setFocus();
}

void ManualPostingForm::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode != Qt::Key_Escape)
        return;
    keyCode = 0;
    QWidget* focused = QApplication::focusWidget();
    escapeFromGrid_ = focused == txtEntry || focused == cmdEntry || focused == flexMSEntry;
    session::RunTrapped([this] { cmdClose_Click(); });
    escapeFromGrid_ = false;
}

void ManualPostingForm::Form_QueryUnload(bool& cancel, ui::UnloadMode)
{
    if (canSave()
        && vb::askBeforeLosing(QStringLiteral("You have unsaved entry.  Do you wish to exit?"),
                               vb::vbInformation | vb::vbYesNo)
               == vb::vbNo)
        cancel = true;
}

} // namespace posting
