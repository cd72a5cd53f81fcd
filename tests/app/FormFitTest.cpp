// Every window of the program, opened offscreen as a pharmacist opens it on a
// 1366 x 768 desktop, shows its captions, labels, button texts, check and
// option boxes, frame titles and grid headings whole, and no control cut by
// the window's edge, none placed beyond it, every tree and list item whole
// at the list's width, and every window (the characters too) wholly on the
// screen (the windows as WindowSweep.h opens them).
#include "WindowSweep.h"

#include "platform/report/ReportViewer.h"
#include "support/FormFit.h"
#include "platform/ui/AnimatedCharacter.h"
#include "shell/PendingWorkPolling.h"

#include <QDir>
#include <QTreeWidget>

namespace {

using namespace windowsweep;

// Cells whose column is as narrow as the window's own design makes it, so
// that the design itself cuts the text, each with the reason. A cell is named
// by its window, its grid and its column ("grdStock row 3 column 6" matches
// {"frmStockCard", "grdStock", 6}).
struct KnownCut {
    const char* window;
    const char* grid;
    int column;
    const char* why;
};
const KnownCut kKnownCuts[] = {
    // Other work forms' grids, at their own column widths (their folders'
    // owners size them).
    {"frmCommEntry", "flexMSEntry", 1, "the drug name column of the ward request grid"},
    // The picker sizes its first seven columns only; the birth date keeps the
    // grid's default width, 2 px short of a date.
    {"frmPatientList", "flexMSHList", 9, "the birth date column of the assessment's patient list"},
};

bool isKnownCut(const QString& window, const CutText& cut)
{
    for (const KnownCut& k : kKnownCuts) {
        if (!*k.window || window != QLatin1String(k.window))
            continue;
        if (cut.control.startsWith(QLatin1String(k.grid) + QLatin1String(" row ")) &&
            cut.control.endsWith(QStringLiteral(" column %1").arg(k.column)))
            return true;
    }
    return false;
}

// The texts a report shown in the window cuts on its first pages: a field or
// heading narrower than its text ends in an ellipsis.
QList<CutText> cutReportTexts(const QWidget& window)
{
    QList<CutText> cuts;
    for (const report::ReportViewer* viewer : window.findChildren<report::ReportViewer*>()) {
        if (!viewer->hasDocument())
            continue;
        const report::Document& document = viewer->document();
        for (int p = 0; p < std::min(3, document.pageCount()); ++p)
            for (const report::PageItem& item : document.page(p).items)
                if (item.kind == report::PageItem::Text && item.text.endsWith(QChar(0x2026)))
                {
                    CutText cut{QStringLiteral("report %1 page %2").arg(document.name).arg(p + 1), item.text};
                    cut.coveredBy = QStringLiteral("an ellipsis (its field is %1 pt wide)").arg(qRound(item.rect.width()));
                    cuts.append(cut);
                }
    }
    return cuts;
}

// A report viewer showing its group pane with nothing in it: a report
// without groups has nothing to jump to.
QList<CutText> emptyGroupPanes(const QWidget& window)
{
    QList<CutText> cuts;
    for (const report::ReportViewer* viewer : window.findChildren<report::ReportViewer*>()) {
        const auto* pane = viewer->findChild<QTreeWidget*>(QStringLiteral("groupTree"));
        if (viewer->isVisibleTo(&window) && pane && pane->isVisibleTo(&window) && pane->topLevelItemCount() == 0) {
            CutText cut{QStringLiteral("report %1's group pane").arg(viewer->document().name)};
            cut.fault = QStringLiteral("shown empty");
            cuts.append(cut);
        }
    }
    return cuts;
}

class FormFit : public WindowSweep {
protected:
    // The codes of the hospital's items, as an entry grid's Code column meets them.
    QStringList itemCodes()
    {
        if (codes_.isEmpty()) {
            const db::Recordset rs = hospital_->sql(QStringLiteral("SELECT ItemID FROM Inventory.tbInvMaster"));
            for (int r = 0; r < rs.recordCount(); ++r)
                codes_ << rs.value(r, 0).toString().trimmed();
        }
        return codes_;
    }
    QStringList codes_;

    void check(QWidget& window) override
    {
        sizeForDesktop(window);
        QCoreApplication::processEvents(); // layouts settle
        const QString name = nameOf(window);
        checked << name;
        // TOLBRANE_FORM_SHOTS=folder keeps a picture of each window checked,
        // to look the layouts over.
        const QString shots = qEnvironmentVariable("TOLBRANE_FORM_SHOTS");
        if (!shots.isEmpty())
            window.grab().save(QDir(shots).filePath(QStringLiteral("%1-%2.png").arg(checked.size()).arg(name)));
        QList<CutText> cuts = cutTexts(&window) + cutReportTexts(window) + outsideTheWindow(&window);
        cuts += crowdedGrids(&window) + emptyGroupPanes(window) + narrowCodeColumns(&window, itemCodes());
        cuts += offTheScreen(&window) + cutTreeItems(&window) + beyondTheWindow(&window);
        cuts.removeIf([&](const CutText& cut) { return isKnownCut(name, cut); });
        EXPECT_TRUE(cuts.isEmpty()) << describeCuts(name, cuts).toStdString();
    }
};

TEST_F(FormFit, TheMainWindowAndEveryWindowItOpensShowTheirTextsWhole)
{
    sweepSites();
    // The sweep reached the ward request forms and the lock screen.
    for (const char* form :
         {"frmCommEntry", "frmCommEntryOP", "frmEntry", "frmEntryOP", "frmLogOff", "frmShift", "frmUDEntry"})
        EXPECT_TRUE(checked.contains(QString::fromLatin1(form))) << form << " was not reached";
}

TEST_F(FormFit, TheWindowsOfTheWorkFormsAndNoticesShowTheirTextsWhole)
{
    sweepOtherWindows();
}

TEST_F(FormFit, TheCharactersStandWhollyOnTheScreenWithWhatTheySay)
{
    load();
    window->show();
    fillDesktop();
    shell::PendingWorkPolling& polling = window->polling();
    polling.AnnounceDischargeNotice();
    polling.AnnouncePendingRequests();
    for (ui::AnimatedCharacter* character : {polling.merlin(), polling.peedy()}) {
        ASSERT_NE(character, nullptr);
        ASSERT_TRUE(character->isVisible()) << character->characterName().toStdString();
        EXPECT_TRUE(offTheScreen(character).isEmpty())
            << describeCuts(character->characterName(), offTheScreen(character)).toStdString();
    }
}

} // namespace
