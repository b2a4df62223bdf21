#include "frame_test_util.h"

#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "tirnak_project.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string samplePath() {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/tirnak/sample.tnb";
}

std::string itemXml(const ProjBaseItem* item) {
    AIXmlDomTag document;
    item->saveToXml(document.addChildTag(tnItemTypeTag(item->m_itemType), nullptr));
    AIString text;
    writeAIXmlDomObjectToString(&text, &document, nullptr, nullptr, nullptr);
    return text.text();
}
