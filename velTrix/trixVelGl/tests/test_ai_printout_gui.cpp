/*
 * Checks the printing side of the report code through a real GUI: page counts and page info, pens,
 * bitmaps, PDF files, progress with cancel, and preview windows. Most tests fill an AiPrintSetup's
 * report with fillReport and then drive it either through an AiPrintout by hand or through the
 * setup's own print, printToPdf and preview. Driving a printout by hand has a fixed order: SetDC,
 * OnPreparePrinting, which lays out the pages, then the page calls, and SetDC(nullptr) before the
 * DC goes. Prompts that would wait for a user are answered by an AiPromptScript, and PDFs are read
 * back with pdfinfo and pdftotext. The preview helpers at the end poll the event loop, because
 * windows open, settle and close over several rounds of events.
 */
#include "ai_printout.h"

#include "ai_prompt.h"
#include "gui_harness.h"
#include "gui_progress.h"
#include "print_page_bounds.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Handed to AiPromptScript as its failure callback. ADD_FAILURE marks the test as failed without
// leaving it, so the checks after it still run.
void failTest(const char* text) {
    ADD_FAILURE() << text;
}

// One contents page and three body pages: three chapters, each after a page break.
void fillReport(AiReport& report) {
    report.clear();
    report.setLayout(true, true, 0);
    report.m_pageWidth = 794;
    report.m_pageHeight = 1120;
    report.m_headerTexts[0] = "Tazu";
    report.m_headerTexts[1] = "Casting Report";
    report.m_headerTexts[2] = "Bridge North";
    const char* chapters[] = {"Moulds", "Segments", "Surveys"};
    for (int i = 0; i < 3; ++i) {
        // Two breaks part the three chapters. With the contents page that makes the 4 pages which
        // the page info, PDF and preview tests count on, so a change here must be carried into
        // them.
        if (i > 0)
            report.appendItemOfKind(AiReportItem_PageBreak);
        report.appendIndentedText(0, chapters[i]);
        report.appendText("Measured values of the casting yard.");
        AiReportTable& table = report.appendItemOfKind(AiReportItem_Table)->m_table;
        table.setSize(5, 3);
        table.m_columns[0].m_caption = "Point";
        // The key column reads P1 to P5; the PDF test looks for "P5" as proof that the last row
        // was printed.
        for (int r = 0; r < 5; ++r)
            table.cell(r, 0)->appendFormat("P%d", r + 1);
    }
}

// Runs the command through the shell and returns its standard output; error output and exit status
// are not passed on. A pipe that cannot be opened gives an empty string, the same as a command
// that prints nothing. Callers put quotes round file names themselves.
std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t n;
    // With an item size of 1, fread returns the number of bytes, so a short last block is appended
    // at its true length and zero bytes are kept.
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

// "Pages:" of pdfinfo's answer; -1 when missing.
int pdfPages(const std::string& info) {
    const size_t at = info.find("Pages:");
    // The 6 steps over "Pages:" itself and atoi skips the blanks after it, so "Pages:   4" gives
    // 4.
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The shell's "command -v" prints something when it finds the tool and nothing when it does not,
// so the length of the output is the answer.
bool hasTool(const char* tool) {
    return run(std::string("command -v ") + tool).size() > 0;
}

// What the print framework tells a printout before it prints: an A4 page at 96 dpi.
void tellA4At96Dpi(AiPrintout& printout) {
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(96, 96);
    printout.SetPageSizeMM(210, 297);
    // 210 mm / 25.4 * 96 is 793.7 and 297 mm / 25.4 * 96 is 1122.5, rounded to 794 x 1123. The
    // millimetres, the pixels and the resolution must stay in step when one of them changes.
    printout.SetPageSizePixels(794, 1123);
    printout.SetPaperRectPixels(wxRect(0, 0, 794, 1123));
}

TEST(AiPrintoutGui, PageInfoAndPages) {
    AiPrintSetup setup;
    fillReport(setup.report());
    wxBitmap bitmap(100, 100);
    wxMemoryDC dc(bitmap);
    AiPrintout printout("Untitled", &setup.report(), &setup.pageSetup());
    tellA4At96Dpi(printout);
    // The DC has to be set before OnPreparePrinting, since the layout measures its texts on it.
    printout.SetDC(&dc);
    printout.OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 4);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 4);
    // Pages count from 1: 0 and 5 lie just outside the range of 4 pages.
    EXPECT_FALSE(printout.HasPage(0));
    EXPECT_TRUE(printout.HasPage(4));
    EXPECT_FALSE(printout.HasPage(5));
    EXPECT_FALSE(printout.OnPrintPage(5));
    EXPECT_TRUE(printout.OnPrintPage(2));
    // The same page 2 that printed a moment ago is refused without a DC, so the refusal comes from
    // the missing DC and not from the page number.
    printout.SetDC(nullptr);
    EXPECT_FALSE(printout.OnPrintPage(2));
    dc.SelectObject(wxNullBitmap);
}

