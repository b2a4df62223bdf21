/*
 * Runs the event-driven XML reader over small documents and compares what it reports with expected
 * strings. A recorder turns the reader's callbacks into lines, and run() wraps one parse, catches
 * its exception and gathers events, log, failure kind and reason into an Outcome. parseFileBytes
 * and parseLines feed the same text through a file and through a container of lines, because the
 * two readers share most results but differ in some messages and in how they treat a document
 * type. The later tests call the tag classifier, the trace output and the attribute list directly.
 */
#include "ai_xml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xml_test_helpers.h"

using xmltest::Lines;

namespace {

// Keeps every event as one line: S:name[a=1,b=2], E:name, T:text, C:comment, D:cdata.
class Recorder : public AIXml {
public:
    // Attributes are written in the order the reader hands them over and duplicates are kept, so
    // <p n='3' n='4'/> becomes S:p[n=3,n=4]. A tag without attributes gets no brackets: S:r.
    bool startXMLTag(const char* name, AIXmlAttributes& attributes) override {
        std::string line = std::string("S:") + name;
        if (attributes.getCount() > 0) {
            line += "[";
            for (int i = 0; i < attributes.getCount(); i++)
                line += std::string(i ? "," : "") + attributes.getName(i) + "=" + attributes.getValue(i);
            line += "]";
        }
        events.push_back(line);
        return true;
    }
    bool endXMLTag(const char* name) override {
        events.push_back(std::string("E:") + name);
        return true;
    }
    bool textXML(const char* text) override {
        events.push_back(std::string("T:") + text);
        return true;
    }
    bool commentXML(const char* text) override {
        events.push_back(std::string("C:") + text);
        return true;
    }
    bool cdataXML(const char* text) override {
        events.push_back(std::string("D:") + text);
        return true;
    }

    // Filled in callback order; events that came before an exception stay here and can still be
    // compared.
    std::vector<std::string> events;
};

// The defaults describe a parse that has not finished: result stays false when the parse throws,
// because the assignment from its return value is never reached.
struct Outcome {
    bool result = false;
    std::string events; // joined with '|'
    std::string error;  // message of the exception, empty when none
    Lines log;
    AIXmlFailure failure = AIXmlFailure_None;
    std::string reason;
};

// The separator goes before each part except the first, so S:r and E:r give S:r|E:r and an empty
// list gives an empty string. A '|' inside a text is not escaped, so inputs should avoid it.
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); i++)
        out += (i ? "|" : "") + parts[i];
    return out;
}

// The parse is passed in as a callable that receives the recorder, so file, container and null
// sources share the same exception handling. An exception of a type not caught here leaves run()
// and fails the test.
template <class Run> Outcome run(Run parse) {
    Outcome out;
    Recorder recorder;
    recorder.logFunction = xmltest::collect;
    // The log callback writes straight into the Outcome through this pointer, so out has to exist
    // before the parse starts and stay in place until it ends.
    recorder.logContext = &out.log;
    try {
        out.result = parse(recorder);
    } catch (const AIXmlException& e) {
        out.error = e.getMessage();
    } catch (const AIStringException& e) {
        out.error = e.getMessage();
    }
    // Read after the try block so that a failed parse also delivers its events, failure kind and
    // reason. They have to be copied out now, as the recorder ends with this function.
    out.events = joined(recorder.events);
    out.failure = recorder.failure();
    out.reason = recorder.reason().text();
    return out;
}

// The bytes go through a real file so that block reading and line-end handling take part. The file
// is removed once the Outcome holds everything needed.
Outcome parseFileBytes(const std::string& bytes) {
    const std::string path = xmltest::tempPath("parse.xml");
    xmltest::writeBytes(path, bytes);
    Outcome out = run([&](Recorder& r) { return r.parseFile(path.c_str()); });
    remove(path.c_str());
    return out;
}

// The container is given the address of the local list, so the parse has to finish inside this
// function while both still exist.
Outcome parseLines(const std::vector<std::string>& lines) {
    AIStringList list;
    xmltest::fillList(list, lines);
    AIStringListCont container(&list);
    return run([&](Recorder& r) { return r.parseStringContainer(&container); });
}

// Selects the readers a row applies to. Rows on CR LF and on the document type are limited to the
// file, since the container reader gives other results there or has no line ends of its own to
// convert.
enum Where { Both, FileOnly, ContainerOnly };

