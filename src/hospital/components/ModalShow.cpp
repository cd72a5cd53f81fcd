#include "hospital/components/ModalShow.h"

#include <QDialog>

namespace hospital {

int showModal(QDialog& dialog)
{
    return dialog.exec();
}

} // namespace hospital
