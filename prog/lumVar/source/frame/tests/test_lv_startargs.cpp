// The command line of lumVar: a project, or the release-test switch with up to two files.
#include "frame/lv_startargs.h"

#include <gtest/gtest.h>

TEST(LvStartArgs, ProjectOrReleaseTest) {
    struct Case {
        std::vector<std::string> args;
        bool releaseTest;
        const char* project;
        const char* rteProject;
        const char* rteParameters;
    };
    const Case cases[] = {
        {{}, false, "", "", ""},
        {{"p.lvb"}, false, "p.lvb", "", ""},
        {{"-RTE"}, false, "-RTE", "", ""}, // not the switch: a project name, which then does not open
        {{"-rte"}, true, "", "", ""},
        {{"-rte", "t.rte.xml"}, true, "", "t.rte.xml", ""},
        {{"-rte", "t.rte.xml", "params.xml", "more"}, true, "", "t.rte.xml", "params.xml"},
        {{"p.lvb", "-rte"}, false, "p.lvb", "", ""},
    };
    for (const Case& c : cases) {
        const LVStartArgs start = lvParseStartArgs(c.args);
        const std::string what = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(start.releaseTest, c.releaseTest) << what;
        EXPECT_EQ(start.project, c.project) << what;
        EXPECT_EQ(start.rteProject, c.rteProject) << what;
        EXPECT_EQ(start.rteParameters, c.rteParameters) << what;
    }
}
