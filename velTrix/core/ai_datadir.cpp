/*
 * Locates the suite's data folder for an executable. An installed folder, reached relative to the
 * program, wins; otherwise the search climbs to the build tree's root, reads the source folder
 * from its CMake cache and accepts it only if the marker file is there. Each failed check returns
 * at once with a message that adds its reason to a common first sentence. aiSuiteDataDir does this
 * once for the running program and keeps the answer, found or not.
 */
#include "ai_datadir.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#ifndef VT_DATA_FROM_BIN
#define VT_DATA_FROM_BIN "../share/veltrix-suite"
#endif

namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& path) {
    // With an error code the query answers false instead of throwing, so a path that cannot be
    // examined counts as no folder.
    std::error_code error;
    return fs::is_directory(path, error);
}

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The source folder a build tree's cache names; empty when the cache has none.
std::string cachedSourceFolder(const fs::path& cache) {
    static const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    std::ifstream in(cache);
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF line, which would otherwise become part of
        // the folder name.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, key.size(), key) == 0)
            return line.substr(key.size());
    }
    return std::string();
}

// The folder `depth` levels above the executable's own folder; empty when the path is not that deep.
fs::path folderAbove(const fs::path& executable, int depth) {
    fs::path folder = executable.parent_path();
    for (int level = 0; level < depth; ++level) {
        // The root is its own parent, so climbing too far would otherwise stay there unnoticed:
        // for /a/b/prog, depth 1 gives /a and depth 3 gives an empty path.
        if (folder.empty() || folder == folder.root_path())
            return fs::path();
        folder = folder.parent_path();
    }
    return folder;
}

} // namespace

std::string AiDataDir::file(const char* relative) const {
    return folder.empty() ? std::string() : folder + "/" + relative;
}

const char* aiInstalledDataFolderFromPrograms() {
    return VT_DATA_FROM_BIN;
}

const char* aiSuiteSourceMarker() {
    return "desktop/veltrix-suite.xml";
}

// A build of the suite defines the depth per executable; anything else linking the library was built elsewhere.
__attribute__((weak)) int aiBuildTreeDepth() {
    // A negative depth makes aiFindDataDir skip the build tree; an ordinary definition linked into
    // the program replaces this weak one.
    return -1;
}

AiDataDir aiFindDataDir(const std::string& executable, int buildTreeDepth) {
    AiDataDir found;
    const fs::path program(executable);
    // Normalising folds the ".." by text alone: with the default define, /usr/bin/prog gives
    // /usr/share/veltrix-suite.
    const fs::path installed = (program.parent_path() / aiInstalledDataFolderFromPrograms()).lexically_normal();
    if (isFolder(installed)) {
        found.kind = AiDataDir_Installed;
        found.folder = installed.string();
        return found;
    }
    found.message = "The suite's data folder was not found: not installed at " + installed.string();
    const fs::path build = buildTreeDepth < 0 ? fs::path() : folderAbove(program, buildTreeDepth);
    if (build.empty()) {
        found.message += ", and " + executable + " was not built in a build tree of the suite.";
        return found;
    }
    const fs::path cache = build / "CMakeCache.txt";
    if (!isFile(cache)) {
        found.message +=
            ", and " + executable + " is not in the build tree it was built in (no " + cache.string() + ").";
        return found;
    }
    const std::string source = cachedSourceFolder(cache);
    if (source.empty()) {
        found.message += ", and the build tree " + build.string() + " names no source folder.";
        return found;
    }
    const fs::path sourcePath(source);
    // A relative path would be resolved against the current directory, so the result would depend
    // on where the program was started.
    if (!sourcePath.is_absolute()) {
        found.message +=
            ", and the build tree " + build.string() + " names no absolute source folder (" + source + ").";
        return found;
    }
    if (!isFolder(sourcePath)) {
        found.message += ", and the source folder " + source + " of the build tree " + build.string() + " is missing.";
        return found;
    }
    if (!isFile(sourcePath / aiSuiteSourceMarker())) {
        found.message += ", and the source folder " + source + " of the build tree " + build.string() +
                         " is not the suite's (no " + aiSuiteSourceMarker() + ").";
        return found;
    }
    found.kind = AiDataDir_SourceTree;
    found.folder = sourcePath.lexically_normal().string();
    // A trailing slash survives normalising and would double the one that file() adds; the size
    // check keeps a bare root.
    if (found.folder.size() > 1 && found.folder.back() == '/')
        found.folder.pop_back();
    found.message.clear();
    return found;
}

const AiDataDir& aiSuiteDataDir() {
    static const AiDataDir dataDir = [] {
        std::error_code error;
        const fs::path self = fs::read_symlink("/proc/self/exe", error);
        if (error) {
            AiDataDir missing;
            missing.message =
                "The suite's data folder was not found: the program's own path is unknown (/proc/self/exe: " +
                error.message() + ").";
            return missing;
        }
        return aiFindDataDir(self.string(), aiBuildTreeDepth());
    }();
    return dataDir;
}