// A memory DC that notes, at each text it measures, whether the busy cursor is on.
class BusyNotingDcImpl : public wxGCDCImpl {
public:
    BusyNotingDcImpl(wxDC* owner, const wxMemoryDC& dc, std::vector<bool>& busy)
        : wxGCDCImpl(owner, dc), m_busy(busy) {}
    // The method is const but may still append, because m_busy is a reference and const does not
    // reach the vector behind it. The real measuring is left to the base class, so the layout gets
    // true sizes.
    void DoGetTextExtent(const wxString& text, wxCoord* x, wxCoord* y, wxCoord* descent, wxCoord* leading,
                         const wxFont* font) const override {
        m_busy.push_back(wxIsBusy());
        wxGCDCImpl::DoGetTextExtent(text, x, y, descent, leading, font);
    }

private:
    // Owned by the test, which declares the vector before the DC so that it outlives it.
    std::vector<bool>& m_busy;
};

class BusyNotingDc : public wxDC {
public:
    // The wxDC takes over the implementation object and deletes it. The implementation gets this
    // DC as its owner.
    BusyNotingDc(const wxMemoryDC& dc, std::vector<bool>& busy) : wxDC(new BusyNotingDcImpl(this, dc, busy)) {}
};

// The layout of every page, before the preview or the printer shows one, runs under the busy cursor.
TEST(AiPrintoutGui, LayoutRunsUnderTheBusyCursor) {
    AiPrintSetup setup;
    fillReport(setup.report());
    wxBitmap bitmap(100, 100);
    wxMemoryDC memory(bitmap);
    std::vector<bool> busy;
    {
        // The inner block ends the printout and the graphics DC before the memory DC gives up the
        // bitmap that they work on.
        BusyNotingDc dc(memory, busy);
        AiPrintout printout("Untitled", &setup.report(), &setup.pageSetup());
        printout.SetDC(&dc);
        printout.OnPreparePrinting();
        printout.SetDC(nullptr);
    }
    memory.SelectObject(wxNullBitmap);
    // Without this check an empty vector would pass the count below, although no text had been
    // measured under any cursor.
    ASSERT_FALSE(busy.empty());
    EXPECT_EQ(std::count(busy.begin(), busy.end(), false), 0);
    // The busy cursor must be taken off again once the layout is done, or the application would
    // seem to hang.
    EXPECT_FALSE(wxIsBusy());
}

TEST(AiPrintoutGui, ResolutionSetsTheSizeFactor) {
    // In these cases the size factor is one divided by the resolution, and the top of the frame
    // grows with it: 0.2 gives a factor of 5 and a top of 60 * 5 = 300.
    const struct {
        double resolution;
        int H;
    } cases[] = {{0.1, 10}, {0.2, 5}, {1.0, 1}};
    for (const auto& c : cases) {
        AiReport report;
        report.m_resolution = c.resolution;
        report.appendText("text");
        wxBitmap bitmap(50, 50);
        wxMemoryDC dc(bitmap);
        // A printout also lays out without page setup data; the null is passed on purpose.
        AiPrintout printout("Untitled", &report, nullptr);
        printout.SetDC(&dc);
        printout.OnPreparePrinting();
        EXPECT_EQ(printout.layout().sizeFactor(), c.H) << c.resolution;
        EXPECT_EQ(printout.layout().top(), 60 * c.H);
        printout.SetDC(nullptr);
        dc.SelectObject(wxNullBitmap);
    }
}

