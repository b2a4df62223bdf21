/*
 * Checks how a report block is stamped with the time and edited through its buttons. The second
 * test lays the controls out on a panel that serves both as their parent window and as the owner
 * that finds them by name, so each edit can be checked in the data and in the label. Scripted
 * prompts answer the choice and the message, while the environment dialog is opened and filled in
 * by steps.
 */
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "gui_harness.h"
#include "model/cy_castyard.h"
#include "shared/ai_reportinfo.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

void failTest(const char* text) {
    ADD_FAILURE() << text;
}

// A pane that owns named controls, as the step panes do.
class OwnerPanel : public wxPanel, public AiRemoteWindowBase {
public:
    explicit OwnerPanel(wxWindow* parent) : wxPanel(parent) {}
};

// A missing control gives "(none)", so the comparison fails with a readable value instead of
// dereferencing null.
wxString fieldText(AiRemoteWindowBase& owner, const char* name) {
    AiLabelCtrl* field = owner.findLabelCtrl(name);
    return field ? field->GetValue() : wxString("(none)");
}

} // namespace

TEST(ReportInfo, StampResetsWeatherAndPeopleAndTheTextKeepsItsDecimals) {
    ReportInfo block;
    // These values differ from what the stamp leaves behind, so the checks below would notice if
    // it kept one.
    block.m_info.m_temperature = 31.5;
    block.m_info.m_comment = "rain";
    block.m_info.m_castCrew.m_name = "Crew A";
    const AIString stamp = ReportInfo::stampNow(&block.m_info);
    EXPECT_FALSE(stamp.isEmpty());
    EXPECT_EQ(block.m_info.m_timeStamp, stamp);
    EXPECT_TRUE(block.m_info.m_comment.isEmpty());
    EXPECT_TRUE(block.m_info.m_castCrew.m_name.isEmpty());
    // Fills m_envText, which is read next. The 20 there, not 31.5, shows that the stamp reset the
    // temperature too.
    block.environmentText();
    EXPECT_STREQ(block.m_envText.text(), "20 [degC] 50 [pC] 1013.25 [hPa]");
}

TEST(ReportInfo, ButtonsChooseTheCrewAndEditTheEnvironment) {
    CYCastYardData yard;
    NameLeaderComment crew;
    crew.m_name = "Crew B";
    crew.m_leader = "Lead";
    yard.m_castCrews.append(crew);

    auto* panel = new OwnerPanel(guiTest::hostFrame());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    ReportInfo block;
    addReportInfoControls(&block, panel, sizer, panel, true);
    panel->SetSizer(sizer);
    EXPECT_EQ(fieldText(*panel, "EnvInfo_Name"), "20 [degC] 50 [pC] 1013.25 [hPa]");

    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_Choice, "Crew B");
        EXPECT_TRUE(editReportInfo(&block, ID_REPORTINFO_CASTCREW, &yard, panel, panel));
        // No survey team in the yard: the choice says so and nothing changes.
        script.answer(AiPrompt_Message, 5100);
        EXPECT_TRUE(editReportInfo(&block, ID_REPORTINFO_SURVTEAM, &yard, panel, panel));
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_STREQ(block.m_info.m_castCrew.m_leader.text(), "Lead");
    EXPECT_EQ(fieldText(*panel, "CastCrew_Name"), "Crew B");
    EXPECT_TRUE(block.m_info.m_survTeam.m_name.isEmpty());
    EXPECT_FALSE(editReportInfo(&block, 6545, &yard, panel, panel));

    // Builds a step that runs later, so the pointers are captured by value; the string literals
    // passed in outlive it.
    auto typeInto = [](const char* name, const char* text) {
        return [name, text](wxDialog& d) {
            auto* owner = dynamic_cast<AiRemoteWindowBase*>(&d);
            ASSERT_NE(owner, nullptr);
            auto* ctrl = dynamic_cast<wxTextCtrl*>(owner->findCtrl(name));
            ASSERT_NE(ctrl, nullptr) << name;
            guiTest::setText(ctrl, text);
        };
    };
    // Ending with 5101 drops both entries: the temperature stays 20 and the comment empty.
    guiTest::driveModal({typeInto("Temperat_Name", "8.5"), typeInto("EnvirCom_Name", "fog"),
                         [](wxDialog& d) { guiTest::pressButton(&d, 5101); }},
                        [&] { EXPECT_TRUE(editReportInfo(&block, ID_REPORTINFO_ENVIRONMENT, &yard, panel, panel)); });
    EXPECT_DOUBLE_EQ(block.m_info.m_temperature, 20.0);
    EXPECT_TRUE(block.m_info.m_comment.isEmpty());

    // The same entries ended with 5100 are stored, and the label on the panel follows.
    guiTest::driveModal({typeInto("Temperat_Name", "8.5"), typeInto("EnvirCom_Name", "fog"),
                         [](wxDialog& d) { guiTest::pressButton(&d, 5100); }},
                        [&] { EXPECT_TRUE(editReportInfo(&block, ID_REPORTINFO_ENVIRONMENT, &yard, panel, panel)); });
    EXPECT_DOUBLE_EQ(block.m_info.m_temperature, 8.5);
    EXPECT_STREQ(block.m_info.m_comment.text(), "fog");
    EXPECT_EQ(fieldText(*panel, "EnvInfo_Name"), "8.5 [degC] 50 [pC] 1013.25 [hPa]");
    panel->Destroy();
}
