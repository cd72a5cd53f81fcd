#pragma once
// The program's parts as Qt logging categories. What fails is written at
// warning and above, always; detail is written at info and debug only once
// turned on, as Qt's logging is: QT_LOGGING_RULES="tolbrane.db.debug=true".
#include <QLoggingCategory>

namespace vb {

// The message boxes shown: errors and warnings always, the others as detail.
Q_DECLARE_LOGGING_CATEGORY(logUi)
// Statements the database refused, damaged pages; each statement as detail.
Q_DECLARE_LOGGING_CATEGORY(logDb)
// Saves refused because another workstation holds their document.
Q_DECLARE_LOGGING_CATEGORY(logSave)
// Print jobs the print service did not take; each job handed over as detail.
Q_DECLARE_LOGGING_CATEGORY(logPrint)
// The start-up's checks that stopped or warned; each step as detail.
Q_DECLARE_LOGGING_CATEGORY(logStartup)
// The program's run and its log: a fatal signal that ended it, a run before
// that ended abnormally, a log that cannot be written.
Q_DECLARE_LOGGING_CATEGORY(logRun)

} // namespace vb
