/*
 * Checks the way of a casting dump from XML to the report: a DumpItem read from a dump element,
 * openInputFile reading whole files into a list of items, and CastReportData copying an item and
 * handing it on as a report record. The reader tests build a dump in memory, edit it and pass it
 * through readOne; the file tests write temporary files or read the samples under the test data
 * folder. Faulty input is expected to leave defaults in place, and a refused or stopped file to
 * leave the list as it was. The last tests cover the log messages and the splitting of time
 * stamps.
 */
#include "ai_container.h"
#include "ai_report.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/cy_castingreport.h"
#include "model/cy_lvbfile.h"
#include "mt_castreport.h"
#include "mt_dumpitem.h"
#include "tests/mt_dump_fixture.h"
#include "vt_progress_stop.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The process id in the name keeps test programs that run at the same time from writing to each
// other's files.
std::string tempPath(const char* name) {
    return std::string(::testing::TempDir()) + "mt_" + std::to_string(getpid()) + "_" + name;
}

// One item read from a dump element that the edit function may change first.
template <class Edit> void readOne(DumpItem& item, const MtDumpLayout& layout, Edit edit) {
    // The document lives only as long as this call while the tests look at the item afterwards, so
    // the item must hold its own values and no pointers into the XML.
    AIXmlDomTag document;
    AIXmlDomTag* dump = mtAddDump(&document, layout);
    edit(dump);
    item.readFromXml(dump);
}

// The result is used unchecked, so the chained calls below need each level to be present in the
// fixture's dump. Where several children share the name, the tests count on getting the first,
// which for GenSegData is the part of slot 0.
AIXmlDomTag* childNamed(AIXmlDomTag* parent, const char* name) {
    return parent->findChildTag(name, nullptr);
}

} // namespace

TEST(DumpItem, ReadsEverySlotInBothHeaderSpellings) {
    // Silences wxWidgets' log while it is in scope, so that expected warnings do not clutter the
    // test's output.
    wxLogNull quiet;
    for (bool lumVarHeaders : {false, true}) {
        SCOPED_TRACE(lumVarHeaders);
        MtDumpLayout layout;
        layout.lumVarHeaders = lumVarHeaders;
        DumpItem item;
        readOne(item, layout, [](AIXmlDomTag*) {});
        // The same table is checked for both header spellings, so the wording of a header may
        // change neither the slot nor the type of a part.
        const struct {
            int slot;
            int type;
            const char* name;
        } slots[] = {{0, CYGenSegType_Mould, "M1"},    {1, CYGenSegType_SecBH, "BH1"}, {2, CYGenSegType_Empty, ""},
                     {3, CYGenSegType_CastDown, "S2"}, {4, CYGenSegType_Conj, "S1"},   {5, CYGenSegType_GlobPts, "GP"}};
        for (const auto& s : slots) {
            const CYGenSegData& part = item.m_parts[s.slot];
            EXPECT_EQ(s.type, part.m_type) << s.slot;
            EXPECT_STREQ(s.name, part.m_name.text());
            // Slot 2 gets no part from the fixture, so there are no points, hints or outlines to
            // look at.
            if (s.type == CYGenSegType_Empty)
                continue;
            // The fixture's default of three points per part.
            EXPECT_EQ(3, part.m_cps.count());
            EXPECT_EQ(2, part.m_systemsValid);
            EXPECT_EQ(3.0, part.m_sysEnPre.origin.x);
            EXPECT_EQ(2, part.m_topoHints.count());
            ASSERT_EQ(1, part.m_outlines.count());
            const CYSegOutline& outline = part.m_outlines.first()->item;
            EXPECT_EQ(13.0, outline.m_stationEn);
            EXPECT_EQ(-1.0, outline.m_slabPos2En.y);
            ASSERT_EQ(1, outline.m_lines.count());
            EXPECT_EQ(3.0, outline.m_lines.first()->item.first()->item.m_posEn.x);
            const CYGenSegCp& cp = part.m_cps.first()->item;
            EXPECT_EQ(1, cp.m_atJoint);
            EXPECT_EQ(0, cp.m_fitType);
            // The set-out position y = 1 plus the layout's shift of 0.001 m gives 1.001.
            EXPECT_DOUBLE_EQ(1.001, cp.m_post.y);
            const CYGenSegTopoHint& hint = part.m_topoHints.last()->item;
            EXPECT_STREQ("Cent", hint.m_name.text());
            EXPECT_EQ(-0.5, hint.m_enZ);
        }
        // The texts of the item's list columns. Numbers appear without needless decimals, so
        // humidity 55.0 becomes "55" and pressure 1000.5 stays "1000.5"; the one stamp "Thu Oct 24
        // 15:24:21 2024" feeds the last two columns, date and time.
        const char* const texts[kItemTextCount] = {"S3",   "S2", "S1",     "M1",         "BH1",
                                                   "21.5", "55", "1000.5", "2024.10.24", "15:24:21"};
        for (int i = 0; i < kItemTextCount; ++i)
            EXPECT_STREQ(texts[i], item.m_texts[i].text()) << i;
        EXPECT_STREQ("B1", item.m_reportInfo.m_bridge.text());
        EXPECT_STREQ("CS1", item.m_reportInfo.m_castSeq.text());
        EXPECT_STREQ("ST1", item.m_reportInfo.m_surveyStation.text());
        EXPECT_STREQ("M1", item.m_reportInfo.m_mould.text());
        EXPECT_STREQ("S2", item.m_reportInfo.m_matchCastName.text());
        EXPECT_STREQ("BH1", item.m_reportInfo.m_secBulkheadName.text());
        EXPECT_STREQ("Crew A", item.m_reportInfo.m_castCrew.m_name.text());
        EXPECT_EQ(0, item.m_reportInfo.m_precast);
        EXPECT_EQ(100.0, item.m_castSysPost.origin.x);
        ASSERT_EQ(1, item.m_tables.count());
        const CYReportTable& table = item.m_tables.first()->item;
        EXPECT_EQ(2, table.rows());
        EXPECT_STREQ("Item", table.headerText(0).text());
        // Row 1, column 2 is the last cell of the table with two rows and three columns, so the
        // reader got through to its end.
        EXPECT_STREQ("ok", table.cellText(1, 2).text());
        EXPECT_EQ(60, table.columnWidth(2));
    }
}