TEST(AiPrintoutGui, PensOfPenGroups) {
    AiReport report;
    wxBitmap bitmap(50, 50);
    wxMemoryDC dc(bitmap);
    AiPrintout printout("Untitled", &report, nullptr);
    printout.SetDC(&dc);
    printout.OnPreparePrinting();
    // The pen width is the group's width with its fraction cut off: 2.5 gives 2, 3.99 gives 3 and
    // 0.9 gives 0. Line types 0 and 6 have no dashes and must come out solid.
    const struct {
        int lineType;
        double width;
        int penWidth;
        std::vector<int> dashes;
    } cases[] = {
        {0, 0.9, 0, {}},         {1, 2.5, 2, {1, 2}}, {2, 1, 1, {8, 2}}, {3, 1, 1, {4, 2}}, {4, 3.99, 3, {8, 2, 2, 2}},
        {5, 1, 1, {4, 2, 1, 2}}, {6, 1, 1, {}},
    };
    for (const auto& c : cases) {
        AiPrintPenGroup group;
        group.m_lineType = c.lineType;
        group.m_width = c.width;
        // Just red is set, so the expected colour (10, 0, 0) also checks that green and blue of a
        // new group start at 0.
        group.m_red = 10;
        // wxPen keeps a pointer to the dashes it is given instead of copying them, so the array
        // belongs to the caller and must live as long as the pen. Four entries hold the longest
        // pattern in the table.
        wxDash dashes[4];
        const wxPen pen = aiPenOfGroup(printout.layout(), group, dashes);
        EXPECT_EQ(pen.GetWidth(), c.penWidth) << c.lineType;
        EXPECT_EQ(pen.GetColour(), wxColour(10, 0, 0));
        wxDash* got = nullptr;
        const int n = pen.GetDashes(&got);
        // The dashes are widened to int to compare them with the table. A solid pen reports 0
        // dashes, which gives an empty vector whatever the pointer is.
        EXPECT_EQ(std::vector<int>(got, got + n), c.dashes) << c.lineType;
        EXPECT_EQ(pen.GetStyle(), c.dashes.empty() ? wxPENSTYLE_SOLID : wxPENSTYLE_USER_DASH);
    }
    printout.SetDC(nullptr);
    dc.SelectObject(wxNullBitmap);
}

TEST(AiPrintoutGui, BitmapOfTheFirstPage) {
    AiPrintSetup setup;
    fillReport(setup.report());
    wxBitmap bitmap;
    // Fractions of a pixel are cut off, not rounded: 794.7 gives a width of 794.
    aiRenderPrintoutToBitmap(setup, bitmap, 794.7, 1120.2);
    ASSERT_EQ(bitmap.GetWidth(), 794);
    ASSERT_EQ(bitmap.GetHeight(), 1120);
    const wxImage image = bitmap.ConvertToImage();
    image.SaveFile(guiTest::outputPath("printout_first_page.png"), wxBITMAP_TYPE_PNG);
    // white ground; the frame's top rule is black across the frame
    EXPECT_EQ(image.GetRed(5, 5), 255);
    EXPECT_EQ(image.GetGreen(790, 1115), 255);
    int black = 0;
    // Columns 80 to 700 are 621 samples on the row of the rule. More than 600 must be pure black,
    // which leaves room for 20 that are not.
    for (int x = 80; x <= 700; ++x)
        black += image.GetRed(x, 60) == 0 && image.GetGreen(x, 60) == 0 && image.GetBlue(x, 60) == 0;
    EXPECT_GT(black, 600);
    // above the header line the page is white
    int above = 0;
    for (int x = 0; x < 794; ++x)
        above += image.GetRed(x, 30) < 128;
    EXPECT_EQ(above, 0);

    // Each side is cut to a whole number and held between 10 and 10000: 5 and -3 become 10, 20000
    // becomes 10000, and 9.9 is lifted to 10. The two sides are limited separately, so the shape
    // of the page is not kept.
    const struct {
        double w, h;
        int width, height;
    } sizes[] = {{5, 20000, 10, 10000}, {10.9, 9.9, 10, 10}, {-3, 300, 10, 300}};
    for (const auto& s : sizes) {
        wxBitmap b;
        aiRenderPrintoutToBitmap(setup, b, s.w, s.h);
        EXPECT_EQ(b.GetWidth(), s.width);
        EXPECT_EQ(b.GetHeight(), s.height);
    }
}

