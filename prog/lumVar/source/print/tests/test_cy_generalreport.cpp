// The general report over the fixture project: page order and head lines, tape and survey pages, survey rows,
// and survey tables longer than a page.
#include "model/cp_system3d.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"
#include "print/cy_castinfo.h"
#include "print/cy_generalreport.h"
#include "print/cy_printtexttable.h"
#include "print/tests/print_page_text.h"
#include "vt_progress_stop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The fixture project with the four output switches on, so that each kind of page can appear, and
// three digits, which the "%.3lf" expectations below rely on. As the model points at the history
// member, history is declared first and so outlives it.
struct ReportProject {
    ReportProject() {
        model.m_history = &history;
        cyMakeFixtureProject(model);
        CYSettings& s = model.m_settings;
        s.OutCastingErr = s.OutTapeMeas = s.OutPreCastSurv = s.OutPostCastSurv = 1;
        s.NumberOfDigits = 3;
    }
    CYTestHistory history;
    CYCumulData model;
};

std::vector<std::string> titles(const AiReport& report) {
    std::vector<std::string> out;
    for (const AiPrintPage& page : report.m_pages)
        out.push_back(page.m_header.text());
    return out;
}

// Looks for a text anywhere on the page. The entries read "x,y:text", and cutting at the first
// colon leaves later colons in the text intact. The whole text must match, not a part of it.
bool hasText(const AiPrintPage& page, const std::string& text) {
    for (const std::string& t : pageTexts(page))
        if (t.substr(t.find(':') + 1) == text)
            return true;
    return false;
}

// The first segment in casting yard order that has this state, or null when there is none. It
// points into the model, so changes made through it show up in the report printed afterwards.
FinSegment* segmentInState(CYCumulData& model, int state) {
    for (FinSegment* seg : model.m_castYard.m_segments)
        if (seg->m_state == state)
            return seg;
    return nullptr;
}

} // namespace

TEST(GeneralReport, PassOrderHeadLinesAndTapePage) {
    ReportProject p;
    FinSegment* post = segmentInState(p.model, FinSegState_PostCastSurvey);
    ASSERT_NE(post, nullptr);
    // Only the two names are set, so there is no valid measurement and its cells are printed as
    // "void", which the last check counts.
    TapeMeas* invalid = post->m_tapeMeas.appendNew();
    invalid->m_nameP1 = "C";
    invalid->m_nameP2 = "D";
    AiReport report;
    printGeneral(p.model, report, "2026.03.07");
    EXPECT_STREQ(report.m_headerTexts[1].text(), "General");
    EXPECT_EQ(report.m_pageWidth, 1120.0);
    EXPECT_EQ(report.m_pageHeight, 794.0);
    // The output goes onto pages; nothing is left in the report's plain item list.
    EXPECT_EQ(report.m_items.count(), 0);

    // the six passes one after the other
    const char* order[] = {"System", "Global", "Casting statistics", "Tape measurement", "PreCast", "PostCast"};
    int lastKind = 0;
    std::vector<int> perKind(6, 0);
    for (const std::string& title : titles(report)) {
        int kind = 0;
        // rfind at position 0 tests the beginning of the title only. An unknown title leaves kind
        // at 6, and the assertion below stops the test before it is used as an index.
        while (kind < 6 && title.rfind(order[kind], 0) != 0)
            ++kind;
        ASSERT_LT(kind, 6) << title;
        // Kinds that never step back prove that the passes do not interleave, whatever the number
        // of pages in each.
        EXPECT_GE(kind, lastKind) << title;
        lastKind = kind;
        ++perKind[kind];
    }
    // System and global pages are due for segments past the casting curve, and statistics only for
    // those past the pre-cast survey. Comparing page counts with segment counts works as long as
    // each fixture segment fits on one page per pass.
    int aboveCastingCurve = 0, cast = 0;
    for (const FinSegment* seg : p.model.m_castYard.m_segments) {
        aboveCastingCurve += seg->m_state > FinSegState_CastingCurve ? 1 : 0;
        cast += seg->m_state > FinSegState_PreCastSurvey ? 1 : 0;
    }
    EXPECT_EQ(perKind[0], aboveCastingCurve);
    EXPECT_EQ(perKind[1], aboveCastingCurve);
    EXPECT_EQ(perKind[2], cast);
    AIString tapeTitle;
    // The stations in the title single out this segment's tape page among those of the other cast
    // segments.
    tapeTitle.appendFormat("Tape measurement - Bridge 'B' Station %.3lf to %.3lf", post->m_stationStart,
                           post->m_stationEnd);
    const AiPrintPage* tape = nullptr;
    for (const AiPrintPage& page : report.m_pages)
        if (page.m_header == tapeTitle)
            tape = &page;
    ASSERT_NE(tape, nullptr);
    const std::vector<std::string> texts = pageTexts(*tape);
    AIString bridgeLine, segmentLine, stateLine;
    bridgeLine.appendFormat("20,14:Bridge: 'B', station %.3lf to %.3lf", post->m_stationStart, post->m_stationEnd);
    segmentLine.appendFormat("20,28:Segment name: '%s', index %d base name: %s", post->m_name.text(), post->m_segIndex,
                             post->m_baseName.text());
    stateLine.appendFormat("20,42:State: %s", post->stateText());
    // These are complete entries, so position is checked along with wording: head lines at y 14,
    // 28 and 42, and the unit line at 70.
    for (const std::string& want : {std::string(bridgeLine.text()), std::string(segmentLine.text()),
                                    std::string(stateLine.text()), std::string("20,70:dim [mm]")}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
    }
    // the fixture measures in millimetres
    EXPECT_TRUE(hasText(*tape, "2500.000")); // set out
    EXPECT_TRUE(hasText(*tape, "2.000"));    // M - SO
    // The record with names only must yield exactly five void cells, and the measured one none.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.substr(t.find(':') + 1) == "void"; }),
              5);
}

