// What lumVar's command line asks for: a project to open, or a release-test start with its project and parameter
// file. Apart from the application object, so that the rules are tested without starting the program.
#ifndef LUMVAR_FRAME_LV_STARTARGS_H
#define LUMVAR_FRAME_LV_STARTARGS_H

#include <string>
#include <vector>

struct LVStartArgs {
    bool releaseTest = false;  // the first argument is "-rte", exactly
    std::string project;       // otherwise the first argument: the project to open; empty for none
    std::string rteProject;    // with "-rte": the second argument, empty when absent
    std::string rteParameters; // with "-rte": the third argument (an automatic run), empty when absent
};

// args: the arguments after the program's name; those after the third are ignored.
LVStartArgs lvParseStartArgs(const std::vector<std::string>& args);

#endif