TEST(AiPrintoutGui, ThinImagesAreNotDrawn) {
    AiPrintSetup setup;
    AiReport& report = setup.report();
    report.setLayout(false, false, 1);
    report.m_pageWidth = 200;
    report.m_pageHeight = 200;
    AiPrintPage* page = report.appendPage();
    // The two images differ in their source width, 1 or 2 pixels, and in their place. Both are
    // stretched to 40 x 40 on the page, so a missing one is missing because of its source width.
    for (int pixelWidth : {1, 2}) {
        AiPrintImage* image = page->m_images.appendNew();
        image->resizePixels(pixelWidth, 50);
        // The images cover x from 10 to 50 and from 100 to 140. The points tested below, x 30 and
        // x 120, lie in the middle of each.
        image->m_x = pixelWidth == 1 ? 10 : 100;
        image->m_y = 10;
        image->m_width = 40;
        image->m_height = 40; // black pixels
    }
    wxBitmap bitmap;
    aiRenderPrintoutToBitmap(setup, bitmap, 200, 200);
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ(image.GetRed(30, 30), 255); // 1 x 50: never drawn
    EXPECT_EQ(image.GetRed(120, 30), 0);
}

// A value wider than the page even in the smallest table type wraps in its column, in the printer's own fonts:
// with blanks, as one long word, in the key column and beside it.
TEST(AiPrintoutGui, LongCellValuesStayOnThePage) {
    // 400 letters without a blank offer no place to break between words, whereas the 60 short
    // words offer one after each.
    std::string words, word(400, 'W');
    for (int i = 0; i < 60; ++i)
        words += "Segment ";
    // Column 0 is the key column, 1 lies beside it, and 3 is the last one and aligned right, where
    // a long value would run out on the other side.
    for (int column : {0, 1, 3}) {
        for (const std::string& value : {words, word}) {
            // The first 8 characters tell the two values apart in a failure message: "Segment " or
            // "WWWWWWWW".
            SCOPED_TRACE(testing::Message() << "column " << column << " value " << value.substr(0, 8));
            AiPrintSetup setup;
            fillReport(setup.report());
            AiReportTable& table = setup.report().appendItemOfKind(AiReportItem_Table)->m_table;
            table.setSize(3, 4);
            for (int c = 0; c < 4; ++c) {
                table.m_columns[c].m_caption.appendFormat("Column %d", c);
                table.m_columns[c].m_align = c == 3 ? AiReportAlign_Right : AiReportAlign_Left;
                for (int r = 0; r < 3; ++r)
                    table.cell(r, c)->setText(c == column ? value.c_str() : "12.345");
            }
            int texts = 0;
            EXPECT_EQ(printedOutsidePage(setup, &texts), std::vector<std::string>());
            // An empty list of stray texts would also come from a print that drew nothing. More
            // texts than the 12 cells of this table show that the pages were really drawn.
            EXPECT_GT(texts, 3 * 4);
        }
    }
}

