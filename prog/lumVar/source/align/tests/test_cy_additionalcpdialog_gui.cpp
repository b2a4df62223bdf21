/*
 * Drives the table and dialog for additional control points in a window, with scripted button
 * presses, menu choices and prompt answers. Each test makes its own Work, which holds a project, a
 * working copy of one of its segments and a template list, so the checks can tell what reached the
 * segment, what reached the templates and what stayed in the grid. Two tests put the table on a
 * plain frame; the others go through runDialog(), where the steps run in order and the last one
 * has to close the dialog.
 */
#include "align/cy_additionalcpdialog.h"
#include "align/tests/cy_setalign_fixture.h"

namespace {

// The working copy the pane hands over: the base segment with the mould's bulkhead points M1, M2 and the joint
// bulkhead's points J1, J2.
struct Work {
    Work() {
        // A copy, so edits made through the dialog leave the project's own segment as it was.
        segment.copyFrom(*project.first);
        for (const char* name : {"M1", "M2"})
            segment.m_bhMouldCpList.appendNew()->m_name = name;
        for (const char* name : {"J1", "J2"})
            segment.m_cpPosJointBHAll.appendNew()->m_name = name;
    }
    AlignProject project;
    FinSegTrunc segment;
    CYAddPointTemplateList templates;
};

// segPos 0 stands for the bulkhead and 1 for the joint, and an empty link means that the point is
// linked to nothing.
CpAddPoint point(const char* name, const AiPoint3D& offsets, int segPos, const char* link) {
    CpAddPoint p;
    p.m_name = name;
    p.m_posIdeal = offsets;
    p.m_segPos = segPos;
    p.m_linkName = link;
    return p;
}

// Fills from the first column on; columns beyond the given texts keep what they hold.
void setRow(wxGrid* grid, int row, const std::vector<const char*>& texts) {
    for (size_t c = 0; c < texts.size(); ++c)
        grid->SetCellValue(row, static_cast<int>(c), texts[c]);
}

std::vector<std::string> lines(const AIStringList& list) {
    std::vector<std::string> out;
    for (const AIStringListItem* l = list.first(); l; l = l->next)
        out.push_back(l->text.text());
    return out;
}

// The dialog shown as the pane shows it; the steps drive it, the last one ends it.
int runDialog(AdditionalCpDialog& dialog, const std::vector<guiTest::Step>& steps) {
    // The layout is built first, then only the width is forced; -1 leaves the height as it is.
    dialog.buildLayout();
    dialog.SetSize(700, -1);
    return guiTest::runModal(dialog, steps);
}

AdditionalCpTable& tableOf(wxDialog& d) {
    // The cast holds because the steps using it run only on dialogs given to runDialog(), which
    // takes nothing but this type.
    return *static_cast<AdditionalCpDialog&>(d).table();
}

} // namespace

