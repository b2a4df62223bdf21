/*
 * Drives AiDxfWriter through its call order (header, layers, end of tables, entities, finish) and
 * compares the DXF text it produces. Some tests read the finished file back from disk, others take
 * the text from memory with joinOutput and pass a blank file name. Layer ids returned by addLayer
 * are what the entity calls take, so the tests pin both the ids and the names written for them.
 * Golden text is compared byte for byte, including the leading blanks before some group codes.
 */
#include "dxf/ai_dxfwriter.h"
#include "dxf/tests/dxf_testout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <sys/stat.h>

namespace {

// Declared only in this test, so addPolyline2D has to accept point types that are not the writer's
// own.
struct P2 {
    double x, y;
};
struct P3 {
    double x, y, z;
};

// The fixed parts of the golden file are cut where a value varies: the extents follow this part,
// and the layer count follows kTablesHead, which for that reason ends in an open group 70.
const char* kHeaderHead = "999\nDXF created from <TazuTirNakX>\n"
                          "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1006\n"
                          "9\n$INSBASE\n10\n0.0\n20\n0.0\n30\n0.0\n";
const char* kTablesHead = "0\nENDSEC\n0\nSECTION\n2\nTABLES\n"
                          "0\nTABLE\n2\nLTYPE\n70\n1\n0\nLTYPE\n2\nCONTINUOUS\n70\n64\n3\nSolid line\n72\n65\n73\n0\n"
                          "40\n0.000000\n0\nENDTAB\n"
                          "0\nTABLE\n2\nLAYER\n70\n";
// This entry precedes the added layers and is included in the layer count.
const char* kBuiltInLayer = "0\nLAYER\n2\n1\n70\n64\n62\n7\n6\nContinuous\n";
const char* kTablesEnd = "0\nENDTAB\n0\nTABLE\n2\nSTYLE\n70\n0\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n"
                         "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
const char* kEnd = "  0\nENDSEC\n0\nEOF\n";

// Takes the name as it stands in the file, already converted, and the colour for group 62.
std::string layerEntry(const char* name, int colour) {
    return std::string("0\nLAYER\n2\n") + name + "\n70\n64\n62\n" + std::to_string(colour) + "\n6\nContinuous\n";
}

} // namespace

