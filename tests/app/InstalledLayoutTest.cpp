// The program's files when built and when installed: the report templates
// beside the program in the build, under ../share/tolbrane when installed
// (/usr/bin and /usr/share/tolbrane, wherever the tree was unpacked).
#include "app/CommandLine.h"
#include "app/ProgramFiles.h"
#include "platform/vb/ProgramVersion.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(InstalledLayout, TheReportTemplatesAreFoundBesideTheProgramOrUnderItsShareFolder)
{
    QTemporaryDir root;
    const QDir tree(root.path());
    // Built: bin/REPORTS beside bin/tolbrane.
    ASSERT_TRUE(tree.mkpath(QStringLiteral("build/bin/REPORTS")));
    EXPECT_EQ(app::programFilesFolder(tree.filePath(QStringLiteral("build/bin"))), tree.filePath(QStringLiteral("build/bin")));
    // Installed: usr/bin/tolbrane and usr/share/tolbrane/REPORTS.
    ASSERT_TRUE(tree.mkpath(QStringLiteral("usr/bin")));
    ASSERT_TRUE(tree.mkpath(QStringLiteral("usr/share/tolbrane/REPORTS")));
    EXPECT_EQ(app::programFilesFolder(tree.filePath(QStringLiteral("usr/bin"))),
              tree.filePath(QStringLiteral("usr/share/tolbrane")));
    // Neither: the program's own folder, whose missing templates each report names.
    ASSERT_TRUE(tree.mkpath(QStringLiteral("opt/bin")));
    EXPECT_EQ(app::programFilesFolder(tree.filePath(QStringLiteral("opt/bin"))), tree.filePath(QStringLiteral("opt/bin")));
}

TEST(InstalledLayout, TheVersionAndTheUsageAreAnsweredWithoutStarting)
{
    const auto answer = [](std::vector<const char*> args) {
        args.insert(args.begin(), "tolbrane");
        std::vector<char*> argv;
        for (const char* a : args)
            argv.push_back(const_cast<char*>(a));
        testing::internal::CaptureStdout();
        const std::optional<int> status = app::answerCommandLine(int(argv.size()), argv.data());
        return std::make_pair(status, QString::fromStdString(testing::internal::GetCapturedStdout()));
    };
    const auto [version, said] = answer({"--version"});
    EXPECT_EQ(version, 0);
    EXPECT_EQ(said, QStringLiteral("tolbrane %1\n").arg(vb::kProgramVersion.text()));
    const auto [help, usage] = answer({"--help"});
    EXPECT_EQ(help, 0);
    EXPECT_TRUE(usage.startsWith("usage: tolbrane")) << usage.toStdString();
    EXPECT_EQ(answer({}).first, std::nullopt);
    EXPECT_EQ(answer({"-platform", "offscreen"}).first, std::nullopt);
}

} // namespace
