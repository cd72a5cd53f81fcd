// The message box seam: scripted answers in tests, QMessageBox for real.
#include "platform/vb/MsgBox.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TextContrast.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <functional>

namespace {

TEST(MsgBox, ScriptedYesNoAnswersAndRecordsTheBox)
{
    ScriptedMessageBoxes boxes;
    boxes.answer({vb::vbYes, vb::vbNo});

    EXPECT_EQ(vb::MsgBox(QStringLiteral("Save this slip?"), vb::vbYesNo + vb::vbQuestion, QStringLiteral("MESSAGE")),
              vb::vbYes);
    // An OK box takes no scripted answer: the No still waits for the question.
    EXPECT_EQ(vb::MsgBox(QStringLiteral("Zero Value is not allowed!"), vb::vbInformation, QStringLiteral("MESSAGE")),
              vb::vbOK);
    EXPECT_EQ(vb::MsgBox(QStringLiteral("Print now?"), vb::vbYesNo + vb::vbQuestion), vb::vbNo);

    ASSERT_EQ(boxes.boxes().size(), 3);
    boxes.expectPrompts({QStringLiteral("Save this slip?"), QStringLiteral("Zero Value is not allowed!"),
                         QStringLiteral("Print now?")});
    const auto& question = boxes.boxes().first();
    EXPECT_EQ(question.buttonSet(), vb::vbYesNo);
    EXPECT_EQ(question.icon(), vb::vbQuestion);
    EXPECT_EQ(question.title, QStringLiteral("MESSAGE"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Tolbrane")); // untitled
    EXPECT_EQ(boxes.last().answer, vb::vbNo);
    EXPECT_EQ(boxes.pendingAnswers(), 0);
}

TEST(MsgBox, ScriptMistakesFailTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessageBoxes boxes;
            vb::MsgBox(QStringLiteral("Delete?"), vb::vbYesNo);
        },
        "unscripted question");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessageBoxes boxes;
            boxes.answer(vb::vbYes);
            vb::MsgBox(QStringLiteral("Retry?"), vb::vbRetryCancel);
        },
        "not a button");
    EXPECT_NONFATAL_FAILURE({ ScriptedMessageBoxes boxes; boxes.answer(vb::vbYes); },
                            "answer(s) no question took: vbYes (no box came)");
    // clear() between the cases of a table does not drop an answer silently.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessageBoxes boxes;
            boxes.answer(vb::vbYes).answer(vb::vbNo);
            vb::MsgBox(QStringLiteral("Save?"), vb::vbYesNo);
            boxes.clear();
        },
        "no question took: vbNo (the last box: \"Save?\")");
    // An answer marked optional may go unused.
    ScriptedMessageBoxes boxes;
    boxes.answer(vb::vbYes).answerIfAsked(vb::vbNo);
    EXPECT_EQ(vb::MsgBox(QStringLiteral("Save?"), vb::vbYesNo), vb::vbYes);
    boxes.clear();
}

TEST(MsgBox, InstallsAndRestoresInNestedScopes)
{
    ScriptedMessageBoxes outer;
    {
        ScriptedMessageBoxes inner;
        vb::MsgBox(QStringLiteral("inner"));
        inner.expectPrompts({QStringLiteral("inner")});
    }
    vb::MsgBox(QStringLiteral("outer"));
    outer.expectPrompts({QStringLiteral("outer")});
}

// Shows a box through the real presenter and lets `act` handle it once it is up.
int showReal(const QString& prompt, int style, const QString& title, std::function<void(QMessageBox*)> act)
{
    vb::MessageBoxPresenter* saved = vb::setMessageBoxPresenter(nullptr);
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                poll.stop();
                act(box);
                return;
            }
        }
    });
    poll.start();
    const int result = vb::MsgBox(prompt, style, title);
    vb::setMessageBoxPresenter(saved);
    return result;
}

// Shows the window as the active one, the owner a box then stands over.
bool shownActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    return window.isActiveWindow();
}

