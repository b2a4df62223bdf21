/*
 * Decides from the arguments alone whether a program starts or only prints a text and ends.
 * aiAnswerCommandLine has aiReadCommandLine turn the arguments into an action with its text,
 * writes the text to the stream that fits the action and returns an exit status, or -1 for a
 * start. The texts are built from the caller's AiProgramUsage, whose releaseTest flag decides both
 * whether -rte is accepted and whether the usage mentions it.
 */
#include "ai_commandline.h"

#include "ai_suiteversion.h"

#include <cstdio>
#include <cstring>

namespace {

const char* const kReleaseTestOption = "-rte";

// Every string of usage except environment must be non-null, since each is made into or added to a
// std::string unchecked.
std::string usageText(const AiProgramUsage& usage) {
    const std::string p = usage.program;
    const std::string settings = usage.settingsFile;
    std::string text = "Usage: " + p + " [PROJECT]\n";
    if (usage.releaseTest)
        text += "       " + p + " -rte [TEST-PROJECT [PARAMETER-FILE]]\n";
    text += "       " + p + " --help | --version\n\n";
    text += p + " " + usage.summary + ".\n\n";
    text += std::string("  PROJECT    ") + usage.project + ",\n" +
            "             opened at start; without one no project is open.\n"
            "             A file whose name starts with \"-\" is named as ./-name.\n";
    if (usage.releaseTest) {
        text += "  -rte       starts the release-test engine with the release-test project\n"
                "             TEST-PROJECT; with a PARAMETER-FILE the test runs by itself\n"
                "             and then ends the program.\n";
    }
    text += "  --help     shows this text and ends.\n"
            "  --version  shows the suite's version and ends.\n\n"
            "Environment:\n"
            "  DISPLAY          the X display the windows open on (no option such as\n"
            "                   -display chooses it); without one the program ends.\n"
            "  GDK_BACKEND      set to x11 at start: the views draw through X11 only\n"
            "                   (through Xwayland on a Wayland desktop).\n";
    text += "  XDG_CONFIG_HOME  the settings are in $XDG_CONFIG_HOME/Tazu/" + settings + ",\n";
    text += "  HOME             without XDG_CONFIG_HOME in ~/.config/Tazu/" + settings + ".\n";
    if (usage.environment)
        text += usage.environment;
    text += "\nThe manual page " + p + "(1) says more.\n";
    return text;
}

// The option as the user typed it, on one line: control characters become '?'.
std::string printable(const char* option) {
    // The cast keeps bytes from 0x80 up, such as those of UTF-8 names, from counting as negative
    // and turning into '?'. An option of -a, a line feed and b is shown as -a?b, so the refusal
    // stays on one line.
    std::string text;
    for (const char* c = option; *c; ++c)
        text += (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7f) ? '?' : *c;
    return text;
}

AiCommandLine answer(AiCommandLineAction action, const std::string& text) {
    AiCommandLine line;
    line.action = action;
    line.text = text;
    return line;
}

AiCommandLine refusal(const AiProgramUsage& usage, const std::string& what) {
    const std::string p = usage.program;
    return answer(AiCommandLine_Refused, p + ": " + what + "; '" + p + " --help' shows the usage\n");
}

} // namespace

AiCommandLine aiReadCommandLine(int argc, const char* const* argv, const AiProgramUsage& usage) {
    // Must come before the loop, which would refuse -rte. Returning here also leaves the arguments
    // after it unread, so "-rte --help" starts the program.
    if (usage.releaseTest && argc > 1 && std::strcmp(argv[1], kReleaseTestOption) == 0)
        return AiCommandLine();
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // A project name does not end the search: "project --help" still gives the usage. A lone
        // "-" is not skipped and is refused below.
        if (arg[0] != '-')
            continue;
        if (std::strcmp(arg, "--help") == 0)
            return answer(AiCommandLine_Help, usageText(usage));
        if (std::strcmp(arg, "--version") == 0)
            return answer(AiCommandLine_Version,
                          std::string(usage.program) + " (veltrix-suite) " + aiSuiteVersion() + "\n");
        // Without releaseTest, -rte falls through to the unknown option.
        if (usage.releaseTest && std::strcmp(arg, kReleaseTestOption) == 0)
            return refusal(usage, "-rte comes only as the first argument");
        return refusal(usage, "unknown option '" + printable(arg) + "'");
    }
    return AiCommandLine();
}

int aiCommandLineExitStatus(AiCommandLineAction action) {
    switch (action) {
        case AiCommandLine_Start:
        case AiCommandLine_Help:
        case AiCommandLine_Version:
            return 0;
        case AiCommandLine_Refused:
            return 2;
    }
    // Reached only by a value outside the enumerators, which counts as a refusal.
    return 2;
}

int aiAnswerCommandLine(int argc, char** argv, const AiProgramUsage& usage) {
    const AiCommandLine line = aiReadCommandLine(argc, argv, usage);
    // -1 keeps a start apart from the statuses 0, 1 and 2, with which the program ends.
    if (line.action == AiCommandLine_Start)
        return -1;
    std::FILE* stream = line.action == AiCommandLine_Refused ? stderr : stdout;
    std::fputs(line.text.c_str(), stream);
    // An answer that could not be written (a full disk) is a failure.
    if (std::fflush(stream) != 0)
        return line.action == AiCommandLine_Refused ? 2 : 1;
    // Reached after a successful flush. When the flush fails, help and version give 1 instead of
    // 0, while a refusal gives 2 either way.
    return aiCommandLineExitStatus(line.action);
}
