// What the keys a pharmacist presses after a Print reach: the manual
// posting forms and the employee form take a patient by the box the Print
// leaves the focus in, so Enter there, Enter in the list that opens (and
// Enter on each question after it), then a line typed and Print, must work
// exactly as on the form opened afresh after the same posting: the same
// lists with the same choice, the line priced, posted and printed for the
// patient those keys chose, never for the one printed before.
#include "FormState.h"

#include "company/frmEmployee.h"
#include "hospital/components/PickerDialog.h"
#include "posting/frmEntry.h"
#include "posting/frmEntryOP.h"
#include "shell/MainWindowFixture.h"
#include "support/KeyedMessageBoxes.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QDir>
#include <QRegularExpression>
#include <QTableWidget>

namespace keysafterprint {

using namespace testsupport;

struct PatientForm {
    const char* command; // the main window's action
    const char* form;
    const char* patient; // typed for the first posting: not the first one the patient list offers
    int questions;       // the questions taking a patient asks (each answered with Enter)
    // The patient the form holds, whom its lines are priced and posted for.
    QString (*holds)(posting::ManualPostingForm&);
    // The form's object made anew, as a workstation's first opening finds it.
    void (*madeAnew)();
};

template <class F>
void madeAnew()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // its window
    ui::detail::storeDefaultForm(typeid(F), std::make_unique<F>());
}

template <class F>
QString heldBy(posting::ManualPostingForm& f)
{
    if constexpr (std::is_same_v<F, posting::frmEntry>) {
        const auto& p = dynamic_cast<F&>(f).patient();
        return p.accepted ? p.info.AdmissionNumber : QString();
    } else if constexpr (std::is_same_v<F, company::frmEmployee>) {
        const auto& p = dynamic_cast<F&>(f).person();
        return p.accepted ? p.id : QString();
    } else {
        const auto& p = dynamic_cast<F&>(f).patient();
        return p.accepted ? p.id : QString();
    }
}

const PatientForm kForms[] = {
    {"mnuManualOutPatient", "frmEntryOP", "1002A", 0, heldBy<posting::frmEntryOP>, madeAnew<posting::frmEntryOP>},
    {"mnuManualInPatient", "frmEntry", "24000102", 0, heldBy<posting::frmEntry>, madeAnew<posting::frmEntry>},
    // "Is this a fringe benefit?": Enter is Yes, and the fringe benefit account is chosen.
    {"mnuEmployeesMeds", "frmEmployee", "1003B", 1, heldBy<company::frmEmployee>, madeAnew<company::frmEmployee>},
};

// What one way through the form showed and wrote.
struct WayThrough {
    QStringList afterPrint;  // the form when the keys begin
    QStringList lists;       // each list the keys opened, as it opened
    QStringList beforePrint; // the form with the line typed
    QString posted;          // the line the second Print posted
    QStringList printed;     // the slips printed, their times aside
};

class KeysAfterPrint : public MainWindowFixture {
protected:
    void openSite()
    {
        load();
        showWindowForInput();
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        gHostID = QStringLiteral("WS01");
    }

    void closeSite()
    {
        MainWindowFixture::TearDown();
        sent_.reset();
        hospital_.reset();
    }

    // The form as its command opens it, `act` run on it; then closed with
    // nothing unsaved.
    void inForm(const PatientForm& c, const std::function<void(posting::ManualPostingForm&)>& act)
    {
        auto form = ModalDriver::forDialog<ui::FormWindow>([&](ui::FormWindow& w) {
            if (!w.hasForm() || w.form().name() != QLatin1String(c.form))
                return;
            auto& f = dynamic_cast<posting::ManualPostingForm&>(w.form());
            activate(f.window());
            act(f);
            if (f.isLoaded())
                f.discard();
        });
        window->findChild<QAction*>(QLatin1String(c.command))->trigger();
        EXPECT_EQ(form.count(), 1) << c.form << " did not open";
    }