TEST(MsgBox, RealBoxShowsTitleIconAndButtons)
{
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    const int result = showReal(QStringLiteral("Drug <b>A</b> & B?"), vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2,
                                {}, [&](QMessageBox* box) {
                                    title = box->windowTitle();
                                    text = box->text();
                                    icon = box->icon();
                                    for (QAbstractButton* b : box->buttons())
                                        buttons << box->standardButton(b);
                                    defaultButton = box->standardButton(box->defaultButton());
                                    EXPECT_EQ(box->textFormat(), Qt::PlainText);
                                    box->button(QMessageBox::No)->click();
                                });
    EXPECT_EQ(result, vb::vbNo);
    EXPECT_EQ(title, QStringLiteral("Tolbrane"));
    EXPECT_EQ(text, QStringLiteral("Drug <b>A</b> & B?"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons.size(), 2);
    EXPECT_TRUE(buttons.contains(QMessageBox::Yes) && buttons.contains(QMessageBox::No));
    EXPECT_EQ(defaultButton, QMessageBox::No);
}

TEST(MsgBox, RealBoxIconsAndAnswers)
{
    const struct {
        int style;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton click;
        int result;
    } cases[] = {
        {vb::vbCritical, QMessageBox::Critical, QMessageBox::Ok, vb::vbOK},
        {vb::vbQuestion + vb::vbYesNo, QMessageBox::Question, QMessageBox::Yes, vb::vbYes},
        {vb::vbInformation + vb::vbOKCancel, QMessageBox::Information, QMessageBox::Cancel, vb::vbCancel},
        {80, QMessageBox::Critical, QMessageBox::Ok, vb::vbOK}, // critical + information
        {vb::vbYesNoCancel, QMessageBox::NoIcon, QMessageBox::Cancel, vb::vbCancel},
        {vb::vbRetryCancel + vb::vbCritical, QMessageBox::Critical, QMessageBox::Retry, vb::vbRetry},
    };
    for (const auto& c : cases) {
        QMessageBox::Icon shown = QMessageBox::NoIcon;
        const int result = showReal(QStringLiteral("text"), c.style, QStringLiteral("WARNING"), [&](QMessageBox* box) {
            shown = box->icon();
            ASSERT_NE(box->button(c.click), nullptr);
            box->button(c.click)->click();
        });
        EXPECT_EQ(shown, c.icon) << c.style;
        EXPECT_EQ(result, c.result) << c.style;
    }
}

TEST(MsgBox, AShortPromptLeavesRoomForItsWholeTitle)
{
    int width = 0, titleWidth = 0;
    showReal(QStringLiteral("Invalid Password."), vb::vbInformation, QStringLiteral("MESSAGE"), [&](QMessageBox* box) {
        QFont bold = box->font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        width = box->width();
        box->button(QMessageBox::Ok)->click();
    });
    // A window manager's frame takes about 125 pixels beside the title: its
    // icon, its three buttons and a wider bold font.
    EXPECT_GE(width, titleWidth + 125);
}

TEST(MsgBox, ABoxOverADarkWindowWithWhiteLabelsIsReadableAndCentredOverIt)
{
    // A window as the lock screen is: white labels on a dark background.
    QDialog dark;
    dark.setStyleSheet(QStringLiteral("QDialog { background: #203060; } QLabel { color: white; }"));
    auto* label = new QLabel(QStringLiteral("Employee #"), &dark);
    label->move(10, 10);
    dark.setGeometry(300, 200, 400, 180);
    ASSERT_TRUE(shownActive(dark));

    double contrast = 0;
    QPoint centre;
    showReal(QStringLiteral("You have not entered your password."), vb::vbInformation, QStringLiteral("MESSAGE"),
             [&](QMessageBox* box) {
                 auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                 ASSERT_NE(text, nullptr);
                 contrast = testsupport::drawnTextContrast(text);
                 centre = box->geometry().center();
                 box->button(QMessageBox::Ok)->click();
             });
    EXPECT_GE(contrast, 3.0);
    EXPECT_LE((centre - dark.geometry().center()).manhattanLength(), 40)
        << centre.x() << "," << centre.y() << " over " << dark.geometry().center().x() << ","
        << dark.geometry().center().y();
}

// A prompt long enough to wrap: the box takes its final size only as it is
// shown, and is centred over its window at that size.
TEST(MsgBox, ALongPromptsBoxIsCentredOverItsWindowAtTheSizeItIsShown)
{
    QDialog owner;
    owner.setGeometry(60, 60, 680, 480);
    ASSERT_TRUE(shownActive(owner));

    QRect shown;
    showReal(QStringLiteral("These doses were issued after the list was read, so nothing was saved:\r\nLine 1: 100201 "
                            "was issued to the patient today after the list was read.\r\nThe list has been read "
                            "anew: it shows each order's own item again, marked \"--Issued--\" when that item went "
                            "out today. By-pass the doses not to be issued twice and save the others, or Exit when "
                            "nothing is left to issue."),
             vb::vbExclamation, QStringLiteral("MESSAGE"), [&](QMessageBox* box) {
                 shown = box->frameGeometry();
                 box->button(QMessageBox::Ok)->click();
             });
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_LE((shown.center() - owner.frameGeometry().center()).manhattanLength(), 4)
        << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height() << " over "
        << owner.frameGeometry().center().x() << "," << owner.frameGeometry().center().y();
}

} // namespace