TEST(AiDxfWriter, GoldenFileOfEveryEntity) {
    const std::string path = dxfTestOutput("writer_every_entity");
    AiDxfWriter w;
    // The expected $LINMIN and $LINMAX lie 5 % of each span outside the extents. The width of 10
    // gives a margin of 0.5 and the height of 20 gives 1.0, hence x from -0.5 to 10.5 and y from
    // -3 to 19.
    ASSERT_TRUE(w.writeHeader(path.c_str(), 0.0, -2.0, 10.0, 18.0, "TazuTirNakX"));
    EXPECT_EQ(w.addLayer("Axis 1/Plan"), 1);
    // A repeated name is not merged: it gets its own id, its own table entry and the next colour,
    // so the table counts 3 entries with the built-in one.
    EXPECT_EQ(w.addLayer("Axis 1/Plan"), 2);
    w.writeTablesEnd();
    w.addLine({1, 2, 3}, {4, 5, 6}, 1);
    const P2 chain2[] = {{0, 0}, {1, 1}, {2, 0}};
    // The plan form has flag 0 and a bare "0" as z; the 3D form below has flag 8 and z with five
    // decimals.
    w.addPolyline2D(chain2, 3, 2);
    const P3 chain3[] = {{0, 0, 1}, {1, 1, 2}, {2, 0, 3}};
    w.addPolyline3D(chain3, 3, 1);
    // A circle comes out as two entities: the CIRCLE of radius 0.1 and a LINE from its centre to
    // the rim at 135 degrees. The offset is 0.1 * cos 45 = 0.07071068, so the line from (1, 1)
    // ends at (0.92928932, 1.07071068).
    w.addCircle({1, 1, 0}, 2);
    // CR and LF are each replaced by one blank, which is why two blanks stand between "Station"
    // and "12" in the expected text. A line break left inside would split the value from its group
    // code.
    w.addText({1, 2, 0}, "Station\r\n12", 1, 0.5);
    ASSERT_TRUE(w.finish());

    std::string expected = std::string(kHeaderHead) +
                           "9\n$EXTMIN\n10\n0.0\n20\n-2.0\n9\n$EXTMAX\n10\n10.0\n20\n18.0\n"
                           "9\n$LINMIN\n10\n-0.5\n20\n-3.0\n9\n$LINMAX\n10\n10.5\n20\n19.0\n" +
                           kTablesHead + "3\n" + kBuiltInLayer + layerEntry("Axis_1_Plan", 1) +
                           layerEntry("Axis_1_Plan", 2) + kTablesEnd +
                           "  0\nLINE\n8\nAxis_1_Plan\n 10\n1.00000000\n 20\n2.00000000\n 30\n3.00000000\n"
                           " 11\n4.00000000\n 21\n5.00000000\n 31\n6.00000000\n"
                           "0\nPOLYLINE\n8\nAxis_1_Plan\n70\n0\n66\n1\n"
                           "0\nVERTEX\n8\nAxis_1_Plan\n70\n32\n10\n0.00000\n20\n0.00000\n30\n0\n"
                           "0\nVERTEX\n8\nAxis_1_Plan\n70\n32\n10\n1.00000\n20\n1.00000\n30\n0\n"
                           "0\nVERTEX\n8\nAxis_1_Plan\n70\n32\n10\n2.00000\n20\n0.00000\n30\n0\n"
                           "0\nSEQEND\n"
                           "0\nPOLYLINE\n8\nAxis_1_Plan\n70\n8\n66\n1\n"
                           "0\nVERTEX\n8\nAxis_1_Plan\n70\n32\n10\n0.00000\n20\n0.00000\n30\n1.00000\n"
                           "0\nVERTEX\n8\nAxis_1_Plan\n70\n32\n10\n1.00000\n20\n1.00000\n30\n2.00000\n"
                           "0\nVERTEX\n8\nAxis_1_Plan\n70\n32\n10\n2.00000\n20\n0.00000\n30\n3.00000\n"
                           "0\nSEQEND\n"
                           "0\nCIRCLE\n8\nAxis_1_Plan\n10\n1.00000\n20\n1.00000\n30\n0.00000\n40\n0.10000\n"
                           "  0\nLINE\n8\nAxis_1_Plan\n 10\n1.00000000\n 20\n1.00000000\n 30\n0.00000000\n"
                           " 11\n0.92928932\n 21\n1.07071068\n 31\n0.00000000\n"
                           "0\nTEXT\n8\nAxis_1_Plan\n10\n1.00000\n20\n2.00000\n30\n0.00000\n40\n0.500000\n"
                           "1\nStation  12\n" +
                           kEnd;
    EXPECT_EQ(dxfReadFile(path), expected);
}

// One point writes nothing, and two points give a single LINE whatever the option says. From three
// points on the option decides: one POLYLINE, or count - 1 separate LINEs, so 3 points give 2.
TEST(AiDxfWriter, PolylineFormsByCountAndOption) {
    const P2 pts[] = {{0, 0}, {1, 0}, {1, 1}};
    struct Case {
        int count;
        bool polyline;
        int lines;
        int polylines;
    } cases[] = {{1, true, 0, 0}, {2, true, 1, 0}, {2, false, 1, 0}, {3, true, 0, 1}, {3, false, 2, 0}};
    for (const Case& c : cases) {
        AiDxfWriter w;
        w.setUsePolyline(c.polyline);
        w.writeHeader("", 0, 0, 1, 1, "t");
        w.addLayer("L");
        w.writeTablesEnd();
        // The text before the call serves as a baseline. Output only grows at its end here, so
        // whatever lies beyond the baseline's length was added by addPolyline2D alone, and the
        // header and tables cannot disturb the counts.
        AIString before;
        w.joinOutput(before);
        w.addPolyline2D(pts, c.count, 1);
        AIString all;
        w.joinOutput(all);
        std::string added(all.text() + before.getLength());
        auto countOf = [&](const std::string& what) {
            int n = 0;
            for (size_t pos = added.find(what); pos != std::string::npos; pos = added.find(what, pos + 1))
                ++n;
            return n;
        };
        SCOPED_TRACE(c.count);
        EXPECT_EQ(countOf("  0\nLINE\n"), c.lines);
        EXPECT_EQ(countOf("0\nPOLYLINE\n"), c.polylines);
        if (c.lines > 0) { // LINE form of a plan polyline: z written as "0"
            EXPECT_NE(added.find(" 30\n0\n 11\n"), std::string::npos);
        }
        EXPECT_FALSE(w.finish()); // blank file name
    }
}