TEST(GeneralReport, NoPagesWhileEverySegmentIsOnTheCastingCurve) {
    ReportProject p;
    // Casting curve is the state from which no pass prints anything, so the report must end
    // without pages.
    for (FinSegment* seg : p.model.m_castYard.m_segments)
        seg->m_state = FinSegState_CastingCurve;
    AiReport report;
    // A page from earlier use must be gone afterwards, which shows that printGeneral empties the
    // report before it writes.
    report.appendPage();
    printGeneral(p.model, report, "d");
    EXPECT_EQ(report.m_pages.count(), 0);
    // The head texts are set even though there is no page to carry them.
    EXPECT_STREQ(report.m_headerTexts[0].text(), "TAZU - lumVar");
    EXPECT_STREQ(report.m_headerTexts[4].text(), "d");
}

TEST(GeneralReport, EqualMeanStationsKeepTheBridgesOrder) {
    ReportProject p;
    std::vector<FinSegment*> cast;
    // An entry of the bridge may have no segment, hence the null check before the state is read.
    for (const BridgeSegInfo& info : p.model.m_bridges.first()->item.m_segInfos)
        if (info.m_finSegment && info.m_finSegment->m_state > FinSegState_PreCastSurvey)
            cast.push_back(info.m_finSegment);
    ASSERT_GE(cast.size(), 2u);
    // the later one in the bridge gets the lower start: same mean, the bridge's order stays
    cast[0]->m_stationStart = 10.0;
    // Both pairs have the mean 15: (10 + 20) / 2 and (5 + 25) / 2. Sorting by start station, or
    // with an unstable order, could swap them.
    cast[0]->m_stationEnd = 20.0;
    cast[1]->m_stationStart = 5.0;
    cast[1]->m_stationEnd = 25.0;
    AiReport report;
    printGeneral(p.model, report, "d");
    std::vector<std::string> tapeTitles;
    for (const std::string& t : titles(report))
        if (t.rfind("Tape measurement", 0) == 0)
            tapeTitles.push_back(t);
    ASSERT_GE(tapeTitles.size(), 2u);
    // The two are expected at the front of the tape pages, in bridge order and not by their start
    // stations.
    EXPECT_NE(tapeTitles[0].find("Station 10.000 to 20.000"), std::string::npos);
    EXPECT_NE(tapeTitles[1].find("Station 5.000 to 25.000"), std::string::npos);
}

