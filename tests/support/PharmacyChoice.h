#pragma once
// ZQ's "Drug Searcher" answered while the driver is in scope: the option
// clicked, then OK.
#include "support/ModalDriver.h"

enum class Pharmacy { Regular, Special };

ModalDriver choosePharmacy(Pharmacy pharmacy);
