/*
 * Tests how TransferDocument opens transfer files, using containers written to a fresh temporary
 * directory. Two helpers write the files, with the right or a deliberately different key or tag,
 * and a third generates nesting of a chosen depth. A good file has to give the root element and
 * the text of its children. For each bad file open() has to fail, give one text for the log and
 * another for the user, and drop what the previous successful open had kept.
 */
#include "ai_container.h"
#include "ai_xmldom.h"
#include "model/cy_transferdoc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The save returns an error text, blank on success. The check is an EXPECT because an ASSERT
// returns without a value, which a function returning a string cannot do.
std::string writeTransfer(const std::string& dir, const char* name, std::initializer_list<const char*> text,
                          const char* key = kCyTransferKey, const char* tag = kCyTransferContainerTag) {
    AIStringList lines;
    for (const char* line : text)
        lines.append(line, -1);
    const std::string path = dir + "/" + name;
    EXPECT_TRUE(aiSaveContToFile(&lines, path.c_str(), tag, key).isBlank());
    return path;
}

std::string writeTransferLines(const std::string& dir, const char* name, const std::vector<std::string>& text) {
    AIStringList lines;
    for (const std::string& line : text)
        lines.append(line.c_str(), -1);
    const std::string path = dir + "/" + name;
    EXPECT_TRUE(aiSaveContToFile(&lines, path.c_str(), kCyTransferContainerTag, kCyTransferKey).isBlank());
    return path;
}

// The transfer element holding elements nested `depth` levels deep in all.
std::vector<std::string> nestedTransfer(int depth) {
    std::vector<std::string> text{"<KorantTransfer>", "<TransferBaseTag TransferVersion='2'/>"};
    for (int i = 1; i < depth; ++i)
        text.push_back("<Nested>");
    for (int i = 1; i < depth; ++i)
        text.push_back("</Nested>");
    text.push_back("</KorantTransfer>");
    return text;
}

} // namespace

TEST(TransferDocument, KeepsTheTransferElementsChildrenAndRefusesAnythingElse) {
    // The call to mkdtemp replaces the six X characters in place, so it needs a writable string
    // rather than a literal.
    std::string dir = ::testing::TempDir() + "transferdocXXXXXX";
    ASSERT_NE(mkdtemp(&dir[0]), nullptr);
    const std::string good = writeTransfer(
        dir, "good.xtb",
        {"<KorantTransfer>", "<TransferBaseTag TransferVersion='2'/>", "<Extra a='1'/>", "</KorantTransfer>"});

    // The same object is used for every open in this test, which is what shows that a later read
    // replaces the state of an earlier one.
    TransferDocument document;
    // The deepest nesting that is still accepted; the deep.xtb case below goes one level further
    // and is refused.
    ASSERT_TRUE(document.open(writeTransferLines(dir, "limit.xtb", nestedTransfer(kAIXmlMaxDepth)).c_str()))
        << document.error().text();
    ASSERT_TRUE(document.open(good.c_str())) << document.error().text();
    ASSERT_NE(document.root(), nullptr);
    EXPECT_NE(document.root()->findChildTag("TransferBaseTag", nullptr), nullptr);
    // The kept text leaves out the KorantTransfer element itself and holds one line for each of
    // its two children, both ending in a line break.
    EXPECT_STREQ(document.text().text(), "<TransferBaseTag TransferVersion='2'/>\n<Extra a='1'/>\n");
    EXPECT_TRUE(document.error().isEmpty());

    // The programmer's text for the log, and the reason a user reads.
    const char* const notTransfer = "the file is not a tirNak transfer file or is damaged";
    // Both error and reason are fragments that have to occur in the texts reported, not the whole
    // texts.
    struct Case {
        std::string path;
        const char* error;
        const char* reason;
    };
    const Case cases[] = {
        {dir + "/missing.xtb", "openTirNakContFromFile: !fp, error when open file", "No such file or directory"},
        {writeTransfer(dir, "key.xtb", {"<KorantTransfer>", "</KorantTransfer>"}, "other key"),
         "TransferDocument::open", notTransfer},
        {writeTransfer(dir, "tag.xtb", {"<KorantTransfer>", "</KorantTransfer>"}, kCyTransferKey, "LumVar_AiEncode"),
         "openTirNakContFromFile: wrong keyHead in file", notTransfer},
        {writeTransfer(dir, "root.xtb", {"<TazuLumVarLin>", "</TazuLumVarLin>"}), "no 'KorantTransfer' element",
         notTransfer},
        // Writing the tree back out indents each line by its depth: the nesting is refused before that.
        {writeTransferLines(dir, "deep.xtb", nestedTransfer(kAIXmlMaxDepth + 1)), "not well-formed XML",
         "elements nested deeper than 256 levels"},
        {writeTransferLines(dir, "deeper.xtb", nestedTransfer(100000)), "not well-formed XML",
         "elements nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        // A failed read drops what an earlier one kept.
        EXPECT_FALSE(document.open(c.path.c_str())) << c.path;
        EXPECT_NE(std::string(document.error().text()).find(c.error), std::string::npos) << document.error().text();
        EXPECT_NE(std::string(document.reason().text()).find(c.reason), std::string::npos) << document.reason().text();
        // The user's reason must not contain a qualified code name such as the
        // "TransferDocument::open" that the log text may carry.
        EXPECT_EQ(std::string(document.reason().text()).find("::"), std::string::npos) << document.reason().text();
        EXPECT_EQ(document.root(), nullptr);
        EXPECT_TRUE(document.text().isEmpty());
        // Opens the good file again, so the next case also starts from a document that holds
        // something to drop.
        ASSERT_TRUE(document.open(good.c_str()));
    }
}
