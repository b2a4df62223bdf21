// The two printed reports of the fixture project written as PDF files: pdftotext finds every page title and every
// control-point name, one PDF page per report page after the contents.
#include "ai_printout.h"
#include "gui_harness.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"
#include "print/cy_castinfo.h"
#include "print/cy_generalreport.h"
#include "print_page_bounds.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Project {
    Project() {
        model.m_history = &history;
        cyMakeFixtureProject(model);
        model.m_projName = "Fixture";
        CYSettings& s = model.m_settings;
        s.OutCastingErr = s.OutTapeMeas = s.OutPreCastSurv = s.OutPostCastSurv = 1;
    }
    CYTestHistory history;
    CYCumulData model;
};

// The text pdftotext reads from the setup's report printed to a PDF file.
std::string printedText(AiPrintSetup& setup, const char* name) {
    const wxString pdf = guiTest::outputPath(wxString(name) + ".pdf");
    const wxString txt = guiTest::outputPath(wxString(name) + ".txt");
    EXPECT_TRUE(setup.printToPdf(guiTest::hostFrame(), pdf));
    const std::string command = "pdftotext '" + std::string(pdf.utf8_str()) + "' '" + std::string(txt.utf8_str()) + "'";
    EXPECT_EQ(0, std::system(command.c_str()));
    return vtTest::fileBytes(std::string(txt.utf8_str()));
}

// Every page title is found; pdftotext ends each page with a form feed, and the contents pages come first.
void expectPagesAndTitles(const AiReport& report, const std::string& text, int contentsPages) {
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), static_cast<long>(report.m_pages.count()) + contentsPages);
    for (const AiPrintPage& page : report.m_pages)
        EXPECT_NE(text.find(page.m_header.text()), std::string::npos) << page.m_header.text();
}

// No column, value or rule reaches past the page's edge.
void expectAllOnThePage(AiPrintSetup& setup) {
    int texts = 0;
    EXPECT_EQ(printedOutsidePage(setup, &texts), std::vector<std::string>{});
    EXPECT_GT(texts, 0);
}

std::vector<std::string> controlPointNames(const FinSegment& segment) {
    std::vector<std::string> names;
    for (int i = 0; i < segment.countSub(); ++i)
        for (const ControlPoint3D& cp : segment.sub(i).m_cps)
            names.push_back(cp.m_name.text());
    return names;
}

// Names of some 130 characters: the project's, the bridges', the segments', the surveys' and the control points'.
void lengthenNames(CYCumulData& model) {
    const char* tail = " with a name far longer than any the reports were laid out for, and then still longer: "
                       "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
    model.m_projName.append(tail);
    for (BridgeInfo& bridge : model.m_bridges)
        bridge.m_name.append(tail);
    for (FinSegment* segment : model.m_castYard.m_segments) {
        segment->m_name.append(tail);
        segment->m_baseName.append(tail);
        for (PreCastSurvey& survey : segment->m_preCastSurveys) {
            survey.m_name.append(tail);
            survey.m_comment.append(tail);
        }
        for (PostCastSurvey& survey : segment->m_segSurveys) {
            survey.m_name.append(tail);
            survey.m_comment.append(tail);
        }
        for (int i = 0; i < segment->countSub(); ++i)
            for (ControlPoint3D& cp : segment->sub(i).m_cps)
                cp.m_name.append("_OF_A_LENGTH_NO_CELL_HOLDS");
    }
}

} // namespace

