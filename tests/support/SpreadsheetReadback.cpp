#include "support/SpreadsheetReadback.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

namespace testsupport {

QString libreOffice()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

QString convertToCsv(const QStringList& files, const QString& outDir, const QString& profile)
{
    QDir().mkpath(outDir);
    QProcess lo;
    lo.setWorkingDirectory(outDir);
    lo.start(libreOffice(), QStringList{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                                        QStringLiteral("--convert-to"),
                                        // UTF-8, every worksheet to a file of its own
                                        QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,"
                                                       "false,false,-1"),
                                        QStringLiteral("--outdir"), outDir} +
                                files);
    if (!lo.waitForFinished(240000)) return QStringLiteral("LibreOffice did not finish");
    if (lo.exitStatus() != QProcess::NormalExit || lo.exitCode() != 0)
        return QStringLiteral("LibreOffice failed: ") + QString::fromLocal8Bit(lo.readAllStandardError());
    return {};
}

QVector<QStringList> csvRows(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    QVector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += c, ++i;
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\n') {
            row << field;
            field.clear();
            while (!row.isEmpty() && row.last().isEmpty())
                row.removeLast();
            rows << row;
            row.clear();
        } else if (c != u'\r') {
            field += c;
        }
    }
    return rows;
}


} // namespace testsupport
