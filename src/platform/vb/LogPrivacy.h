#pragma once
// What the support log never holds: a password, a key, a patient's name, or
// a value the database echoes back in its answer. Every line passes
// scrubbedForLog before it is written, whatever wrote it.
#include <QString>

namespace vb {

// Each word of text (two letters or more) is written as "[name]" from now
// on: the names the database hands the program (patients, customers, card
// holders) are given here as they are read.
void keepOutOfLog(const QString& text);
// The whole text is written as "****" wherever it appears (the connection's
// password, the password table's key).
void keepSecretOutOfLog(const QString& secret);
// Forgets every word and secret given (tests).
void forgetWhatIsKeptOutOfLog();

// The line as it may be written: secrets, "PWD=..." and "Password=..."
// parts, values quoted in a database's answer ("The duplicate key value is
// (...)") and the names given above masked; one line, at most a few
// thousand characters.
QString scrubbedForLog(const QString& line);

} // namespace vb