// Checks the rules that need more than one cell: names must be unique among the rows and against
// the segment's own points, and a link must belong to the chosen side. A repeated name is reported
// at the later row only. A name of one blank counts as empty, so it also collides with an empty
// name above it.
TEST(AdditionalCps, RowsAreCheckedTogether) {
    struct Case {
        const char* what;
        std::vector<std::vector<const char*>> rows;
        std::vector<std::string> errors;
    } cases[] = {
        {"a name twice",
         {{"A", "0", "0", "0", "bulkhead", "M1"}, {"A", "0", "0", "0", "joint", "J1"}},
         {"not unique name 'A' in row 2"}},
        {"a name of the segment's own point",
         {{"P3", "0", "0", "0", "bulkhead", "no link"}},
         {"not unique name 'P3' in row 1"}},
        {"two decimal commas", {{"B", "1,5,3", "0", "0", "bulkhead", "M1"}}, {"invalid coordinate data in 'B' row 1"}},
        {"a bulkhead point at the joint",
         {{"C", "0", "0", "0", "joint", "M1"}},
         {"Unknown 'Linked to' 'M1' in 'C' row 1"}},
        {"blank names and links",
         {{"", "0", "0", "0", "bulkhead", ""}, {" ", "0", "0", "0", "bulkhead", ""}},
         {"empty name in row 1", "Missing 'Linked to' in '' row 1 (use context menu)", "empty name in row 2",
          "not unique name '' in row 2", "Missing 'Linked to' in '' row 2 (use context menu)"}},
    };
    Work w;
    wxFrame* frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "t");
    AdditionalCpTable* table = new AdditionalCpTable(frame, nullptr, &w.segment, &w.project.model.m_settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same table serves all cases, so it is cut or grown to the rows of the current one,
        // and each of its cells is then overwritten.
        table->setSize(static_cast<int>(c.rows.size()), -1, false);
        for (size_t r = 0; r < c.rows.size(); ++r)
            setRow(table, static_cast<int>(r), c.rows[r]);
        // The target already holds one point, and a failed validation must leave it in place. That
        // shows that nothing is written before all rows have passed.
        CpAddPointAll target;
        target.append(point("kept", AiPoint3D(), 0, ""));
        AIStringList errors;
        EXPECT_FALSE(validateAdditionalCpTable(table, errors, target));
        EXPECT_EQ(lines(errors), c.errors);
        ASSERT_EQ(target.count(), 1);
    }
    // Stored as entered: the name with its blanks, "no link" as none, joint as SegPos 1.
    table->setSize(2, -1, false);
    setRow(table, 0, {" X1 ", "0.5", "-1", "2", "joint", "J2"});
    setRow(table, 1, {"Q", "0", "0", "0", "bulkhead", "no link"});
    CpAddPointAll target;
    AIStringList errors;
    // The first error is read only if the assertion fails, so indexing the list does no harm when
    // it is empty.
    ASSERT_TRUE(validateAdditionalCpTable(table, errors, target)) << lines(errors)[0];
    const CpAddPoint& p1 = target.first()->item;
    // The blanks around the name are stored, although a name made of blanks alone is refused
    // above.
    EXPECT_STREQ(p1.m_name.text(), " X1 ");
    EXPECT_EQ(p1.m_segPos, 1);
    EXPECT_EQ(p1.m_linkName, "J2");
    EXPECT_DOUBLE_EQ(p1.m_posIdeal.y, -1.0);
    EXPECT_TRUE(target.last()->item.m_linkName.isEmpty());
    // Reopened: "no link" again; millimetres with the project's decimals.
    w.project.model.m_settings.TypeOfUnits = CYUnits_Millimetres;
    // Both settings are changed before the table is filled, since the texts are made at that
    // moment: 0.25 m becomes 250 mm, shown with two decimals as "250.00".
    w.project.model.m_settings.NumberOfDigits = 2;
    target.first()->item.m_posIdeal = AiPoint3D(0.25, 0, 0);
    fillAdditionalCpTable(table, target);
    EXPECT_EQ(cell(table, 1, 5), "no link");
    EXPECT_EQ(cell(table, 0, 1), "250.00");
    EXPECT_EQ(cell(table, 0, 4), "joint");
    frame->Destroy();
}