struct EventCase {
    const char* what;
    std::string input;
    std::string events;
    Where where;
};

} // namespace

TEST(AIXml, EventsForWellFormedInput) {
    // Entities are replaced once and the result is not scanned again: '&amp;lt;' reads as '&lt;',
    // not as '<'. A numeric reference such as '&#65;' stays as typed. Texts made up of blanks, or
    // of bytes of 0x80 and above, give no T event, while a text with other characters keeps its
    // surrounding white space.
    const EventCase cases[] = {
        {"declaration gives no event", "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<r/>", "S:r|E:r", Both},
        {"attributes in both quotes, entities replaced",
         "<r a='1' b=\"x'y\" c='say \"hi\"' d='&lt;&amp;&gt;&apos;&quot;'/>",
         "S:r[a=1,b=x'y,c=say \"hi\",d=<&>'\"]|E:r", Both},
        {"text kept with its white space, entities replaced", "<r> t &amp;lt; u </r>", "S:r|T: t &lt; u |E:r", Both},
        {"text after a long indent keeps the indent", "<r>\n                  t</r>", "S:r|T:\n                  t|E:r",
         Both},
        {"long names and values: the other quote inside, 0x80 and above before the quote, an entity in one value",
         "<r attribute_name_17='0123456789abcdef\"' b=\"x'yz0123456789\xE4\xF6\" c='ab&amp;cdefghijklmnop'/>",
         "S:r[attribute_name_17=0123456789abcdef\",b=x'yz0123456789\xE4\xF6,c=ab&cdefghijklmnop]|E:r", Both},
        {"values of seven, eight and nine bytes", "<r a='1234567' b='12345678' c='123456789'/>",
         "S:r[a=1234567,b=12345678,c=123456789]|E:r", Both},
        {"character reference left as it is", "<r>&#65;</r>", "S:r|T:&#65;|E:r", Both},
        {"text before the root reported, after the last tag dropped", "pre<a/>post", "T:pre|S:a|E:a", Both},
        {"blank texts give no event, 0x80 and above count as blank", "<a> \r\n\t<b>\xE4\xF6</b>\n</a>",
         "S:a|S:b|E:b|E:a", Both},
        {"blank before = allowed", "<a b ='1'/>", "S:a[b=1]|E:a", Both},
        {"name without value dropped", "<a x='1' y/>", "S:a[x=1]|E:a", Both},
        {"duplicate names side by side", "<p n='3' n='4'/>", "S:p[n=3,n=4]|E:p", Both},
        {"attributes over several lines", "<a\r\n  x='1'\r\n  y='2'\r\n/>", "S:a[x=1,y=2]|E:a", Both},
        {"tag name ends at a byte of 0x80 or above", "<ab\xE4></ab\xE4>", "S:ab|E:ab", Both},
        {"attribute name loses bytes of 0x80 or above around it", "<a \xE4n\xE4='1'/>", "S:a[n=1]|E:a", Both},
        {"end tag with blank before >", "<a></a >", "S:a|E:a", Both},
        {"CDATA with escape sequence and a >", "<a><![CDATA[x>y AiXmlCDataEnd_EscapeSeq <z>]]></a>",
         "S:a|D:x>y ]]> <z>|E:a", Both},
        {"empty CDATA", "<a><![CDATA[]]></a>", "S:a|D:|E:a", Both},
        {"empty comment", "<a><!----></a>", "S:a|C:|E:a", Both},
        {"comment holding > and entities, unchanged", "<!-- a>b &amp; --><a/>", "C: a>b &amp; |S:a|E:a", Both},
        {"document type skipped in a file", "<!DOCTYPE a>\n<a/>", "S:a|E:a", FileOnly},
        {"CR LF in a file reads as LF", "<a>x\r\ny</a>", "S:a|T:x\ny|E:a", FileOnly},
        {"lone CR kept", "<a>x\ry</a>", "S:a|T:x\ry|E:a", Both},
    };
    for (const EventCase& c : cases) {
        // A file reads the same whatever the block size: block ends fall inside names, values and CR LF pairs.
        for (size_t block : xmltest::kBlockSizes) {
            if (c.where == ContainerOnly)
                break;
            xmltest::ReadBlockSize size(block);
            Outcome f = parseFileBytes(c.input);
            EXPECT_TRUE(f.result) << c.what << ": " << f.error;
            EXPECT_EQ(f.events, c.events) << "file: " << c.what << ", block " << block;
        }
        if (c.where != FileOnly) {
            // The whole input goes in as a single container line, so any line ends in it are
            // ordinary characters within that line.
            Outcome s = parseLines({c.input});
            EXPECT_TRUE(s.result) << c.what << ": " << s.error;
            EXPECT_EQ(s.events, c.events) << "container: " << c.what;
        }
    }
}

