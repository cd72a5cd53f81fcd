#pragma once
// The dialysis box of sites TROQ and WIRM switches a customer to the
// in-patient prices: the lines already entered are repriced at the in-patient
// or out-patient unit price, their amounts from the rounded price.
#include "assessment/AssessmentLine.h"

namespace assessment {

// Every line with a code gets the chosen price as unit, base and cash price and
// quantity times that price as amount and gross amount. Discounts are the
// caller's to apply again or take off.
void repriceForDialysis(AssessmentLines& lines, bool inPatientPrice);

} // namespace assessment