TEST(AiPrintoutGui, PrintIntoPdf) {
    if (!hasTool("pdfinfo") || !hasTool("pdftotext"))
        GTEST_SKIP() << "poppler-utils missing";
    AiPrintSetup setup;
    fillReport(setup.report());
    const wxString path = guiTest::outputPath("printout_report.pdf");
    // A file left by an earlier run would spoil the check that the first, refused print writes
    // nothing.
    if (wxFileExists(path))
        wxRemoveFile(path);
    {
        AiPromptScript script(failTest);
        // With this answer to the file prompt, print must return false and create no file. Each
        // script sits in its own block so that it ends before the next one starts.
        script.answer(AiPrompt_PrintFile, 5101);
        EXPECT_FALSE(setup.print(guiTest::hostFrame()));
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_FALSE(wxFileExists(path));
    {
        // a file that cannot be written: the "Printing" message, nothing printed
        AiPromptScript script(failTest);
        // The answers are used up in the order in which the prompts come: first the file name,
        // then the message about the failure.
        script.answerText(AiPrompt_PrintFile, "/nonexistent-folder/report.pdf").answer(AiPrompt_Message, 5100);
        EXPECT_FALSE(setup.print(guiTest::hostFrame()));
        EXPECT_EQ(script.remaining(), 0);
        std::vector<std::string> captions;
        for (AIStringListItem* c = script.captions().first(); c; c = c->next)
            captions.push_back(c->text.text());
        EXPECT_EQ(captions, (std::vector<std::string>{"Print", "Printing"}));
        // the system's reason on the line after the message
        std::vector<std::string> shown;
        for (AIStringListItem* t = script.shown().first(); t; t = t->next)
            shown.push_back(t->text.text());
        // Stops the test here if a text is missing, because the next check reads the second entry.
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1], "There was a problem printing.\nPerhaps your current printer is not set correctly?\n"
                            "No such file or directory");
    }
    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_PrintFile, path.utf8_str());
        EXPECT_TRUE(setup.print(guiTest::hostFrame()));
        EXPECT_EQ(script.remaining(), 0);
    }
    ASSERT_TRUE(wxFileExists(path));
    const std::string file = std::string(path.utf8_str());
    const std::string info = run("pdfinfo '" + file + "'");
    EXPECT_EQ(pdfPages(info), 4) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    // The option -layout keeps texts of one printed line on one line, which the check of the
    // contents line needs, and the final dash sends the text to standard output.
    const std::string text = run("pdftotext -layout '" + file + "' -");
    // fillReport gives the chapter titles without numbers, so "1 Moulds" also checks the numbering
    // that the layout adds.
    for (const char* expected : {"Contents", "Casting Report", "1 Moulds", "2 Segments", "3 Surveys", "Page 1/4",
                                 "Page 4/4", "Bridge North", "P5"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // the contents lines end in the page numbers of the chapters
    EXPECT_NE(text.find("Moulds"), std::string::npos);
    const size_t moulds = text.find("1 Moulds");
    ASSERT_NE(moulds, std::string::npos);
    // The first match is the entry on the contents page, since that page comes before the chapter.
    // The contents take page 1, so the first chapter starts on page 2 and its entry must end in 2.
    const std::string line = text.substr(moulds, text.find('\n', moulds) - moulds);
    EXPECT_EQ(line.back(), '2') << line;
}

// A print shows its progress over the window from the start; Cancel, at the layout or at the pages, prints nothing,
// says nothing and leaves the file there as it was. A printer's printout ends the print job at the cancelled page,
// and prints again (a preview's Print) when asked again.
TEST(AiPrintoutGui, PrintShowsItsProgressAndCancelKeepsTheFile) {
    AiPrintSetup setup;
    fillReport(setup.report());
    const std::string old = std::string(guiTest::outputPath("printout_cancelled.pdf").utf8_str());
    { std::ofstream(old, std::ios::binary) << "the previous print"; }
    // The steps in the order in which a print goes through them. The first loop cancels at one
    // after the other, and the later checks compare a full run with the whole list.
    const std::vector<wxString> steps = {"Laying out the pages", "Printing the pages"};
    for (const wxString& cancelAt : steps) {
        guiTest::ProgressRecorder progress(guiTest::hostFrame(), cancelAt);
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_PrintFile, old.c_str());
        EXPECT_FALSE(setup.print(guiTest::hostFrame())) << cancelAt;
        EXPECT_EQ(script.remaining(), 0) << cancelAt;
        std::vector<std::string> captions;
        for (AIStringListItem* c = script.captions().first(); c; c = c->next)
            captions.push_back(c->text.text());
        // The one caption is that of the file prompt; an error message would add "Printing" to the
        // list.
        EXPECT_EQ(captions, (std::vector<std::string>{"Print"})) << "no message after a cancel";
        ASSERT_FALSE(progress.seen().empty()) << cancelAt;
        // The step that was cancelled must be the last one recorded, so a cancel during the layout
        // does not go on to the pages.
        EXPECT_EQ(progress.steps().back(), cancelAt);
        progress.expectShownBusyAndModal();
        EXPECT_EQ(vtTest::fileBytes(old), "the previous print") << cancelAt;
    }
    {
        guiTest::ProgressRecorder progress(guiTest::hostFrame());
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_PrintFile, old.c_str());
        EXPECT_TRUE(setup.print(guiTest::hostFrame()));
        EXPECT_EQ(progress.steps(), steps);
        // A finished print replaces the old content: the file now starts with the 5 bytes that
        // open a PDF.
        EXPECT_EQ(vtTest::fileBytes(old).compare(0, 5, "%PDF-"), 0);
    }

    wxBitmap bitmap(100, 100);
    wxMemoryDC dc(bitmap);
    AiPrintout printout("Untitled", &setup.report(), &setup.pageSetup());
    tellA4At96Dpi(printout);
    printout.showProgressOver(guiTest::hostFrame());
    printout.SetDC(&dc);
    {
        // This recorder cancels at the second step, so the layout in OnPreparePrinting goes
        // through and the cancel takes effect at the first page. It ends with its block, before
        // the next recorder is made.
        guiTest::ProgressRecorder progress(guiTest::hostFrame(), "Printing the pages");
        printout.OnPreparePrinting();
        EXPECT_FALSE(printout.OnPrintPage(1)) << "a cancelled print prints no page";
        EXPECT_TRUE(printout.cancelled());
        printout.OnEndPrinting();
    }
    guiTest::ProgressRecorder progress(guiTest::hostFrame());
    // The same printout starts over after OnEndPrinting: it goes through both steps again and the
    // earlier cancel no longer counts.
    printout.OnPreparePrinting();
    EXPECT_TRUE(printout.OnPrintPage(1));
    EXPECT_FALSE(printout.cancelled());
    printout.OnEndPrinting();
    EXPECT_EQ(progress.steps(), steps);
    printout.SetDC(nullptr);
    dc.SelectObject(wxNullBitmap);
}

