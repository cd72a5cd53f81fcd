#include "support/SpreadsheetReadback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

namespace testsupport {

QString libreOffice()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

namespace {

// The installed LibreOffice's version ("7.4"), as its own settings name it;
// empty when they cannot be read.
QString installedVersion()
{
    const QDir program = QFileInfo(QFileInfo(libreOffice()).canonicalFilePath()).dir();
    QFile settings(program.filePath(QStringLiteral("../share/registry/main.xcd")));
    if (!settings.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression version(
        QStringLiteral(R"(<prop oor:name="ooSetupVersion">\s*<value>([0-9.]+)</value>)"));
    return version.match(QString::fromUtf8(settings.readAll())).captured(1);
}

// A new profile that has met this version already. On a profile that has
// not, LibreOffice first runs its own drawing self-test, some 3 s of work a
// launch, which reads no file of ours.
void seedProfile(const QString& profile)
{
    const QString version = installedVersion();
    QFile modifications(QDir(profile).filePath(QStringLiteral("user/registrymodifications.xcu")));
    if (version.isEmpty() || modifications.exists() || !QDir().mkpath(QDir(profile).filePath(QStringLiteral("user"))))
        return;
    if (!modifications.open(QIODevice::WriteOnly)) return;
    modifications.write(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\">"
        "<value>%1</value></prop></item>\n"
        "</oor:items>\n").arg(version).toUtf8());
}

} // namespace

QString convertToCsv(const QStringList& files, const QString& outDir, const QString& profile)
{
    QDir().mkpath(outDir);
    seedProfile(profile);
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
