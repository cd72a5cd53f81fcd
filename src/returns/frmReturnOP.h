#pragma once
// Returns by credit memo (ReturnOrAdjustment 1) and corrections by
// adjustment slip (2) of one out-patient visit's posted medicines: the
// in-patient form's design with the out-patient's look-up, labels and lines.
#include "returns/frmReturn.h"

namespace returns {

class frmReturnOP : public frmReturn {
    Q_OBJECT
public:
    frmReturnOP();
};

} // namespace returns