// A file is read in blocks of 64 KiB unless a test sets another size: a CR LF pair, a lone CR, a tag, a '<' and an
// entity split by a block's end read as anywhere else.
TEST(AIXml, FileReadAcrossBlockEnds) {
    // This has to match the reader's default block size, because no ReadBlockSize is set in this
    // test. With another default the split points below would fall in the middle of a block and
    // test nothing.
    const size_t kBlock = 1 << 16;
    struct Case {
        const char* what;
        const char* at;       // placed so that its first byte is the block's `offset`-th last byte
        const char* after;    // the rest of the text and the end tag
        const char* expected; // what follows the filler in the text event
    } cases[] = {
        {"CR LF pair", "\r\n", "y</a>", "\ny"},
        {"lone CR", "\ry", "</a>", "\ry"},
        {"two CRs then LF", "\r\r\n", "y</a>", "\r\ny"},
        {"start of a tag", "<b x='1'/>", "</a>", ""},
        {"entity", "&apos;", "y</a>", "'y"},
        {"entity cut short", "&apo", "y</a>", "&apoy"},
        {"entities in a row", "&lt;&amp;&quot;", "&gt;</a>", "<&\">"},
    };
    for (const Case& c : cases) {
        // Offset 1 leaves just the first byte of the piece in the first block; offset 6 lets the
        // six bytes of '&apos;' end exactly at the block's end. The offsets between cut the entity
        // at each of its inner positions.
        for (size_t offset = 1; offset <= 6; offset++) {
            // The 3 is the length of '<a>'. For offset 1 the filler is 65536 - 1 - 3 = 65532
            // bytes, so the piece starts at byte 65535, counted from 0, which is the last byte of
            // the first block. A CR placed there has its LF in the second block.
            const std::string filler(kBlock - offset - 3, 'x'); // after "<a>"
            const Outcome out = parseFileBytes(std::string("<a>") + filler + c.at + c.after);
            EXPECT_TRUE(out.result) << c.what << " " << offset << ": " << out.error;
            const std::string text = "T:" + filler + c.expected;
            // A piece that starts with '<' ends the filler's text event and brings events of its
            // own; the other pieces become part of the same text event as the filler.
            const std::string events =
                std::string(c.at)[0] == '<' ? "S:a|" + text + "|S:b[x=1]|E:b|E:a" : "S:a|" + text + "|E:a";
            EXPECT_EQ(out.events, events) << c.what << " " << offset;
        }
    }
    // A CR at the very end of the file, after the last tag, is dropped with the rest of the text there.
    EXPECT_EQ(parseFileBytes("<a/>\r").events, "S:a|E:a");
}

TEST(AIXml, ContainerJoinsLinesAndReadsDocumentTypeAsTag) {
    // The indents and the empty line lie between tags and are blank, so they leave no text events.
    Outcome lines = parseLines({"<Proj Version='D1'>", " <Item>1 &amp; 2</Item>", "", " <End/>", "</Proj>"});
    EXPECT_TRUE(lines.result);
    EXPECT_EQ(lines.events, "S:Proj[Version=D1]|S:Item|T:1 & 2|E:Item|S:End|E:End|E:Proj");

    // The container reader takes the document type for a start tag. Nothing closes it, so the
    // parse still reports the element a and then throws at the end of the input, which is why both
    // events and an error are expected.
    Outcome doctype = parseLines({"<!DOCTYPE a>", "<a/>"});
    EXPECT_EQ(doctype.events, "S:!DOCTYPE|S:a|E:a");
    EXPECT_EQ(doctype.error, "AIXml::parseFile: m_tagStack.clear() != 0 (past closing file) ");
}

