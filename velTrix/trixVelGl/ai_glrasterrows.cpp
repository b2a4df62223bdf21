/*
 * Builds two rows of raster controls for one axis, a row of check boxes above a row of step sizes,
 * each control bound to one of the caller's fields. Both rows go into the caller's sizer.
 */
#include "ai_glrasterrows.h"

#include "ai_diatab.h"
#include "ai_xmledit.h"

wxSizer* aiAddRasterRows(wxWindow* parent, AiRemoteWindowBase* owner, wxSizer* sizer, char axis,
                         const AiRasterAxisFields& fields, bool valueTextFirst) {
    // Anything but a capital X gives the Y rows.
    const bool x = axis == 'X';
    const int w = 70;
    wxBoxSizer* grid = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(createAiBottomLabel(parent, x ? _("Grid X") : _("Grid Y")), 0, wxALL, 1);
    // Both boxes are created before either is added, so valueTextFirst changes their place in the
    // row but not their creation order, which wxWidgets tabs through.
    AiXmlCheckEdit* text =
        new AiXmlCheckEdit(parent, owner, _("val text"), x ? "textXS " : "textYS", fields.showTextVal, kAiNaturalWidth);
    AiXmlCheckEdit* main =
        new AiXmlCheckEdit(parent, owner, _("main"), x ? "mainXS" : "mainYS", fields.showRaster, kAiNaturalWidth);
    grid->Add(valueTextFirst ? text : main, 0, wxALL, 1);
    grid->Add(valueTextFirst ? main : text, 0, wxALL, 1);
    grid->Add(new AiXmlCheckEdit(parent, owner, _("sub"), x ? "subXS" : "subYS", fields.showSubRaster, kAiNaturalWidth),
              0, wxALL, 1);
    sizer->Add(grid, 0, wxEXPAND);

    wxBoxSizer* steps = new wxBoxSizer(wxHORIZONTAL);
    steps->Add(createAiBottomLabel(parent, x ? _("Steps X") : _("Steps Y")), 0, wxALL, 1);
    steps->Add(new AiXmlDoubleEdit(parent, owner, _("main"), x ? "mainX" : "mainY", fields.stepSize, 0.01,
                                   AiLimit_Lower, 0.0, 0.0, w, w),
               0, wxALL, 1);
    // The lower limit is 2 because a single sub-step puts no line between two main ones.
    steps->Add(
        new AiXmlIntEdit(parent, owner, _("sub/main"), x ? "subX" : "subY", fields.subSteps, AiLimit_Lower, 2, 0, w, w),
        0, wxALL, 1);
    sizer->Add(steps, 0, wxEXPAND);
    // Already owned by sizer: a caller may append to this row but must not delete it.
    return steps;
}
