/*
 * Turns a help index into the address of a manual page. readHelpKeys picks the manual and the
 * matching keys file; the file and container readers both parse XML and hand the tree to
 * takeTopics, which fills the topic table. hrHelpAddress then joins manual path and topic. The
 * result lives in the single hrHelpData instance, so readHelpKeys has to run before addresses are
 * built from it.
 */
#include "model/hr_helpkeys.h"

#include "ai_datadir.h"
#include "ai_pathname.h"
#include "ai_xmldom.h"
#include "model/castyardlog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

// The position of a key is its HRHelpIndex value, so both must keep the same order: "CorAction"
// stands at 3, as HRHelp_CorAction does.
const char* const kHelpKeys[kHRHelpTopicCount] = {"Main",      "SettingOut",  "ConstrSeq",
                                                  "CorAction", "AsBuiltSurv", "GlobView"};
const char* const kHelpKeysBaseTag = "HastRoveHelpKeys";

// Not lumVar's cyLogXmlError: its unit would bring lumVar's project model (and its diagram hooks) into the link.
void logXml(void*, const char* format, ...) {
    // A message longer than 1023 characters is cut here, not overrun.
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    // Passed as an argument, not as the format, so a percent sign in the finished text is not
    // expanded a second time.
    cyLog("%s", buffer);
}

// Topics are taken only from a document read whole: a malformed file sets none.
int takeTopics(AIXmlDomTag* document, AIXmlDomTag* base, HRHelpData* data, const char* source) {
    // Takes ownership of the tree and frees it on both returns; tag and attribute pointers are
    // good only inside this function.
    std::unique_ptr<AIXmlDomTag> owned(document);
    // Cleared before the check, so a failed read or a key absent from the new file leaves no topic
    // of an earlier read.
    for (AIString& topic : data->topics)
        topic = "";
    if (!document || !base) {
        cyLog("readHelpKeys: no help keys read from %s", source);
        return -1;
    }
    for (AIXmlDomTag* tag = base->findChildTag("HelpTag", nullptr); tag; tag = base->findChildTag("HelpTag", tag)) {
        const char* key = tag->getAttribute("Key");
        const char* item = tag->getAttribute("Item");
        if (!key)
            continue;
        // A key that is not in the table is ignored; of two tags with the same key the later one
        // wins.
        for (int i = 0; i < kHRHelpTopicCount; ++i)
            if (std::strcmp(key, kHelpKeys[i]) == 0) {
                data->topics[i] = item ? item : "";
                break;
            }
    }
    return 0;
}

} // namespace

const char* hrShippedManualPath() {
    // Static so that the path is worked out on the first call only and the returned pointer stays
    // valid afterwards.
    static const std::string path = aiSuiteDataDir().file("doc/hastRove-manual.html");
    return path.c_str();
}

const char* hrShippedHelpKeysPath() {
    static const std::string path = aiSuiteDataDir().file((std::string("doc/") + kHRHelpKeysFileName).c_str());
    return path.c_str();
}

const char* hrReadmePath() {
    static const std::string path = aiSuiteDataDir().file("README.md");
    return path.c_str();
}

HRHelpData& hrHelpData() {
    static HRHelpData data;
    return data;
}

const char* hrHelpKey(int index) {
    return index >= 0 && index < kHRHelpTopicCount ? kHelpKeys[index] : nullptr;
}

int hrReadHelpKeysFile(const char* path, HRHelpData* data) {
    AIXmlDomTag* base = nullptr;
    AIXmlDomTag* document = readAIXmlDomObjectFromFile(&base, path, kHelpKeysBaseTag, nullptr, logXml, nullptr);
    return takeTopics(document, base, data, path);
}

int hrReadHelpKeysContainer(AIStringContainer* container, HRHelpData* data) {
    AIXmlDomTag* base = nullptr;
    AIXmlDomTag* document =
        readAIXmlDomObjectFromContainer(&base, container, kHelpKeysBaseTag, nullptr, logXml, nullptr);
    return takeTopics(document, base, data, "text");
}

int readHelpKeys() {
    HRHelpData& data = hrHelpData();
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    const std::filesystem::path compiled = cwd / kHRManualFileName;
    const std::filesystem::path startKeys = cwd / kHRHelpKeysFileName;
    const bool compiledThere = std::filesystem::exists(compiled, error);
    data.manualPath = compiledThere ? compiled.string().c_str() : hrShippedManualPath();
    // The start folder's keys go with its compiled manual; a start folder with neither takes the keys of the
    // suite's own manual.
    if (compiledThere || std::filesystem::exists(startKeys, error))
        return hrReadHelpKeysFile(startKeys.string().c_str(), &data);
    // takeTopics is not reached on this path, so the topics are emptied here to keep the same
    // result on -1.
    if (*hrShippedHelpKeysPath() == 0) {
        for (AIString& topic : data.topics)
            topic = "";
        cyLog("readHelpKeys: %s", aiPathDisplayText(aiSuiteDataDir().message.c_str()).text());
        return -1;
    }
    return hrReadHelpKeysFile(hrShippedHelpKeysPath(), &data);
}

AIString hrHelpAddress(const HRHelpData& data, int index) {
    // Any index outside the table opens the main topic; a negative one must not read before it.
    if (index < 0 || index >= kHRHelpTopicCount)
        index = HRHelp_Main;
    AIString address = data.manualPath;
    // With path "m.chm" and topic "seq.htm" the address is "m.chm::/seq.htm"; a blank topic leaves
    // "m.chm" alone.
    if (!data.topics[index].isBlank()) {
        address.append("::/");
        address.append(data.topics[index].text());
    }
    return address;
}
