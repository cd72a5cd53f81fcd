#pragma once
// The save dialog of a report export ("dlgOpen"): one filter per format,
// starting in the user's documents folder, or in the home folder where the
// user has none (a folder that does not exist would come up as a file name).
#include "platform/report/Export.h"

#include <QPair>
#include <QString>
#include <QVector>
#include <optional>

class QWidget;

namespace report {

struct ExportTarget {
    QString path;
    ExportFormat format;
};

// The user's documents folder, whether or not it exists yet.
QString documentsFolder();

// Shown modally; nothing when the user cancels.
std::optional<ExportTarget> chooseExportFile(QWidget* parent,
                                             const QVector<QPair<QString, ExportFormat>>& filters);

} // namespace report
