/*
 * Drives two modal dialogs, the guide pipe editor and the name, leader and comment editor, through
 * their real controls and checks what they leave in the caller's objects. A test fills those
 * objects, hands the dialog pointers to them, calls buildLayout and then runs it modally with
 * steps that type text and press buttons. The results are read from the same objects afterwards,
 * so these have to outlive the dialog. Prompts raised on OK are answered by a script that is
 * filled before the modal run and also records the captions and texts shown.
 */
#include "ai_prompt.h"
#include "gui_harness.h"
#include "setup/cy_setguidepipe.h"
#include "setup/tests/cy_mouldsetup_testkit.h"

#include <string>

namespace {

// Several text fields share one control name, so position is what tells them apart: index 0 is the
// name row and the last one is the remark. An index past the end gives null.
AiLabelCtrl* nthText(AiModalDialogBase& d, size_t i) {
    std::vector<AiLabelCtrl*> all = ctrlsNamed<AiLabelCtrl>(d, "Def_Unnamed");
    return i < all.size() ? all[i] : nullptr;
}

// Names the dialog treats as taken. The entry for having no pipe counts too, so typing it is
// refused like "GP2". "GP1", the name of the pipe being edited, is not in the list.
AIStringList pipeNames() {
    AIStringList names;
    names.append("No guide pipe", 0);
    names.append("GP2", 0);
    return names;
}

} // namespace

