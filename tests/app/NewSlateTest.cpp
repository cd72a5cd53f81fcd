// A new customer, a new slate: after its Save, Print, Clear or Revoke a work
// form is exactly as a fresh opening leaves it. The sweep opens the main
// window at every site of the demo and finds the work forms its commands
// open (a form with one of those buttons); for each form and each of its
// endings, a customer's purchase is entered with all the choices the form
// offers, the ending is clicked, and the form as it then stands is compared
// with the form opened afresh by the same command: every box, option, list,
// label and grid cell (NewSlateForms.cpp holds how each form is filled).
#include "FormState.h"
#include "NewSlateForms.h"
#include "WindowSweep.h"

#include "core/SiteSettings.h"
#include "hospital/db/DemoSites.h"
#include "session/frmLogOff.h"
#include "shell/MainWindowFixture.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>

namespace {

using namespace slate;

// A work form as a command of the main window opens it.
struct WorkForm {
    QString command; // the action's object name
    QString form;
    QList<Ending> endings;
};

class NewSlate : public MainWindowFixture {
protected:
    void siteSettings() override
    {
        ASSERT_TRUE(core::LoadHospitalInfo());
        core::LoadDiscountTypes();
        core::LoadHospitalSettings();
    }

    void openSite(const QString& site)
    {
        load(site);
        showWindowForInput();
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        gHostID = QStringLiteral("WS01");
    }

    void closeSite()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window.get() && w->isVisible()) {
                if (auto* form = qobject_cast<ui::FormWindow*>(w); form && form->hasForm())
                    form->form().discard();
                else
                    w->hide();
            }
        MainWindowFixture::TearDown();
        sent_.reset(); // its audit of the site's books, under the site's name
        hospital_.reset();
    }

    // Every command of the main window run once, as the pharmacist who
    // wants nothing done; the forms with an ending button are the work forms.
    QList<WorkForm> workForms()
    {
        QList<WorkForm> found;
        // The commands that only look are run as the pharmacist who wants nothing done.
        const windowsweep::DecliningMessageBoxes declining;
        QString shown;
        QList<Ending> endings;
        auto anyWindow = ModalDriver::forDialog<QDialog>([&](QDialog& w) {
            auto* formWindow = qobject_cast<ui::FormWindow*>(&w);
            if (!formWindow || !formWindow->hasForm() || !shown.isEmpty())
                return;
            if (auto* lock = dynamic_cast<session::frmLogOff*>(&formWindow->form())) {
                lock->Entered = true; // the pharmacist logs on again at once
                lock->hide(QDialog::Accepted);
                return;
            }
            for (const EndingButton& e : kEndingButtons)
                if (auto* b = w.findChild<QAbstractButton*>(QLatin1String(e.button)); b && b->isVisibleTo(&w))
                    endings << e.ending;
            if (!endings.isEmpty())
                shown = formWindow->form().name();
            formWindow->form().discard();
        }).optional();
        for (QAction* a : window->findChildren<QAction*>()) {
            if (a->menu() || a->isSeparator() || !a->isVisible() || !a->isEnabled() || a->objectName().isEmpty())
                continue;
            shown.clear();
            endings.clear();
            a->trigger();
            if (!shown.isEmpty() && !std::any_of(found.begin(), found.end(), [&](const WorkForm& w) {
                    return w.command == a->objectName();
                }))
                found.append({a->objectName(), shown, endings});
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != window.get() && w->isVisible() && !qobject_cast<QMessageBox*>(w))
                    w->hide();
        }
        return found;
    }

    // The form the command opens, `act` run on it as it shows; then it goes
    // as a user's closing would, unsaved work let go.
    void inForm(const WorkForm& work, const std::function<void(ui::Form&)>& act)
    {
        auto form = ModalDriver::forDialog<ui::FormWindow>([&](ui::FormWindow& w) {
            if (!w.hasForm() || w.form().name() != work.form)
                return;
            ui::Form& f = w.form();
            testsupport::activate(f.window());
            act(f);
            if (f.isLoaded())
                f.discard();
        });
        QAction* command = window->findChild<QAction*>(work.command);
        ASSERT_NE(command, nullptr) << work.command.toStdString();
        command->trigger();
        EXPECT_GE(form.count(), 1) << work.form.toStdString() << " did not open";
    }

    void sweep(int part, int parts)
    {
        const QStringList& sites = hospital::demoSiteCodes();
        for (qsizetype i = part; i < sites.size(); i += parts) {
            const QString& site = sites[i];
            SCOPED_TRACE(site.isEmpty() ? std::string("the default site") : site.toStdString());
            openSite(site);
            const QList<WorkForm> forms = workForms();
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
                    inForm(work, [&](ui::Form& f) { fresh = formState(*f.window()); });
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
