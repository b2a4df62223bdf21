/*
 * Gives the tests a private configuration folder, paths to their data and items as comparable
 * text. SetUp must run before code that reads the configuration, since it redirects
 * XDG_CONFIG_HOME.
 */
#include "frame/tests/frame_test_util.h"

#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/tirnak_project.h"

#include <GL/freeglut.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

std::string ConfigEnvironment::s_folder;

void ConfigEnvironment::SetUp() {
    char pattern[] = "/tmp/tirnak_gui_XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
    s_folder = mkdtemp(pattern);
    // The 1 overwrites a value that is already set in the user's environment.
    setenv("XDG_CONFIG_HOME", (s_folder + "/config").c_str(), 1);
    // Diagram frames opened from the tree draw texts with freeglut's fonts, which need glutInit once.
    int argc = 1;
    char name[] = "tirNakFrameTests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
}

void ConfigEnvironment::TearDown() {
    std::filesystem::remove_all(s_folder);
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string testdataPath(const char* name) {
    const char* root = std::getenv("VT_TESTDATA");
    // Without VT_TESTDATA the path is relative to the working directory.
    return std::string(root ? root : "testdata") + "/" + name;
}

std::string frameFixturePath() {
    return testdataPath("tirnak/frame-fixture.tnb");
}

std::string samplePath() {
    return testdataPath("tirnak/sample.tnb");
}

std::string itemXml(const ProjBaseItem* item) {
    AIXmlDomTag document;
    item->saveToXml(document.addChildTag(tnItemTypeTag(item->m_itemType), nullptr));
    AIString text;
    writeAIXmlDomObjectToString(&text, &document, nullptr, nullptr, nullptr);
    return text.text();
}
