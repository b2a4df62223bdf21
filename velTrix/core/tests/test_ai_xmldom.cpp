#include "ai_progress.h"
#include "ai_stringbuffer.h"
#include "ai_xmldeletelater.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "xml_test_helpers.h"

using xmltest::Lines;

namespace {

// A compact picture of a small tree: name[a=1]{children}, T(text), C(comment), D(cdata), ?n for other types.
std::string dump(const AIXmlDomTag* node) {
    std::string out;
    switch (node->m_type) {
        case AIXML_DOM_TAG_NODE:
            out = node->name.text();
            if (node->attributes.getCount()) {
                out += "[";
                for (int i = 0; i < node->attributes.getCount(); i++)
                    out += std::string(i ? "," : "") + node->attributes.getName(i) + "=" + node->attributes.getValue(i);
                out += "]";
            }
            break;
        case AIXML_DOM_TEXT_NODE:
            return std::string("T(") + node->text() + ")";
        case AIXML_DOM_INFO_NODE:
            return std::string("C(") + node->text() + ")";
        case AIXML_DOM_DATA_NODE:
            return std::string("D(") + node->text() + ")";
        case AIXML_DOM_ROOT_NODE:
            break;
        default:
            out = "?" + std::to_string(node->m_type);
    }
    if (node->firstChild) {
        out += "{";
        for (const AIXmlDomTag* c = node->firstChild; c; c = c->nextSibling)
            out += (c == node->firstChild ? "" : ",") + dump(c);
        out += "}";
    }
    return out;
}

// Checks the links of every node of a small tree.
void expectConsistent(const AIXmlDomTag* node) {
    const AIXmlDomTag* previous = nullptr;
    for (const AIXmlDomTag* c = node->firstChild; c; c = c->nextSibling) {
        EXPECT_EQ(c->parent, node);
        EXPECT_EQ(c->previousSibling, previous);
        previous = c;
        expectConsistent(c);
    }
    EXPECT_EQ(node->lastChild, previous);
}

using Tree = std::unique_ptr<AIXmlDomTag>;

Tree parseText(const std::string& text, Lines* log = nullptr) {
    AIStringList list;
    xmltest::fillList(list, {text});
    AIStringListCont container(&list);
    return Tree(parseAIXmlDomContainer(&container, log, log ? xmltest::collect : nullptr, nullptr));
}

} // namespace

TEST(AIXmlDomTag, BuildAndQuery) {
    AIXmlDomTag doc;
    EXPECT_EQ(doc.m_type, AIXML_DOM_ROOT_NODE);
    AIXmlDomTag* root = doc.addChildTag("root", nullptr);
    AIXmlDomTag* b = root->addChildTag("b", nullptr);
    AIXmlDomTag* a = root->addChildTag("a", b);
    AIXmlDomTag* other = doc.addChildTag("other", nullptr);
    root->addChildTag("c", other); // `before` of another parent: appended at the end
    root->addText("t");
    root->addText(nullptr);
    new AIXmlDomTag(AIXML_DOM_INFO_NODE, root);
    root->addChildTag("a", nullptr);
    EXPECT_EQ(dump(&doc), "{root{a,b,c,T(t),C(),a},other}");
    expectConsistent(&doc);

    EXPECT_EQ(root->findChildTag("a", nullptr), a);
    AIXmlDomTag* second = root->findChildTag("a", a);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, root->lastChild);
    EXPECT_EQ(root->findChildTag("a", second), nullptr);
    EXPECT_EQ(root->findChildTag("", nullptr), nullptr);
    EXPECT_EQ(root->findChildTag(nullptr, nullptr), nullptr);

    EXPECT_EQ(root->text(), nullptr);
    EXPECT_EQ(doc.text(), nullptr);
    EXPECT_STREQ(root->firstChild->nextSibling->nextSibling->nextSibling->text(), "t");

    // A node deleted on its own leaves its parent consistent.
    delete b;
    EXPECT_EQ(dump(&doc), "{root{a,c,T(t),C(),a},other}");
    expectConsistent(&doc);
    // Names that share their first bytes are told apart whole.
    AIXmlDomTag* ab = root->addChildTag("ab", nullptr);
    EXPECT_EQ(root->findChildTag("ab", nullptr), ab);
    EXPECT_EQ(root->findChildTag("a", nullptr), a);
    EXPECT_EQ(root->findChildTag("abc", nullptr), nullptr);
    root->deleteChildren();
    EXPECT_EQ(root->firstChild, nullptr);
    EXPECT_EQ(root->lastChild, nullptr);
}