TEST(AIXml, MalformedInputThrowsWithItsMessage) {
    struct ErrorCase {
        const char* input;
        const char* fileMessage;
        const char* containerMessage; // null: same as the file's
    };
    // The first '>' ends a tag even inside a quoted value: in <a b='x>y'/> the tag's text is cut
    // to a b='x, and the value therefore has no closing quote. In '</>' the slash is at once the
    // start and the end of the tag's text, which gives the same message as '</a/>'.
    const ErrorCase cases[] = {
        {"<a", "goToEndOfTag: !goToNextCharInFile(fp,'>',retAiString) ",
         "goToEndOfTag: !aiStringCont->goToNextChar('>',retAiString) "},
        {"<a><!-- x > y", "AIXml::parseFileRun: goToEndOfTag returns AIXML_ParseTag_Error",
         "AIXml::parseFile: goToEndOfTag returns AIXML_ParseTag_Error"},
        {"<a><![CDATA[ x > y ]>", "AIXml::parseFileRun: goToEndOfTag returns AIXML_ParseTag_Error",
         "AIXml::parseFile: goToEndOfTag returns AIXML_ParseTag_Error"},
        {"<a></a/>", "goToEndOfTag: tag is found as ending end tag!", nullptr},
        {"</>", "goToEndOfTag: tag is found as ending end tag!", nullptr},
        {"<a b=1/>", "AIXml::setNewTagAttributes: appos != '\"' && appos != ''' ", nullptr},
        {"<a b= '1'/>", "AIXml::setNewTagAttributes: appos != '\"' && appos != ''' ", nullptr},
        {"<a b=", "goToEndOfTag: !goToNextCharInFile(fp,'>',retAiString) ",
         "goToEndOfTag: !aiStringCont->goToNextChar('>',retAiString) "},
        {"<a b=>", "AIXml::setNewTagAttributes: appos != '\"' && appos != ''' ", nullptr},
        {"<a b='1/>", "AIXml::setNewTagAttributes: !gotEndOfValue ", nullptr},
        {"<a b='x>y'/>", "AIXml::setNewTagAttributes: !gotEndOfValue ", nullptr},
        {"</a>", "AIXmlTagStack::popTag: m_currentElem == NULL", nullptr},
        {"<a></b>", "AIXmlTagStack::popTag: tagName != m_currentElem->m_tagName ( 'b' != 'a' )", nullptr},
        {"<a></ >", "AIXmlTagStack::popTag: tagName != m_currentElem->m_tagName ( '' != 'a' )", nullptr},
        {"<a><b></b>", "AIXml::parseFileRun: m_tagStack.clear() != 0 (past closing file) ",
         "AIXml::parseFile: m_tagStack.clear() != 0 (past closing file) "},
    };
    for (const ErrorCase& c : cases) {
        for (size_t block : xmltest::kBlockSizes) {
            xmltest::ReadBlockSize size(block);
            Outcome f = parseFileBytes(c.input);
            EXPECT_FALSE(f.result) << c.input;
            EXPECT_EQ(f.error, c.fileMessage) << "file: " << c.input << ", block " << block;
            // Stops the test here if the count is wrong, because the next line indexes the log.
            // One failure must give exactly one log line, carrying the exception's message behind
            // a fixed prefix.
            ASSERT_EQ(f.log.size(), 1u) << c.input;
            EXPECT_EQ(f.log[0], std::string(" AIXmlException: Message: ") + c.fileMessage);
        }

        Outcome s = parseLines({c.input});
        EXPECT_EQ(s.error, c.containerMessage ? c.containerMessage : c.fileMessage) << "container: " << c.input;
    }
}

