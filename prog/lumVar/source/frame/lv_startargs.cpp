/*
 * Sorts arguments by position alone: only the first decides between a release test and a project,
 * and no argument is checked further.
 */
#include "frame/lv_startargs.h"

LVStartArgs lvParseStartArgs(const std::vector<std::string>& args) {
    LVStartArgs start;
    if (args.empty())
        return start;
    if (args[0] != "-rte") {
        start.project = args[0];
        return start;
    }
    start.releaseTest = true;
    if (args.size() > 1)
        start.rteProject = args[1];
    if (args.size() > 2)
        start.rteParameters = args[2];
    return start;
}
