// Every variant of the assessment's save at every demo site, with every
// discount the site's form offers: Save, Print and Print Preview, each
// numbered as the site numbers it (from the counter, or on the pre-printed
// slip in the box). The sites come from the demo's list and the discounts
// from the form as it opens there: the class-and-percent panel's classes, or
// the option panel's options and the Others types. Each customer's purchase
// is given the previous discount, applied, and then this one, picked and
// not applied, before the command: the command shows the lines priced by
// it and stores nothing, or stores them; pressed again, it stores them. The
// ledger check reads what every save stored and printed (its class and rate
// against its figures, support/LedgerClasses.h); a preview's paper names the
// class the same lines are then stored under.
#include "AssessmentAtSite.h"
#include "NewSlateForms.h"

#include "dialogs/frmDeletePassword.h"
#include "hospital/db/DemoSites.h"
#include "reports/frmView.h"
#include "support/LedgerClasses.h"

#include <QRadioButton>

namespace {

using namespace testsupport;
using assessment::frmCashEntry;

class EveryAssessmentSave : public AssessmentAtSite {};

// A discount as the pharmacist gives it: picked, then applied where the
// form asks for Apply.
struct Discount {
    QString name;
    std::function<void(frmCashEntry&)> pick;
    std::function<void(frmCashEntry&)> apply;
};

QList<Discount> discountsOffered(frmCashEntry& f)
{
    QList<Discount> offered;
    QWidget* w = f.window();
    if (f.chkTypeA->isVisibleTo(w)) {
        for (int i = 0; i < f.cboClass->count(); ++i) {
            const QString entry = f.cboClass->itemText(i);
            if (!entry.trimmed().isEmpty())
                offered.append({entry, [entry](frmCashEntry& f) { pickItem(f.cboClass, entry); },
                                [](frmCashEntry& f) { clickOn(f.cmdApplyA); }});
        }
        return offered;
    }
    for (QRadioButton* option : f.TypeB->findChildren<QRadioButton*>()) {
        if (!option->isVisibleTo(w))
            continue;
        const QString name = option->objectName();
        if (option != f.optManual.data()) {
            offered.append({name, [name](frmCashEntry& f) { clickOn(f.control<QRadioButton>(name)); }, {}});
            continue;
        }
        for (int i = 0; i < f.cboOthers->count(); ++i) {
            const QString type = f.cboOthers->itemText(i);
            if (type.trimmed().isEmpty())
                continue;
            offered.append({name + QStringLiteral(" ") + type,
                            [type](frmCashEntry& f) {
                                if (!f.optManual->isChecked())
                                    clickOn(f.optManual);
                                pickItem(f.cboOthers, type);
                            },
                            [](frmCashEntry& f) { clickOn(f.cmdComputeDisc); }});
        }
    }
    return offered;
}

enum class Command { Save, Print, Preview };
constexpr Command kCommands[] = {Command::Save, Command::Print, Command::Preview};

QChar acceleratorOf(Command c)
{
    return c == Command::Save ? u's' : c == Command::Print ? u'p' : u'v';
}

TEST_F(EveryAssessmentSave, StoresAndPrintsTheClassAndRateOfItsFigures)
{
    int swept = 0;
    for (const QString& site : hospital::demoSiteCodes()) {
        SCOPED_TRACE(site.isEmpty() ? std::string("the default site") : site.toStdString());
        openSite(site.toLatin1().constData());
        if (!assessmentOffered()) {
            TearDown();
            continue;
        }
        ++swept;
        printer.jobs.clear();
        inAssessment([&](frmCashEntry& f) {
            const QList<Discount> offered = discountsOffered(f);
            ASSERT_FALSE(offered.isEmpty());
            const qsizetype steps = std::max<qsizetype>(offered.size(), std::size(kCommands));
            for (qsizetype i = 0; i < steps; ++i) {
                const Discount& before = offered[(i + offered.size() - 1) % offered.size()];
                const Discount& chosen = offered[i % offered.size()];
                const Command command = kCommands[i % std::size(kCommands)];
                SCOPED_TRACE((before.name + QStringLiteral(" applied, then ") + chosen.name + QStringLiteral(", ")
                              + acceleratorOf(command))
                                 .toStdString());
                // Every other customer takes the site's in-patient price box where it shows one.
                if (f.chkDialysis->isVisibleTo(f.window()) && i % 2 == 1)
                    clickOn(f.chkDialysis);
                clickCell(f.flexMSEntry, 1, assessment::column::Code);
                typeLine(f, QStringLiteral("100202"), QStringLiteral("13"));
                typeLine(f, QStringLiteral("100201"), QStringLiteral("7"));
                typeLine(f, QStringLiteral("100203"), QStringLiteral("3"));
                if (f.chkTypeA->isVisibleTo(f.window()))
                    clickOn(f.chkTypeA);
                before.pick(f);
                if (before.apply)
                    before.apply(f);
                chosen.pick(f);
                if (f.txtGSISNumber->isVisibleTo(f.window()) && f.txtGSISNumber->text().isEmpty())
                    retype(f.txtGSISNumber, QStringLiteral("GS-0001"));

                const ModalDriver signIn = ModalDriver::forForm<dialogs::frmDeletePassword>(
                                               [](dialogs::frmDeletePassword& d) {
                                                   activate(d.window());
                                                   slate::signInAsSupervisor();
                                               })
                                               .optional();
                QString previewed;
                const ModalDriver viewer = ModalDriver::forForm<reports::frmView>([&](reports::frmView& v) {
                                               if (v.shownDocument())
                                                   previewed = v.shownDocument()->text();
                                               v.hide();
                                           }).optional();
                const QString slip = f.txtRefNum->text().trimmed();
                const int rowsBefore = assessmentRows();
                const qsizetype boxesBefore = boxes.boxes().size();
                QString number = end(f, acceleratorOf(command));
                if (boxes.boxes().size() > boxesBefore && boxes.boxes().last().prompt.contains(notApplied())) {
                    boxes.last();
                    EXPECT_EQ(assessmentRows(), rowsBefore) << "stored under a discount not applied";
                    number = end(f, acceleratorOf(command));
                }
                if (command == Command::Preview) {
                    // The same lines saved: the paper previewed names their class.
                    ASSERT_EQ(viewer.count(), 1) << boxes.prompts().join('|').toStdString();
                    number = end(f, u's');
                }
                // A save on the pre-printed slip shows no number: it is the slip's.
                if (number.isEmpty())
                    number = slip;
                ASSERT_EQ(rowsOf(number).recordCount(), 3) << number.toStdString() << " "
                                                           << boxes.prompts().join('|').toStdString();
                if (command == Command::Preview) {
                    for (const QString& fault : slipClassesNotOfItsLines(hospital_->connection(), previewed, number))
                        ADD_FAILURE() << "the preview: " << fault.toStdString();
                }
            }
        });
        EXPECT_FALSE(printer.jobs.isEmpty());
        TearDown(); // the site's books read by the ledger check
    }
    EXPECT_GT(swept, hospital::demoSiteCodes().size() / 2) << "the sites whose window offers the assessment";
}

} // namespace
