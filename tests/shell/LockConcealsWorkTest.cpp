// The lock screen over the work of an unattended workstation: while it is up,
// nothing of the main window nor of any form open behind it, modal or not,
// can be read (each paints one plain colour, read back from what it
// painted), nor of a window a timer opens meanwhile; the lock screen itself
// and the boxes it asks are drawn as ever. After the sign-in every window
// shows again as it was: the form still open, its typed text and its focus.
#include "MainWindowFixture.h"

#include "platform/vb/MsgBox.h"
#include "requests/frmCommEntry.h"
#include "session/IdleLock.h"
#include "session/frmLogOff.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace testsupport;
using LockConcealsWork = MainWindowFixture;

// The colours a window has painted, as its screen has them (within its
// shape, for a window of a shape of its own: a character).
int coloursPainted(QWidget* window)
{
    const QImage image = window->screen()->grabWindow(window->winId()).toImage();
    const QRegion shape = window->mask();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 3; y += 2)
        for (int x = 0; x < image.width() && colours.size() < 3; x += 2)
            if (shape.isEmpty() || shape.contains(QPoint(x, y)))
                colours << image.pixel(x, y);
    return int(colours.size());
}

bool concealed(QWidget* window)
{
    return QTest::qWaitFor([window] { return coloursPainted(window) == 1; }, 3000);
}

bool readable(QWidget* window)
{
    return QTest::qWaitFor([window] { return coloursPainted(window) > 1; }, 3000);
}

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

TEST_F(LockConcealsWork, EveryWindowBehindTheLockIsConcealedAndComesBackAsItWas)
{
    for (const char* site : {"", "ZEK", "QUOLB"}) {
        SCOPED_TRACE(site);
        load(QString::fromLatin1(site));
        showWindowForInput();
        // Forms left open beside the main window, where the site has them.
        for (const char* command : {"mnuCensus", "mnuStockCard"})
            if (QAction* a = window->action(QString::fromLatin1(command)); a && a->isVisible() && a->isEnabled())
                clickMenuCommand(a);
        click(QStringLiteral("_1.1"));
        grid().setRow(rowWith(1, QStringLiteral("24000101")));

        QStringList behind;
        ModalDriver screen = ModalDriver::forForm<session::frmLogOff>([&](session::frmLogOff& lock) {
            window->idleLock().IdleTimeLimit = 59; // the pharmacist is back
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w != lock.window()) {
                    behind << nameOf(w);
                    EXPECT_TRUE(concealed(w)) << nameOf(w).toStdString() << " can be read behind the lock";
                }
            }
            EXPECT_TRUE(readable(lock.window()));
            // A window a timer opens meanwhile is concealed as it shows; a
            // box the lock screen asks is read over it.
            QDialog notice;
            notice.setObjectName(QStringLiteral("notice"));
            auto* layout = new QVBoxLayout(&notice);
            layout->addWidget(new QLabel(QStringLiteral("SANTOS, ANA LOPEZ: 3 requests"), &notice));
            notice.show();
            EXPECT_TRUE(concealed(&notice)) << "a window shown while the lock was up can be read";
            const std::unique_ptr<QMessageBox> box =
                vb::makeMessageBox(QStringLiteral("Are you sure to exit this program?"), vb::vbYesNo, {});
            box->show();
            EXPECT_TRUE(readable(box.get())) << "the lock screen's own question is concealed";
            box->hide();
            notice.hide();
            activate(lock.window());
            clickOn(lock.txtEmplNo);
            typeKeys(QStringLiteral("ph001"));
            pressEnter();
            typeKeys(QStringLiteral("pharma1"));
            pressEnter();
        });
        ModalDriver entry = ModalDriver::forForm<requests::frmCommEntry>([&](requests::frmCommEntry& f) {
            activate(f.window());
            clickOn(f.txtDocCode);
            typeKeys(QStringLiteral("DR"));
            const QString typed = f.txtDocCode->text();
            ASSERT_TRUE(typed.contains(QStringLiteral("DR"))) << typed.toStdString();
            // The idle limit is over: the next tick locks the workstation.
            window->idleLock().IdleTimeLimit = -1;
            window->idleLock().TimerAutoLock()->start(1);
            ASSERT_TRUE(QTest::qWaitFor([&] { return screen.count() == 1; }, 5000));
            // Back as it was: the form open, what was typed, where it was typed.
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.txtDocCode->text(), typed);
            EXPECT_EQ(f.window()->focusWidget(), f.txtDocCode.data());
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible()) {
                    EXPECT_TRUE(readable(w)) << nameOf(w).toStdString() << " stays concealed after the sign-in";
                }
            }
        });
        clickMenuCommand(window->action(QStringLiteral("mnuPending")));
        ASSERT_EQ(entry.count(), 1);
        EXPECT_TRUE(behind.contains(QStringLiteral("frmCommEntry"))) << behind.join(u' ').toStdString();
        EXPECT_TRUE(behind.contains(nameOf(window.get()))) << behind.join(u' ').toStdString();
        EXPECT_EQ(gEmployeeCode, QStringLiteral("PH001"));
        TearDown();
    }
}

} // namespace
