// What a program answers to its command line before it opens a display: --help, --version, a refused option, or
// nothing (the program starts), for a program with a project argument only and for one that also takes "-rte".
#include "ai_commandline.h"
#include "ai_suiteversion.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

const AiProgramUsage kProjectOnly = {"tirNak", "designs bridges", "a tirNak project file (.tnb)", "TirNak.conf", false,
                                     nullptr};
const AiProgramUsage kWithReleaseTest = {"lumVar",
                                         "controls segments",
                                         "a lumVar project file (.lvb)",
                                         "LumVarII.conf",
                                         true,
                                         "  XDG_DATA_HOME    the queue\n"};

AiCommandLine read(const AiProgramUsage& usage, const std::vector<const char*>& args) {
    std::vector<const char*> argv = {usage.program};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(nullptr);
    return aiReadCommandLine(static_cast<int>(argv.size()) - 1, argv.data(), usage);
}

} // namespace

TEST(AiCommandLine, AnswersTheOptionsAndRefusesUnknownOnes) {
    const std::string version = std::string(" (veltrix-suite) ") + aiSuiteVersion() + "\n";
    struct Case {
        const AiProgramUsage* usage;
        std::vector<const char*> args;
        AiCommandLineAction action;
        std::string text; // --help: the first line; a refusal: what is refused, between "<program>: " and the hint
    };
    const Case cases[] = {
        // Plain starts: nothing, a project, a project whose name starts with "-" named by its folder.
        {&kProjectOnly, {}, AiCommandLine_Start, ""},
        {&kProjectOnly, {"bridge.tnb"}, AiCommandLine_Start, ""},
        {&kProjectOnly, {"./-bridge.tnb"}, AiCommandLine_Start, ""},
        {&kProjectOnly, {"--help"}, AiCommandLine_Help, "Usage: tirNak [PROJECT]"},
        {&kProjectOnly, {"bridge.tnb", "--help"}, AiCommandLine_Help, "Usage: tirNak [PROJECT]"},
        {&kProjectOnly, {"--version"}, AiCommandLine_Version, "tirNak" + version},
        {&kProjectOnly, {"--version", "--help"}, AiCommandLine_Version, "tirNak" + version},
        // Unknown options, the X toolkit's among them (GLUT would take -display and -sync, GTK --display), wherever
        // they stand: the first option decides.
        {&kProjectOnly, {"-x"}, AiCommandLine_Refused, "unknown option '-x'"},
        {&kProjectOnly, {"-x", "--help"}, AiCommandLine_Refused, "unknown option '-x'"},
        {&kProjectOnly, {"-display", ":1"}, AiCommandLine_Refused, "unknown option '-display'"},
        {&kProjectOnly, {"--display=:1"}, AiCommandLine_Refused, "unknown option '--display=:1'"},
        {&kProjectOnly, {"bridge.tnb", "-sync"}, AiCommandLine_Refused, "unknown option '-sync'"},
        {&kProjectOnly, {"-"}, AiCommandLine_Refused, "unknown option '-'"},
        {&kProjectOnly, {"-h"}, AiCommandLine_Refused, "unknown option '-h'"},
        // The refusal stays on one line whatever the option holds.
        {&kProjectOnly, {"-x\nrest\r"}, AiCommandLine_Refused, "unknown option '-x?rest?'"},
        // "-rte" only where the program takes it, and only first; what follows it are its files.
        {&kProjectOnly, {"-rte"}, AiCommandLine_Refused, "unknown option '-rte'"},
        {&kWithReleaseTest, {"-rte"}, AiCommandLine_Start, ""},
        {&kWithReleaseTest, {"-rte", "t.rte.xml"}, AiCommandLine_Start, ""},
        {&kWithReleaseTest, {"-rte", "t.rte.xml", "params.xml", "more"}, AiCommandLine_Start, ""},
        {&kWithReleaseTest, {"-rte", "-t.rte.xml", "--help"}, AiCommandLine_Start, ""},
        {&kWithReleaseTest, {"-RTE"}, AiCommandLine_Refused, "unknown option '-RTE'"},
        {&kWithReleaseTest, {"p.lvb", "-rte"}, AiCommandLine_Refused, "-rte comes only as the first argument"},
        {&kWithReleaseTest, {"p.lvb"}, AiCommandLine_Start, ""},
        {&kWithReleaseTest, {"--version"}, AiCommandLine_Version, "lumVar" + version},
    };
    for (const Case& c : cases) {
        const std::string program = c.usage->program;
        std::string what = program;
        for (const char* arg : c.args)
            what += std::string(" ") + arg;
        const AiCommandLine line = read(*c.usage, c.args);
        EXPECT_EQ(line.action, c.action) << what;
        if (c.action == AiCommandLine_Help)
            EXPECT_EQ(line.text.substr(0, line.text.find('\n')), c.text) << what;
        else if (c.action == AiCommandLine_Refused)
            EXPECT_EQ(line.text, program + ": " + c.text + "; '" + program + " --help' shows the usage\n") << what;
        else
            EXPECT_EQ(line.text, c.text) << what;
    }
}

TEST(AiCommandLine, ExitStatusOfEachAnswer) {
    EXPECT_EQ(aiCommandLineExitStatus(AiCommandLine_Help), 0);
    EXPECT_EQ(aiCommandLineExitStatus(AiCommandLine_Version), 0);
    EXPECT_EQ(aiCommandLineExitStatus(AiCommandLine_Refused), 2);
}

// The usage names the release-test start only where the program takes it, with the program's own environment, in
// lines that fit a terminal of 80 columns.
TEST(AiCommandLine, UsageFitsTheProgram) {
    for (const AiProgramUsage* usage : {&kProjectOnly, &kWithReleaseTest}) {
        const std::string text = read(*usage, {"--help"}).text;
        EXPECT_EQ(text.find("-rte") != std::string::npos, usage->releaseTest) << usage->program;
        EXPECT_NE(text.find(usage->project), std::string::npos) << usage->program;
        EXPECT_NE(text.find(std::string("$XDG_CONFIG_HOME/Tazu/") + usage->settingsFile), std::string::npos);
        EXPECT_NE(text.find("DISPLAY"), std::string::npos) << usage->program;
        if (usage->environment) {
            EXPECT_NE(text.find(usage->environment), std::string::npos) << usage->program;
        }
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line))
            EXPECT_LE(line.size(), 80u) << usage->program << ": " << line;
    }
}