// A print into a folder that cannot be written says why and leaves the file there as it was.
TEST(AiPrintoutGui, PrintIntoReadOnlyFolderSaysWhyAndKeepsTheOldFile) {
    const wxString folder = guiTest::outputPath("read_only_print");
    // The flag makes missing parent folders too, and a folder left by an earlier run is no error.
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const std::string old = std::string(folder.utf8_str()) + "/report.pdf";
    { std::ofstream(old, std::ios::binary) << "the previous print"; }
    // The old file has to be written before this line, while the folder still takes new files.
    vtTest::ReadOnlyFolder readOnly(std::string(folder.utf8_str()));
    if (!readOnly.ok())
        GTEST_SKIP() << readOnly.why();
    AiPrintSetup setup;
    fillReport(setup.report());
    AiPromptScript script(failTest);
    // printToPdf is given its path, so no file prompt comes and the message is the one prompt to
    // answer.
    script.answer(AiPrompt_Message, 5100);
    EXPECT_FALSE(setup.printToPdf(guiTest::hostFrame(), wxString::FromUTF8(old.c_str())));
    ASSERT_NE(script.shown().first(), nullptr);
    const std::string shown = script.shown().first()->text.text();
    const std::string message = "There was a problem printing.\nPerhaps your current printer is not set correctly?\n";
    // a user's read-only folder, or for root a read-only mount
    EXPECT_TRUE(shown == message + "Permission denied" || shown == message + "Read-only file system") << shown;
    EXPECT_EQ(vtTest::fileBytes(old), "the previous print");
}

TEST(AiPrintoutGui, PrintIntoPdfOnA3Landscape) {
    if (!hasTool("pdfinfo"))
        GTEST_SKIP() << "poppler-utils missing";
    AiPrintSetup setup;
    fillReport(setup.report());
    setup.report().m_paperType = AiReportPaper_A3Landscape;
    setup.report().m_pageWidth = 1588;
    setup.report().m_pageHeight = 1120;
    // The paper and its orientation are set in the print data as well as in the report. A3
    // landscape is 420 x 297 mm, which is 1190.55 x 841.89 points in the answer of pdfinfo below.
    setup.printData().SetPaperId(wxPAPER_A3);
    setup.printData().SetOrientation(wxLANDSCAPE);
    const wxString path = guiTest::outputPath("printout_a3.pdf");
    if (wxFileExists(path))
        wxRemoveFile(path);
    ASSERT_TRUE(setup.printToPdf(guiTest::hostFrame(), path));
    const std::string info = run("pdfinfo '" + std::string(path.utf8_str()) + "'");
    EXPECT_EQ(pdfPages(info), 4) << info;
    EXPECT_NE(info.find("1190.55 x 841.89 pts (A3)"), std::string::npos) << info;
}

