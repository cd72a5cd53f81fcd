#pragma once
// Where the program finds the files it ships beside itself: the report
// templates (REPORTS/). A build keeps them beside the program; an installed
// program (/usr/bin/tolbrane) finds them under share/tolbrane beside its
// bin folder (/usr/share/tolbrane), wherever the tree was unpacked.
#include <QString>

namespace app {

// The folder holding REPORTS/ for a program in programFolder: the program's
// own folder when REPORTS/ lies there, else ../share/tolbrane when it lies
// there; the program's own folder when neither holds it.
QString programFilesFolder(const QString& programFolder);

} // namespace app
