#include "support/OverStockAnswers.h"

#include "dialogs/frmOverQty.h"
#include "dialogs/frmOverStock.h"

ModalDriver overStock(const char* answer)
{
    const QString which = QString::fromLatin1(answer).toLower();
    return ModalDriver::forForm<dialogs::frmOverStock>([which](dialogs::frmOverStock& d) {
        if (which == QLatin1String("proceed"))
            emit d.imgProceed->clicked();
        else if (which == QLatin1String("find"))
            emit d.imgFind->clicked();
        else
            emit d.imgCancel->clicked();
    });
}

ModalDriver overQty(bool yes)
{
    return ModalDriver::forForm<dialogs::frmOverQty>(
        [yes](dialogs::frmOverQty& d) { emit(yes ? d.imgYes : d.imgNo)->clicked(); });
}
