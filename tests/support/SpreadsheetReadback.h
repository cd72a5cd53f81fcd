#pragma once
// Spreadsheet files read back by LibreOffice: converted to CSV, one launch
// for many files, and the CSV's rows as cell texts.
#include <QString>
#include <QStringList>
#include <QVector>

namespace testsupport {

// The path of LibreOffice's program; empty when it is not installed
// (scripts/ensure-deps.sh installs it).
QString libreOffice();

// Converts the files to CSV in outDir, UTF-8, every worksheet to a file of
// its own ("<file's base>-<worksheet>.csv"), with one launch; `profile` is
// a folder of its own for LibreOffice's settings. The error text, empty on
// success.
QString convertToCsv(const QStringList& files, const QString& outDir, const QString& profile);

// The rows of a CSV file LibreOffice wrote, each row's trailing empty cells
// left out.
QVector<QStringList> csvRows(const QString& path);

} // namespace testsupport