TEST(AIXmlDomTag, DeleteTagUnlinksOnlyItsOwnChildren) {
    struct Case {
        const char* what;
        int children; // a, b, c ... under root
        int victim;   // index; -1 null, 99 a tag of another parent
        const char* after;
        bool throws;
    };
    const Case cases[] = {
        {"only child", 1, 0, "root", false},
        {"first of three", 3, 0, "root{b,c}", false},
        {"middle of three", 3, 1, "root{a,c}", false},
        {"last of three", 3, 2, "root{a,b}", false},
        {"null on a tag without children", 0, -1, "root", false},
        {"null with children", 2, -1, "root{a,b}", true},
        {"a tag of another parent", 2, 99, "root{a,b}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIXmlDomTag doc;
        AIXmlDomTag* root = doc.addChildTag("root", nullptr);
        AIXmlDomTag* other = doc.addChildTag("other", nullptr);
        AIXmlDomTag* stranger = other->addChildTag("x", nullptr);
        std::vector<AIXmlDomTag*> kids;
        for (int i = 0; i < c.children; i++) {
            const char name[2] = {char('a' + i), 0};
            kids.push_back(root->addChildTag(name, nullptr));
            kids.back()->addChildTag("sub", nullptr); // freed with it
        }
        AIXmlDomTag* victim = c.victim < 0 ? nullptr : c.victim == 99 ? stranger : kids[c.victim];
        if (c.throws) {
            try {
                root->deleteTag(victim);
                ADD_FAILURE() << "no exception";
            } catch (const AIXmlException& e) {
                EXPECT_STREQ(e.getMessage(), "AIXmlDomTag::deleteTag: tag to delete not found");
            }
        } else {
            EXPECT_EQ(root->deleteTag(victim), 0);
        }
        std::string shown = dump(root);
        // children's "sub" elements are not part of the expectation
        std::string flat;
        for (size_t i = 0; i < shown.size(); i++)
            if (shown.compare(i, 5, "{sub}") == 0)
                i += 4;
            else
                flat += shown[i];
        EXPECT_EQ(flat, c.after);
        expectConsistent(&doc);
        EXPECT_EQ(dump(other), "other{x}");
    }
}

TEST(AIXmlDomTag, Attributes) {
    AIXmlDomTag tag(AIXML_DOM_TAG_NODE, nullptr);
    tag.addAttribute("s", "x");
    tag.addAttribute("i", -42);
    tag.addAttribute("d", 0.1, -1);
    tag.addAttribute("g", 0.1, 0);
    tag.addAttribute("f", 0.1, 1);
    tag.addAttribute("huge", 1e308, -1);
    tag.addAttribute("huge", -1.7976931348623157e308, -1);
    tag.addAttribute("bad", "abc");
    tag.addAttribute("empty", "");
    tag.addAttribute("", "nameless");
    EXPECT_STREQ(tag.getAttribute("s"), "x");
    EXPECT_STREQ(tag.findAttribute("i"), "-42");
    EXPECT_STREQ(tag.getAttribute("d"), "0.100000");
    EXPECT_STREQ(tag.getAttribute("g"), "0.1");
    EXPECT_STREQ(tag.getAttribute("f"), "0.100000");
    EXPECT_EQ(tag.getAttribute(""), nullptr);
    EXPECT_EQ(tag.getAttribute("absent"), nullptr);
    // The whole "%lf" form of a huge double: 1 and 308 zeros (or the rounding of the binary value), 6 decimals.
    const std::string huge = tag.getAttribute("huge");
    EXPECT_EQ(huge.size(), 309u + 7u);
    EXPECT_EQ(huge.substr(huge.size() - 7), ".000000");
    EXPECT_EQ(std::string(tag.attributes.getValue(6)).size(), 310u + 7u);

    int i = 7;
    tag.getAttribute(i, "i");
    EXPECT_EQ(i, -42);
    tag.getAttribute(i, "absent");
    EXPECT_EQ(i, -42);
    EXPECT_THROW(tag.getAttribute(i, "empty"), AIStringException);
    EXPECT_EQ(i, -42);
    double d = 5.0;
    tag.getAttribute(d, "d");
    EXPECT_DOUBLE_EQ(d, 0.1);
    tag.getAttribute(d, "absent");
    EXPECT_DOUBLE_EQ(d, 0.1);
    try {
        tag.getAttribute(i, "bad");
        ADD_FAILURE() << "no exception";
    } catch (const AIStringException& e) {
        EXPECT_STREQ(e.getMessage(), "'abc' in the attribute 'bad' of the element '' is not a number");
    }
    EXPECT_THROW(tag.getAttribute(d, "bad"), AIStringException);
    // The largest doubles the writer gives read back whole.
    tag.getAttribute(d, "huge");
    EXPECT_DOUBLE_EQ(d, 1e308);
    // Names that share their first bytes are told apart whole.
    tag.addAttribute("CPInd1", "1");
    tag.addAttribute("CPInd2", "2");
    tag.addAttribute("CP", "0");
    EXPECT_STREQ(tag.getAttribute("CPInd2"), "2");
    EXPECT_STREQ(tag.getAttribute("CP"), "0");
    EXPECT_EQ(tag.getAttribute("CPInd"), nullptr);
}

// A typed getter takes only one finite decimal number (an int its whole part); anything else throws naming element
// and attribute, and leaves the variable as it was.
TEST(AIXmlDomTag, NumberGettersRefuseWhatIsNoDecimalNumber) {
    struct Case {
        const char* text;
        bool intOk;
        int intValue;
        bool doubleOk;
        double doubleValue;
    };
    const Case cases[] = {
        {"12", true, 12, true, 12.0},
        {" -7 ", true, -7, true, -7.0},
        {"+3", true, 3, true, 3.0},
        {"0.100000", true, 0, true, 0.1},
        {"-.5", true, 0, true, -0.5},
        {"5.", true, 5, true, 5.0},
        {"1e-05", true, 0, true, 1e-05},
        {"2.5E+3", true, 2500, true, 2500.0},
        {"1e-999", true, 0, true, 0.0},
        {"2147483647", true, 2147483647, true, 2147483647.0},
        {"2147483648", false, 0, true, 2147483648.0},
        {"-2147483649", false, 0, true, -2147483649.0},
        {"1e15", false, 0, true, 1e15},
        // Ints written as doubles read as their whole part, as they always did.
        {"1.000000", true, 1, true, 1.0},
        {"-3.700000", true, -3, true, -3.7},
        {"nan", false, 0, false, 0},
        {"-nan", false, 0, false, 0},
        {"inf", false, 0, false, 0},
        {"-Infinity", false, 0, false, 0},
        {"1e999", false, 0, false, 0},
        {"-1e999", false, 0, false, 0},
        {"12x", false, 0, false, 0},
        {"1 2", false, 0, false, 0},
        {"", false, 0, false, 0},
        {"   ", false, 0, false, 0},
        {"0x10", false, 0, false, 0},
        {"1e", false, 0, false, 0},
        {".", false, 0, false, 0},
        {"-", false, 0, false, 0},
        {"1,5", false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AIXmlDomTag tag(AIXML_DOM_TAG_NODE, nullptr);
        tag.setName("Point");
        tag.addAttribute("x", c.text);
        int i = -1;
        double d = -1.0;
        std::string intError;
        std::string doubleError;
        try {
            tag.getAttribute(i, "x");
        } catch (const AIStringException& e) {
            intError = e.getMessage();
        }
        try {
            tag.getAttribute(d, "x");
        } catch (const AIStringException& e) {
            doubleError = e.getMessage();
        }
        const std::string named = std::string("'") + c.text + "' in the attribute 'x' of the element 'Point' ";
        const std::string expected = named + "is not a number";
        // A whole number beyond an int is a number still, only too large for the attribute.
        const std::string intExpected = named + (c.doubleOk ? "is out of range" : "is not a number");
        EXPECT_EQ(intError, c.intOk ? std::string() : intExpected);
        EXPECT_EQ(i, c.intOk ? c.intValue : -1);
        EXPECT_EQ(doubleError, c.doubleOk ? std::string() : expected);
        EXPECT_DOUBLE_EQ(d, c.doubleOk ? c.doubleValue : -1.0);
    }
}

// A coordinate is a number within 1e9 m of the origin; beyond that, the value is kept and the reader hears why. A
// coordinate kept as text may be a formula: only a plain number beyond the limit is refused.
TEST(AIXmlDomTag, CoordinatesBeyondTheLimitAreRefusedByName) {
    const struct {
        const char* text;
        const char* error; // null: read
        double value;
    } cases[] = {
        {"1e9", nullptr, 1e9},
        {"-1e9", nullptr, -1e9},
        {"1e-310", nullptr, 1e-310},
        {"2147483648", "is beyond 1e9 m", -1.0},
        {"1e15", "is beyond 1e9 m", -1.0},
        {"-1.7e308", "is beyond 1e9 m", -1.0},
        {"nan", "is not a number", -1.0},
        {"Span / 2", "is not a number", -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AIXmlDomTag tag(AIXML_DOM_TAG_NODE, nullptr);
        tag.setName("Point");
        tag.addAttribute("x", c.text);
        double d = -1.0;
        std::string error;
        try {
            tag.getCoordinate(d, "x");
        } catch (const AIStringException& e) {
            error = e.getMessage();
        }
        const std::string named = std::string("'") + c.text + "' in the attribute 'x' of the element 'Point' ";
        EXPECT_EQ(error, c.error ? named + c.error : std::string());
        EXPECT_EQ(d, c.value);
        // Kept as text (a formula may stand there), only a number beyond the limit is refused.
        std::string textError;
        try {
            tag.checkCoordinateText("x");
        } catch (const AIStringException& e) {
            textError = e.getMessage();
        }
        const bool beyond = c.error && std::string(c.error) == "is beyond 1e9 m";
        EXPECT_EQ(textError, beyond ? named + c.error : std::string());
    }
}

TEST(AIXmlDomTag, GetText) {
    struct TextCase {
        const char* xml;
        bool found;
        const char* text;
    };
    const TextCase cases[] = {
        {"<v>  12 </v>", true, "12"},
        {"<v><!--x-->12</v>", false, ""},
        {"<v><w/>12</v>", false, ""},
        {"<v/>", false, ""},
    };
    for (const TextCase& c : cases) {
        Tree doc = parseText(c.xml);
        ASSERT_NE(doc, nullptr) << c.xml;
        AIString out("stale");
        EXPECT_EQ(doc->firstChild->getText(out), c.found) << c.xml;
        EXPECT_STREQ(out.text(), c.text) << c.xml;
    }
}

TEST(AIXmlDomTag, DeepCopy) {
    Tree doc = parseText("<r a='1' b='2'>t<c x='y'><![CDATA[d]]></c><!--k--><e/></r>");
    ASSERT_NE(doc, nullptr);
    AIXmlDomTag target;
    AIXmlDomTag* copy = target.appendChildAsCopyOfTag(doc->firstChild);
    EXPECT_EQ(copy, target.lastChild);
    EXPECT_EQ(dump(&target), dump(doc.get()));
    expectConsistent(&target);
    doc.reset(); // the copy shares nothing with the original
    EXPECT_EQ(dump(&target), "{r[a=1,b=2]{T(t),c[x=y]{D(d)},C(k),e}}");

    // Copying a node into its own subtree copies it as it was before the copy.
    AIXmlDomTag* r = target.firstChild;
    r->appendChildAsCopyOfTag(r);
    EXPECT_EQ(dump(r->lastChild), "r[a=1,b=2]{T(t),c[x=y]{D(d)},C(k),e}");

    try {
        target.appendChildAsCopyOfTag(nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const AIXmlException& e) {
        EXPECT_STREQ(e.getMessage(), "AIXmlDomTag::appendChildAsCopyOfTag( AIXmlDomTag *externTag): !externTag");
    }
    AIXmlDomTag document;
    try {
        target.appendChildAsCopyOfTag(&document);
        ADD_FAILURE() << "no exception";
    } catch (const AIXmlException& e) {
        EXPECT_STREQ(e.getMessage(),
                     "AIXmlDomTag::appendChildAsCopyOfTag( AIXmlDomTag *externTag): unhandled externTag->m_type");
    }

    // An unhandled type deeper down: the part copied so far stays attached.
    AIXmlDomTag source(AIXML_DOM_TAG_NODE, nullptr);
    source.setName("s");
    source.addChildTag("first", nullptr);
    new AIXmlDomTag(1, &source);
    source.addChildTag("never", nullptr);
    AIXmlDomTag holder;
    EXPECT_THROW(holder.appendChildAsCopyOfTag(&source), AIXmlException);
    EXPECT_EQ(dump(&holder), "{s{first}}");
}

// A parsed node keeps its name, attributes and text in its own allocation; changing them, adding attributes and
// handing strings or attribute lists elsewhere works as on a node built by hand, and nothing outlives its node
// pointing into it.
TEST(AIXmlDom, ParsedNodesChangeAndHandOverLikeBuiltOnes) {
    Tree doc = parseText("<r a='1' b='22'><c x='y'>text</c><e>more</e></r>");
    ASSERT_NE(doc, nullptr);
    AIXmlDomTag* r = doc->firstChild;
    AIXmlDomTag* c = r->firstChild;
    r->setName("a-name-longer-than-the-parsed-one");
    r->attributes.valueAt(0) = "a value longer than the parsed one";
    r->attributes.valueAt(1).cutRight(1);
    r->addAttribute("added", "3"); // the slots move into an array of the list's own
    c->firstChild->setText("a longer text than the parsed one");
    // Name and text share their string: each setter changes only a node of its own kind.
    c->setText("no text of an element");
    c->firstChild->setName("no name of a text");
    EXPECT_EQ(dump(doc.get()), "{a-name-longer-than-the-parsed-one[a=a value longer than the parsed one,b=2,added=3]"
                               "{c[x=y]{T(a longer text than the parsed one)},e{T(more)}}}");

    AIString name("kept");
    AIString text;
    name.swap(c->name);
    text.swap(r->lastChild->firstChild->m_text);
    AIXmlAttributes attrs;
    attrs.swap(c->attributes);
    AIXmlAttributes copied(r->attributes);
    r->deleteTag(r->lastChild);
    doc.reset();
    EXPECT_STREQ(name.text(), "c");
    EXPECT_STREQ(text.text(), "more");
    ASSERT_EQ(attrs.getCount(), 1);
    EXPECT_STREQ(attrs.getName(0), "x");
    EXPECT_STREQ(attrs.getValue(0), "y");
    ASSERT_EQ(copied.getCount(), 3);
    EXPECT_STREQ(copied.getValue(1), "2");
}

TEST(AIXmlDom, TreeFromEvents) {
    Tree doc = parseText("lead<r a='1' a='2'>x &amp; y<c/><![CDATA[AiXmlCDataEnd_EscapeSeq]]><!--k--></r>tail");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(dump(doc.get()), "{T(lead),r[a=1,a=2]{T(x & y),c,D(]]>),C(k)}}");
    expectConsistent(doc.get());
}

TEST(AIXmlDom, ParseFailuresLogAndAnswerNull) {
    const std::string path = xmltest::tempPath("dom.xml");
    xmltest::writeBytes(path, "<a><x></x></b>");
    Lines log;
    EXPECT_EQ(parseAIXmlDomFile(path.c_str(), &log, xmltest::collect, nullptr), nullptr);
    EXPECT_EQ(log, (Lines{" AIXmlException: Message: AIXmlTagStack::popTag: tagName != m_currentElem->m_tagName ( 'b' "
                          "!= 'a' )",
                          "Exception when parsing file " + path, " xmlCallStack:", " tagName: a"}));

    log.clear();
    EXPECT_EQ(parseText("<a><b>", &log), nullptr);
    EXPECT_EQ(log, (Lines{" AIXmlException: Message: AIXml::parseFile: m_tagStack.clear() != 0 (past closing file) ",
                          "Exception when parsing file AIStringContainer", " xmlCallStack:"}));

    log.clear();
    const std::string missing = xmltest::tempPath("missing.xml");
    EXPECT_EQ(parseAIXmlDomFile(missing.c_str(), &log, xmltest::collect, nullptr), nullptr);
    EXPECT_EQ(log, Lines{" AIXml::parseFileRun: Error open File '" + missing + "'"});

    log.clear();
    EXPECT_EQ(parseAIXmlDomContainer(nullptr, &log, xmltest::collect, nullptr), nullptr);
    EXPECT_EQ(log, (Lines{" AIXmlException: Message: AIXml::parseStringContainer: aiStringCont == NULL",
                          "Exception when parsing file AIStringContainer", " xmlCallStack:"}));

    // Silent without log functions.
    EXPECT_EQ(parseAIXmlDomFileDefault(path.c_str(), nullptr, nullptr), nullptr);
    EXPECT_EQ(parseAIXmlDomContainerDefault(nullptr, nullptr, nullptr), nullptr);
    remove(path.c_str());
}

// Hears how far a parse is and stops it at the n-th report (never when n is 0).
class StopAfter : public AIProgress {
public:
    explicit StopAfter(int reports) : m_left(reports) {}
    bool step(const char*) override { return !m_stopped; }
    bool advance(long long done, long long total) override {
        EXPECT_GT(done, last);
        EXPECT_LE(done, total);
        last = done;
        reports++;
        m_stopped = m_stopped || --m_left == 0;
        return !m_stopped;
    }
    bool cancelled() const override { return m_stopped; }
    long long last = 0;
    int reports = 0;

private:
    int m_left;
    bool m_stopped = false;
};

// A watched parse of a file or a container reports its way through the input and builds the same tree; stopped, it
// answers null with neither a log line nor a reason.
TEST(AIXmlDom, AWatchedParseReportsAndStopsWhenTold) {
    std::string text = "<r>";
    for (int i = 0; i < 20000; i++)
        text += "<s n='" + std::to_string(i) + "'/>";
    text += "</r>";
    const std::string path = xmltest::tempPath("watched.xml");
    xmltest::writeBytes(path, text);
    Tree plain(parseAIXmlDomFile(path.c_str(), nullptr, nullptr, nullptr));
    ASSERT_NE(plain, nullptr);
    auto fromContainer = [&](AIProgress* progress, Lines* log, AIString* reason) {
        AIStringBufferCont container;
        container.appendLine(text.data(), text.size());
        return parseAIXmlDomContainer(&container, log, xmltest::collect, nullptr, reason, progress);
    };
    auto fromFile = [&](AIProgress* progress, Lines* log, AIString* reason) {
        return parseAIXmlDomFile(path.c_str(), log, xmltest::collect, nullptr, reason, progress);
    };
    for (const auto& parse : {std::function<AIXmlDomTag*(AIProgress*, Lines*, AIString*)>(fromContainer),
                              std::function<AIXmlDomTag*(AIProgress*, Lines*, AIString*)>(fromFile)}) {
        StopAfter never(0);
        Lines log;
        AIString reason;
        Tree watched(parse(&never, &log, &reason));
        ASSERT_NE(watched, nullptr);
        EXPECT_EQ(dump(watched.get()), dump(plain.get()));
        EXPECT_GE(never.reports, 4);
        EXPECT_TRUE(log.empty());

        StopAfter second(2);
        reason = "before";
        EXPECT_EQ(parse(&second, &log, &reason), nullptr);
        EXPECT_EQ(second.reports, 2) << "the parse goes no further once stopped";
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_TRUE(reason.isEmpty()) << reason.text();
    }
    remove(path.c_str());
}

// A file that cannot be read, or ends before its elements are closed, keeps the reader's own log text and says why
// (the system's reason, or where the file ends and which element is open), whatever the read's block size.
TEST(AIXmlDom, FailedReadSaysWhy) {
    const std::string folder = xmltest::tempPath("folder.xml");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string declaration = "<?xml version='1.0' encoding='ISO-8859-1'?>\n";
    const std::string endInTag = " AIXmlException: Message: goToEndOfTag: !goToNextCharInFile(fp,'>',retAiString) ";
    const std::string endInSection = " AIXmlException: Message: AIXml::parseFileRun: goToEndOfTag returns "
                                     "AIXML_ParseTag_Error";
    const std::string openTags = " AIXmlException: Message: AIXml::parseFileRun: m_tagStack.clear() != 0 (past "
                                 "closing file) ";
    struct Case {
        const char* name;
        std::string file;
        const char* bytes; // null: the file is not written
        std::string log;   // the first log line
        const char* reason;
    } cases[] = {
        {"missing file", xmltest::tempPath("missing.xml"), nullptr,
         " AIXml::parseFileRun: Error open File '" + xmltest::tempPath("missing.xml") + "'",
         "No such file or directory"},
        {"long name", xmltest::tempPath(std::string(256, 'n')), nullptr,
         " AIXml::parseFileRun: Error open File '" + xmltest::tempPath(std::string(256, 'n')) + "'",
         "File name too long"},
        {"folder", folder, nullptr, " AIXml::parseFileRun: Error open File '" + folder + "'", "Is a directory"},
        {"cut inside a start tag", xmltest::tempPath("cut.xml"), "<Project>\n <Segment a='1'>\n  <Point x='1", endInTag,
         "the file ends at line 4 before the element 'Segment' is closed"},
        {"cut inside an end tag", xmltest::tempPath("cut.xml"), "<Project>\n <Segment>\r\n </Segm", endInTag,
         "the file ends at line 4 before the element 'Segment' is closed"},
        {"cut between tags", xmltest::tempPath("cut.xml"), "<Project>\n <Segment/>\n <Segment>\n  <Point/>\n", openTags,
         "the file ends at line 5 before the element 'Segment' is closed"},
        {"cut inside a comment", xmltest::tempPath("cut.xml"), "<Project>\n <!-- a > b", endInSection,
         "the file ends at line 3 before the element 'Project' is closed"},
        {"cut inside the first tag", xmltest::tempPath("cut.xml"), "<Proj", endInTag, "the file ends at line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes)
            xmltest::writeBytes(c.file, declaration + c.bytes);
        for (size_t block : xmltest::kBlockSizes) {
            xmltest::ReadBlockSize size(block);
            Lines log;
            AIString reason("stale");
            EXPECT_EQ(parseAIXmlDomFile(c.file.c_str(), &log, xmltest::collect, nullptr, &reason), nullptr);
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log[0], c.log);
            EXPECT_STREQ(reason.text(), c.reason) << block;
        }
        if (c.bytes)
            remove(c.file.c_str());
    }
    rmdir(folder.c_str());

    // A container's lines are its records; a complete read leaves no reason.
    AIStringList list;
    xmltest::fillList(list, {"<Project>", "<Segment>", "<Point x='1'/>"});
    AIStringListCont container(&list);
    AIString reason;
    Lines log;
    EXPECT_EQ(parseAIXmlDomContainer(&container, &log, xmltest::collect, nullptr, &reason), nullptr);
    EXPECT_STREQ(reason.text(), "the file ends at line 3 before the element 'Segment' is closed");
    xmltest::fillList(list, {"<Project>", "</Project>"});
    AIStringListCont whole(&list);
    Tree tree(parseAIXmlDomContainer(&whole, nullptr, nullptr, nullptr, &reason));
    EXPECT_NE(tree, nullptr);
    EXPECT_STREQ(reason.text(), "");
}

TEST(AIXmlDom, ReadBaseElement) {
    const std::string path = xmltest::tempPath("base.xml");
    struct BaseCase {
        const char* content;
        const char* baseName;
        const char* found; // name of the base element's first child, or null when the read fails
    };
    const BaseCase cases[] = {
        {"<?xml version='1.0'?>\r\n<!--c-->\r\n<Other/>\r\n<Proj><In/></Proj>", "Proj", "In"},
        {"<!--only a comment-->", "Proj", nullptr},
        {"<Outer><Proj><In/></Proj></Outer>", "Proj", nullptr},
        {"<Proj><In/></Proj>", "", nullptr},
        {"<Proj><In/></Proj>", nullptr, nullptr},
    };
    for (const BaseCase& c : cases) {
        xmltest::writeBytes(path, c.content);
        Lines log;
        AIXmlDomTag* base = nullptr;
        Tree doc(readAIXmlDomObjectFromFile(&base, path.c_str(), c.baseName, &log, xmltest::collect, nullptr));
        if (c.found) {
            ASSERT_NE(doc, nullptr) << c.content;
            ASSERT_NE(base, nullptr);
            EXPECT_EQ(base->parent, doc.get());
            EXPECT_STREQ(base->firstChild->name.text(), c.found);
            EXPECT_TRUE(log.empty());
        } else {
            EXPECT_EQ(doc, nullptr) << c.content;
            EXPECT_EQ(base, nullptr);
            EXPECT_EQ(log, Lines{std::string("Error: No base Tag '") + (c.baseName ? c.baseName : "") +
                                 "' found in file " + path});
        }

        AIStringList list;
        xmltest::fillList(list, {c.content});
        AIStringListCont container(&list);
        log.clear();
        base = nullptr;
        Tree cdoc(readAIXmlDomObjectFromContainer(&base, &container, c.baseName, &log, xmltest::collect, nullptr));
        EXPECT_EQ(cdoc != nullptr, c.found != nullptr) << c.content;
        if (!c.found) {
            EXPECT_EQ(log, Lines{std::string("Error: No base Tag '") + (c.baseName ? c.baseName : "") +
                                 "' found in container content"});
        }
    }
    // A parse failure leaves *baseTag alone.
    AIXmlDomTag marker;
    AIXmlDomTag* base = &marker;
    xmltest::writeBytes(path, "<Proj>");
    EXPECT_EQ(readAIXmlDomObjectFromFile(&base, path.c_str(), "Proj", nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(base, &marker);
    remove(path.c_str());
}

// Nesting up to the limit reads; one level more is refused with the line it reached, in a file and in a container.
TEST(AIXmlDom, NestingDeeperThanTheLimitIsRefusedNamingTheLine) {
    struct Case {
        int depth;
        bool emptyInnermost; // <t/> as the deepest element
        const char* message; // empty: the document reads
    };
    const Case cases[] = {
        {kAIXmlMaxDepth, false, ""},
        {kAIXmlMaxDepth, true, ""},
        {kAIXmlMaxDepth + 1, false, "elements nested deeper than 256 levels in line 258"},
        {kAIXmlMaxDepth + 1, true, "elements nested deeper than 256 levels in line 258"},
        {100000, false, "elements nested deeper than 256 levels in line 258"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        // A declaration line, then one element per line, as the file writer lays them out.
        std::vector<std::string> lines{"<?xml version='1.0' encoding='ISO-8859-1'?>"};
        for (int i = 0; i < c.depth; i++)
            lines.push_back(c.emptyInnermost && i == c.depth - 1 ? "<t a='1'/>" : "<t a='1'>");
        for (int i = c.emptyInnermost ? 1 : 0; i < c.depth; i++)
            lines.push_back("</t>");
        std::string doc;
        for (const std::string& line : lines)
            doc += line + "\r\n";
        const std::string path = xmltest::tempPath("deep.xml");
        xmltest::writeBytes(path, doc);
        Lines fileLog;
        Tree fromFile(parseAIXmlDomFile(path.c_str(), &fileLog, xmltest::collect, nullptr));
        remove(path.c_str());
        AIStringList list;
        xmltest::fillList(list, lines);
        AIStringListCont container(&list);
        Lines containerLog;
        Tree fromContainer(parseAIXmlDomContainer(&container, &containerLog, xmltest::collect, nullptr));
        if (!*c.message) {
            EXPECT_NE(fromFile, nullptr);
            EXPECT_NE(fromContainer, nullptr);
            continue;
        }
        EXPECT_EQ(fromFile, nullptr);
        EXPECT_EQ(fromContainer, nullptr);
        ASSERT_FALSE(fileLog.empty());
        EXPECT_EQ(fileLog[0], std::string(" AIXmlException: Message: AIXml::parseFileRun: ") + c.message);
        ASSERT_FALSE(containerLog.empty());
        EXPECT_EQ(containerLog[0], std::string(" AIXmlException: Message: AIXml::parseFile: ") + c.message);
    }
}

// The line named is the line in the file whatever the block size, also after values, texts and sections that the
// parse shortened in place (entities, the CDATA escape sequence) and across line ends of both kinds.
TEST(AIXmlDom, NestingLineIsCountedThroughShortenedTextsAndBlockEnds) {
    std::vector<std::string> lines{"<r v='1&amp;", "2'>a &amp;", "b &lt;", "<![CDATA[x", "AiXmlCDataEnd_EscapeSeq",
                                   "y]]>"};
    for (int i = 0; i < kAIXmlMaxDepth; i++)
        lines.push_back("<t>");
    // r and 255 t are open at the 256th t, on line 6 + 256.
    const std::string expected = "elements nested deeper than 256 levels in line 262";
    for (const char* lineEnd : {"\n", "\r\n"}) {
        std::string doc;
        for (const std::string& line : lines)
            doc += line + lineEnd;
        const std::string path = xmltest::tempPath("deep_text.xml");
        xmltest::writeBytes(path, doc);
        for (size_t block : xmltest::kBlockSizes) {
            xmltest::ReadBlockSize size(block);
            Lines log;
            Tree tree(parseAIXmlDomFile(path.c_str(), &log, xmltest::collect, nullptr));
            EXPECT_EQ(tree, nullptr);
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log[0], " AIXmlException: Message: AIXml::parseFileRun: " + expected) << block;
        }
        remove(path.c_str());
    }
    AIStringList list;
    xmltest::fillList(list, lines);
    AIStringListCont container(&list);
    Lines log;
    Tree tree(parseAIXmlDomContainer(&container, &log, xmltest::collect, nullptr));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], " AIXmlException: Message: AIXml::parseFile: " + expected);
}

// Every XML file the suite keeps in testdata reads into the same tree whatever the reader's block size.
TEST(AIXmlDom, RealFilesReadTheSameInBlocksOfAnySize) {
    const char* root = std::getenv("VT_TESTDATA");
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root ? root : "testdata")) {
        if (entry.path().extension() != ".xml")
            continue;
        files++;
        const std::string path = entry.path().string();
        auto read = [&path](size_t block) {
            xmltest::ReadBlockSize size(block);
            Tree tree(parseAIXmlDomFile(path.c_str(), nullptr, nullptr, nullptr));
            AIString text;
            if (tree)
                writeAIXmlDomObjectToString(&text, tree.get(), nullptr, nullptr, nullptr);
            return std::string(text.text());
        };
        const std::string whole = read(0);
        EXPECT_FALSE(whole.empty()) << path;
        for (size_t block : {1, 7})
            EXPECT_EQ(read(block), whole) << path << ", block " << block;
    }
    EXPECT_GE(files, 6);
}

// A tree built in memory may be deeper than any file: copying and freeing it does not recurse.
TEST(AIXmlDom, DeepTreeIsCopiedAndFreedWithoutRecursion) {
    const int depth = 100000;
    AIXmlDomTag* tree = new AIXmlDomTag;
    AIXmlDomTag* node = tree;
    for (int i = 0; i < depth; i++) {
        node = node->addChildTag("t", nullptr);
        node->addAttribute("a", "1");
    }
    node->addText("x");

    AIXmlDomTag copyHolder;
    copyHolder.appendChildAsCopyOfTag(tree->firstChild);
    int levels = 0;
    const AIXmlDomTag* n = copyHolder.firstChild;
    for (; n && n->m_type == AIXML_DOM_TAG_NODE; n = n->firstChild)
        levels++;
    EXPECT_EQ(levels, depth);
    ASSERT_NE(n, nullptr);
    EXPECT_STREQ(n->text(), "x");
    delete tree;
}

namespace {

// `count` segments of nodes with attributes, texts and a child each: they fill several blocks of parsed nodes. A
// text too long for a block, which gets an allocation of its own, comes in the middle.
std::string segmentsText(int count) {
    std::string text = "<segs>";
    for (int i = 0; i < count; i++) {
        const std::string n = std::to_string(i);
        text += "<s n='" + n + "' x='1.5' y='-2.25'><p i='" + n + "'/>segment " + n + "</s>";
        if (i == count / 2)
            text += "<big>" + std::string(20000, 'b') + "</big>";
    }
    return text + "</segs>";
}

} // namespace

// Parsed and built nodes move between trees; a moved node keeps its strings when the document it was parsed in is
// deleted, whatever the order in which the trees go. A node is never linked into its own subtree.
TEST(AIXmlDom, NodesMoveBetweenTreesAndOutliveTheirDocument) {
    const int orders[][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& order : orders) {
        SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
        Tree a = parseText("<a><x k='1'>one</x><y/><z>three</z></a>");
        Tree b = parseText("<b><p/></b>");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        Tree held(new AIXmlDomTag(AIXML_DOM_TAG_NODE, nullptr));
        held->setName("held");
        AIXmlDomTag* x = a->firstChild->firstChild;
        b->firstChild->firstChild->appendChild(x);                   // parsed into another document
        held->appendChild(a->firstChild->lastChild);                 // parsed into a built tree
        a->firstChild->appendChild(held->addChildTag("w", nullptr)); // built into a document
        a->firstChild->lastChild->addText("built");
        a->firstChild->appendChild(a->firstChild->firstChild); // within one parent, to its end
        EXPECT_EQ(dump(a.get()), "{a{w{T(built)},y}}");
        EXPECT_EQ(dump(b.get()), "{b{p{x[k=1]{T(one)}}}}");
        EXPECT_EQ(dump(held.get()), "held{z{T(three)}}");

        // Into itself or under its own descendant: refused, nothing changed.
        EXPECT_THROW(x->appendChild(x), AIXmlException);
        EXPECT_THROW(x->firstChild->appendChild(b->firstChild), AIXmlException);
        EXPECT_THROW(x->appendChild(b.get()), AIXmlException);
        EXPECT_EQ(dump(b.get()), "{b{p{x[k=1]{T(one)}}}}");

        Tree* trees[] = {&a, &b, &held};
        const std::string shown[] = {dump(a.get()), dump(b.get()), dump(held.get())};
        for (int step = 0; step < 3; step++) {
            trees[order[step]]->reset();
            for (int t = 0; t < 3; t++) {
                if (*trees[t]) {
                    EXPECT_EQ(dump(trees[t]->get()), shown[t]);
                    expectConsistent(trees[t]->get());
                }
            }
        }
    }
}

namespace {

// A record holding a tree in a member, as the project models hold theirs.
struct NodeHolder {
    int before = 1;
    AIXmlDomTag member;
};

// The message of the AIXmlException that `link` throws; empty when it throws none.
template <class Link> std::string refusal(Link link) {
    try {
        link();
    } catch (const AIXmlException& e) {
        return e.getMessage();
    }
    return std::string();
}

} // namespace

// A tree takes in only nodes the node allocator made, and no document node: a null node, a node on the stack, a
// member, a node built in the caller's own room and a document node are refused with the reason, through
// appendChild and through the constructor that links; every tree involved stays as it was and is freed whole (the
// sanitizer sees a node given back that the allocator did not make, and one lost).
TEST(AIXmlDom, OnlyTheAllocatorsNodesBecomeChildren) {
    AIXmlDomTag local(AIXML_DOM_TAG_NODE, nullptr);
    local.setName("local");
    local.addChildTag("under", nullptr);
    std::unique_ptr<NodeHolder> holder(new NodeHolder);
    holder->member.addChildTag("kept", nullptr);
    alignas(AIXmlDomTag) unsigned char room[sizeof(AIXmlDomTag)];
    AIXmlDomTag* inRoom = new (room) AIXmlDomTag(AIXML_DOM_TAG_NODE, nullptr);
    inRoom->setName("room");
    Tree parsed = parseText("<d><e/></d>");
    ASSERT_NE(parsed, nullptr);
    Tree built(new AIXmlDomTag);
    built->addChildTag("b", nullptr);

    const std::string notMade =
        "a node on the stack or inside another object cannot join a tree (make it with new or addChildTag)";
    const std::string document = "a document node cannot be a child";
    const struct {
        const char* what;
        AIXmlDomTag* node;
        std::string reason;
        std::string shown; // the node's own tree, unchanged
    } cases[] = {
        {"null", nullptr, "no node to link", ""},
        {"a node on the stack", &local, notMade, "local{under}"},
        {"a member", &holder->member, notMade, "{kept}"},
        {"a node in the caller's room", inRoom, notMade, "room"},
        {"a parsed document node", parsed.get(), document, "{d{e}}"},
        {"a document node made with new", built.get(), document, "{b}"},
    };
    Tree parsedTarget = parseText("<t><u/></t>");
    ASSERT_NE(parsedTarget, nullptr);
    Tree builtTarget(new AIXmlDomTag);
    builtTarget->addChildTag("t", nullptr)->addChildTag("u", nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (AIXmlDomTag* target : {parsedTarget.get(), builtTarget.get()}) {
            AIXmlDomTag* element = target->firstChild;
            EXPECT_EQ(refusal([&] { element->appendChild(c.node); }), "AIXmlDomTag::appendChild: " + c.reason);
            EXPECT_EQ(refusal([&] { target->appendChild(c.node); }), "AIXmlDomTag::appendChild: " + c.reason);
            EXPECT_EQ(dump(target), "{t{u}}");
            expectConsistent(target);
        }
        if (c.node) {
            EXPECT_EQ(c.node->parent, nullptr);
            EXPECT_EQ(dump(c.node), c.shown);
            expectConsistent(c.node);
        }
    }

    // A node linked as it is made: refused on the stack and as a document node; an allocator's node made while
    // another is being made is taken.
    AIXmlDomTag* element = parsedTarget->firstChild;
    EXPECT_EQ(refusal([&] { AIXmlDomTag onStack(AIXML_DOM_TAG_NODE, element); }),
              "AIXmlDomTag::AIXmlDomTag: " + notMade);
    EXPECT_EQ(refusal([&] { new AIXmlDomTag(AIXML_DOM_ROOT_NODE, element); }), "AIXmlDomTag::AIXmlDomTag: " + document);
    new AIXmlDomTag(AIXML_DOM_INFO_NODE, element->addChildTag("a", new AIXmlDomTag(AIXML_DOM_TEXT_NODE, element)));
    EXPECT_EQ(dump(parsedTarget.get()), "{t{u,a{C()},T()}}");
    expectConsistent(parsedTarget.get());
    inRoom->~AIXmlDomTag();
}

// Deleting a node deletes nodes inside nodes of every origin: parsed ones of two documents and their blocks, built
// ones, copies and a parsed node of its own allocation, in a tree on the heap or on the stack.
TEST(AIXmlDom, NestedDeletesFreeNodesOfEveryOrigin) {
    enum Victim { kInnerParsed, kInnerBuilt, kWholeDocument, kStackHolder };
    const struct {
        Victim victim;
        const char* left; // the first document's first two segments afterwards
    } cases[] = {
        {kInnerParsed, "s[n=0,x=1.5,y=-2.25]{T(segment 0)} s[n=1,x=1.5,y=-2.25]{own{p[i=1],T(segment 1)}}"},
        {kInnerBuilt, "s[n=0,x=1.5,y=-2.25]{p[i=0],T(segment 0)} s[n=1,x=1.5,y=-2.25]"},
        {kWholeDocument, ""},
        {kStackHolder, "s[n=0,x=1.5,y=-2.25]{p[i=0],T(segment 0)} s[n=1,x=1.5,y=-2.25]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.victim);
        Tree first = parseText(segmentsText(300));
        Tree second = parseText(segmentsText(300));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        AIXmlDomTag* segs = first->firstChild;
        AIXmlDomTag* p = segs->firstChild->firstChild;
        // Under a parsed node: a built node holding every other segment of the other document (its long text
        // among them), and a copy.
        AIXmlDomTag* built = p->addChildTag("built", nullptr);
        for (AIXmlDomTag* s = second->firstChild->firstChild->nextSibling; s;) {
            AIXmlDomTag* next = s->nextSibling ? s->nextSibling->nextSibling : nullptr;
            built->appendChild(s);
            s = next;
        }
        built->lastChild->appendChildAsCopyOfTag(segs->lastChild);
        // Under a built node of the first document: parsed nodes of its own.
        AIXmlDomTag* segment1 = segs->firstChild->nextSibling;
        AIXmlDomTag* own = segment1->addChildTag("own", nullptr);
        while (segment1->firstChild != own)
            own->appendChild(segment1->firstChild);

        switch (c.victim) {
            case kInnerParsed:
                segs->firstChild->deleteTag(p);
                break;
            case kInnerBuilt:
                p->deleteTag(built);
                segment1->deleteTag(own);
                break;
            case kWholeDocument:
                first.reset();
                break;
            case kStackHolder: {
                AIXmlDomTag holder;
                holder.appendChild(built);
                holder.appendChild(own);
                break;
            }
        }
        if (first) {
            EXPECT_EQ(dump(segs->firstChild) + " " + dump(segs->firstChild->nextSibling), c.left);
            expectConsistent(first.get());
        }
        EXPECT_EQ(dump(second->firstChild->firstChild->nextSibling), "s[n=2,x=1.5,y=-2.25]{p[i=2],T(segment 2)}");
        expectConsistent(second.get());
    }
}

// Nodes of one document in two trees, deleted on two threads at once: each block of parsed nodes goes once, when
// its last node goes (a block lost or freed twice shows under the sanitizer build).
TEST(AIXmlDom, NodesOfOneDocumentDeletedOnTwoThreads) {
    const std::string text = segmentsText(300);
    for (int round = 0; round < 100; round++) {
        Tree doc = parseText(text);
        ASSERT_NE(doc, nullptr);
        Tree moved(new AIXmlDomTag);
        AIXmlDomTag* segs = doc->firstChild;
        for (AIXmlDomTag* s = segs->firstChild; s && s->nextSibling;) {
            AIXmlDomTag* next = s->nextSibling->nextSibling;
            moved->appendChild(s->nextSibling);
            s = next;
        }
        std::atomic<int> ready(0);
        auto deleteTree = [&ready](Tree* tree) {
            ready++;
            while (ready.load() < 2)
                std::this_thread::yield();
            tree->reset();
        };
        std::thread other(deleteTree, &moved);
        deleteTree(&doc);
        other.join();
    }
}

// Trees handed over one after another go on a thread of their own while the caller parses and reads the next: each
// goes once (a tree lost or freed twice shows under the sanitizer build), and what the caller keeps stays whole.
TEST(AIXmlDom, TreesDeletedLaterWhileTheNextIsRead) {
    const std::string text = segmentsText(300);
    aiXmlDeleteLater(nullptr);
    Tree kept = parseText(text);
    ASSERT_NE(kept, nullptr);
    for (int round = 0; round < 20; round++) {
        Tree doc = parseText(text);
        ASSERT_NE(doc, nullptr);
        aiXmlDeleteLater(doc.release());
        expectConsistent(kept.get());
    }
    aiXmlDeleteLaterWait();
    { std::unique_ptr<AIXmlDomTag, AIXmlDeleteLater> scoped(parseText(text).release()); }
    aiXmlDeleteLaterWait();
    expectConsistent(kept.get());
}