TEST(AiPrintoutGui, PreviewFrameShowsThePages) {
    AiPrintSetup setup;
    fillReport(setup.report());
    ASSERT_TRUE(setup.preview(guiTest::hostFrame(), true));
    guiTest::flushEvents();
    wxPreviewFrame* frame = nullptr;
    // setup.preview does not hand back its window, so the test looks for it by type among the
    // top-level windows.
    for (wxWindow* w : wxTopLevelWindows)
        if (wxPreviewFrame* f = dynamic_cast<wxPreviewFrame*>(w))
            frame = f;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "Print Preview");
    wxPreviewControlBar* bar = nullptr;
    for (wxWindow* child : frame->GetChildren())
        if (wxPreviewControlBar* b = dynamic_cast<wxPreviewControlBar*>(child))
            bar = b;
    ASSERT_NE(bar, nullptr);
    wxPrintPreviewBase* preview = bar->GetPrintPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetMinPage(), 1);
    EXPECT_EQ(preview->GetMaxPage(), 4);
    guiTest::saveScreenshot(frame, "printout_preview.png");
    frame->Close(true);
    // Close leaves the deletion of the frame to the event loop, so the events must run before the
    // next test looks for previews.
    guiTest::flushEvents();
}

} // namespace

namespace {

// A report that lays out into no page previews and prints as one blank page.
TEST(AiPrintoutGui, EmptyReportPreviewsOneBlankPage) {
    AiPrintSetup setup;
    setup.report().setLayout(false, false, 7);
    {
        wxBitmap bitmap(50, 50);
        wxMemoryDC dc(bitmap);
        AiPrintout printout("Untitled", &setup.report(), nullptr);
        printout.SetDC(&dc);
        printout.OnPreparePrinting();
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        // The layout gives no page, yet the range is reported as 1 to 1: page 1 prints blank and
        // page 2 is refused.
        EXPECT_EQ(maxPage, 1);
        EXPECT_EQ(to, 1);
        EXPECT_TRUE(printout.OnPrintPage(1));
        EXPECT_FALSE(printout.OnPrintPage(2));
        printout.SetDC(nullptr);
    }
    ASSERT_TRUE(setup.preview(guiTest::hostFrame(), true));
    guiTest::flushEvents();
    for (wxWindow* w : wxTopLevelWindows)
        if (wxPreviewFrame* f = dynamic_cast<wxPreviewFrame*>(w))
            f->Close(true);
    guiTest::flushEvents();
}

} // namespace

