// How windows opened from the main window look on the demo hospital: texts
// and figures whole and in view, figures right-aligned, controls inside
// their frames, the program's own pictures, and the wizard beside, not above,
// the windows the pharmacist works in.
#include "cashsales/frmReturnCash.h"
#include "company/frmEntryMarkup.h"
#include "company/frmEntryOPMarkUp.h"
#include "hospital/components/PickerDialog.h"
#include "posted/frmListPostedCash.h"
#include "platform/ui/AnimatedCharacter.h"
#include "requests/RequestGrid.h"
#include "requests/frmCommEntry.h"
#include "shell/MainWindowFixture.h"
#include "support/FormFit.h"
#include "support/UserInput.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QWindow>

namespace {

using namespace testsupport;

class Look : public MainWindowFixture {
protected:
    void siteSettings() override { gCompanyMarkup = true; }

    void open()
    {
        load();
        showWindowForInput();
    }
};

// Drugs Inquiry (F5) lists every column in the window, On Hand and Price
// included, the price with its cents, figures right-aligned.
TEST_F(Look, DrugsInquiryShowsStockAndPriceInView)
{
    open();
    gCanDrugInquiry = true;
    QStringList seen;
    auto picker = ModalDriver::forName(QStringLiteral("frmListDrugs"), [&](QDialog& d) {
        auto& dialog = static_cast<hospital::PickerDialog&>(d);
        activate(&dialog);
        typeKeys(QStringLiteral("PAR500"));
        QTableWidget* grid = dialog.resultGrid();
        ASSERT_EQ(grid->rowCount(), 1);
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            const QString heading = grid->horizontalHeaderItem(c)->text();
            EXPECT_LE(grid->columnViewportPosition(c) + grid->columnWidth(c), grid->viewport()->width())
                << heading.toStdString() << " runs past the window";
            EXPECT_GE(grid->columnViewportPosition(c), 0) << heading.toStdString();
            seen << heading + QLatin1Char('=') + grid->item(0, c)->text();
            if (heading == QLatin1String("On Hand") || heading == QLatin1String("Price")) {
                EXPECT_TRUE(grid->item(0, c)->textAlignment() & Qt::AlignRight) << heading.toStdString();
            }
        }
        pressEscape();
    });
    activate(window.get());
    pressKey(Qt::Key_F5);
    EXPECT_EQ(picker.count(), 1);
    EXPECT_EQ(seen.join(QStringLiteral(" | ")).toStdString(),
              "Code=PAR500 | Brand Name=Paracetamol | Description=500 mg tablet | Generic Name=Paracetamol | "
              "On Hand=500 | Price=3.50");
}

// The code in the in-patient editor shows whole beside its picker button.
TEST_F(Look, TheInPatientEditorShowsTheWholeCode)
{
    open();
    click(QStringLiteral("_1.1"));
    grid().setRow(rowWith(1, QStringLiteral("24000101")));
    QStringList cut;
    QString edited;
    auto form = ModalDriver::forForm<requests::frmCommEntry>([&](requests::frmCommEntry& f) {
        activate(f.window());
        const int code = requests::kInpatientColumns.code;
        for (int row = 1; row < f.flexMSEntry->rows(); ++row) {
            if (f.flexMSEntry->textMatrix(row, code).trimmed() != QLatin1String("PAR500"))
                continue;
            clickCell(f.flexMSEntry, row, code);
            edited = f.txtEntry->text();
            for (const CutText& c : cutLineEdits(f.window()))
                cut << c.describe();
        }
        pressEscape();
    });
    clickMenuCommand(window->action(QStringLiteral("mnuPending")));
    EXPECT_EQ(form.count(), 1);
    EXPECT_EQ(edited, "PAR500");
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
}

