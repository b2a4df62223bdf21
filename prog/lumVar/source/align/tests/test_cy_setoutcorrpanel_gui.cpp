#include "align/cy_setoutcorr.h"

#include "ai_valuectrls.h"
#include "align/tests/cy_setout_ctrltexts.h"
#include "align/tests/cy_setout_fixture.h"
#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <string>
#include <vector>

namespace {

// The panel in a window that answers the manual controls as the pane and the dialog do.
class PanelHost : public wxFrame, public AiRemoteWindowBase {
public:
    PanelHost(CYCumulData& model, bool withInfo)
        : wxFrame(guiTest::hostFrame(), wxID_ANY, "panel", wxPoint(0, 0), wxSize(900, 400)) {
        data.m_settings = &model.m_settings;
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        panel = cyCreateSetOutCorrPanel(sizer, this, this, &data, withInfo);
        SetSizer(sizer);
        Show();
        Layout();
        guiTest::flushEvents();
    }
    void paramChanged(const char* name) override {
        if (cyIsSetOutManualCtrl(name))
            data.updateFinal(this, segment);
    }
    std::vector<std::string> texts(const char* name) const { return cyCtrlTexts(*this, name); }
    wxTextCtrl* text(const char* name) const { return cyTextCtrl(*this, name); }

    CYSetOutCorrData data;
    FinSegment* segment = nullptr;
    wxSizer* panel = nullptr;
};

} // namespace

TEST(SetOutCorrPanelGui, ShowsTheRowsInTheProjectsUnitsAndOnlyTheAdjustmentIsEditable) {
    CYSetOutFixture f;
    PanelHost* host = new PanelHost(f.model, true);
    EXPECT_EQ(host->texts("Units_Name"), std::vector<std::string>{"SOL [m]"});
    EXPECT_EQ(host->texts("Units_LCC"), std::vector<std::string>{"Cent [m]"});
    // Two angles and four lengths for each of casting curve, correction and total; the same for the final row.
    EXPECT_EQ(host->texts(kCySetOutUpdateName).size(), 18u);
    EXPECT_EQ(host->texts(kCySetOutAppliedName).size(), 6u);
    for (AiRemoteCtrl* c = host->firstCtrl(); c; c = c->getNext())
        EXPECT_EQ(c->isEditable(), cyIsSetOutManualCtrl(c->getName().c_str())) << c->getName();
    EXPECT_NE(host->FindWindow(1), nullptr);

    host->segment = f.segment(1);
    f.model.m_settings.TypeOfUnits = CYUnits_Millimetres;
    host->data.updateFromSegment(host, 0.0, host->segment);
    EXPECT_EQ(host->texts("Units_LOut0"), std::vector<std::string>{"Out0 [mm]"});
    const std::vector<std::string> update = host->texts(kCySetOutUpdateName);
    EXPECT_EQ(update[2], "3000.0000"); // SOL, casting curve
    EXPECT_EQ(update[13], wxString::Format("%.4lf", host->data.m_totalAngles.z).ToStdString());
    const std::vector<std::string> totalRow(update.begin() + 12, update.end());
    EXPECT_EQ(host->texts(kCySetOutAppliedName), totalRow);

    // Typing Gamma and the length changes the final row at once; the length is in millimetres.
    guiTest::setText(host->text(kCySetOutAdjustGamName), "0.5");
    guiTest::setText(host->text(kCySetOutAdjustLenName), "5");
    const std::vector<std::string> final = host->texts(kCySetOutAppliedName);
    EXPECT_EQ(final[1], wxString::Format("%.4lf", host->data.m_totalAngles.z + 0.5).ToStdString());
    EXPECT_EQ(final[2],
              wxString::Format("%.4lf", (host->data.m_lenColumns[0].m_values[2] + 0.005) * 1000.0).ToStdString());
    EXPECT_NE(final[3], totalRow[3]); // Out0 follows the turn

    // A typed Beta beyond the limit counts as typed until the control reloads; then it is 60.
    guiTest::setText(host->text(kCySetOutAdjustBetName), "70");
    EXPECT_DOUBLE_EQ(host->data.m_finalAngles.y, host->data.m_totalAngles.y + 70.0);
    host->updateCtrls(kCySetOutAdjustBetName);
    EXPECT_EQ(host->data.m_manualAngles.y, 60.0);
    EXPECT_EQ(host->text(kCySetOutAdjustBetName)->GetValue(), "60");
    guiTest::saveScreenshot(host, "lumvar_setout_panel.png");
    host->Destroy();
    guiTest::flushEvents();
}

TEST(SetOutCorrPanelGui, WithoutInfoThereIsNoButtonAndTheWholePanelHides) {
    CYSetOutFixture f;
    PanelHost* host = new PanelHost(f.model, false);
    EXPECT_EQ(host->FindWindow(1), nullptr);
    host->GetSizer()->Show(host->panel, false);
    EXPECT_FALSE(host->text(kCySetOutAdjustLenName)->IsShown());
    host->Destroy();
    guiTest::flushEvents();
}