// Each block reads a new item from a newly built dump, so the edits of one case cannot reach the
// next.
TEST(DumpItem, ReaderCases) {
    wxLogNull quiet;
    MtDumpLayout layout;
    {
        // Two parts with one header: the first fills the slot; an unknown header fills slot 0 when it is empty.
        DumpItem item;
        readOne(item, layout, [](AIXmlDomTag* dump) {
            AIXmlDomTag* asCast = childNamed(dump, "AsCastData");
            AIXmlDomTag* mould = childNamed(asCast, "GenSegData");
            mould->attributes.clear();
            mould->addAttribute("Header", "Nothing known");
            mould->addAttribute("Name", "MX");
            mould->addAttribute("Type", "Mould");
            // Appended behind the fixture's own parts. Its header does name slot 0, but by then
            // "MX" holds the slot, so "late" must not replace it.
            AIXmlDomTag* second = asCast->addChildTag("GenSegData", nullptr);
            second->addAttribute("Header", "Mould");
            second->addAttribute("Name", "late");
            second->addAttribute("Type", "Mould");
        });
        EXPECT_STREQ("MX", item.m_parts[0].m_name.text());
    }
    {
        // FitType "x" reads as all, AtJoint "true" as not at the joint; a precast survey sets its flag.
        DumpItem item;
        readOne(item, layout, [](AIXmlDomTag* dump) {
            // Clearing the dump's attributes also drops the segment name, which is why m_segName
            // is expected empty at the end of this block.
            dump->attributes.clear();
            dump->addAttribute("Type", "Precast-Survey-Report");
            AIXmlDomTag* cp =
                childNamed(childNamed(childNamed(childNamed(dump, "AsCastData"), "GenSegData"), "CPData"), "CP");
            cp->attributes.clear();
            cp->addAttribute("Name", "A");
            cp->addAttribute("FitType", "x");
            cp->addAttribute("AtJoint", "true");
        });
        EXPECT_EQ(0, item.m_parts[0].m_cps.first()->item.m_fitType);
        EXPECT_EQ(0, item.m_parts[0].m_cps.first()->item.m_atJoint);
        EXPECT_EQ(1, item.m_reportInfo.m_precast);
        EXPECT_STREQ("", item.m_segName.text());
    }
    {
        // Without CYSettings the defaults hold.
        DumpItem item;
        // Deleting the tag is relied on to take it out of its parent too, since the reader walks
        // the same dump right afterwards.
        readOne(item, layout, [](AIXmlDomTag* dump) { delete childNamed(dump, "CYSettings"); });
        EXPECT_EQ(4, item.m_settings.NumberOfDigits);
        EXPECT_EQ(0, item.m_settings.TypeOfUnits);
        EXPECT_EQ(0.8, item.m_settings.m_alertTolerances[CYAlert_FactorWarn]);
        // The offset picks the fourth tolerance counted from CYAlert_GlobalPos, so the defaults
        // are sampled inside a group and not just at its start.
        EXPECT_EQ(0.002, item.m_settings.m_alertTolerances[CYAlert_GlobalPos + 3]);
    }
    {
        // A table of three columns reads C0..C2; a cell beyond them is not read.
        DumpItem item;
        readOne(item, layout, [](AIXmlDomTag* dump) {
            AIXmlDomTag* data = childNamed(childNamed(childNamed(dump, "ReportTableData"), "TableData"), "Data");
            data->addChildTag("R0C3", nullptr)->addAttribute("Val", "beyond");
        });
        const CYReportTable& table = item.m_tables.first()->item;
        EXPECT_EQ(3, table.columns());
        // Asking for a cell outside the table gives an empty text, so this check would show
        // "beyond" if the reader had stored the extra cell.
        EXPECT_STREQ("", table.cellText(0, 3).text());
    }
    {
        // Cells and headers are found by their names as "%d" writes them, in any order; the first of a name counts,
        // and names written otherwise name no cell.
        DumpItem item;
        readOne(item, layout, [](AIXmlDomTag* dump) {
            AIXmlDomTag* table = childNamed(childNamed(dump, "ReportTableData"), "TableData");
            delete childNamed(table, "Data");
            AIXmlDomTag* data = table->addChildTag("Data", nullptr);
            // "R01C1", "R0C+1" and "R1C1x" would pass a lenient number parser, "C1" lacks the row,
            // "r0C1" has the wrong case and "R2C0" lies below the table's two rows. None may land
            // in a cell, so R1C1, which has no properly written entry, ends up empty. Of the two
            // R1C2 entries "last" comes first and stays.
            const char* const cells[][2] = {{"R01C1", "zero row"}, {"R0C+1", "signed"}, {"R1C1x", "tail"},
                                            {"C1", "no row"},      {"R1C2", "last"},    {"R1C2", "second"},
                                            {"R0C0", "first"},     {"R2C0", "row 2"},   {"r0C1", "lower"},
                                            {"R0C1", "one"},       {"R1C0", "R1C0"},    {"R0C2", "two"}};
            for (const auto& cell : cells)
                data->addChildTag(cell[0], nullptr)->addAttribute("Val", cell[1]);
            AIXmlDomTag* header = childNamed(table, "Header");
            // A second C0 behind the fixture's own; the header must still read "Item".
            header->addChildTag("C0", nullptr)->addAttribute("Val", "later");
            AIXmlDomTag* widths = childNamed(table, "ColWidth");
            // With C1 gone, the two wrongly named entries added below are the only candidates for
            // column 1, and neither may set its width.
            delete childNamed(widths, "C1");
            widths->addChildTag("C01", nullptr)->addAttribute("Val", 99);
            widths->addChildTag("R0C1", nullptr)->addAttribute("Val", 98);
        });
        const CYReportTable& table = item.m_tables.first()->item;
        ASSERT_EQ(2, table.rows());
        ASSERT_EQ(3, table.columns());
        const char* const expected[2][3] = {{"first", "one", "two"}, {"R1C0", "", "last"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_STREQ(expected[r][c], table.cellText(r, c).text()) << r << ", " << c;
        EXPECT_STREQ("Item", table.headerText(0).text());
        // An untouched table of the same size supplies the default width, so the test does not
        // repeat the number and still holds if the default changes.
        CYReportTable fresh;
        fresh.resize(2, 3);
        EXPECT_EQ(fresh.columnWidth(1), table.columnWidth(1));
        EXPECT_EQ(60, table.columnWidth(2));
    }
}

TEST(DumpItem, BadNumbersKeepTheirDefaultsAndSizesAreCheckedAgainstTheCells) {
    wxLogNull quiet;
    MtDumpLayout layout;
    DumpItem item;
    readOne(item, layout, [](AIXmlDomTag* dump) {
        AIXmlDomTag* settings = childNamed(dump, "CYSettings");
        settings->attributes.clear();
        // The bad value stands beside a good one in the settings, the report info and the point
        // alike: a fault in one attribute must not stop its neighbour from being read.
        settings->addAttribute("NumberOfDigits", "four");
        settings->addAttribute("TypeOfUnits", "1");
        AIXmlDomTag* info = childNamed(dump, "ReportInfo");
        info->attributes.clear();
        info->addAttribute("Humidity", "wet");
        info->addAttribute("AtmoPres", "990");
        AIXmlDomTag* table = childNamed(childNamed(dump, "ReportTableData"), "TableData");
        table->attributes.clear();
        // 100000 by 100000 would ask for 10^10 cells, more than a 32-bit int can count, while the
        // dump holds six. The size has to be weighed against the cells present before memory is
        // taken for it.
        table->addAttribute("MaxRow", 100000);
        table->addAttribute("MaxCol", 100000);
        AIXmlDomTag* pre = childNamed(
            childNamed(childNamed(childNamed(childNamed(dump, "AsCastData"), "GenSegData"), "CPData"), "CP"), "Pre");
        pre->attributes.clear();
        pre->addAttribute("x", "abc");
        pre->addAttribute("y", "7");
    });
    EXPECT_EQ(4, item.m_settings.NumberOfDigits);
    EXPECT_EQ(1, item.m_settings.TypeOfUnits);
    EXPECT_EQ(50.0, item.m_reportInfo.m_humidity);
    EXPECT_EQ(990.0, item.m_reportInfo.m_atmoPres);
    // The table remains in the list, but with no rows and no columns; the false size is not cut
    // down to the cells that exist.
    EXPECT_EQ(0, item.m_tables.first()->item.rows());
    EXPECT_EQ(0, item.m_tables.first()->item.columns());
    EXPECT_EQ(0.0, item.m_parts[0].m_cps.first()->item.m_pre.x);
    EXPECT_EQ(7.0, item.m_parts[0].m_cps.first()->item.m_pre.y);
}

// Each value that is not one finite decimal number keeps the default, in a coordinate and in a setting.
TEST(DumpItem, NonNumbersKeepTheirDefaults) {
    wxLogNull quiet;
    // strtod would accept several of these: "nan" and "inf" as they stand, "0x10" as 16, "12x" as
    // 12 with a rest, and "1e999" as an overflow to infinity. The reader must therefore check the
    // whole text and the result, not just that a number begins there.
    for (const char* value : {"nan", "inf", "1e999", "12x", "", "0x10"}) {
        SCOPED_TRACE(value);
        MtDumpLayout layout;
        DumpItem item;
        readOne(item, layout, [value](AIXmlDomTag* dump) {
            AIXmlDomTag* settings = childNamed(dump, "CYSettings");
            settings->attributes.clear();
            settings->addAttribute("NumberOfDigits", value);
            AIXmlDomTag* info = childNamed(dump, "ReportInfo");
            info->attributes.clear();
            info->addAttribute("Humidity", value);
            AIXmlDomTag* pre = childNamed(
                childNamed(childNamed(childNamed(childNamed(dump, "AsCastData"), "GenSegData"), "CPData"), "CP"),
                "Pre");
            pre->attributes.clear();
            pre->addAttribute("x", value);
        });
        // One value is tried in an integer setting, a floating-point report value and a
        // coordinate, so the three must agree on what a number is.
        EXPECT_EQ(4, item.m_settings.NumberOfDigits);
        EXPECT_EQ(50.0, item.m_reportInfo.m_humidity);
        EXPECT_EQ(0.0, item.m_parts[0].m_cps.first()->item.m_pre.x);
    }
}

// Covers dump files and project files, each under an extension in capitals as well, then the paths
// that must be refused.
TEST(DumpItem, InputFilesByExtension) {
    wxLogNull quiet;
    MtDumpLayout layout;
    // The extension is in capitals on purpose, as is .LVB further down: the choice of reader must
    // not depend on case.
    const std::string dumps = tempPath("three.XML");
    ASSERT_TRUE(mtWriteText(dumps.c_str(), mtDumpFileText(3, layout)));
    DumpItemList items;
    EXPECT_TRUE(openInputFile(items, dumps.c_str()));
    EXPECT_EQ(3, items.count());

    // Dumps under a common root are not read.
    AIXmlDomTag wrapped;
    AIXmlDomTag* root = wrapped.addChildTag("Dumps", nullptr);
    mtAddDump(root, layout);
    AIString wrappedText;
    writeAIXmlDomObjectToString(&wrappedText, &wrapped, nullptr, nullptr, nullptr);
    const std::string wrappedPath = tempPath("wrapped.xml");
    ASSERT_TRUE(mtWriteText(wrappedPath.c_str(), wrappedText));
    DumpItemList none;
    // True with an empty list: a well-formed file without dumps at its top level counts as read,
    // unlike the refused files below, which give false.
    EXPECT_TRUE(openInputFile(none, wrappedPath.c_str()));
    EXPECT_EQ(0, none.count());

    // A lumVar project keeps its dumps under CastingReportDump.
    const auto writeProject = [&](const char* rootName, const std::string& path) {
        // Builds root, CastingReportDump and dump, writes them as text lines and saves those as a
        // project container. The saving call returns an error text, so a blank one means success.
        AIXmlDomTag project;
        mtAddDump(project.addChildTag(rootName, nullptr)->addChildTag("CastingReportDump", nullptr), layout);
        AIStringList lines;
        AIStringListCont container(&lines);
        writeAIXmlDomObjectToContainer(&project, &container, nullptr, nullptr, nullptr);
        return aiSaveContToFile(&lines, path.c_str(), kCyProjectContainerTag, kCyProjectKey).isBlank();
    };
    const std::string lvb = tempPath("project.LVB");
    ASSERT_TRUE(writeProject(kCyProjectRoot, lvb));
    DumpItemList fromProject;
    EXPECT_TRUE(openInputFile(fromProject, lvb.c_str()));
    ASSERT_EQ(1, fromProject.count());
    EXPECT_STREQ("S2", fromProject.first()->item.m_texts[ItemColumn_MatchCast].text());

    const std::string old = tempPath("old.lvb");
    // The same content as the accepted project; only the root's name differs, so the refusal below
    // is due to that name alone.
    ASSERT_TRUE(writeProject(kCyProjectRootOld, old));
    const struct {
        std::string path;
        bool read;
    } refused[] = {
        {old, false}, {tempPath("missing.lvb"), false}, {tempPath("missing.xml"), false}, {dumps + ".txt", false}};
    for (const auto& c : refused) {
        // A new list for each path, so that a count of 0 shows that the refused file itself added
        // nothing.
        DumpItemList items2;
        EXPECT_EQ(c.read, openInputFile(items2, c.path.c_str())) << c.path;
        EXPECT_EQ(0, items2.count());
    }
    for (const std::string& p : {dumps, wrappedPath, lvb, old})
        std::remove(p.c_str());
}

// A large input file is read with Cancel answered inside it, while parsing and while its dumps become items: stopped
// anywhere, the file gives no items and the list keeps what it held.
TEST(DumpItem, InputFilesStopInsideTheFileAndAppendNothing) {
    wxLogNull quiet;
    MtDumpLayout layout;
    const std::string dumps = tempPath("many.xml");
    ASSERT_TRUE(mtWriteText(dumps.c_str(), mtDumpFileText(300, layout)));
    // Lets the read run to its end and counts the calls, which gives the stopping points for the
    // runs below.
    struct Count : AIProgress {
        int advances = 0;
        int ofDumps = 0; // while the parsed dumps become items
        bool step(const char*) override { return true; }
        bool advance(long long, long long total) override {
            // The total tells the phases apart: it equals the number of dumps, 300, while they
            // become items. The comparison adds 1 or 0.
            ofDumps += total == 300;
            // True for each call, since the counter is already at least 1 here; the read is never
            // asked to stop.
            return ++advances > 0;
        }
        bool cancelled() const override { return false; }
    } count;
    DumpItemList items;
    ASSERT_TRUE(openInputFile(items, dumps.c_str(), &count));
    ASSERT_EQ(items.count(), 300);
    ASSERT_GT(count.ofDumps, 2) << "the watcher hears of the file while its dumps are read";
    // The first and the last call: in the parse and among the last dumps.
    for (const int advances : {1, count.advances / 2, count.advances}) {
        // Stops the read after a set number of advances. The loop tries the first call, the middle
        // one and the last one counted above, so both early and late stops are covered.
        vtTest::StopAt stop("Reading", advances);
        stop.step("Reading");
        EXPECT_FALSE(openInputFile(items, dumps.c_str(), &stop)) << advances;
        EXPECT_TRUE(stop.cancelled()) << advances << ": the file was read before the stop came";
        // The list still holds the 300 items of the complete read. Appending dumps one by one as
        // they are read would show here as a higher count after a late stop.
        EXPECT_EQ(items.count(), 300) << advances;
    }
    std::remove(dumps.c_str());
}

// lumVar's dump writer makes these copies: the same two dumps (the casting report of S1, then the pre-cast survey of
// S2) in a dump file and in a project. Slot s holds a part of type s named after the segment's casting situation
// with control point "A"; slot 0 has two more, slot 3 the hint and outline.
TEST(DumpItem, ReadsLumVarsDumpFileAndProject) {
    wxLogNull quiet;
    const char* root = std::getenv("VT_TESTDATA");
    const std::string folder = std::string(root ? root : "testdata") + "/dump/";
    // Both files must satisfy the same expectations, so the dump reader may not behave differently
    // for the two containers.
    for (const char* name : {"dumps.xml", "dumps.lvb"}) {
        SCOPED_TRACE(name);
        DumpItemList items;
        ASSERT_TRUE(openInputFile(items, (folder + name).c_str()));
        ASSERT_EQ(2, items.count());
        // Serves as the item's number as well: 0 for the casting report, 1 for the survey that
        // follows it.
        int precast = 0;
        for (const DumpItem& item : items) {
            EXPECT_EQ(precast, item.m_reportInfo.m_precast);
            // For the first item segment is "1" and before is "0", giving SB1, M1, S0, S0, S0 and
            // GP1; for the second they are "2" and "1".
            const std::string segment = std::to_string(1 + precast), before = std::to_string(precast);
            ++precast;
            const std::string names[kCyReportSlotCount] = {"SB" + segment, "M" + segment, "S" + before,
                                                           "S" + before,   "S" + before,  "GP" + segment};
            for (int slot = 0; slot < kCyReportSlotCount; ++slot) {
                SCOPED_TRACE(slot);
                const CYGenSegData& part = item.m_parts[slot];
                EXPECT_EQ(slot, part.m_type);
                EXPECT_EQ(names[slot], part.m_name.text());
                // Slots 0 to 5 give 0, 1, 2, 0, 1, 2, so each number of valid systems turns up
                // twice.
                EXPECT_EQ(slot % 3, part.m_systemsValid);
                // Slot 4 has a remainder of 1 and expects 0.004; slot 3 has none and expects 0.0,
                // the value left when no systems were written.
                EXPECT_DOUBLE_EQ(slot % 3 ? 0.001 * slot : 0.0,
                                 part.m_sysStPost.origin.y); // written with the systems only
                ASSERT_EQ(slot == 0 ? 3 : 1, part.m_cps.count());
                const CYGenSegCp& cp = part.m_cps.first()->item;
                // Slots 0 to 5 give 0, 1, 2, 3, 0, 1, so four different fit types pass through the
                // reader.
                EXPECT_EQ(slot % 4, cp.m_fitType);
                EXPECT_EQ(slot == 2 ? 1 : 0, cp.m_atJoint);
                EXPECT_DOUBLE_EQ(1.0, cp.m_pre.y);
                EXPECT_DOUBLE_EQ(1.001, cp.m_post.y);
                EXPECT_EQ(slot == 3 ? 1 : 0, part.m_topoHints.count());
                EXPECT_EQ(slot == 3 ? 1 : 0, part.m_outlines.count());
            }
            const CYGenSegData& match = item.m_parts[3];
            // Asserted again outside the slot loop, because first() is dereferenced in the next
            // line and needs an entry.
            ASSERT_EQ(1, match.m_topoHints.count());
            EXPECT_STREQ("Cent", match.m_topoHints.first()->item.m_name.text());
            EXPECT_DOUBLE_EQ(-1.01, match.m_topoHints.first()->item.m_enZ);
            ASSERT_EQ(1, match.m_outlines.count());
            const CYSegOutline& outline = match.m_outlines.first()->item;
            EXPECT_DOUBLE_EQ(3.0, outline.m_stationEn);
            ASSERT_EQ(1, outline.m_lines.count());
            EXPECT_DOUBLE_EQ(-2.0, outline.m_lines.first()->item.first()->item.m_posEn.y);
            EXPECT_DOUBLE_EQ(1.001, item.m_castSysPost.origin.x);

            // Segment, match-cast, conjugate, mould and bulkhead names come first, then three
            // numbers, the date and the time. Match-cast and conjugate are both the preceding
            // segment here, so these two columns carry the same text.
            const std::string texts[kItemTextCount] = {"S" + segment,  "S" + before, "S" + before, "M" + segment,
                                                       "SB" + segment, "20",         "50",         "1013.25",
                                                       "2026.01.01",   "12:00:00"};
            for (int i = 0; i < kItemTextCount; ++i)
                EXPECT_EQ(texts[i], item.m_texts[i].text()) << i;
            EXPECT_STREQ("B", item.m_reportInfo.m_bridge.text());
            EXPECT_STREQ("B: Up", item.m_reportInfo.m_castSeq.text());
            EXPECT_EQ("M" + segment, item.m_reportInfo.m_mould.text());
            EXPECT_STREQ("ST1", item.m_reportInfo.m_surveyStation.text());
            // The line break inside the comment has to survive both file formats.
            EXPECT_STREQ("first line\nsecond line", item.m_reportInfo.m_comment.text());

            ASSERT_EQ(2, item.m_tables.count());
            // The first table has one row and the second two, so the counter doubles as the
            // expected size.
            int rows = 1;
            for (const CYReportTable& table : item.m_tables) {
                EXPECT_EQ(rows, table.rows());
                EXPECT_EQ(3, table.columns());
                EXPECT_STREQ("h2", table.headerText(2).text());
                // The angle brackets must come back from the XML as plain characters and not be
                // taken for a tag.
                EXPECT_STREQ("Errors <mm>", table.m_title.text());
                // Looks at the last cell of the last row. The cells count up row by row in
                // thousandths: the table with one row ends in 0.001 * (0 * 3 + 2) = 0.002, the one
                // with two rows in 0.001 * (1 * 3 + 2) = 0.005.
                EXPECT_DOUBLE_EQ(0.001 * ((rows - 1) * 3 + 2), std::atof(table.cellText(rows - 1, 2).text()));
                ++rows;
            }
        }
    }
}

// The report dialog's record holds copies: whatever happens to them leaves the item as it was read.
TEST(CastReportData, CopiesTheItemsReportAndLeavesTheRestEmpty) {
    wxLogNull quiet;
    const char* root = std::getenv("VT_TESTDATA");
    DumpItemList items;
    ASSERT_TRUE(openInputFile(items, (std::string(root ? root : "testdata") + "/dump/dumps.xml").c_str()));
    ASSERT_GE(items.count(), 1);
    DumpItem& item = items.first()->item;

    // A record nobody has filled yet: its slots are marked empty, and its casting system already
    // has a unit y axis instead of zeros.
    CastReportData fresh;
    for (int slot = 0; slot < kCyReportSlotCount; ++slot)
        EXPECT_EQ(CYGenSegType_Empty, fresh.m_parts[slot].m_type);
    EXPECT_DOUBLE_EQ(1.0, fresh.m_castSysPost.dirY.y);

    CastReportData data;
    data.fillFromItem(item);
    EXPECT_STREQ(item.m_reportInfo.m_bridge.text(), data.m_reportInfo.m_bridge.text());
    EXPECT_STREQ(item.m_reportInfo.m_comment.text(), data.m_reportInfo.m_comment.text());
    EXPECT_EQ(item.m_reportInfo.m_precast, data.m_reportInfo.m_precast);
    EXPECT_DOUBLE_EQ(item.m_castSysPost.origin.x, data.m_castSysPost.origin.x);
    ASSERT_EQ(item.m_tables.count(), data.m_tables.count());
    EXPECT_STREQ(item.m_tables.first()->item.cellText(0, 0).text(), data.m_tables.first()->item.cellText(0, 0).text());
    for (int slot = 0; slot < kCyReportSlotCount; ++slot) {
        EXPECT_EQ(item.m_parts[slot].m_type, data.m_parts[slot].m_type);
        EXPECT_EQ(item.m_parts[slot].m_cps.count(), data.m_parts[slot].m_cps.count());
        // These texts, like m_text and m_cpPrePost below, do not come from the dump, so filling
        // the record must leave them empty.
        EXPECT_TRUE(data.m_texts[slot].isEmpty());
    }
    EXPECT_TRUE(data.m_text.isEmpty());
    EXPECT_EQ(0, data.m_cpPrePost.count());

    // Deep copies: changing them leaves the item.
    data.m_parts[3].m_cps.first()->item.m_post.y = 99.0;
    data.m_tables.first()->item.setCellText(0, 0, "changed");
    // With shared lists the item would now show 99.0 and "changed"; the values read from the file
    // must still be there.
    EXPECT_DOUBLE_EQ(1.001, item.m_parts[3].m_cps.first()->item.m_post.y);
    EXPECT_STRNE("changed", item.m_tables.first()->item.cellText(0, 0).text());
}

// The record the report dialog shows: the dump's names in their fields, the kind from the report type, and the
// General chapter's texts as the checker prints them. A dump with more tables than the record holds keeps the first.
TEST(CastReportData, GivesTheReportRecordWithTheDumpsNamesAndKind) {
    wxLogNull quiet;
    const char* root = std::getenv("VT_TESTDATA");
    DumpItemList items;
    ASSERT_TRUE(openInputFile(items, (std::string(root ? root : "testdata") + "/dump/dumps.xml").c_str()));
    DumpItem& item = items.first()->item;
    CastReportData data;
    data.fillFromItem(item);
    CYCastReport report;
    // The sample's first dump is a casting report with m_precast 0, from which the kind follows;
    // the flag is set to 1 further down to get the other kind.
    EXPECT_EQ(CYCastReportKind_Casting, data.toCastReport(report));
    EXPECT_STREQ(item.m_reportInfo.m_bridge.text(), report.m_bridgeName.text());
    EXPECT_STREQ(item.m_reportInfo.m_surveyStation.text(), report.m_surveyStation.text());
    EXPECT_STREQ(item.m_reportInfo.m_conjugateName.text(), report.m_conjugateName.text());
    EXPECT_STREQ(item.m_reportInfo.m_secBulkheadName.text(), report.m_secBulkheadName.text());
    EXPECT_STREQ(item.m_reportInfo.m_comment.text(), report.m_reportInfo.m_comment.text());
    EXPECT_EQ(item.m_parts[3].m_cps.count(), report.m_parts[3].m_cps.count());

    CYSettings settings = item.m_settings;
    // Works on the report's parts, so it has to come after toCastReport has filled them and before
    // the report is built from them.
    setJointReferenceSystems(report.m_parts);
    AiReport doc;
    CYCastingReportResult result;
    cyBuildCastingReport(doc, result, report, settings, CYCastReportKind_Casting, CYReportForm_Checker, "d");
    AIStringList lines;
    // Turns the built report into plain lines, which are joined below so that one search can cover
    // the whole text.
    doc.toTextLines(&lines);
    std::string text;
    for (AIStringListItem* line = lines.head; line; line = line->next)
        text += std::string(line->text.text()) + "\n";
    // The spellings here and in the list below are those the report prints. The search compares
    // letter by letter, so the texts must change together with the report's or not at all.
    const std::string conjugate = std::string("Conjugate sement: ") + item.m_reportInfo.m_conjugateName.text();
    for (const std::string& expected :
         {std::string("Casting Report"), conjugate, std::string("Survey stataion: "), std::string("Humidity [pC]: ")})
        EXPECT_NE(std::string::npos, text.find(expected)) << expected;

    data.m_reportInfo.m_precast = 1;
    // Runs until there is one table more than the record holds: with a capacity of n it stops at n
    // + 1. The surplus table is marked "beyond" so that it can be recognised.
    while (data.m_tables.count() <= kCyReportTableCount)
        data.m_tables.appendNew()->resize(1, 1);
    data.m_tables.last()->item.setCellText(0, 0, "beyond");
    // The same record is filled a second time, so this also shows that the earlier contents are
    // replaced.
    EXPECT_EQ(CYCastReportKind_PreCast, data.toCastReport(report));
    EXPECT_STREQ(data.m_tables.first()->item.cellText(0, 0).text(), report.m_tables[0].cellText(0, 0).text());
    for (const CYReportTable& table : report.m_tables)
        EXPECT_STRNE("beyond", table.cellText(0, 0).text());
}

namespace {

// The log lines written while it lives.
class CapturedLog : public wxLog {
public:
    // SetActiveTarget hands back the former target, which the destructor puts back. Captures that
    // overlap must therefore end in the reverse order of their creation.
    CapturedLog() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~CapturedLog() override { wxLog::SetActiveTarget(m_previous); }
    std::string text;

protected:
    // Receives the finished line, time stamp included, which is why the tests search inside the
    // text instead of comparing it whole.
    void DoLogTextAtLevel(wxLogLevel, const wxString& message) override { text += message.ToStdString() + "\n"; }

private:
    wxLog* m_previous;
};

} // namespace

// A point's x, y and z in any order, the first of a name counting; what is no number or lies beyond 1e9 m keeps the
// default, and the log names element and attribute in the order x, y, z.
TEST(DumpItem, PointsReadTheirCoordinatesByName) {
    // In the second case the later x = 9 is ignored, "xy" and "X" name no coordinate, so y stays
    // 0, and the blanks around -0.5 do no harm. In the third, z stands before y in the element,
    // yet the log reports y first; 1e15 is a proper number but beyond the limit.
    const struct {
        std::vector<std::pair<const char*, const char*>> attributes;
        double x, y, z;
        const char* log;
    } cases[] = {
        {{{"z", "3"}, {"x", "1"}, {"y", "2"}}, 1, 2, 3, ""},
        {{{"x", "1"}, {"x", "9"}, {"xy", "8"}, {"X", "7"}, {"z", " -0.5 "}}, 1, 0, -0.5, ""},
        {{{"z", "abc"}, {"y", "1e15"}, {"x", "2"}},
         2,
         0,
         0,
         "'1e15' in the attribute 'y' of the element 'Pre' is beyond 1e9 m: default kept\n"
         "'abc' in the attribute 'z' of the element 'Pre' is not a number: default kept\n"},
    };
    for (const auto& c : cases) {
        MtDumpLayout layout;
        // Takes the place of the wxLogNull used elsewhere, which would switch logging off and
        // leave nothing to capture.
        CapturedLog log;
        DumpItem item;
        readOne(item, layout, [&](AIXmlDomTag* dump) {
            AIXmlDomTag* pre = childNamed(
                childNamed(childNamed(childNamed(childNamed(dump, "AsCastData"), "GenSegData"), "CPData"), "CP"),
                "Pre");
            pre->attributes.clear();
            for (const auto& a : c.attributes)
                pre->addAttribute(a.first, a.second);
        });
        const AiPoint3D& pre = item.m_parts[0].m_cps.first()->item.m_pre;
        EXPECT_EQ(c.x, pre.x);
        EXPECT_EQ(c.y, pre.y);
        EXPECT_EQ(c.z, pre.z);
        // The lines about the point, from their quoted value on (the log puts the time in front).
        std::string warnings;
        // Walks the log line by line. A match counts only when it lies before the line's end; a
        // match in a later line is larger than end, and so is npos when there is none.
        for (size_t at = 0, end; (end = log.text.find('\n', at)) != std::string::npos; at = end + 1)
            if (log.text.find("of the element 'Pre'", at) < end) {
                const size_t quote = log.text.find('\'', at);
                // From the opening quote up to and including the line break, matching the form of
                // the expected texts.
                warnings += log.text.substr(quote, end + 1 - quote);
            }
        // The first two cases expect no text at all: ignored duplicates and unknown names are
        // passed over without a warning.
        EXPECT_EQ(c.log, warnings);
    }
}

// A project file that is not lumVar's is named by the container reader minTorp shares with lumVar.
TEST(DumpItem, ContainerMessagesNameTheReaderOfLumVarsProjects) {
    const std::string wrongTag = tempPath("tag.lvb");
    // The file exists and can be opened but does not begin with the project's tag, so it fails at
    // a later stage than the missing file does.
    ASSERT_TRUE(mtWriteText(wrongTag.c_str(), AIString("TazuOther_Tag")));
    const std::string missing = tempPath("missing.lvb");
    const struct {
        std::string path;
        std::string text;
    } cases[] = {
        {wrongTag, "AiFrame::openFromFile error: openTirNakContFromFile: wrong keyHead in file " + wrongTag},
        {missing, "AiFrame::openFromFile error: openTirNakContFromFile: !fp, error when open file " + missing}};
    for (const auto& c : cases) {
        CapturedLog log;
        DumpItemList items;
        EXPECT_FALSE(openInputFile(items, c.path.c_str()));
        // Both messages end in the path, so the user can tell which of several input files was
        // refused.
        EXPECT_NE(log.text.find(c.text), std::string::npos) << log.text;
    }
    std::remove(wrongTag.c_str());
}

// The last argument of normaliseTimeStamp chooses the key: 0 gives the date as year.month.day, 1
// the time. The two are found independently, so a stamp may yield one without the other.
TEST(TimeStamp, DateAndTimeKeys) {
    // "Oct 5 2024" shows the day padded to two digits. In "Oct 2024 7 9" the 2024 is taken as the
    // year and 7, the first small number, as the day, giving 2024.10.07.
    const struct {
        const char* stamp;
        const char* date; // null: no key
        const char* time;
    } cases[] = {
        {"Thu Oct 24 15:24:21 2024", "2024.10.24", "15:24:21"},
        {"Oct 5 2024", "2024.10.05", nullptr},
        {"2024-10-24 15:24:21 +0200", "2024.10.24", "15:24:21"}, // lumVar's own stamp
        {"24 2024 15:24:21", nullptr, "15:24:21"},               // no month word
        {"Oct 2024 7 9", "2024.10.07", nullptr},                 // a later small number is ignored
        {"", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Filled beforehand to show that a stamp without the wanted key leaves the caller's text
        // alone and does not clear it.
        AIString date("kept");
        AIString time("kept");
        EXPECT_EQ(c.date != nullptr, normaliseTimeStamp(date, c.stamp, 0)) << c.stamp;
        EXPECT_STREQ(c.date ? c.date : "kept", date.text()) << c.stamp;
        EXPECT_EQ(c.time != nullptr, normaliseTimeStamp(time, c.stamp, 1)) << c.stamp;
        EXPECT_STREQ(c.time ? c.time : "kept", time.text()) << c.stamp;
    }
    int month = 0;
    // Months count from 1, and the word must be written with its capital: "dec" is refused. The
    // result pointer may be left out when just the test is wanted.
    EXPECT_TRUE(monthNumber("Dec", &month));
    EXPECT_EQ(12, month);
    EXPECT_FALSE(monthNumber("dec"));
}