// The reason a message shows names the line and says what is wrong there; the routines stay in the log.
TEST(AIXml, MalformedInputSaysWhereInPlainWords) {
    std::string deep;
    for (int i = 0; i < 300; i++)
        deep += "<a>";
    struct ReasonCase {
        const char* what;
        std::string input; // a line of the container per line
        AIXmlFailure failure;
        const char* reason;
    };
    // The failure kind and the reason are separate: a document that breaks off is
    // AIXmlFailure_EndsEarly and names the innermost open element if there is one, while
    // AIXmlFailure_NotXml comes with an empty reason.
    const ReasonCase cases[] = {
        {"value without quotes", "<Project>\n <Segment Name=A/>\n</Project>", AIXmlFailure_NotWellFormed,
         "line 2: the value of the attribute 'Name' of the element 'Segment' is not in quotes"},
        {"value not closed", "<Project>\n <Segment/>\n <Segment Name='A/>\n</Project>", AIXmlFailure_NotWellFormed,
         "line 3: the value of the attribute 'Name' of the element 'Segment' has no closing quote"},
        {"element not closed", "<Project>\n <Segment>\n </Point>\n</Project>", AIXmlFailure_NotWellFormed,
         "line 3: the element 'Segment' is not closed before the end tag 'Point'"},
        {"end tag of nothing", "<Project/>\n</Project>", AIXmlFailure_NotWellFormed,
         "line 2: the end tag 'Project' closes no element"},
        {"end tag ends with a slash", "<Project>\n</a/>", AIXmlFailure_NotWellFormed,
         "line 2: an end tag ends with '/'"},
        {"cut", "<Project>\n <Segment>", AIXmlFailure_EndsEarly,
         "the file ends at line 2 before the element 'Segment' is closed"},
        {"too deep", "<Project>\n" + deep, AIXmlFailure_TooDeep, "line 2: elements nested deeper than 256 levels"},
        // Bytes that break before any element was read whole are no XML: the reader names the file it expected.
        {"no XML", "Project Name=A\n<b c=d>", AIXmlFailure_NotXml, ""},
        {"other bytes", "\x93\x11<\xf2k=\x01>\n<a>", AIXmlFailure_NotXml, ""},
        {"other bytes cut in a tag", "\x11k\x02 =\n\x05<k\x7f", AIXmlFailure_NotXml, ""},
        {"cut inside the first tag", "\n <Proj", AIXmlFailure_EndsEarly, "the file ends at line 2"},
    };
    for (const ReasonCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t block : xmltest::kBlockSizes) {
            xmltest::ReadBlockSize size(block);
            Outcome f = parseFileBytes(c.input);
            // The exception's technical message must still be there beside the plain reason.
            EXPECT_FALSE(f.error.empty());
            EXPECT_EQ(f.failure, c.failure) << block;
            EXPECT_EQ(f.reason, c.reason) << block;
        }
        std::vector<std::string> lines;
        size_t from = 0;
        for (size_t end; (end = c.input.find('\n', from)) != std::string::npos; from = end + 1)
            lines.push_back(c.input.substr(from, end - from));
        // The piece behind the last line feed, or the whole input when it has none.
        lines.push_back(c.input.substr(from));
        Outcome s = parseLines(lines);
        EXPECT_EQ(s.failure, c.failure);
        EXPECT_EQ(s.reason, c.reason);
    }
    EXPECT_EQ(parseLines({"<a/>"}).failure, AIXmlFailure_None);
    // A reason that is present passes through unchanged; an empty one, as left by input that is no
    // XML, is replaced by a sentence built from the description of the expected file.
    EXPECT_STREQ(aiXmlContentReason("line 2: x", "a lumVar project").text(), "line 2: x");
    EXPECT_STREQ(aiXmlContentReason("", "a lumVar project").text(), "the file is not a lumVar project or is damaged");
}

// The message is limited to 511 characters. The prefix takes 62 of them, so 449 of the 600 letters
// of the closing name fit, and the opening name that would follow does not appear at all.
TEST(AIXml, MismatchMessageOfLongNamesIsCutToTheBuffer) {
    const std::string open(600, 'a');
    const std::string close(600, 'b');
    Outcome out = parseLines({"<" + open + "></" + close + ">"});
    const std::string prefix = "AIXmlTagStack::popTag: tagName != m_currentElem->m_tagName ( '";
    EXPECT_EQ(out.error, prefix + std::string(511 - prefix.size(), 'b'));
}

TEST(AIXml, OpenFailuresAreLoggedAndAnswerFalse) {
    // Kept in a variable for the whole test, as the table below stores a pointer into this string.
    const std::string missing = xmltest::tempPath("no_such_file.xml");
    struct OpenCase {
        const char* name;
        std::string expectedLog;
    };
    // A null name and a name of blanks are reported alike as empty. The folder '/' is refused at
    // opening, with the same message as a missing file.
    const OpenCase cases[] = {
        {nullptr, " AIXml::parseFileRun: Error open File, filename is empty string"},
        {" \t", " AIXml::parseFileRun: Error open File, filename is empty string"},
        {missing.c_str(), " AIXml::parseFileRun: Error open File '" + missing + "'"},
        {"/", " AIXml::parseFileRun: Error open File '/'"},
    };
    for (const OpenCase& c : cases) {
        Outcome out = run([&](Recorder& r) { return r.parseFile(c.name); });
        EXPECT_FALSE(out.result);
        // A file that cannot be opened is answered with false and a log line, not with an
        // exception.
        EXPECT_EQ(out.error, "");
        EXPECT_EQ(out.log, Lines{c.expectedLog});
    }
    // Unlike a bad file name, a null container throws.
    Outcome none = run([](Recorder& r) { return r.parseStringContainer(nullptr); });
    EXPECT_EQ(none.error, "AIXml::parseStringContainer: aiStringCont == NULL");
}

