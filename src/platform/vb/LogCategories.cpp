#include "platform/vb/LogCategories.h"

namespace vb {

Q_LOGGING_CATEGORY(logUi, "tolbrane.ui", QtWarningMsg)
Q_LOGGING_CATEGORY(logDb, "tolbrane.db", QtWarningMsg)
Q_LOGGING_CATEGORY(logSave, "tolbrane.save", QtWarningMsg)
Q_LOGGING_CATEGORY(logPrint, "tolbrane.print", QtWarningMsg)
Q_LOGGING_CATEGORY(logStartup, "tolbrane.startup", QtWarningMsg)
Q_LOGGING_CATEGORY(logRun, "tolbrane.run", QtWarningMsg)

} // namespace vb
