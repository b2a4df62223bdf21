// A window that owns a joint page as the corrective action dialog will: it records what the page tells it and keeps
// the page's table.
#ifndef HASTROVE_SHIMS_TESTS_HR_SHIM_PAGE_HOST_H
#define HASTROVE_SHIMS_TESTS_HR_SHIM_PAGE_HOST_H

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <wx/frame.h>
#include <wx/notebook.h>

#include "ai_tedialog.h"
#include "gui_harness.h"
#include "shims/hr_shimwidget.h"

#include <gtest/gtest.h>

// Picks the reference from the cell menu of the page's table row, as the user does.
inline void pickShimReference(HrvShimWidget* page, int row, const char* name) {
    const auto& choices = page->table()->choices;
    const auto it = std::find_if(choices.begin(), choices.end(),
                                 [&](const std::pair<AIString, AIString>& c) { return c.first == name; });
    ASSERT_NE(it, choices.end()) << name;
    guiTest::MenuScript menus;
    menus.choose(AiGridMenu_FirstDerived + static_cast<int>(it - choices.begin()));
    guiTest::clickGridCell(page->table(), row, 0, wxMOUSE_BTN_RIGHT);
}

class HRShimPageHost : public wxFrame, public AiTERemoteWindowBase {
public:
    explicit HRShimPageHost(wxWindow* parent)
        : wxFrame(parent, wxID_ANY, "shims", wxPoint(0, 0), wxSize(700, 500)), AiTERemoteWindowBase(nullptr) {
        notebook = new wxNotebook(this, wxID_ANY);
    }

    HrvShimWidget* addPage(const HRSegment* bridge, const HRSegment* newSeg, HRShimDef* def, int side, HrvData* model,
                           int segIndex, bool readOnly = false) {
        page = new HrvShimWidget(notebook, this, bridge, newSeg, def, side, model, segIndex, readOnly, &csInfoPlace);
        notebook->AddPage(page, "Joint");
        Show();
        guiTest::flushEvents();
        return page;
    }

    void paramChanged(const char* name) override { params.push_back(name ? name : ""); }
    void gridChanged(const char* name) override { grids.push_back(name ? name : ""); }
    void gridRowsChanged(const char* name) override { rowChanges.push_back(name ? name : ""); }

    wxNotebook* notebook;
    HrvShimWidget* page = nullptr;
    AiSizePos csInfoPlace;
    std::vector<std::string> params;
    std::vector<std::string> grids;
    std::vector<std::string> rowChanges;
};

#endif
