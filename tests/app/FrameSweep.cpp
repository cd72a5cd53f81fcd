#include "FrameSweep.h"

#include "platform/ui/Form.h"
#include "platform/ui/WindowFrames.h"

#include <QLabel>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace windowsweep {

namespace {

enum class Frame {
    Dialog,     // a title bar with a close box only, and no task-bar entry
    ToolWindow, // a tool window's title bar with a close box only, no task-bar entry
    OwnCaption, // no button at all: no frame of the window manager's, its own caption band
    NoTitle,    // no title bar at all (a picture, a band of its own or nothing over it)
    Window,     // a window of its own beside the main window: minimise, maximise and close
};

struct FrameRow {
    const char* window;
    Frame frame;
    const char* formOnly = nullptr; // the row holds the program's form of that name, not a picker sharing it
};

// The windows whose design names another frame than a dialog's.
const FrameRow kFrames[] = {
    {"frmPharma", Frame::Window},
    {"frmStockCard", Frame::Window},       // modeless beside the main window
    {"frmShift", Frame::OwnCaption},       // "a fixed dialog without close box, minimise and maximise buttons"
    {"frmLogin", Frame::OwnCaption},       // left by Cancel, as the shift's dialog before the main window
    {"frmChangeInvoiceNumber", Frame::OwnCaption}, // "without a control box (no close button)"
    {"frmReportEcart", Frame::OwnCaption}, // "&Close" is the only way out
    {"frmLogOff", Frame::NoTitle},         // "without caption and without title-bar buttons"
    {"frmSplash", Frame::NoTitle},
    {"frmOverStock", Frame::NoTitle},      // "without title bar or close box"
    {"frmOverQty", Frame::NoTitle},
    {"frmPriceInOut", Frame::NoTitle},
    {"frmDeletePassword", Frame::NoTitle}, // its blue band is its title
    {"frmListDrugs", Frame::NoTitle, "ui::FormWindow"}, // the location choice, "borderless"
    {"frmMessageBoxBarCode", Frame::ToolWindow},
    {"frmDischargeNotice", Frame::ToolWindow},
    {"frmClearPatient", Frame::ToolWindow},
    {"frmChargeslip", Frame::ToolWindow},
};

Frame frameOf(const QWidget& window, const QString& name)
{
    for (const FrameRow& row : kFrames)
        if (name == QLatin1String(row.window)
            && (!row.formOnly || QLatin1String(window.metaObject()->className()) == QLatin1String(row.formOnly)))
            return row.frame;
    return Frame::Dialog;
}

} // namespace

void checkFrame(const QWidget& window, const QString& name)
{
    SCOPED_TRACE(("the frame of " + name).toStdString());
    const Qt::WindowFlags flags = window.windowFlags();
    const Qt::WindowType type = Qt::WindowType(int(flags & Qt::WindowType_Mask));
    const bool frameless = flags.testFlag(Qt::FramelessWindowHint);
    const bool close = flags.testFlag(Qt::WindowCloseButtonHint);
    const bool minimise = flags.testFlag(Qt::WindowMinimizeButtonHint);
    const bool maximise = flags.testFlag(Qt::WindowMaximizeButtonHint);
    const QLabel* caption = ui::ownCaptionOf(window);
    switch (frameOf(window, name)) {
    case Frame::Dialog:
    case Frame::ToolWindow:
        EXPECT_EQ(type, frameOf(window, name) == Frame::Dialog ? Qt::Dialog : Qt::Tool);
        EXPECT_FALSE(frameless) << "no title bar";
        EXPECT_TRUE(close) << "no close box";
        EXPECT_FALSE(minimise) << "a minimise button";
        EXPECT_FALSE(maximise) << "a maximise button";
        break;
    case Frame::OwnCaption:
        // A title bar of the window manager's may show its buttons whatever
        // the window asks: none is taken.
        EXPECT_EQ(type, Qt::Dialog);
        EXPECT_TRUE(frameless) << "a title bar of the window manager's, which may show its buttons";
        ASSERT_NE(caption, nullptr) << "no caption of its own";
        EXPECT_TRUE(caption->isVisibleTo(&window));
        EXPECT_EQ(caption->text(), window.windowTitle());
        EXPECT_FALSE(window.windowTitle().trimmed().isEmpty());
        if (const auto* form = qobject_cast<const ui::FormWindow*>(&window)) {
            EXPECT_FALSE(form->hasCloseBox()) << "the window manager's close is taken";
        }
        break;
    case Frame::NoTitle:
        EXPECT_TRUE(frameless) << "a title bar";
        EXPECT_TRUE(type == Qt::Dialog || type == Qt::SplashScreen) << "a task-bar entry";
        break;
    case Frame::Window:
        EXPECT_EQ(type, Qt::Window);
        EXPECT_TRUE(close && minimise && maximise) << "a window of its own without all of its buttons";
        break;
    }
}

} // namespace windowsweep