// The link menu depends on the position chosen in the same row: a bulkhead row offers M1 and M2, a
// joint row J1 and J2.
TEST(AdditionalCps, LinkMenuOffersTheRowsPoints) {
    Work w;
    wxFrame* frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "t");
    AdditionalCpTable* table = new AdditionalCpTable(frame, nullptr, &w.segment, &w.project.model.m_settings);
    table->setSize(2, -1, false);
    setRow(table, 0, {"A", "0", "0", "0", "bulkhead", ""});
    setRow(table, 1, {"B", "0", "0", "0", "joint", ""});
    // The frame is shown and its events are handled before the clicks, which need a grid that is
    // laid out on screen.
    frame->Show();
    guiTest::flushEvents();
    {
        guiTest::MenuScript menus;
        // The table's own entries start with "no link" at offset 0, followed by the points, so
        // offset 2 is M2.
        menus.choose(AiGridMenu_FirstDerived + 2);
        guiTest::clickGridCell(table, 0, 5, wxMOUSE_BTN_RIGHT);
        EXPECT_EQ(menus.lastLabels().back(), "M2");
    }
    EXPECT_EQ(cell(table, 0, 5), "M2");
    {
        // The inner scopes end the first menu script before the second one begins.
        guiTest::MenuScript menus;
        menus.choose(AiGridMenu_FirstDerived);
        guiTest::clickGridCell(table, 1, 5, wxMOUSE_BTN_RIGHT);
        const std::vector<std::string>& labels = menus.lastLabels();
        // Guards the end() - 4 below. Only the tail is compared, because other grid entries may
        // stand before the table's own.
        ASSERT_GE(labels.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(labels.end() - 4, labels.end()),
                  (std::vector<std::string>{"-", "no link", "J1", "J2"}));
    }
    EXPECT_EQ(cell(table, 1, 5), "no link");
    frame->Destroy();
}

TEST(AdditionalCps, ResizeThenOkListsWhatIsMissing) {
    Work w;
    AdditionalCpDialog dialog(guiTest::hostFrame(), &w.segment, &w.project.model.m_settings, &w.templates);
    AiPromptScript script(failTest);
    // Answers are used in the order given: 3 goes to the question for the number of rows, the
    // second closes the error message after OK.
    script.answerNumber(3).answer(AiPrompt_Message, 5100);
    const int result = runDialog(
        dialog,
        {
            [](wxDialog& d) { guiTest::pressButton(&d, AdditionalCpDialog::Id_Resize); },
            [](wxDialog& d) {
                AdditionalCpTable& t = tableOf(d);
                EXPECT_EQ(t.GetNumberRows(), 3);
                // Row 2 is the last of the three new rows, and its cells show the defaults: zero
                // offsets, the bulkhead side, no name and no link.
                for (int c = 0; c < 6; ++c)
                    EXPECT_EQ(cell(&t, 2, c), (std::vector<std::string>{"", "0.0", "0.0", "0.0", "bulkhead", ""})[c]);
                guiTest::saveScreenshot(&d, "lumvar_align_addcps.png");
                // The rows have neither names nor links, so OK is refused and the dialog stays
                // open. That is why a further step presses Cancel and the result is wxID_CANCEL.
                guiTest::pressButton(&d, wxID_OK);
            },
            [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); },
        });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(lines(script.captions()).back(), "Error in additional cp table");
    const std::string text = lines(script.shown()).back();
    // All three names are blank, so row 3 repeats an earlier one as well as being empty.
    EXPECT_NE(text.find("not unique name '' in row 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Missing 'Linked to' in '' row 1 (use context menu)\n"), std::string::npos);
    EXPECT_TRUE(w.segment.m_cpAddPointAll.isEmpty());
}

TEST(AdditionalCps, OkKeepsUnchangedOffsetsExactly) {
    Work w;
    // Without decimals the grid shows 0.4 as "0", so reading the cells back would lose the
    // fraction.
    w.project.model.m_settings.NumberOfDigits = 0;
    w.segment.m_cpAddPointAll.append(point("A", AiPoint3D(0.4, -0.3, 1.26), 0, "M1"));
    AdditionalCpDialog dialog(guiTest::hostFrame(), &w.segment, &w.project.model.m_settings, &w.templates);
    runDialog(dialog, {[](wxDialog& d) {
                  AdditionalCpTable& t = tableOf(d);
                  EXPECT_EQ(cell(&t, 0, 1), "0");
                  // Only z is retyped. It must become 2, while x and y keep their stored 0.4 and
                  // -0.3 because their texts are unchanged.
                  t.SetCellValue(0, 3, "2");
                  guiTest::pressButton(&d, wxID_OK);
              }});
    // Fetched after the dialog has closed, since OK may have replaced the points in the list.
    const AiPoint3D& p = w.segment.m_cpAddPointAll.first()->item.m_posIdeal;
    EXPECT_EQ(p.x, 0.4);
    EXPECT_EQ(p.y, -0.3);
    EXPECT_EQ(p.z, 2.0);
}