TEST(GeneralReport, SurveyRowsShowTheAxesTheirFitModeKeeps) {
    CYSettings settings;
    settings.NumberOfDigits = 3;
    SurveyPointList records;
    // One record per fit mode, all with the same position, so differences between the rows come
    // from the mode alone.
    const int modes[] = {CYFitMode_FitAll, CYFitMode_SkipY, CYFitMode_SkipXZ};
    for (int mode : modes) {
        SurveyPoint* point = records.append();
        point->m_skip = mode;
        point->m_posReal = AiPoint3D(1.0, 2.0, 3.0);
    }
    PrintTextTable table(5, 100);
    const SurveyPointList::Node* record = records.first();
    // Each call fills one row and hands back the record for the next. With three records the
    // fourth call is given null: it prints the name with dashes and returns null again.
    for (int row = 0; row < 4; ++row)
        record = table.setSurveyPointRow(row, "P", record, settings);
    EXPECT_EQ(record, nullptr);
    const char* expected[4][5] = {{"P", "fit all", "1.000", "2.000", "3.000"},
                                  {"P", "skip y", "1.000", "-", "3.000"},
                                  {"P", "skip x,z", "-", "2.000", "-"},
                                  {"P", "-", "-", "-", "-"}}; // more points than records
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_STREQ(table.cellText(r, c), expected[r][c]) << r << "," << c;
}

// 60 control points from y 133 pass the printed bottom: the rest continues on a page with the same head.
TEST(GeneralReport, LongSurveyTableContinuesOnANewPage) {
    ReportProject p;
    FinSegment* post = segmentInState(p.model, FinSegState_PostCastSurvey);
    ASSERT_NE(post, nullptr);
    ControlPoint3DList& cps = post->sub(0).m_cps;
    // Two digits keep the names distinct, Long00 to Long59, and the common prefix lets the rows be
    // counted apart from the fixture's own points. The points get no survey records of their own,
    // yet each must still have its row.
    for (int i = 0; i < 60; ++i) {
        ControlPoint3D* cp = cps.appendNew();
        cp->m_name.appendFormat("Long%02d", i);
    }
    PostCastSurvey& survey = post->m_segSurveys.first()->item;
    AiReport report;
    CYGeneralReportContext context{report, p.model, "B"};
    // The caller supplies the first page, and the printer appends further ones to the same report
    // when it runs out of room. The pointer is read again after that, so pages must stay in place
    // while the list grows.
    AiPrintPage* first = context.report.appendPage();
    printPostCastPage(context, first, *post, survey);
    ASSERT_EQ(context.report.m_pages.count(), 2);
    const AiPrintPage& second = context.report.m_pages.first()->next->item;
    EXPECT_EQ(second.m_header, first->m_header);
    // The entries include positions, so the repeated head must also stand at the same place as on
    // the first page.
    const std::vector<std::string> head1 = pageTexts(*first), head2 = pageTexts(second);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(head2[i], head1[i]); // head lines and the table header
    int rows = 0;
    for (const AiPrintPage& page : context.report.m_pages)
        for (const std::string& t : pageTexts(page)) {
            // stoi stops at the colon behind the number, which leaves just the y coordinate.
            const int y = std::stoi(t.substr(t.find(',') + 1));
            EXPECT_LE(y, kGeneralPageBottom) << t;
            rows += t.find(":Long") != std::string::npos ? 1 : 0;
        }
    // The sum over both pages: no row is lost or printed twice at the page break.
    EXPECT_EQ(rows, 60);
}