TEST(AIXml, TraceLines) {
    Lines trace;
    Recorder recorder;
    // Only the trace callback is set, yet it receives the pointer in logContext, so trace and log
    // share one context.
    recorder.traceFunction = xmltest::collect;
    recorder.logContext = &trace;
    AIStringList list;
    xmltest::fillList(list, {"<r a='1'><!--k--><c/></r>"});
    AIStringListCont container(&list);
    EXPECT_TRUE(recorder.parseStringContainer(&container));
    // The indent grows by one '| ' for each open element: children of r carry one, r itself none.
    // The empty element c still gives both a START and an END line.
    EXPECT_EQ(trace, (Lines{"START Tag: 'r'", "      ATTR (1): name 'a', value '1'", "| Comment: 'k'",
                            "| START Tag: 'c'", "| END Tag: 'c'", "END Tag: 'r'"}));
}

TEST(AIXml, TraceIndentStopsAtNinetyNineLevels) {
    Lines trace;
    Recorder recorder;
    recorder.traceFunction = xmltest::collect;
    recorder.logContext = &trace;
    std::string doc;
    // 120 levels go past the trace's limit of 99 but stay below the 256 at which the reader
    // refuses a document.
    for (int i = 0; i < 120; i++)
        doc += "<t>";
    for (int i = 0; i < 120; i++)
        doc += "</t>";
    AIStringList list;
    xmltest::fillList(list, {doc});
    AIStringListCont container(&list);
    EXPECT_TRUE(recorder.parseStringContainer(&container));
    // 120 START and 120 END lines; the indexes used below rely on this count.
    ASSERT_EQ(trace.size(), 240u);
    std::string deepest;
    for (int i = 0; i < 99; i++)
        deepest += "| ";
    // trace[99] belongs to the 100th element, which has 99 open above it, so it is the first to
    // reach the full indent. trace[119] would need 119 marks and stays at 99.
    EXPECT_EQ(trace[99], deepest + "START Tag: 't'");
    EXPECT_EQ(trace[119], deepest + "START Tag: 't'");
    // Raising starts at once on the way back, so the outer END lines reach the empty indent early.
    EXPECT_EQ(trace[120], deepest.substr(2) + "END Tag: 't'");
    EXPECT_EQ(trace[239], "END Tag: 't'");
}

// Calls the classifiers directly with the input placed just behind '<', as they expect it, and
// checks both the kind returned and the text handed back.
TEST(AIXml, GoToEndOfTagClassifies) {
    struct TagCase {
        std::string after; // the input after '<'
        int fileKind;
        int containerKind;
        std::string text;
    };
    // The text comes back without the marks that decided its kind: 'a/' gives a, '/a' gives a, and
    // a comment loses its dashes, while '?xml ...?' and '!DOCTYPE x' are kept whole. A '->' does
    // not end a comment, nor does ']]' or '>' alone end a CDATA section. The document type is the
    // row where the two readers disagree.
    const TagCase cases[] = {
        {"a b='1'>rest", AIXML_ParseTag_Start, AIXML_ParseTag_Start, "a b='1'"},
        {"a/>", AIXML_ParseTag_Empty, AIXML_ParseTag_Empty, "a"},
        {"/a>", AIXML_ParseTag_End, AIXML_ParseTag_End, "a"},
        {"?xml version='1.0'?>", AIXML_ParseTag_Skip, AIXML_ParseTag_Skip, "?xml version='1.0'?"},
        {"!DOCTYPE x>", AIXML_ParseTag_Skip, AIXML_ParseTag_Start, "!DOCTYPE x"},
        {"!-- c -> d -->", AIXML_ParseTag_Comment, AIXML_ParseTag_Comment, " c -> d "},
        {"![CDATA[a]]b>c]]>", AIXML_ParseTag_CData, AIXML_ParseTag_CData, "a]]b>c"},
        {"!-- x > y", AIXML_ParseTag_Error, AIXML_ParseTag_Error, ""},
    };
    const std::string path = xmltest::tempPath("tag.xml");
    for (const TagCase& c : cases) {
        xmltest::writeBytes(path, c.after);
        FILE* f = fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        // Starts with old content so that a classifier that appended to the text instead of
        // replacing it would be noticed.
        AIString text("old");
        EXPECT_EQ(goToEndOfTagInFile(f, text), c.fileKind) << c.after;
        // After an error the text is not part of the expectation.
        if (c.fileKind != AIXML_ParseTag_Error) {
            EXPECT_STREQ(text.text(), c.text.c_str()) << c.after;
        }
        fclose(f);

        AIStringList list;
        xmltest::fillList(list, {c.after});
        AIStringListCont container(&list);
        AIString ctext;
        EXPECT_EQ(goToEndOfTagInContainer(&container, ctext), c.containerKind) << c.after;
        if (c.containerKind != AIXML_ParseTag_Error) {
            EXPECT_STREQ(ctext.text(), c.text.c_str()) << c.after;
        }
    }
    remove(path.c_str());

    AIString text;
    try {
        // The null file is caught by the character search underneath, so the exception is an
        // AIStringException carrying that routine's name.
        goToEndOfTagInFile(nullptr, text);
        ADD_FAILURE() << "no exception";
    } catch (const AIStringException& e) {
        EXPECT_STREQ(e.getMessage(), "goToNextCharInFile: fp == NULL");
    }
}

