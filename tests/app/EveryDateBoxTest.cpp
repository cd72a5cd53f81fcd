// Every date box of every window the program opens, as the window sweep
// opens them: each is the program's date box, and a date typed past its
// range is refused before any command of its window runs, however the
// command is reached by keys: each button's access key, and Enter. The
// date is typed as a pharmacist types it (the box reached by its caption's
// access key, Home, the digits) and the command follows without Tab. Refused
// means: one message naming the date, the box showing the date it had and
// keeping the focus, and the command not run (no window opened or closed,
// no statement sent, nothing else said).
#include "WindowSweep.h"

#include "platform/db/RecordingConnection.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FocusValidator.h"
#include "platform/ui/ModalSeam.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QSet>

namespace {

using namespace windowsweep;

QString boxName(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

class EveryDateBox : public WindowSweep {
protected:
    void check(QWidget& w) override
    {
        const QString name = nameOf(w);
        checked << name;
        if (firing_) {
            opened << name; // a command that should not have run opened it
            return;
        }
        for (QDateEdit* box : w.findChildren<QDateEdit*>()) {
            if (box->window() != &w || !box->isVisible() || !box->isEnabled())
                continue;
            const QString where = name + u':' + boxName(box);
            auto* picker = qobject_cast<ui::DatePicker*>(box);
            EXPECT_NE(picker, nullptr) << where.toStdString() << " is not the program's date box";
            // A box that takes any date has no range to pass.
            if (!picker || tried.contains(where) || picker->maxDate() >= QDate(9999, 12, 31))
                continue;
            bounded << where;
            // A box another box's check keeps the focus from (a location to
            // choose first) is tried where the sweep meets it filled in.
            testsupport::activate(&w);
            if (!reach(w, *picker)) {
                unreached << where;
                continue;
            }
            tried << where;
            for (const QChar key : commandKeys(w))
                tryCommand(w, *picker, key, where);
            tryCommand(w, *picker, QChar(), where); // Enter
        }
    }

    // The access keys of the window's buttons whose commands check the boxes.
    static QList<QChar> commandKeys(QWidget& w)
    {
        QList<QChar> keys;
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
            if (b->window() != &w || !b->isVisible() || !b->isEnabled() || !ui::causesValidation(b))
                continue;
            const QChar key = accessKeyOf(b->text());
            if (!key.isNull() && !keys.contains(key))
                keys << key;
        }
        return keys;
    }

    // The box reached as a pharmacist reaches it: its caption's access key,
    // else a click on it. False when the focus did not go there.
    static bool reach(QWidget& w, ui::DatePicker& picker)
    {
        for (QLabel* label : w.findChildren<QLabel*>())
            if (label->buddy() == &picker && label->isVisible() && !accessKeyOf(label->text()).isNull()) {
                testsupport::pressAccelerator(accessKeyOf(label->text()));
                if (testsupport::focusedWidget() == &picker)
                    return true;
            }
        testsupport::clickOn(&picker);
        return testsupport::focusedWidget() == &picker;
    }

    int statementsSent() const
    {
        auto* recording = dynamic_cast<db::RecordingConnection*>(core::sharedConnection().get());
        return recording ? int(recording->recorded().size()) : 0;
    }

    // Types 12/31/9999 into the box, then the command's key (Enter when key
    // is null): refused, and the command not run.
    void tryCommand(QWidget& w, ui::DatePicker& picker, QChar key, const QString& where)
    {
        const QString command = key.isNull() ? QStringLiteral("Enter") : QStringLiteral("Alt+") + key;
        SCOPED_TRACE((where + u' ' + command).toStdString());
        const QPointer<QWidget> window(&w);
        const QPointer<ui::DatePicker> box(&picker);
        testsupport::activate(&w);
        ASSERT_TRUE(reach(w, picker)) << "the box cannot be reached again; the focus is on "
                                      << (testsupport::focusedWidget() ? boxName(testsupport::focusedWidget()).toStdString()
                                                                       : "nothing");
        const QDate kept = picker.value().date();
        testsupport::pressKey(Qt::Key_Home);
        testsupport::typeKeys(QStringLiteral("12319999"));
        ASSERT_EQ(picker.date(), QDate(9999, 12, 31)) << picker.text().toStdString();

        const qsizetype said = declining.prompts.size();
        const int sent = statementsSent();
        const int modalsEnded = ui::modalShowsEnded();
        firing_ = true;
        if (key.isNull())
            testsupport::pressEnter();
        else
            testsupport::pressAccelerator(key);
        firing_ = false;

        const QStringList prompts = declining.prompts.mid(said);
        ASSERT_EQ(prompts.size(), 1) << prompts.join(u'|').toStdString();
        EXPECT_TRUE(prompts[0].startsWith(QStringLiteral("12/31/9999 is past the latest date this box takes")))
            << prompts[0].toStdString();
        EXPECT_TRUE(opened.isEmpty()) << "the command opened " << opened.join(u',').toStdString();
        opened.clear();
        EXPECT_EQ(ui::modalShowsEnded(), modalsEnded) << "a window opened and closed";
        EXPECT_EQ(statementsSent(), sent) << "the command sent statements";
        ASSERT_TRUE(window && window->isVisible()) << "the command closed the window";
        ASSERT_TRUE(box);
        EXPECT_EQ(picker.date(), kept) << picker.text().toStdString();
        EXPECT_EQ(testsupport::focusedWidget(), box.data());
    }

    bool firing_ = false;
    QStringList opened;
    QSet<QString> bounded;   // "window:box" of the boxes with a latest date
    QSet<QString> tried;     // those tried, each once
    QSet<QString> unreached; // those met where the focus could not reach them
};

TEST_F(EveryDateBox, ADatePastItsRangeIsRefusedBeforeAnyCommandOfItsWindowRuns)
{
    sweepSites();
    sweepOtherWindows();
    // The sweep met the report dialogs' boxes, which stop at today.
    const QStringList met(bounded.cbegin(), bounded.cend());
    EXPECT_TRUE(tried.contains(QStringLiteral("frmReports:dpReportDate"))) << met.join(u' ').toStdString();
    EXPECT_GE(tried.size(), 8) << met.join(u' ').toStdString();
    for (const QString& where : unreached)
        EXPECT_TRUE(tried.contains(where)) << where.toStdString() << " was never reached";
}

} // namespace
