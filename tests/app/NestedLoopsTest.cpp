// Every nested event loop of the program (a message box, a modal window,
// long work taking events) runs through a seam that brackets it, so that a
// handler whose window went while it waited stops there instead of going on
// in a window that is gone (the lock screen closes every window when another
// user signs in). The sweep reads every place in the code that runs an event
// loop: a new one outside the seams fails here until it goes through one.
#include "ProgramSources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Every source under src/ but the SQL layer (its exec() runs statements).
QList<sweeps::SourceFile> everySource()
{
    const QDir root(QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("src")));
    QList<sweeps::SourceFile> files;
    QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        if (relative.startsWith(QLatin1String("platform/db/")))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.append({relative, QString::fromUtf8(file.readAll())});
    }
    return files;
}

TEST(NestedLoops, EveryEventLoopRunsThroughASeamThatStopsAHandlerWhoseWindowWent)
{
    // What runs an event loop in Qt: a dialog's or menu's exec(), events
    // taken by hand, a loop object, the static dialogs and drags.
    const QString loop = QStringLiteral(
        R"(\bexec\s*\(\s*\)|\b(QCoreApplication|QGuiApplication|QApplication|qApp)\s*(::|->)\s*processEvents\b|\bQEventLoop\b|\bQMessageBox::(information|warning|critical|question|about)\b)"
        R"(|\bQ(Input|File|Color|Font)Dialog::get\w+|\bQDrag\b|\bqWait\w*\s*\()");
    // The seams, each bracketing its loop with vb::NestedLoop, and the two
    // loops no handler waits in.
    const QMap<QString, QString> seams{
        {QStringLiteral("platform/ui/ModalSeam.cpp"), QStringLiteral("NestedLoop")},
        {QStringLiteral("platform/vb/MsgBox.cpp"), QStringLiteral("NestedLoop")},
        {QStringLiteral("platform/ui/LongWork.cpp"), QStringLiteral("NestedLoop")},
        // The start-up and its splash, painted before the program's loop
        // starts, and that loop.
        {QStringLiteral("platform/ui/Widgets.cpp"), QStringLiteral("SplashWindow::showNow")},
        {QStringLiteral("app/ProgramStartup.cpp"), QStringLiteral("ProgramStartup::processEvents")},
        {QStringLiteral("app/main.cpp"), QStringLiteral("QApplication::exec")},
    };
    QStringList outside;
    QStringList seamsMet;
    for (const sweeps::SourceFile& source : everySource()) {
        const QList<sweeps::Site> sites = sweeps::sitesOf(source, loop);
        if (sites.isEmpty())
            continue;
        if (!seams.contains(source.path)) {
            for (const sweeps::Site& site : sites)
                outside << QStringLiteral("%1:%2 in %3").arg(site.file).arg(site.line).arg(site.function);
            continue;
        }
        seamsMet << source.path;
        EXPECT_TRUE(sweeps::codeOnly(source.text).contains(seams.value(source.path))) << source.path.toStdString();
    }
    EXPECT_TRUE(outside.isEmpty()) << "event loops outside the seams:\n" << outside.join('\n').toStdString();
    // The seams named are where the loops are: a list that no longer holds
    // one of them would let a new loop hide behind its name.
    seamsMet.sort();
    QStringList named = seams.keys();
    named.sort();
    EXPECT_EQ(seamsMet, named);
}

} // namespace
