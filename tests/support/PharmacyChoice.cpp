#include "support/PharmacyChoice.h"

#include "dialogs/frmListDrugs.h"
#include "support/UserInput.h"

ModalDriver choosePharmacy(Pharmacy pharmacy)
{
    return ModalDriver::forForm<dialogs::frmListDrugs>([pharmacy](dialogs::frmListDrugs& d) {
        testsupport::clickOn(d.Option1[pharmacy == Pharmacy::Regular ? 0 : 1]);
        testsupport::clickOn(d.Command1);
    });
}
