/*
 * Finds report files inside a folder. A name without a folder part is tried first as spelled and
 * then matched without regard to case against the folder's files. requireTemplate turns a miss
 * into an err::TemplateNotFound error carrying the text templateMissing builds. findTemplate does
 * the same lookup as findReportFile.
 */
#include "platform/report/TemplateFiles.h"

#include "platform/report/Template.h"
#include "platform/vb/AppError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace report {

namespace {
bool isPlainFileName(const QString& name)
{
    // Refuses an empty name, any slash or backslash, and "." or "..", so the lookup only reaches
    // files directly inside the folder.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"." && name != u"..";
}
} // namespace

QString findTemplate(const QString& folder, const QString& fileName)
{
    return findReportFile(folder, fileName);
}

QString findReportFile(const QString& folder, const QString& fileName)
{
    if (!isPlainFileName(fileName)) return {};
    const QDir dir(folder);
    const QString exact = dir.filePath(fileName);
    if (QFileInfo(exact).isFile()) return exact;
    // The first entry that matches ignoring case wins, so if two files differ only in case, the
    // one returned depends on entryList's order.
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& entry : entries)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return {};
}

QString templateMissing(const QString& fileName, const QString& folder)
{
    // A damaged installation: nothing the pharmacist can mend at the window.
    return QStringLiteral("Report template not found: %1 is not in the report folder %2, and nothing was printed. "
                          "Ask the administrator to restore the program's report files.")
        .arg(fileName, QDir::toNativeSeparators(folder));
}

QString requireTemplate(const QString& folder, const QString& fileName)
{
    const QString path = findTemplate(folder, fileName);
    if (path.isEmpty())
        throw vb::AppError(err::TemplateNotFound, templateMissing(fileName, folder), QStringLiteral("Report"));
    return path;
}

bool isPlainFolderName(const QString& name)
{
    // The pattern is anchored and needs at least one character, so an empty name, a dot or a
    // separator fails.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return re.match(name).hasMatch();
}

} // namespace report
