// Where the suite's shared data (hastRove's manual and help keys, the README, the samples) lie, found from the
// running program's own executable, so that nothing of the build machine's folders is compiled in:
// - installed: <prefix>/bin/<program> reads <prefix>/share/veltrix-suite (the FHS layout `cmake --install` makes);
// - run from the build tree it was built in: the source tree that build was configured from, as its CMakeCache.txt
//   names it. The build tree is looked for only where the program's build put it (a fixed number of folders above
//   the executable), and its source folder counts only as an absolute path holding the suite's marker file: a cache
//   planted beside or above a copied program names no folder that is read.
// Inside the data folder the files keep the source tree's names ("README.md", "doc/hastRove-manual.html").
#ifndef VELTRIX_CORE_AI_DATADIR_H
#define VELTRIX_CORE_AI_DATADIR_H

#include <string>

enum AiDataDirKind {
    AiDataDir_Installed = 0,  // beside the installed program
    AiDataDir_SourceTree = 1, // the source tree of the build tree the program sits in
    AiDataDir_Missing = 2     // neither: `message` says where it was looked for
};

struct AiDataDir {
    AiDataDirKind kind = AiDataDir_Missing;
    std::string folder;  // without a final '/'; empty when missing
    std::string message; // when missing: which folders were looked at, for the log or a message box

    // A file of the data folder named as inside it ("doc/hastRove-manual.html"); empty when the folder is missing.
    std::string file(const char* relative) const;
};

// The data folder relative to the installed programs' folder ("../share/veltrix-suite" in the default layout).
const char* aiInstalledDataFolderFromPrograms();

// The file that marks a folder as the suite's source tree (relative to it).
const char* aiSuiteSourceMarker();

// How many folders the running executable's folder lies below the root of the build tree it was built in; -1 for an
// executable whose build does not say (then only the installed place counts). The build of each program and test
// program defines it.
extern "C" int aiBuildTreeDepth();

// The data folder of a program whose executable is `executable` (an absolute path, links resolved) and that was
// built `buildTreeDepth` folders below its build tree's root (-1: not built in a build tree of the suite).
AiDataDir aiFindDataDir(const std::string& executable, int buildTreeDepth);

// The data folder of the running process (its /proc/self/exe), found once.
const AiDataDir& aiSuiteDataDir();

#endif
