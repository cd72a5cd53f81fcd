// A new customer, a new slate: after its Save, Print, Clear or Revoke a work
// form is exactly as a fresh opening leaves it. The sweep opens the main
// window at every site of the demo and finds the work forms its commands
// open (a form with one of those buttons); for each form and each of its
// endings, a customer's purchase is entered with all the choices the form
// offers, the ending is clicked, and the form as it then stands is compared
// with the form opened afresh by the same command, and given what its clearing
// chooses where the opening chooses otherwise: every box, option, list, label
// and grid cell (NewSlateForms.cpp holds how each form is filled and cleared).
#include "FormState.h"
#include "NewSlateForms.h"
#include "WorkForms.h"

#include "hospital/db/DemoSites.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QAbstractButton>

namespace {

using namespace slate;

class NewSlate : public WorkFormsFixture {
protected:
    // The form the command opens, `act` run on it as it shows.
    void inForm(const WorkForm& work, const std::function<void(ui::Form&)>& act)
    {
        EXPECT_TRUE(inWorkForm(*window, work, act)) << work.form.toStdString() << " did not open";
    }

    void sweep(int part, int parts)
    {
        const QStringList& sites = hospital::demoSiteCodes();
        for (qsizetype i = part; i < sites.size(); i += parts) {
            const QString& site = sites[i];
            SCOPED_TRACE(site.isEmpty() ? std::string("the default site") : site.toStdString());
            openSite(site);
            const QList<WorkForm> forms = workFormsOf(*window);
            EXPECT_FALSE(forms.isEmpty()) << "no work form found";
            for (const WorkForm& work : forms) {
                const FormFiller* filler = fillerOf(work.form);
                if (filler && filler->notSwept)
                    continue;
                if (!filler) {
                    ADD_FAILURE() << work.form.toStdString() << " (" << work.command.toStdString()
                                  << ") is a work form the sweep cannot fill: say in NewSlateForms.cpp how a "
                                     "purchase is entered on it";
                    continue;
                }
                for (Ending ending : work.endings) {
                    SCOPED_TRACE(QStringLiteral("%1 by %2, then %3")
                                     .arg(work.form, work.command, QLatin1String(nameOf(ending)))
                                     .toStdString());
                    const Ended ended = endOnce(work, *filler, ending);
                    if (ended.closed)
                        continue; // the form closes at this ending: the next opening is a fresh one
                    QStringList fresh;
                    inForm(work, [&](ui::Form& f) {
                        if (filler->asCleared)
                            filler->asCleared(f);
                        fresh = formState(*f.window());
                    });
                    QStringList differences = stateDifferences(fresh, ended.state);
                    differences.removeIf([filler](const QString& line) {
                        return std::any_of(filler->keptForTheLastDocument.begin(),
                                           filler->keptForTheLastDocument.end(),
                                           [&](const QString& kept) { return line.mid(2).startsWith(kept + u' '); });
                    });
                    EXPECT_TRUE(differences.isEmpty())
                        << "as a fresh opening (-) and after the ending (+):\n"
                        << differences.join(QLatin1Char('\n')).toStdString();
                }
            }
            closeSite();
        }
    }

    struct Ended {
        QStringList state;
        bool closed = false;
    };

    Ended endOnce(const WorkForm& work, const FormFiller& filler, Ending ending)
    {
        Ended ended;
        RecordingPrintSink printer;
        inForm(work, [&](ui::Form& f) {
            Customer customer{boxes, site(), ending};
            filler.fill(f, customer);
            if (::testing::Test::HasFatalFailure())
                return;
            const std::vector<ModalDriver> answers = filler.answers(ending, customer);
            auto* button = f.control<QAbstractButton>(QLatin1String(buttonOf(ending)));
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->isEnabled()) << buttonOf(ending) << " is not enabled after the purchase";
            testsupport::activate(f.window());
            testsupport::clickOn(button);
            boxes.clear();
            if (!f.isLoaded()) {
                ended.closed = true;
                return;
            }
            // Active again, as the window manager leaves it once the ending's
            // dialogs have closed.
            testsupport::activate(f.window());
            ended.state = formState(*f.window());
        });
        return ended;
    }

    static QString site() { return gClientName; }
};

// The sites in thirds, so that the parts run side by side.
class NewSlateFirstSites : public NewSlate {};
class NewSlateMiddleSites : public NewSlate {};
class NewSlateLastSites : public NewSlate {};

TEST_F(NewSlateFirstSites, AfterEachEndingEveryWorkFormIsAsAFreshOpeningLeavesIt)
{
    sweep(0, 3);
}

TEST_F(NewSlateMiddleSites, AfterEachEndingEveryWorkFormIsAsAFreshOpeningLeavesIt)
{
    sweep(1, 3);
}

TEST_F(NewSlateLastSites, AfterEachEndingEveryWorkFormIsAsAFreshOpeningLeavesIt)
{
    sweep(2, 3);
}

} // namespace