// The company forms' mark-up box sits inside its frame.
TEST_F(Look, TheCompanyMarkUpBoxIsInsideItsFrame)
{
    open();
    QStringList clipped;
    auto check = [&](ui::Form& f) {
        for (const CutText& c : clippedControls(f.window()))
            clipped << f.name() + QStringLiteral(": ") + c.describe();
        boxes.answerIfAsked(vb::vbYes);
        activate(f.window());
        clickOn(f.control<QPushButton>(QStringLiteral("cmdClose")));
    };
    auto in = ModalDriver::forForm<company::frmEntryMarkup>(check);
    auto out = ModalDriver::forForm<company::frmEntryOPMarkUp>(check);
    clickMenuCommand(window->action(QStringLiteral("mnuCompanyMeds")));
    clickMenuCommand(window->action(QStringLiteral("mnuCompanyOut")));
    EXPECT_EQ(in.count() + out.count(), 2);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
}

// The credit advice's figures are right-aligned, so their places line up.
TEST_F(Look, TheCreditAdviceAlignsItsFiguresRight)
{
    open();
    QStringList left;
    auto form = ModalDriver::forForm<cashsales::frmReturnCash>([&](cashsales::frmReturnCash& f) {
        for (int c = 3; c < f.flexMSEntry->cols(); ++c)
            if (!(f.flexMSEntry->colAlignment(c) & Qt::AlignRight))
                left << f.flexMSEntry->textMatrix(0, c);
        activate(f.window());
        clickOn(f.cmdClose);
    });
    clickMenuCommand(window->action(QStringLiteral("mnuCash")));
    EXPECT_EQ(form.count(), 1);
    EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
}

// The communication button shows the program's own picture on a desktop
// without an icon theme.
TEST_F(Look, TheCommunicationButtonHasItsPictureWithoutAnIconTheme)
{
    const QString theme = QIcon::themeName();
    const QStringList paths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({});
    QIcon::setThemeName(QString());
    open();
    auto* button = window->findChild<QPushButton*>(QStringLiteral("cmdCommunication"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_FALSE(button->icon().pixmap(button->iconSize()).isNull());
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(theme);
}

// The wizard stays above the main window only: a report or a form brought
// forward covers it.
TEST_F(Look, TheWizardStaysAboveTheMainWindowOnly)
{
    open();
    for (const char* name : {"Agent1", "agtPeedy"}) {
        auto* agent = window->findChild<ui::AnimatedCharacter*>(QString::fromLatin1(name));
        ASSERT_NE(agent, nullptr) << name;
        agent->Show();
        agent->Speak(QStringLiteral("You have pending requests"));
        EXPECT_FALSE(agent->windowFlags() & Qt::WindowStaysOnTopHint) << name;
        ASSERT_NE(agent->windowHandle(), nullptr);
        EXPECT_EQ(agent->windowHandle()->transientParent(), window->windowHandle()) << name;
        agent->Hide();
    }
}

} // namespace

namespace {

// The cash list shows its Discount column whole beside the amount.
TEST_F(Look, TheCashListShowsItsDiscountColumnWhole)
{
    open();
    QString heading;
    int right = 0, room = 0, needed = 0, width = 0;
    auto form = ModalDriver::forForm<posted::frmListPostedCash>([&](posted::frmListPostedCash& f) {
        activate(f.window());
        clickOn(f.optType[2]); // OUT-Patient
        f.txtFind->setFocus();
        typeKeys(QStringLiteral("1001A")); // REYES, LINDA, who paid for metformin
        pressEnter();
        QHeaderView* header = f.flexMSHList->horizontalHeader();
        for (int s = 0; s < header->count(); ++s) {
            const QString text = f.flexMSHList->model()->headerData(s, Qt::Horizontal).toString();
            if (text.trimmed() != QLatin1String("Discount"))
                continue;
            heading = text;
            right = header->sectionViewportPosition(s) + header->sectionSize(s);
            width = header->sectionSize(s);
        }
        room = header->viewport()->width();
        needed = header->fontMetrics().horizontalAdvance(heading);
        activate(f.window());
        clickOn(f.cmdClose);
    });
    clickMenuCommand(window->action(QStringLiteral("mnuListPostedCash")));
    EXPECT_EQ(form.count(), 1);
    ASSERT_FALSE(heading.isEmpty());
    EXPECT_LE(right, room) << "the Discount column runs past the list's edge";
    EXPECT_LE(needed, width);
}

} // namespace
