#include "core/ServerDate.h"
#include "assessment/frmCardMaster.h"

#include "assessment/CardRecords.h"
#include "entry/FormLayout.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "reports/ReportDialogParts.h"
#include "session/UntrappedErrors.h"

#include <QGridLayout>
#include <QLabel>

namespace assessment {

namespace {

QLineEdit* box(QWidget& parent, const char* name)
{
    auto* b = new QLineEdit(&parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(60);
    return b;
}

QDate today()
{
    return core::ServerNowElseWorkstation().date();
}

} // namespace

frmCardMaster::frmCardMaster() : ui::Form(QStringLiteral("frmCardMaster")) {}

void frmCardMaster::buildControls(ui::FormWindow& window)
{
    auto* grid = new QGridLayout(&window);
    txtCardNum = box(window, "txtCardNum");
    txtCardNum->setMaxLength(30);
    QFont bold = txtCardNum->font();
    bold.setBold(true);
    txtCardNum->setFont(bold);
    txtLastName = box(window, "txtLastName");
    txtFirstName = box(window, "txtFirstName");
    txtMiddleName = box(window, "txtMiddleName");
    txtCardTypeID = box(window, "txtCardTypeID");
    txtCardTypeID->setMaxLength(5);
    cmdSearchCardType = reports::addButton(window, QStringLiteral("..."), "cmdSearchCardType");
    cmdSearchCardType->setFixedWidth(30);
    txtCardType = box(window, "txtCardType");
    txtCardType->setReadOnly(true);
    dteExpiryDate = new ui::DatePicker(&window);
    dteExpiryDate->setObjectName(QStringLiteral("dteExpiryDate"));
    cmdClear = reports::addButton(window, QStringLiteral("CLEAR"), "cmdClear");
    cmdSave = reports::addButton(window, QStringLiteral("SAVE"), "cmdSave");
    cmdClose = reports::addButton(window, QStringLiteral("CLOSE"), "cmdClose");

    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Card # : "), &window), row, 0);
    grid->addWidget(txtCardNum, row++, 1, 1, 3);
    for (const auto& [caption, b] : {std::pair{"LastName", txtLastName.data()},
                                     std::pair{"FirstName", txtFirstName.data()},
                                     std::pair{"MiddleName", txtMiddleName.data()}}) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), &window), row, 0);
        grid->addWidget(b, row++, 1, 1, 3);
        entry::upperCaseTyping(b); // names are kept in upper case as they are typed
    }
    grid->addWidget(new QLabel(QStringLiteral("Card Type"), &window), row, 0);
    grid->addWidget(txtCardTypeID, row, 1);
    grid->addWidget(cmdSearchCardType, row, 2);
    grid->addWidget(txtCardType, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("Expiry Date"), &window), row, 0);
    grid->addWidget(dteExpiryDate, row++, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdClear.data(), cmdSave.data(), cmdClose.data()})
        buttons->addWidget(b);
    grid->addLayout(buttons, row, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    window.setCancelButton(cmdClose);
    reports::makeReportDialog(window, QStringLiteral("CARD NUMBER REGISTRATION"));
    window.setMinimumWidth(520);

    auto trapped = [](auto handler) { return [handler] { session::RunTrapped(handler); }; };
    connect(txtCardNum, &QLineEdit::returnPressed, this, trapped([this] { txtCardNum_Enter(); }));
    connect(txtCardTypeID, &QLineEdit::returnPressed, this, trapped([this] { cmdSearchCardType_Click(); }));
    connect(cmdSearchCardType, &QPushButton::clicked, this, trapped([this] { cmdSearchCardType_Click(); }));
    connect(cmdClear, &QPushButton::clicked, this, trapped([this] { cmdClear_Click(); }));
    connect(cmdSave, &QPushButton::clicked, this, trapped([this] { cmdSave_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
}

void frmCardMaster::Form_Load()
{
    blnSaved = false;
    Saved = {};
    dteExpiryDate->setValue(today());
    cmdSearchCardType_Click();
}

void frmCardMaster::txtCardNum_Enter()
{
    const std::optional<cards::CardMasterRow> card = cards::cardMaster(txtCardNum->text().trimmed());
    if (!card) {
        for (QLineEdit* b : {txtLastName.data(), txtFirstName.data(), txtMiddleName.data(), txtCardTypeID.data(),
                             txtCardType.data()})
            b->clear();
        dteExpiryDate->setValue(today());
        return;
    }
    txtCardNum->setText(card->number);
    txtLastName->setText(card->lastName);
    txtFirstName->setText(card->firstName);
    txtMiddleName->setText(card->middleName);
    txtCardTypeID->setText(card->typeId);
    txtCardType->setText(card->typeName);
    dteExpiryDate->setValue(card->expiry.isValid() ? card->expiry : today());
}

void frmCardMaster::cmdSearchCardType_Click()
{
    clsCardType type;
    if (!type.SearchCardType(txtCardTypeID->text().trimmed()))
        return;
    txtCardTypeID->setText(QString::number(type.Code));
    txtCardType->setText(type.Description);
}

void frmCardMaster::cmdClear_Click()
{
    for (QLineEdit* b : {txtCardNum.data(), txtLastName.data(), txtFirstName.data(), txtMiddleName.data(),
                         txtCardTypeID.data(), txtCardType.data()})
        b->clear();
    dteExpiryDate->setValue(today());
}

void frmCardMaster::cmdSave_Click()
{
    const auto refuse = [](const char* message) {
        vb::MsgBox(QString::fromLatin1(message), vb::vbCritical, QStringLiteral("IMPORTANT"));
    };
    if (txtCardNum->text().trimmed().isEmpty())
        return refuse("Please enter Card Number.");
    if (txtFirstName->text().isEmpty() || txtLastName->text().isEmpty())
        return refuse("Please check Cardholder's Name. Supply all needed information.");
    if (txtCardType->text().isEmpty())
        return refuse("Please select card type.");
    SaveCardDetails();
    unload();
}

void frmCardMaster::SaveCardDetails()
{
    const cards::CardMasterRow card{txtCardNum->text().trimmed(), txtLastName->text(),
                                    txtFirstName->text().trimmed(), txtMiddleName->text().trimmed(),
                                    txtCardTypeID->text(), txtCardType->text(), dteExpiryDate->value().date()};
    try {
        cards::saveCardMaster(card);
    } catch (const vb::AppError& error) {
        vb::MsgBox(error.description(), vb::vbOKOnly, QStringLiteral("Message"));
        return;
    }
    blnSaved = true;
    Saved = {card.number,
             txtLastName->text() + QStringLiteral(", ") + txtFirstName->text() + QStringLiteral(" ")
                 + txtMiddleName->text(),
             txtCardTypeID->text(), txtCardType->text()};
    vb::MsgBox(QStringLiteral("Data successfully saved."), vb::vbInformation, QStringLiteral("Message"));
}

} // namespace assessment