// The rule these cases pin: trim white space, then bring the name down to 31 characters, then turn
// what is not alphanumeric into "_". Shortening drops blanks from the left first and cuts leading
// characters only if that is not enough. With 20 letters and 19 blanks, 39 - 31 = 8 blanks go,
// which joins "abcdefghi", and the other 11 become underscores. A name with nothing left becomes
// "_".
TEST(AiDxfWriter, LayerNameRule) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Axis 1/Plan", "Axis_1_Plan"},
        {"  padded  ", "padded"},
        {"abcdefghijabcdefghijabcdefghij1", "abcdefghijabcdefghijabcdefghij1"},         // 31 kept
        {"abcdefghijabcdefghij abcdefghij1", "abcdefghijabcdefghijabcdefghij1"},        // 32: the blank goes
        {"abcdefghijabcdefghijabcdefghij12", "bcdefghijabcdefghijabcdefghij12"},        // 32 alphanumeric: first cut
        {"a b c d e f g h i j k l m n o p q r s t", "abcdefghi_j_k_l_m_n_o_p_q_r_s_t"}, // 39: 8 blanks dropped
        {"///", "___"},
        {"", "_"},
        {"   ", "_"},
        {"\xe4\xf6", "_"}, // bytes above 0x7f trim as white space
    };
    for (const Case& c : cases)
        EXPECT_STREQ(aiDxfLayerName(c.in).text(), c.out) << c.in;
    // A 40-character name with 12 blanks: 9 dropped, 3 replaced.
    AIString forty("aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa a");
    // Only the length is checked here: a name well over the limit must end at exactly 31
    // characters.
    AIString converted = aiDxfLayerName(forty);
    EXPECT_EQ(converted.getLength(), 31);
}

TEST(AiDxfWriter, LayerLookupColoursAndSecondFile) {
    AiDxfWriter w;
    w.writeHeader(dxfTestOutput("writer_300_layers").c_str(), 0, 0, 100, 100, "TazuTirNakX");
    for (int i = 1; i <= 300; ++i) {
        AIString name;
        name.appendFormat("Layer %d", i);
        ASSERT_EQ(w.addLayer(name), i);
    }
    w.writeTablesEnd();
    for (int i = 1; i <= 300; ++i)
        w.addCircle({double(i), 0, 0}, i);
    EXPECT_STREQ(w.layerName(300).text(), "Layer_300");
    // The repeated call must give the same name as the first.
    EXPECT_STREQ(w.layerName(300).text(), "Layer_300"); // cached
    EXPECT_STREQ(w.layerName(301).text(), "unknown");
    AIString all;
    w.joinOutput(all);
    const std::string text(all.text());
    // 300 added layers plus the built-in one.
    EXPECT_NE(text.find("2\nLAYER\n70\n301\n"), std::string::npos); // the real entry count
    EXPECT_NE(text.find("Layer_255\n70\n64\n62\n255\n"), std::string::npos);
    // Colours run from 1 to 255 and then start over, so layer 256 has colour 1 again and layer 300
    // has 300 - 255 = 45.
    EXPECT_NE(text.find("Layer_256\n70\n64\n62\n1\n"), std::string::npos);
    EXPECT_NE(text.find("Layer_300\n70\n64\n62\n45\n"), std::string::npos);
    ASSERT_TRUE(w.finish());

    // The same writer again: ids from 1, the old output gone.
    const std::string second = dxfTestOutput("writer_second_file");
    w.writeHeader(second.c_str(), 0, 0, 1, 1, "TazuTirNakX");
    EXPECT_EQ(w.addLayer("again"), 1);
    w.writeTablesEnd();
    w.addText({0, 0, 0}, "x", 1, 1.0);
    ASSERT_TRUE(w.finish());
    const std::string secondText = dxfReadFile(second);
    // Searching for "Layer_1" also catches Layer_10 to Layer_199, so one search covers much of
    // what the first file could have left behind.
    EXPECT_EQ(secondText.find("Layer_1"), std::string::npos);
    EXPECT_NE(secondText.find("2\nLAYER\n70\n2\n"), std::string::npos);
}

