// The options every program of the suite answers before it opens a display: --help and --version on standard output,
// and a one-line refusal of any other argument that starts with "-" (a file of such a name is named "./-name").
// Read apart from the program's start, so that every answer is tested without a display.
#ifndef VELTRIX_CORE_AI_COMMANDLINE_H
#define VELTRIX_CORE_AI_COMMANDLINE_H

#include <string>

// What a program says about itself in its --help.
struct AiProgramUsage {
    const char* program;      // "lumVar"
    const char* summary;      // what it does, completing "<program> ...": "controls the geometry of ..."
    const char* project;      // what its argument is: "a lumVar project file (.lvb)"
    const char* settingsFile; // its settings under $XDG_CONFIG_HOME/Tazu/: "LumVarII.conf"
    bool releaseTest;         // "-rte" as the first argument starts the release-test engine
    const char* environment;  // further lines of its environment list ("  NAME  text\n" each); may be null
};

enum AiCommandLineAction {
    AiCommandLine_Start = 0,   // no option of its own: the program starts with its arguments as they are
    AiCommandLine_Help = 1,    // --help: `text` is the usage, for standard output
    AiCommandLine_Version = 2, // --version: `text` is the program's name and the suite's version
    AiCommandLine_Refused = 3  // an unknown option: `text` is the one-line error, for standard error
};

struct AiCommandLine {
    AiCommandLineAction action = AiCommandLine_Start;
    std::string text; // ends with a line feed; empty for AiCommandLine_Start
};

// Reads argv[1 .. argc-1] in order; the first option decides. "-rte" is an option of the programs that take it, as
// the first argument only: the arguments that follow it are its files, whatever their names.
AiCommandLine aiReadCommandLine(int argc, const char* const* argv, const AiProgramUsage& usage);

// The exit status of a program that ends on `action`: 0 after --help and --version, 2 after a refused option.
int aiCommandLineExitStatus(AiCommandLineAction action);

// What main() calls first: answers --help, --version or a refused option on its stream and returns the exit status
// the program ends with; -1 when the program starts.
int aiAnswerCommandLine(int argc, char** argv, const AiProgramUsage& usage);

#endif
