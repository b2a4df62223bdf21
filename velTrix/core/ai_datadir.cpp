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
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, key.size(), key) == 0)
            return line.substr(key.size());
    }
    return std::string();
}

// The nearest folder above the executable that holds a CMake cache: the build tree the program was built in.
fs::path buildTreeOf(const fs::path& executable) {
    for (fs::path folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (isFile(folder / "CMakeCache.txt"))
            return folder;
        if (folder == folder.root_path())
            break;
    }
    return fs::path();
}

} // namespace

std::string AiDataDir::file(const char* relative) const {
    return folder.empty() ? std::string() : folder + "/" + relative;
}

const char* aiInstalledDataFolderFromPrograms() {
    return VT_DATA_FROM_BIN;
}

AiDataDir aiFindDataDir(const std::string& executable) {
    AiDataDir found;
    const fs::path program(executable);
    const fs::path installed = (program.parent_path() / aiInstalledDataFolderFromPrograms()).lexically_normal();
    if (isFolder(installed)) {
        found.kind = AiDataDir_Installed;
        found.folder = installed.string();
        return found;
    }
    found.message = "The suite's data folder was not found: not installed at " + installed.string();
    const fs::path build = buildTreeOf(program);
    if (build.empty()) {
        found.message += ", and " + executable + " lies in no build tree.";
        return found;
    }
    const std::string source = cachedSourceFolder(build / "CMakeCache.txt");
    if (source.empty()) {
        found.message += ", and the build tree " + build.string() + " names no source folder.";
        return found;
    }
    if (!isFolder(source)) {
        found.message += ", and the source folder " + source + " of the build tree " + build.string() + " is missing.";
        return found;
    }
    found.kind = AiDataDir_SourceTree;
    found.folder = fs::path(source).lexically_normal().string();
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
        return aiFindDataDir(self.string());
    }();
    return dataDir;
}
