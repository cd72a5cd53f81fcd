#pragma once
// Runs one tolbrane-db command in the test's process and keeps what it said.
#include "hospital/db/DbTool.h"

#include <QStringList>
#include <QTextStream>

namespace testsupport {

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

inline ToolRun tool(const QStringList& args)
{
    ToolRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = hospital::runDbTool(args, out, err);
    return run;
}

} // namespace testsupport