// A cast segment in millimetres: casting curve, setting out and as cast global, a skipped point, the global points
// and the casting errors below.
TEST(GeneralReport, GlobalPageOfACastSegment) {
    ReportProject p;
    p.model.m_settings.OutCastingErr = 1;
    FinSegment* post = segmentInState(p.model, FinSegState_PostCastSurvey);
    ASSERT_NE(post, nullptr);
    // Only the as-cast position is missing for this point. Its casting curve coordinates are
    // design values and must still be printed, which is checked further down.
    ControlPoint3D& skipped = post->sub(0).m_cps.first()->item;
    skipped.m_posRealSkipped = 1;
    AiReport report;
    CYGeneralReportContext context{report, p.model, "B"};
    AiPrintPage* page = report.appendPage();
    printGlobalPage(context, page, *post);
    AIString title;
    title.appendFormat("Global - Bridge 'B' Station %.3lf to %.3lf", post->m_stationStart, post->m_stationEnd);
    EXPECT_EQ(page->m_header, title);
    const std::vector<std::string> texts = pageTexts(*page);
    // Matches position and text together, unlike hasText, which ignores where the text stands.
    auto has = [&texts](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has("20,98:Global coordinates, dim [mm]"));
    EXPECT_TRUE(has("282,129:Casting curve (CC)"));
    EXPECT_TRUE(has("35,160:BULKHEAD ControlPoints"));
    EXPECT_TRUE(has("7,174:M"));
    EXPECT_TRUE(hasText(*page, "JOINT ControlPoints"));
    EXPECT_TRUE(hasText(*page, "Updated Casting Curve (UCC)"));
    // Works out the expected value independently: the local design position goes through the
    // casting curve system into global coordinates, then from metres to millimetres, so 1.5
    // becomes "1500.000".
    const AiPoint3D cc = cpLocalToGlobal(skipped.m_posLocal, post->m_sysCastCC);
    AIString ccX;
    ccX.appendFormat("%.3lf", cc.x * 1000.0);
    EXPECT_TRUE(hasText(*page, ccX.text())) << ccX.text();
    EXPECT_TRUE(hasText(*page, "skipped"));
    // The heading must appear exactly when the segment has global points.
    EXPECT_EQ(hasText(*page, "Global points"), post->m_cpPosGlobPointAll.count() > 0);
    // Global lines are not listed; a note takes their place, but only if the segment has some.
    EXPECT_EQ(hasText(*page, "GlobalLines are not yet printed! Please refer to 'Data' in GUI."),
              post->m_cpPosGlobLinesAll.count() > 0);
}

namespace {

// The texts of the table row whose cell 1 reads name, left to right.
std::vector<std::string> rowTexts(const AiPrintPage& page, const std::string& name) {
    // Finds the height at which name stands, then collects the texts at that height in page order.
    // When the name occurs at several heights the last one wins, and when it does not occur the
    // result is empty. Anything else at the same y is included as well, so callers address cells
    // by index from the left.
    std::vector<std::string> all = pageTexts(page), row;
    std::string y;
    for (const std::string& t : all)
        if (t.substr(t.find(':') + 1) == name)
            y = t.substr(t.find(',') + 1, t.find(':') - t.find(',') - 1);
    for (const std::string& t : all)
        if (!y.empty() && t.substr(t.find(',') + 1, t.find(':') - t.find(',') - 1) == y)
            row.push_back(t.substr(t.find(':') + 1));
    return row;
}

// Formats as the report does with three digits, so expected values are compared after the same
// rounding.
std::string number(double v) {
    AIString s;
    s.appendFormat("%.3lf", v);
    return s.text();
}

} // namespace