// Saving a template takes the rows from the grid, and using one puts its points into the grid;
// neither touches the segment.
TEST(AdditionalCps, TemplatesAreSavedAndUsedWithoutWritingTheSegment) {
    Work w;
    w.segment.m_cpAddPointAll.append(point("A", AiPoint3D(0.1, 0.2, 0.3), 0, "M1"));
    CYAddPointTemplate* old = w.templates.appendNew();
    old->m_name = "T1";
    old->m_points.append(point("Z", AiPoint3D(), 1, "J1"));
    AdditionalCpDialog dialog(guiTest::hostFrame(), &w.segment, &w.project.model.m_settings, &w.templates);
    AiPromptScript script(failTest);
    // The three presses of the save button below use up these answers in turn: T2 alone, T1 with
    // the refusal, the blank name with its message. The choice of T1 belongs to the use button.
    script
        .answerText(AiPrompt_Text, "T2") // a new template
        .answerText(AiPrompt_Text, "T1")
        .answer(AiPrompt_YesNo, 5101) // not overwritten
        .answerText(AiPrompt_Text, " ")
        .answer(AiPrompt_Message, 5100)     // a blank name is refused
        .answerText(AiPrompt_Choice, "T1"); // used
    const int result = runDialog(dialog, {
                                             [](wxDialog& d) {
                                                 AdditionalCpTable& t = tableOf(d);
                                                 // The name exists only in the grid from here on; the
                                                 // segment still says "A". Finding "B" in T2 later
                                                 // proves that templates are saved from the grid.
                                                 t.SetCellValue(0, 0, "B");
                                                 for (int k = 0; k < 3; ++k)
                                                     guiTest::pressButton(&d, AdditionalCpDialog::Id_SaveTemplate);
                                                 guiTest::pressButton(&d, AdditionalCpDialog::Id_UseTemplate);
                                                 // T1 was not overwritten, so using it brings back
                                                 // its original point "Z" at the joint.
                                                 EXPECT_EQ(cell(&t, 0, 0), "Z");
                                                 EXPECT_EQ(cell(&t, 0, 4), "joint");
                                                 guiTest::pressButton(&d, wxID_CANCEL);
                                             },
                                         });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(script.remaining(), 0);
    // T1 and T2 only: the blank name has created no template.
    ASSERT_EQ(w.templates.count(), 2);
    EXPECT_EQ(w.templates.first()->item.m_points.first()->item.m_name, "Z");
    EXPECT_EQ(w.templates.last()->item.m_name, "T2");
    EXPECT_EQ(w.templates.last()->item.m_points.first()->item.m_name, "B");
    // Cancel: the segment keeps its definitions, the edited name went nowhere.
    EXPECT_EQ(w.segment.m_cpAddPointAll.first()->item.m_name, "A");

    // Yes overwrites.
    AdditionalCpDialog again(guiTest::hostFrame(), &w.segment, &w.project.model.m_settings, &w.templates);
    AiPromptScript yes(failTest);
    yes.answerText(AiPrompt_Text, "T1").answer(AiPrompt_YesNo, 5100);
    runDialog(again, {[](wxDialog& d) {
                  guiTest::pressButton(&d, AdditionalCpDialog::Id_SaveTemplate);
                  guiTest::pressButton(&d, wxID_OK);
              }});
    EXPECT_EQ(w.templates.first()->item.m_points.first()->item.m_name, "A");
}