// Attributes with an empty or null name are stored and counted but cannot be found by name; they
// can be reached by index. With duplicate names, find() answers the first one appended.
TEST(AIXmlAttributes, AppendFindCopy) {
    AIXmlAttributes attrs;
    attrs.append("n", "3");
    attrs.append("n", "4");
    attrs.append("", "empty name");
    attrs.append(nullptr, nullptr);
    EXPECT_EQ(attrs.getCount(), 4);
    EXPECT_STREQ(attrs.find("n"), "3");
    EXPECT_EQ(attrs.find(""), nullptr);
    EXPECT_EQ(attrs.find(nullptr), nullptr);
    EXPECT_EQ(attrs.find("x"), nullptr);

    AIXmlAttributes copy(attrs);
    AIXmlAttributes assigned;
    assigned.append("a", "1");
    assigned.append("b", "2");
    assigned.append("c", "3");
    assigned.append("d", "4");
    assigned.append("e", "5");
    // The target holds five attributes and the source four, so the assignment has to drop the
    // surplus: index 4 must answer null afterwards instead of the old '5'.
    assigned = copy;
    EXPECT_EQ(assigned.getCount(), 4);
    EXPECT_STREQ(assigned.getValue(1), "4");
    EXPECT_EQ(assigned.getValue(4), nullptr);
    // Emptying the original shows that the copy has strings of its own.
    attrs.clear();
    EXPECT_STREQ(copy.getValue(2), "empty name");

    // Names that share their first bytes are told apart whole.
    AIXmlAttributes alike;
    // The longer name goes in first, so a search comparing just the length of 'n' would stop at
    // 'nx' and answer 5 instead of 6.
    alike.append("nx", "5");
    alike.append("n", "6");
    EXPECT_STREQ(alike.find("n"), "6");
    EXPECT_STREQ(alike.find("nx"), "5");
    EXPECT_EQ(alike.find("nxy"), nullptr);
}

TEST(AIXml, TagWithManyAttributes) {
    std::string tag = "<a";
    // Builds k0='0' up to k19999='19999', so a value tells the position it was appended at, and
    // the last one shows that none was lost or moved on the way.
    for (int i = 0; i < 20000; i++)
        tag += " k" + std::to_string(i) + "='" + std::to_string(i) + "'";
    tag += "/>";
    struct Counter : AIXml {
        // Stays at -1 if the start tag is never reported, which differs from a tag reported
        // without attributes.
        int count = -1;
        std::string last;
        bool startXMLTag(const char*, AIXmlAttributes& a) override {
            count = a.getCount();
            last = a.getValue(count - 1);
            return true;
        }
    } counter;
    AIStringList list;
    xmltest::fillList(list, {tag});
    AIStringListCont container(&list);
    EXPECT_TRUE(counter.parseStringContainer(&container));
    EXPECT_EQ(counter.count, 20000);
    EXPECT_EQ(counter.last, "19999");
}
