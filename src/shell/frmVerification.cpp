#include "shell/frmVerification.h"

#include "dialogs/KeyFilters.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FocusValidator.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "reports/frmView.h"
#include "shell/ReportMenuCommands.h"
#include "shell/ShellQueries.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

frmVerification::frmVerification() : ui::Form(QStringLiteral("frmVerification")) {}

void frmVerification::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Verification"));
    setKeyPreview(true);
    auto* column = new QVBoxLayout(&window);

    // A grey band with the heading drawn twice, offset, as a shadowed title.
    auto* band = new QWidget(&window);
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("background: #C0C0C0;"));
    band->setFixedHeight(36);
    QFont heading(QStringLiteral("Arial"), 14, QFont::Bold);
    auto* shadow = new QLabel(QStringLiteral("Verification"), band);
    shadow->setFont(heading);
    shadow->setStyleSheet(QStringLiteral("color: #808080;"));
    shadow->move(10, 6);
    auto* title = new QLabel(QStringLiteral("Verification"), band);
    title->setFont(heading);
    title->setStyleSheet(QStringLiteral("color: #000080;"));
    title->move(8, 4);
    column->addWidget(band);

    auto* frame = new QGroupBox(&window);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(QStringLiteral("Reference #: "), frame));
    txtRefNum = new QLineEdit(frame);
    txtRefNum->setObjectName(QStringLiteral("txtRefNum"));
    txtRefNum->setMaxLength(10);
    txtRefNum->setStyleSheet(QStringLiteral("background: white;"));
    row->addWidget(txtRefNum);
    column->addWidget(frame);
    column->addWidget(new QLabel(QStringLiteral("Enter Reference Number  or <ESC>/Cancel to exit"), &window));

    // An apostrophe is dropped, other characters arrive in upper case, Enter moves on.
    dialogs::onKeyPress(txtRefNum, [](int, const QString& text) { return text == QLatin1String("'"); });
    dialogs::upperCaseInput(txtRefNum);
    dialogs::onEnter(txtRefNum, [this] { ui::focusNextControl(txtRefNum); });

    ui::ControlArray<QPushButton> optOptions(QStringLiteral("optOptions"));
    auto* buttons = new QHBoxLayout;
    const char* captions[] = {"&OK", "&Cancel"};
    for (int i = 0; i < 2; ++i) {
        auto* b = optOptions.add(i, new QPushButton(QString::fromLatin1(captions[i]), &window));
        b->setFlat(true);
        connect(b, &QPushButton::clicked, this, [this, i] { optOptions_Click(i); });
        buttons->addWidget(b);
    }
    ui::setCausesValidation(optOptions[1], false);
    column->addLayout(buttons);

    validator_ = new ui::FocusValidator(&window);
    validator_->watch(txtRefNum, [this] { return txtRefNum_Validate(); });
}

void frmVerification::Form_KeyPress(int& keyAscii)
{
    if (keyAscii == 27) {
        keyAscii = 0;
        unload();
    }
}

bool frmVerification::txtRefNum_Validate()
{
    ui::BusyCursor busy;
    try {
        if (!queries::billingDocumentExists(txtRefNum->text().trimmed())) {
            vb::MsgBox(QStringLiteral("Document doesn't exist!"), vb::vbInformation, QStringLiteral("Notification"));
            return false;
        }
        return true;
    } catch (const vb::AppError& error) {
        vb::MsgBox(error.description(), vb::vbCritical, QStringLiteral("Error"));
        // A number that could not be checked is not printed.
        return false;
    }
}

void frmVerification::optOptions_Click(int Index)
{
    if (Index == 1) {
        unload();
        return;
    }
    if (!txtRefNum_Validate()) {
        txtRefNum->setFocus();
        return;
    }
    ui::defaultForm<reports::frmView>().vlRefnum = txtRefNum->text().trimmed();
    shell::RequestViewerReport(ReportType, window());
}

} // namespace shell
