#pragma once
// The credit advice's printout, printed by the advice form after its save
// and reprinted from the list of open advices.
#include <QString>

namespace cashsales {

// Prints the advice; raises when the template cannot be printed.
void PrintCreditAdviceSlip(const QString& orNumber, const QString& adviceNumber);

// Prints the advice when it is saved; otherwise says so. True when printed.
bool ReprintCreditAdvice(const QString& orNumber, const QString& adviceNumber);

} // namespace cashsales
