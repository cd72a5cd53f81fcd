#pragma once
// The shared quantity dialogs answered while the driver is in scope: the
// over-stock dialog with its picture button "proceed", "find" (a substitute)
// or anything else for "cancel" (case aside), and the over-quantity question
// with Yes or No.
#include "support/ModalDriver.h"

ModalDriver overStock(const char* answer);
ModalDriver overQty(bool yes);