// The minimum above the maximum is how a caller's extents look when no point was ever added. They
// must come out as zeros rather than 1e10 and -1e10, and a zero span gives no margin, so the
// limits are zero as well.
TEST(AiDxfWriter, EmptyContentWritesOrderedExtents) {
    const std::string path = dxfTestOutput("writer_empty");
    AiDxfWriter w;
    w.writeHeader(path.c_str(), 1e10, 1e10, -1e10, -1e10, "TazuTirNakX");
    w.writeTablesEnd();
    ASSERT_TRUE(w.finish());
    const std::string text = dxfReadFile(path);
    EXPECT_NE(text.find("$EXTMIN\n10\n0.0\n20\n0.0\n9\n$EXTMAX\n10\n0.0\n20\n0.0\n"), std::string::npos);
    EXPECT_NE(text.find("$LINMIN\n10\n0.0\n20\n0.0\n9\n$LINMAX\n10\n0.0\n20\n0.0\n"), std::string::npos);
    EXPECT_NE(text.find("2\nENTITIES\n  0\nENDSEC\n0\nEOF\n"), std::string::npos);
}

// The 5000 characters would expose a fixed-size buffer in the writer. The search text is anchored
// by the group code before it and the section end after it, so a cut or split text cannot match.
TEST(AiDxfWriter, LongTextStaysWhole) {
    const std::string path = dxfTestOutput("writer_long_text");
    std::string longText(5000, 'x');
    longText[2500] = '\n';
    AiDxfWriter w;
    w.writeHeader(path.c_str(), 0, 0, 1, 1, "TazuTirNakX");
    w.addLayer("t");
    w.writeTablesEnd();
    w.addText({0, 0, 0}, longText.c_str(), 1, 0.5);
    ASSERT_TRUE(w.finish());
    longText[2500] = ' ';
    EXPECT_NE(dxfReadFile(path).find("\n1\n" + longText + "\n  0\nENDSEC\n"), std::string::npos);
}

// A failure shows up only in the result of finish: writeHeader and writeTablesEnd are called as
// usual with a path that cannot be written. The same writer is then used for a second file, so a
// failed one must not block the next.
TEST(AiDxfWriter, FailedWriteReportsFalseAndLeavesNoTemporaryFile) {
    AiDxfWriter w;
    w.writeHeader("/nonexistent-folder/out.dxf", 0, 0, 1, 1, "t");
    w.writeTablesEnd();
    EXPECT_FALSE(w.finish());

    // A folder where the file should go: the rename fails, the folder stays, no temporary file is left.
    char folder[] = "/tmp/dxf_target_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string target = std::string(folder) + "/taken";
    ASSERT_EQ(mkdir(target.c_str(), 0777), 0);
    w.writeHeader(target.c_str(), 0, 0, 1, 1, "t");
    w.writeTablesEnd();
    EXPECT_FALSE(w.finish());
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(rmdir(target.c_str()), 0);
    // rmdir removes only empty folders, so its success proves that nothing was left beside the
    // target.
    EXPECT_EQ(rmdir(folder), 0); // empty: the temporary file is gone
}

// Coordinates are written as printf's fixed formats would, even the longest a double can give.
TEST(AiDxfWriter, NumbersAsFixedFormats) {
    // Chosen for the edges of formatting: the sign of -0.0, a value near the rounding limit at
    // five decimals, 2.5e-9 that vanishes at eight, and the largest magnitude a double holds.
    const double values[] = {0.0, -0.0, 0.5, 1.000005, -123456.789012345, 2.5e-9, 1e300, -1.7976931348623157e308};
    for (double v : values) {
        AiDxfWriter w;
        w.writeHeader("", 0, 0, 1, 1, "t");
        w.addLayer("L");
        w.writeTablesEnd();
        w.addLine({v, v, v}, {v, v, v}, 1);
        // Three points, since two would give a LINE and no SEQEND to search for.
        const P2 pts[] = {{v, v}, {v, v}, {v, v}};
        w.addPolyline2D(pts, 3, 1);
        AIString out;
        w.joinOutput(out);
        // The longest value has 309 digits before the point; with sign, point, decimals and the
        // surrounding group codes it stays below 340 characters.
        char eight[400], five[400];
        snprintf(eight, sizeof(eight), "\n 31\n%.8lf\n", v);
        // Tied to SEQEND, so this matches y of the last vertex and nothing earlier.
        snprintf(five, sizeof(five), "\n20\n%.5lf\n30\n0\n0\nSEQEND\n", v);
        const std::string text(out.text());
        EXPECT_NE(text.find(eight), std::string::npos) << v;
        EXPECT_NE(text.find(five), std::string::npos) << v;
    }
}
