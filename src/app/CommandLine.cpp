#include "app/CommandLine.h"

#include "platform/vb/ProgramVersion.h"
#include "platform/vb/SettingsFiles.h"

#include <cstdio>
#include <cstring>

namespace app {

std::optional<int> answerCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tolbrane %s\n", qPrintable(vb::kProgramVersion.text()));
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: tolbrane [--version] [--help]\n"
                        "The hospital pharmacy workstation. Its settings: %s over\n"
                        "%s (tolbrane-db config prints those in force); its log:\n"
                        "journalctl -t tolbrane, or ~/.local/state/Tolbrane/tolbrane.log. See tolbrane(1).\n",
                        qPrintable(vb::userSettingsFile()), qPrintable(vb::systemSettingsFiles().join(QStringLiteral(", "))));
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace app