    // The patient box has the focus: `typed` and Enter (an empty box opens
    // the list of patients, and Enter takes its first), Enter on each
    // question and list after it, a line typed, and Print.
    void postByKeys(posting::ManualPostingForm& f, const PatientForm& c, const QString& typed, QStringList* lists)
    {
        KeyedMessageBoxes keyed;
        for (int i = 0; i < c.questions; ++i)
            keyed.press({Qt::Key_Return});
        auto opened = [lists](hospital::PickerDialog& d) {
            if (lists)
                *lists << d.objectName() + QStringLiteral(" at row %1 of ").arg(d.resultGrid()->currentRow())
                        + slate::formState(d).join(QLatin1Char('\n'));
            pressEnter();
        };
        const ModalDriver pickers = ModalDriver::forDialog<hospital::PickerDialog>(opened).optional();
        typeKeys(typed);
        pressEnter();
        activate(f.window());
        for (const auto& [col, text] : {std::pair{1, QStringLiteral("100202")}, {3, QStringLiteral("OD")},
                                        {4, QStringLiteral("2")}})
            typeIntoCell(f.flexMSEntry, f.txtEntry.data(), 1, col, text);
        EXPECT_EQ(keyed.prompts.size(), c.questions) << keyed.prompts.join(u'|').toStdString();
    }

    void print(posting::ManualPostingForm& f)
    {
        activate(f.window());
        ASSERT_TRUE(f.cmdPrintSave->isEnabled());
        clickOn(f.cmdPrintSave);
        activate(f.window());
    }

    // The first posting printed; then, on that form or on the form as it
    // first opens, the keys of a second one from the emptied patient box.
    WayThrough run(const PatientForm& c, bool reopened)
    {
        WayThrough out;
        openSite();
        RecordingPrintSink printer;
        auto second = [&](posting::ManualPostingForm& f) {
            out.afterPrint = slate::formState(*f.window()) << QStringLiteral("holds '%1'").arg(c.holds(f));
            postByKeys(f, c, QString(), &out.lists);
            out.beforePrint = slate::formState(*f.window());
            print(f);
        };
        inForm(c, [&](posting::ManualPostingForm& f) {
            postByKeys(f, c, QLatin1String(c.patient), nullptr);
            print(f);
            if (!reopened)
                second(f);
        });
        if (reopened) {
            c.madeAnew();
            inForm(c, second);
        }
        const db::Recordset line = sql(QStringLiteral(
            "SELECT IdNum, ItemID, Quantity, Amount, RefNum FROM Inventory.tbInvStockCard ORDER BY StockCardID DESC"));
        for (int col = 0; col < 5; ++col)
            out.posted += line.value(0, col).toString() + u' ';
        const QRegularExpression time(QStringLiteral("\\d{1,2}:\\d{2}(:\\d{2})?( ?[AP]M)?"));
        for (const PrintedJob& job : printer.jobs)
            out.printed << job.text().replace(time, QStringLiteral("<time>"));
        closeSite();
        return out;
    }
};

TEST_F(KeysAfterPrint, EnterOnTheEmptiedPatientBoxWorksAsOnAFreshOpening)
{
    for (const PatientForm& c : kForms) {
        SCOPED_TRACE(c.form);
        const WayThrough kept = run(c, false);
        const WayThrough fresh = run(c, true);
        EXPECT_TRUE(slate::stateDifferences(fresh.afterPrint, kept.afterPrint).isEmpty())
            << "opened afresh (-) and after the Print (+):\n"
            << slate::stateDifferences(fresh.afterPrint, kept.afterPrint).join(u'\n').toStdString();
        ASSERT_FALSE(fresh.lists.isEmpty()) << "Enter on the empty box opened no list";
        EXPECT_EQ(kept.lists, fresh.lists);
        EXPECT_TRUE(slate::stateDifferences(fresh.beforePrint, kept.beforePrint).isEmpty())
            << "opened afresh (-) and after the Print (+):\n"
            << slate::stateDifferences(fresh.beforePrint, kept.beforePrint).join(u'\n').toStdString();
        EXPECT_EQ(kept.posted, fresh.posted);
        EXPECT_FALSE(kept.posted.startsWith(QLatin1String(c.patient) + u' ')) << kept.posted.toStdString();
        ASSERT_EQ(kept.printed.size(), 2);
        EXPECT_EQ(kept.printed, fresh.printed);
    }
}

} // namespace keysafterprint