// Each refusal of OK keeps the dialog open with its title and text; the name is left trimmed; a second name makes
// OK pass. Both dialogs check names alike, with their own text for a taken one.
TEST(CYSetGuidePipeGui, NameRefusals) {
    // These texts are compared character by character with what the dialog shows, so the spelling
    // is part of the check.
    const std::string kBlank = "Please set a propper name!";
    const std::string kTakenPipe = "This guide pipe name is already existing.\nPlease choose another name!";
    const std::string kTakenItem = "This item name is already existing.\nPlease choose another name!";
    const struct {
        // Picks the dialog under test: true for the guide pipe, false for the crew.
        bool pipe;
        const char* typed;
        std::string text;
        // What the caller's name holds after the refusal. A taken name is left trimmed ("  GP2 "
        // becomes "GP2"), while one made of blanks keeps the blanks as typed.
        const char* leftAs;
    } cases[] = {
        {true, "   ", kBlank, "   "},
        {true, "No guide pipe", kTakenPipe, "No guide pipe"},
        {true, "  GP2 ", kTakenPipe, "GP2"},
        {false, "\t", kBlank, "\t"},
        {false, " Crew B ", kTakenItem, "Crew B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        AIString remark;
        CYSettings settings;
        CYGuidePipe pipe;
        pipe.m_name = "GP1";
        NameLeaderComment crew;
        crew.m_name = "Crew A";
        AIStringList pipes = pipeNames();
        AIStringList crews;
        crews.append("Crew B", 0);
        // Held by the base class so that one set of steps serves both dialogs. It is declared
        // after the objects the dialog points to, so it is destroyed before them at the end of
        // each pass.
        std::unique_ptr<AiModalDialogBase> dialog;
        if (c.pipe)
            dialog.reset(
                new CYSetGuidePipe(guiTest::hostFrame(), "Edit Guide Pipe", &pipe, &pipes, &settings, &remark, 1));
        else
            dialog.reset(
                new NameLeaderCommentDlg(guiTest::hostFrame(), "Edit Casting Crew", &crew, &crews, &remark, 1));
        dialog->buildLayout();
        // One answer for two presses of OK: the first must raise the prompt and the second must
        // raise none.
        AiPromptScript script(failTest);
        script.answer(AiPrompt_Message, wxID_OK);
        // A reference, not a copy, so the checks during and after the modal run see what the
        // dialog has written by then.
        const AIString& name = c.pipe ? pipe.m_name : crew.m_name;
        const int result = guiTest::runModal(*dialog, {[&](wxDialog& d) {
            guiTest::setText(nthText(*dialog, 0), c.typed);
            guiTest::pressButton(&d, wxID_OK);
            // Even a refused OK has already written the name through to the caller's object.
            EXPECT_STREQ(name.text(), c.leftAs);
            // The blanks around the new name check that trimming also happens when the name is
            // accepted.
            guiTest::setText(nthText(*dialog, 0), " New ");
            guiTest::pressButton(&d, wxID_OK);
        }});
        EXPECT_EQ(result, wxID_OK);
        // An assertion rather than an expectation, because the next lines dereference the first
        // recorded caption and text, which exist only if a prompt came up.
        ASSERT_EQ(script.remaining(), 0);
        EXPECT_STREQ(script.captions().first()->text.text(), "Invalid Name");
        EXPECT_EQ(std::string(script.shown().first()->text.text()), c.text);
        EXPECT_STREQ(name.text(), "New");
    }
}

// Lengths in the project unit: untouched ones keep their stored metres bit for bit (0.35 m through mm is not
// exact), typed ones are converted, and a negative one still in its focused field at OK is held at 0.
TEST(CYSetGuidePipeGui, LengthsInTheProjectUnit) {
    const struct {
        int units, digits;
        // Null leaves the second length untouched. With unit 1 the text is in millimetres, so
        // "2500" is expected back as 2.5 m; with unit 0 it is in metres.
        const char* typed2;
        double want2;
    } cases[] = {{0, 0, nullptr, 1.1}, {0, 4, nullptr, 1.1}, {1, 0, nullptr, 1.1}, {1, 4, nullptr, 1.1},
                 {1, 4, "2500", 2.5},  {1, 4, "-20", 0.0},   {0, 4, "-0.5", 0.0}};
    for (const auto& c : cases) {
        // Names the combination in a failure message, with "-" for a case that types nothing.
        SCOPED_TRACE(testing::Message() << "units " << c.units << " digits " << c.digits << " "
                                        << (c.typed2 ? c.typed2 : "-"));
        CYSettings settings;
        settings.TypeOfUnits = c.units;
        settings.NumberOfDigits = c.digits;
        CYGuidePipe pipe;
        pipe.m_name = "GP1";
        pipe.m_len1 = 0.35;
        pipe.m_len2 = 1.1;
        AIStringList pipes = pipeNames();
        AIString remark;
        CYSetGuidePipe dialog(guiTest::hostFrame(), "Edit Guide Pipe", &pipe, &pipes, &settings, &remark, 1);
        dialog.buildLayout();
        const int result =
            guiTest::runModal(dialog, {[&](wxDialog& d) {
                                  AiDoubleTxtCtrl* l1 = ctrlsNamed<AiDoubleTxtCtrl>(dialog, "L1").front();
                                  // The text follows the unit but not the number of digits: 0.35 m
                                  // reads "0.35" or "350" with both 0 and 4 digits.
                                  EXPECT_EQ(l1->GetValue(), c.units ? "350" : "0.35");
                                  if (c.typed2)
                                      guiTest::setText(ctrlsNamed<AiDoubleTxtCtrl>(dialog, "L2").front(), c.typed2);
                                  guiTest::pressButton(&d, wxID_OK);
                              }});
        EXPECT_EQ(result, wxID_OK);
        // The comparison works on addresses, so the expected value needs a variable of its own.
        const double len1 = 0.35;
        EXPECT_TRUE(sameBytes(&pipe.m_len1, &len1, sizeof(len1)));
        // Exact equality is right here: 2.5 and 0 have exact binary forms, and an untouched 1.1
        // must come back as the very same double.
        EXPECT_EQ(pipe.m_len2, c.want2);
    }
}

// A pipe or crew in use: only the name row is locked and tipped; the remark of the same control name stays
// editable; the remark reaches the caller.
TEST(CYSetGuidePipeGui, LockedNameReachesTheNameRowOnly) {
    CYSettings settings;
    settings.TypeOfUnits = 1;
    CYGuidePipe pipe;
    pipe.m_name = "GP1";
    NameLeaderComment team;
    team.m_name = "Team 1";
    AIStringList pipes = pipeNames();
    // Empty, so no team name can count as taken.
    AIStringList none;
    AIString remark;
    // The last argument is 0 here and 1 in the other tests; this is what locks the name row.
    CYSetGuidePipe pipeDialog(guiTest::hostFrame(), "Edit Guide Pipe", &pipe, &pipes, &settings, &remark, 0);
    NameLeaderCommentDlg teamDialog(guiTest::hostFrame(), "Edit Survey Team", &team, &none, &remark, 0);
    const struct {
        AiModalDialogBase* dialog;
        // Number of fields sharing the control name: two in the pipe dialog, four in the team
        // dialog.
        size_t texts;
        const char* tip;
        const char* shot;
    } cases[] = {
        {&pipeDialog, 2, "Guied pipe is currently in use, so it must not be renamed..", "lv_guide_pipe.png"},
        {&teamDialog, 4, "Item is currently in use, so it must not be renamed..", "lv_crew.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        // Both dialogs write to this one remark, so without clearing it the second case could pass
        // on the text left by the first.
        remark.clear();
        c.dialog->buildLayout();
        const int result = guiTest::runModal(*c.dialog, {[&](wxDialog& d) {
            std::vector<AiLabelCtrl*> texts = ctrlsNamed<AiLabelCtrl>(*c.dialog, "Def_Unnamed");
            // Leaves just this step when the count is wrong, before the first and last fields are
            // used.
            ASSERT_EQ(texts.size(), c.texts);
            EXPECT_FALSE(texts[0]->IsEditable());
            EXPECT_EQ(texts[0]->GetToolTipText(), c.tip);
            for (size_t i = 1; i < texts.size(); ++i) {
                EXPECT_TRUE(texts[i]->IsEditable()) << i;
                EXPECT_EQ(texts[i]->GetToolTipText(), "") << i;
            }
            guiTest::setText(texts.back(), "checked on site");
            d.Layout();
            // Lets pending events run so that the new layout and text are drawn before the picture
            // is taken.
            guiTest::flushEvents();
            guiTest::saveScreenshot(&d, c.shot);
            guiTest::pressButton(&d, wxID_OK);
        }});
        EXPECT_EQ(result, wxID_OK);
        EXPECT_STREQ(remark.text(), "checked on site");
    }
    EXPECT_STREQ(pipe.m_name.text(), "GP1");
    EXPECT_STREQ(team.m_name.text(), "Team 1");
    // The dialog lives on the stack, so its controls can still be read after the modal run has
    // ended.
    AiLabelCtrl* units = pipeDialog.findLabelCtrl("Units_Name");
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->GetValue(), "[mm]");
}