namespace {

// A closed frame stays in the window list until the event loop deletes it. Leaving out those on
// their way out makes an empty result mean that the previews are closed.
std::vector<wxPreviewFrame*> previewFrames() {
    std::vector<wxPreviewFrame*> frames;
    for (wxWindow* w : wxTopLevelWindows)
        if (wxPreviewFrame* f = dynamic_cast<wxPreviewFrame*>(w))
            if (!f->IsBeingDeleted())
                frames.push_back(f);
    return frames;
}

// The preview that just opened, once it shows on the screen (a window manager maps and places it on its own).
wxPreviewFrame* openedPreview() {
    // Waits up to 100 rounds of 10 ms, about a second, and returns null when the time runs out. It
    // wants exactly one open preview, so one left over from before makes it fail; callers must
    // close theirs first.
    for (int round = 0; round < 100; ++round) {
        guiTest::flushEvents();
        const std::vector<wxPreviewFrame*> frames = previewFrames();
        if (frames.size() == 1 && frames[0]->IsShownOnScreen())
            return frames[0];
        wxMilliSleep(10);
    }
    return nullptr;
}

// Whole (600 x 650, or wider for its tool bar) inside the screen's work area and centred on its parent as far as
// the work area allows. A parent that has just opened may not know yet where the window manager put it: then only
// the first.
void expectWholeAndCentred(wxPreviewFrame* frame, bool parentPlaced = true) {
    // a window manager may hand out the size in more than one step: the test waits for the last (1 s at most)
    wxRect rect = frame->GetScreenRect();
    for (int round = 0; round < 100 && rect.height < 600; ++round) {
        wxMilliSleep(10);
        guiTest::flushEvents();
        rect = frame->GetScreenRect();
    }
    const wxRect area = wxDisplay(frame).GetClientArea();
    const wxRect parent = frame->GetParent()->GetScreenRect();
    const std::string shown = std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + std::to_string(rect.width) +
                              "x" + std::to_string(rect.height);
    EXPECT_GE(rect.width, 600) << shown;
    EXPECT_GE(rect.height, 600) << shown;
    EXPECT_TRUE(area.Contains(rect)) << shown;
    if (!parentPlaced)
        return;
    // The centred place, pushed back into the work area where needed. With a parent at x 100, 800
    // wide, and a frame 600 wide it is 100 + 100 = 200; with the parent at -300 it would be -200
    // and becomes the left edge of the area.
    const int x = std::min(std::max(parent.x + (parent.width - rect.width) / 2, area.x), area.GetRight() - rect.width);
    const int y =
        std::min(std::max(parent.y + (parent.height - rect.height) / 2, area.y), area.GetBottom() - rect.height);
    // the tool bar's width may come after the centring; the title bar may or may not count
    EXPECT_LE(std::abs(rect.x - x), 40) << shown << " centred at x " << x;
    EXPECT_LE(std::abs(rect.y - y), 40) << shown << " centred at y " << y;
}

enum CloseBy { CloseBy_CloseBox, CloseBy_AltF4, CloseBy_Button };

// Closes the frame in the given way and waits about a second at most for it to go. It reports
// nothing if the frame stays, so callers check previewFrames() themselves, and they must not use
// the frame pointer afterwards.
void closePreview(wxPreviewFrame* frame, CloseBy how) {
    if (how == CloseBy_CloseBox) {
        guiTest::sendWindowManagerClose(frame);
    } else if (how == CloseBy_AltF4) {
        // Alt must be down before F4 for the two to count as one shortcut, and it is released
        // last.
        guiTest::keyboardDown(frame, XK_Alt_L);
        guiTest::keyboardDown(frame, XK_F4);
        // the frame may be gone once the key went down
        guiTest::keyboardUp(guiTest::hostFrame(), XK_F4);
        guiTest::keyboardUp(guiTest::hostFrame(), XK_Alt_L);
    } else {
        guiTest::pressButton(frame, wxID_PREVIEW_CLOSE);
    }
    for (int round = 0; round < 100 && !previewFrames().empty(); ++round) {
        guiTest::flushEvents();
        if (!previewFrames().empty())
            wxMilliSleep(10);
    }
}

// Each preview opens whole and centred and closes by its close box, by Alt+F4 and by its Close button, also after
// one was closed by the close box; with and without a window manager.
void previewOpensAndClosesEveryWay() {
    AiPrintSetup setup;
    fillReport(setup.report());
    // The close box comes first and again at the end, so another preview opens after each way of
    // closing has been used.
    for (CloseBy how : {CloseBy_CloseBox, CloseBy_AltF4, CloseBy_Button, CloseBy_CloseBox}) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(setup.preview(guiTest::hostFrame(), true));
        wxPreviewFrame* frame = openedPreview();
        // A fatal check leaves just this helper and not the test that called it, and it needs a
        // function that returns void.
        ASSERT_NE(frame, nullptr);
        expectWholeAndCentred(frame);
        closePreview(frame, how);
        EXPECT_TRUE(previewFrames().empty());
        // Clears away a preview that did not close, because openedPreview in the next round
        // accepts no second frame.
        for (wxPreviewFrame* left : previewFrames())
            left->Close(true);
        guiTest::flushEvents();
    }
    // A preview opened over a modal dialog (the diagram's print layout) closes by its close box too.
    wxDialog dialog(guiTest::hostFrame(), wxID_ANY, "Print detail");
    guiTest::runModal(dialog, {[&](wxDialog& d) {
                          ASSERT_TRUE(setup.preview(&d, true));
                          wxPreviewFrame* frame = openedPreview();
                          ASSERT_NE(frame, nullptr);
                          // The dialog has just opened and may not know its place yet, so the
                          // check of the centring is left out here.
                          expectWholeAndCentred(frame, false);
                          closePreview(frame, CloseBy_CloseBox);
                          EXPECT_TRUE(previewFrames().empty());
                          for (wxPreviewFrame* left : previewFrames())
                              left->Close(true);
                          guiTest::flushEvents();
                          // Ends the modal loop so that runModal can return.
                          d.EndModal(wxID_OK);
                      }});
}

TEST(AiPrintoutGui, PreviewOpensWholeAndClosesEveryWayWithoutWindowManager) {
    previewOpensAndClosesEveryWay();
}

TEST(AiPrintoutGui, PreviewOpensWholeAndClosesEveryWayUnderWindowManager) {
    // The window manager is tied to this object, which stays alive to the end of the test and so
    // covers all the previews opened below.
    guiTest::WindowManager manager;
    if (!manager.running())
        GTEST_SKIP() << "openbox is not installed: previews under a window manager are not checked";
    previewOpensAndClosesEveryWay();
}

} // namespace
