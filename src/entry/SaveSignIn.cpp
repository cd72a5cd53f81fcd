#include "entry/SaveSignIn.h"

#include "dialogs/frmDeletePassword.h"
#include "platform/vb/MsgBox.h"

namespace entry {

std::optional<QString> signInForSave()
{
    auto& password = ui::defaultForm<dialogs::frmDeletePassword>();
    password.setHeight(dialogs::frmDeletePassword::kCompactHeight);
    password.showModal();
    if (!password.OKCharge) {
        vb::MsgBox(QStringLiteral("Invalid Password."), vb::vbInformation, QStringLiteral("MESSAGE"));
        return std::nullopt;
    }
    return password.VerifyID;
}

} // namespace entry