TEST(GeneralReport, SystemPageCoordinateKinds) {
    struct Case {
        int coords;
        const char* mould;
        const char* line;
        bool mouldTables;
    };
    // Kind 1 asks for casting yard coordinates, which need a real mould: with the mould "Local" it
    // falls back to local coordinates, just as kind 2 gives. The mould tables come with casting
    // yard coordinates only.
    const Case cases[] = {
        {0, "M1", "Global coordinates, dim [mm], as cast data type: Absolute", false},
        {1, "M1", "Casting yard coordinates (mould: M1, surv: ST1), dim [mm], as cast data type: Absolute", true},
        {1, "Local", "Local coordinates, dim [mm], as cast data type: Absolute", false},
        {2, "M1", "Local coordinates, dim [mm], as cast data type: Absolute", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh project for each case, since the test changes the mould name in the model.
        ReportProject p;
        p.model.m_settings.TypeOfOutCoordsReport = c.coords;
        FinSegment* post = segmentInState(p.model, FinSegState_PostCastSurvey);
        post->m_mouldName = c.mould;
        AiReport report;
        CYGeneralReportContext context{report, p.model, "B"};
        AiPrintPage* page = report.appendPage();
        printSystemPage(context, page, *post);
        const std::vector<std::string> texts = pageTexts(*page);
        EXPECT_NE(std::find(texts.begin(), texts.end(), std::string("20,84:") + c.line), texts.end());
        EXPECT_EQ(hasText(*page, "MOULD System"), c.mouldTables);
        EXPECT_TRUE(hasText(*page, "BULKHEAD ControlPoints"));
        EXPECT_TRUE(hasText(*page, "JOINT ControlPoints"));
        // The conjugate table and the base segment text exclude each other: which one is printed
        // depends on whether the segment has a predecessor.
        EXPECT_EQ(hasText(*page, "JOINT-CONJUGATE SEGMENT"), post->m_finSegPre != nullptr);
        EXPECT_EQ(hasText(*page, "Base segment"), post->m_finSegPre == nullptr);
    }
}

// In millimetres positions scale, unit directions do not.
TEST(GeneralReport, MouldSystemDirectionsStayUnscaledInMillimetres) {
    ReportProject p;
    // Casting yard coordinates, the one kind that prints the mould system rows read below.
    p.model.m_settings.TypeOfOutCoordsReport = 1;
    FinSegment* post = segmentInState(p.model, FinSegState_PostCastSurvey);
    AiReport report;
    CYGeneralReportContext context{report, p.model, "B"};
    AiPrintPage* page = report.appendPage();
    printSystemPage(context, page, *post);
    const CPLocSystem3D& pre = post->m_mouldPreCast;
    const std::vector<std::string> pos = rowTexts(*page, "Pos"), dirY = rowTexts(*page, "DirY");
    // name, station, then the set-out triple
    ASSERT_GE(pos.size(), 5u);
    // The checks below index up to 4, so a shorter row has to stop the test here.
    ASSERT_GE(dirY.size(), 5u);
    // A position of 2.5 m must read 2500.000, whereas a unit direction of 1 must stay 1.000 and
    // not become 1000.000.
    EXPECT_EQ(pos[2], number(pre.origin.x * 1000.0));
    EXPECT_EQ(dirY[2], number(pre.dirY.x));
    EXPECT_EQ(dirY[3], number(pre.dirY.y));
    EXPECT_EQ(dirY[4], number(pre.dirY.z));
}

TEST(GeneralReport, CastingStatisticsAlertsAndGlobalNote) {
    // With 1e-9 practically any casting error is over the limit, and with 10.0 none of the
    // fixture's is, so the alert text must show in the first run and be absent in the second.
    for (double tolerance : {1e-9, 10.0}) {
        SCOPED_TRACE(tolerance);
        ReportProject p;
        CYSettings& s = p.model.m_settings;
        s.TypeOfOutCoordsReport = 0;
        // The tolerances lie in one array as groups of equal size, each beginning at its named
        // index. The loop sets the three groups entry by entry.
        for (int i = 0; i < kCyToleranceGroupSize; ++i)
            s.m_alertTolerances[CYAlert_BaseMatch + i] = s.m_alertTolerances[CYAlert_DiscrSecConj + i] =
                s.m_alertTolerances[CYAlert_RigidSecConj + i] = tolerance;
        FinSegment* post = segmentInState(p.model, FinSegState_PostCastSurvey);
        AiReport report;
        CYGeneralReportContext context{report, p.model, "B"};
        // This printer appends its own page, unlike the system and global ones, which are handed a
        // page by the caller.
        printCastingStatisticsPage(context, *post);
        ASSERT_EQ(report.m_pages.count(), 1);
        const AiPrintPage& page = report.m_pages.first()->item;
        bool note = false;
        // The note is part of a longer text, so it is searched for inside each entry instead of
        // through hasText.
        for (const std::string& t : pageTexts(page))
            note = note || t.find("(global coordinates not supported in this output)") != std::string::npos;
        EXPECT_TRUE(note);
        EXPECT_TRUE(hasText(page, "Segment"));
        EXPECT_EQ(hasText(page, "exceed"), tolerance < 1.0);
        EXPECT_EQ(hasText(page, "Conj. segment"), post->m_finSegPre != nullptr);
    }
    ReportProject p;
    AiReport report;
    CYGeneralReportContext context{report, p.model, "B"};
    // The printer checks the state itself and must add no page at all, not even an empty one, for
    // a segment that is still in the pre-cast survey.
    printCastingStatisticsPage(context, *segmentInState(p.model, FinSegState_PreCastSurvey));
    EXPECT_EQ(report.m_pages.count(), 0); // not cast yet
}

// 60 more control points and tape measurements pass the bottom of the system, global, statistics and tape pages: the
// rows go on over new pages with the same title, head lines, captions and header table, each row printed once,
// nothing below the bottom.
TEST(GeneralReport, LongCoordinatePagesContinueOnNewPages) {
    struct Case {
        const char* kind;
        int printsPerPoint; // the global page lists each point again under the casting errors
        int captionY;       // of the captions (the unit line on the tape page) on continuation pages
        const char* headerTitle;
        void (*print)(CYGeneralReportContext&, const FinSegment&);
    };
    // Lambdas without captures convert to the plain function pointer in Case. They supply the
    // first page where a printer expects one, so all four can be called alike.
    const Case cases[] = {
        {"System", 1, 73, "CP/Def",
         [](CYGeneralReportContext& c, const FinSegment& s) { printSystemPage(c, c.report.appendPage(), s); }},
        {"Global", 2, 73, "CP/Def",
         [](CYGeneralReportContext& c, const FinSegment& s) { printGlobalPage(c, c.report.appendPage(), s); }},
        {"Casting statistics", 1, 73, "CP/Def", printCastingStatisticsPage},
        {"Tape measurement", 1, 70, "Point 1", printTapeMeasurementPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ReportProject p;
        FinSegment* post = segmentInState(p.model, FinSegState_PostCastSurvey);
        ASSERT_NE(post, nullptr);
        // Points and tape records get the same names, so one count by name serves every kind of
        // page. Each printer lists only one of the two.
        for (int i = 0; i < 60; ++i) {
            post->sub(0).m_cps.appendNew()->m_name.appendFormat("Long%02d", i);
            TapeMeas* tape = post->m_tapeMeas.appendNew();
            tape->m_nameP1.appendFormat("Long%02d", i);
            tape->m_nameP2 = "End";
        }
        AiReport report;
        CYGeneralReportContext context{report, p.model, "B"};
        c.print(context, *post);
        ASSERT_GE(report.m_pages.count(), 2);

        const AiPrintPage& first = report.m_pages.first()->item;
        const std::string title = first.m_header.text();
        EXPECT_EQ(title.substr(0, title.find(" - ")), c.kind);
        const std::vector<std::string> firstTexts = pageTexts(first);
        // The entries at one height, with x and text, so that equal results mean the same line at
        // the same place.
        auto atY = [](const std::vector<std::string>& texts, int y) {
            std::vector<std::string> out;
            for (const std::string& t : texts)
                if (std::stoi(t.substr(t.find(',') + 1)) == y)
                    out.push_back(t);
            return out;
        };
        std::map<std::string, int> printed;
        for (const AiPrintPage& page : report.m_pages) {
            const std::vector<std::string> texts = pageTexts(page);
            // Compared by address: the first page is the reference and need not match itself as a
            // continuation.
            if (&page != &first) {
                EXPECT_EQ(page.m_header, first.m_header);
                for (int y : {14, 28, 42})
                    EXPECT_EQ(atY(texts, y), atY(firstTexts, y)) << y;
                // the captions of the table in progress and its header table
                EXPECT_FALSE(atY(texts, c.captionY).empty());
                // The header table is repeated on each new page, so its first title must be found
                // there.
                EXPECT_TRUE(hasText(page, c.headerTitle));
            }
            for (const std::string& t : texts) {
                EXPECT_LE(std::stoi(t.substr(t.find(',') + 1)), kGeneralPageBottom) << t;
                // The colon directly before the name makes sure that the text begins with it.
                if (t.find(":Long") != std::string::npos)
                    ++printed[t.substr(t.find(':') + 1)];
            }
            // A line reads "x1,y1-x2,y2". The number after the first comma is its start height and
            // the one after the last comma its end height; both must stay above the bottom.
            for (const std::string& line : pageLines(page)) {
                EXPECT_LE(std::stoi(line.substr(line.find(',') + 1)), kGeneralPageBottom) << line;
                EXPECT_LE(std::stoi(line.substr(line.rfind(',') + 1)), kGeneralPageBottom) << line;
            }
        }
        // First all 60 names must have appeared, then each with its exact count: once in most
        // tables, twice on the global page.
        ASSERT_EQ(printed.size(), 60u);
        for (const auto& [name, count] : printed)
            EXPECT_EQ(count, c.printsPerPoint) << name;
    }
}

// Both report writers count the segments they look at as units of progress. Cancelled at any of them they stop there
// and leave the report empty; not cancelled, they write what they write without a watcher.
TEST(ReportWriters, CountEachSegmentAndCancelLeavesTheReportEmpty) {
    // One project serves both writers and every run, so a cancelled run must not leave anything in
    // the model that alters later reports.
    ReportProject p;
    struct Case {
        const char* name;
        std::function<bool(CYCumulData&, AiReport&, AIProgress*)> write;
    };
    const Case cases[] = {
        {"general", [](CYCumulData& m, AiReport& r, AIProgress* pr) { return printGeneral(m, r, "d", pr); }},
        {"casting information",
         [](CYCumulData& m, AiReport& r, AIProgress* pr) { return printCastInfo(m, r, nullptr, "d", pr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AiReport expected;
        // The reference run has no watcher; it must succeed and produce pages, or the comparison
        // below would prove nothing.
        ASSERT_TRUE(c.write(p.model, expected, nullptr));
        ASSERT_GT(expected.m_pages.count(), 0);
        // Stopped at each advance in turn until one run gets through.
        int stops = 0;
        for (;;) {
            // Run number n is cancelled at its nth advance. If the work has N advances, runs 1 to
            // N are cancelled, run N + 1 gets through, and stops ends at N.
            vtTest::StopAt progress("Writing the report", stops + 1);
            progress.step("Writing the report");
            AiReport report;
            // Old content shows that a cancelled writer clears the whole report, not just the
            // pages it added itself.
            report.appendText("left from before");
            if (c.write(p.model, report, &progress)) {
                EXPECT_FALSE(progress.cancelled());
                // Titles stand for the content here: the same pages in the same order as without a
                // watcher.
                EXPECT_EQ(titles(report), titles(expected));
                break;
            }
            EXPECT_TRUE(progress.cancelled());
            EXPECT_EQ(report.m_pages.count(), 0) << "stopped at advance " << stops + 1;
            EXPECT_EQ(report.m_items.count(), 0);
            // An upper limit, so that a writer which never gets through fails the test and does
            // not loop forever.
            ASSERT_LT(++stops, 10000);
        }
        // At least two advances are needed to show that progress is counted during the work and
        // not just once.
        EXPECT_GT(stops, 1) << "advances through the work";
    }
}
