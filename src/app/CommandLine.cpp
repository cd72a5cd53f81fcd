#include "app/CommandLine.h"

#include "platform/vb/ProgramVersion.h"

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
                        "The hospital pharmacy workstation. Its settings: ~/.config/Tolbrane/Tolbrane.conf over\n"
                        "/etc/xdg/Tolbrane/Tolbrane.conf (tolbrane-db config prints those in force); its log:\n"
                        "journalctl -t tolbrane, or ~/.local/state/Tolbrane/tolbrane.log. See tolbrane(1).\n");
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace app
