#pragma once
// A figure written to the cent, as a test states it.
#include "assessment/AssessmentLine.h"

inline assessment::LineNumber centsOf(double x)
{
    return assessment::LineNumber::cents(vb::Money::fromDouble(x));
}
