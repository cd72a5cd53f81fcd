#include "support/KeyedMessageBoxes.h"

#include "support/MessageWording.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>
#include <memory>

KeyedMessageBoxes::KeyedMessageBoxes()
{
    previous_ = vb::setMessageBoxPresenter(this);
}

KeyedMessageBoxes::~KeyedMessageBoxes()
{
    vb::setMessageBoxPresenter(previous_);
    EXPECT_TRUE(keys_.isEmpty()) << "keys given for a box that never came";
}

KeyedMessageBoxes& KeyedMessageBoxes::press(std::initializer_list<Qt::Key> keys)
{
    keys_ << QList<Qt::Key>(keys);
    return *this;
}

int KeyedMessageBoxes::show(const QString& prompt, int buttons, const QString& title)
{
    prompts << prompt;
    if (const QString fault = testsupport::wordingFault(prompt); !fault.isEmpty())
        ADD_FAILURE() << fault.toStdString();
    const std::unique_ptr<QMessageBox> box = vb::makeMessageBox(prompt, buttons, title);
    box->show();
    testsupport::activate(box.get());
    if (keys_.isEmpty())
        ADD_FAILURE() << "no keys given for the box \"" << prompt.toStdString() << "\"";
    else
        for (Qt::Key key : keys_.takeFirst())
            testsupport::pressKey(key);
    const bool open = box->isVisible();
    EXPECT_FALSE(open) << "the keys left the box \"" << prompt.toStdString() << "\" open";
    const QMessageBox::StandardButton pressed =
        open || !box->clickedButton() ? QMessageBox::NoButton : box->standardButton(box->clickedButton());
    box->hide();
    switch (pressed) {
    case QMessageBox::Ok: return vb::vbOK;
    case QMessageBox::Cancel: return vb::vbCancel;
    case QMessageBox::Abort: return vb::vbAbort;
    case QMessageBox::Retry: return vb::vbRetry;
    case QMessageBox::Ignore: return vb::vbIgnore;
    case QMessageBox::Yes: return vb::vbYes;
    case QMessageBox::No: return vb::vbNo;
    default: break;
    }
    // Closed unanswered: Cancel where the box has one, else its last button.
    switch (buttons & 0x7) {
    case vb::vbOKCancel:
    case vb::vbYesNoCancel:
    case vb::vbRetryCancel: return vb::vbCancel;
    case vb::vbYesNo: return vb::vbNo;
    case vb::vbAbortRetryIgnore: return vb::vbIgnore;
    default: return vb::vbOK;
    }
}