// Landscape, every page kind on; a post-cast segment with 60 more points continues its tables on further pages.
TEST(PrintedReports, GeneralReportAsPdf) {
    Project p;
    for (FinSegment* segment : p.model.m_castYard.m_segments)
        if (segment->m_state == FinSegState_PostCastSurvey) {
            for (int i = 0; i < 60; ++i)
                segment->sub(0).m_cps.appendNew()->m_name.appendFormat("Long%02d", i);
            break;
        }
    AiPrintSetup setup;
    setup.printData().SetOrientation(wxLANDSCAPE);
    printGeneral(p.model, setup.report(), "2026.12.12");
    ASSERT_GT(setup.report().m_pages.count(), 0);
    const std::string text = printedText(setup, "general_report");
    // the contents of the many pages continue on a second landscape page
    expectPagesAndTitles(setup.report(), text, 2);
    expectAllOnThePage(setup);
    int names = 0;
    for (const FinSegment* segment : p.model.m_castYard.m_segments) {
        if (segment->m_state <= FinSegState_CastingCurve)
            continue;
        for (const std::string& name : controlPointNames(*segment)) {
            EXPECT_NE(text.find(name), std::string::npos) << segment->m_name.text() << " " << name;
            ++names;
        }
    }
    EXPECT_GT(names, 60);
    // Each added point printed as often as the report draws it: no row left below the sheet.
    for (int i = 0; i < 60; ++i) {
        char name[8];
        std::snprintf(name, sizeof(name), "Long%02d", i);
        int drawn = 0;
        for (const AiPrintPage& page : setup.report().m_pages)
            for (const AiPrintTextJunk& block : page.m_textJunks)
                for (const AiPrintText& t : block.m_texts)
                    drawn += t.m_text == name ? 1 : 0;
        int printed = 0;
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
            ++printed;
        EXPECT_EQ(printed, drawn) << name;
    }
}

// Portrait; the stored preparation pages carry the control points of their segment, as the alignment step draws them.
TEST(PrintedReports, CastingInformationAsPdf) {
    Project p;
    std::vector<const FinSegment*> prepared;
    for (FinSegment* segment : p.model.m_castYard.m_segments) {
        if (!cyIsStateInMould(segment->m_state) || segment->m_prepToCast.m_pageCount < 1)
            continue;
        AiPrintTextJunk* block = segment->m_prepToCast.m_pages[0].appendTextJunk();
        int y = 100;
        for (const std::string& name : controlPointNames(*segment))
            aiPrintTextJunkAddText(block, 0, 40, y += 14, "%s", name.c_str());
        prepared.push_back(segment);
    }
    ASSERT_FALSE(prepared.empty());
    AiPrintSetup setup;
    setup.printData().SetOrientation(wxPORTRAIT);
    ASSERT_TRUE(printCastInfo(p.model, setup.report(), nullptr, "2026.12.12"));
    const std::string text = printedText(setup, "casting_information");
    expectPagesAndTitles(setup.report(), text, 1);
    expectAllOnThePage(setup);
    for (const FinSegment* segment : prepared)
        for (const std::string& name : controlPointNames(*segment))
            EXPECT_NE(text.find(name), std::string::npos) << segment->m_name.text() << " " << name;
}

// Long names are cut with "..." at their field's width or the frame's edge: nothing of either report reaches past
// the page, and the head lines still begin as they do with short names.
TEST(PrintedReports, LongNamesStayOnThePage) {
    for (bool general : {true, false}) {
        SCOPED_TRACE(general ? "general report" : "casting information");
        Project p;
        lengthenNames(p.model);
        AiPrintSetup setup;
        setup.printData().SetOrientation(general ? wxLANDSCAPE : wxPORTRAIT);
        if (general) {
            printGeneral(p.model, setup.report(), "2026.12.12");
        } else {
            for (FinSegment* segment : p.model.m_castYard.m_segments)
                if (cyIsStateInMould(segment->m_state) && segment->m_prepToCast.m_pageCount > 0) {
                    AiPrintTextJunk* block = segment->m_prepToCast.m_pages[0].appendTextJunk();
                    aiPrintTextJunkAddText(block, 0, 40, 100, "Segment '%s' of bridge '%s'", segment->m_name.text(),
                                           p.model.m_bridges.first()->item.m_name.text());
                }
            ASSERT_TRUE(printCastInfo(p.model, setup.report(), nullptr, "2026.12.12"));
        }
        expectAllOnThePage(setup);
        const std::string text = printedText(setup, general ? "general_long_names" : "casting_information_long");
        EXPECT_NE(text.find(general ? "Bridge: '" : "Segment '"), std::string::npos);
        EXPECT_NE(text.find("..."), std::string::npos);
    }
}
