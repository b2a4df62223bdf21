#include "frame/hr_infogrid.h"

#include "ai_colour.h"
#include "ai_remotewindow.h"
#include "ai_scrollroom.h"
#include "ai_stringlist.h"
#include "ai_wxstring.h"
#include "model/hr_records.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>

#include <algorithm>

// ---- AiInfoGrid --------------------------------------------------------------------------------------------------

AiInfoGrid::AiInfoGrid(wxWindow* parent, AiRemoteWindowBase* owner)
    : AiGrid(parent, wxID_ANY, owner, 0, 4, "AiInfoGrid") {
    const char* const titles[] = {"Component", "Geometry", "Stage", "Day"};
    const int widths[] = {100, 100, 60, 60};
    for (int c = 0; c < 4; ++c) {
        SetColLabelValue(c, wxGetTranslation(titles[c]));
        SetColSize(c, aiScale(widths[c]));
    }
    SetRowLabelSize(0);
    EnableEditing(false);
    aiKeepScrollBarRoom(this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        fitColumns();
    });
    // The cells' window changes its width on its own too, when a scroll bar comes or goes.
    GetGridWindow()->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        fitColumns();
    });
}

void AiInfoGrid::fitColumns() {
    // The desktop's scroll bars may show only under the pointer: a column beyond the edge would look cut off.
    const int others = GetColSize(1) + GetColSize(2) + GetColSize(3);
    // The cells' own window: without the row labels, the borders and a vertical scroll bar.
    const int room = GetGridWindow()->GetClientSize().x;
    const int width = std::max(aiScale(kLeastComponentWidth), room - others);
    if (width != GetColSize(0))
        SetColSize(0, width);
}

void AiInfoGrid::fill(const AIStringList& lines, int rowsPerGroup) {
    const int rows = lines.count(-1);
    BeginBatch();
    if (GetNumberRows() > rows)
        DeleteRows(rows, GetNumberRows() - rows);
    else if (GetNumberRows() < rows)
        AppendRows(rows - GetNumberRows());
    const wxFont plain(wxFontInfo(10));
    const wxFont bold(wxFontInfo(10).Bold());
    const wxColour shade(255, 255, 180);
    // The texts are single lines: rows alike in font and emptiness have one height, fitted once.
    int fitted[2][2] = {{-1, -1}, {-1, -1}};
    int row = 0;
    for (const AIStringListItem* line = lines.first(); line; line = line->next, ++row) {
        const bool head = line->tag == kHRInfoHeadLine;
        // One attribute per row (font, shade) instead of one per cell keeps a refill of many rows quick.
        wxGridCellAttr* attr = new wxGridCellAttr;
        attr->SetFont(head ? bold : plain);
        aiSetFixedBackground(attr, rowsPerGroup > 0 && row % rowsPerGroup == 0 ? shade : *wxWHITE);
        SetRowAttr(row, attr);
        AIString rest = line->text;
        bool empty = true;
        for (int c = 0; c < 4; ++c) {
            AIString part;
            if (!rest.isEmpty())
                rest.cutUntilChar('\t', &part);
            empty = empty && part.isEmpty();
            SetCellValue(row, c, toWxString(part));
        }
        int& height = fitted[head ? 1 : 0][empty ? 1 : 0];
        if (height < 0) {
            AutoSizeRow(row, false);
            height = GetRowSize(row);
        } else {
            SetRowSize(row, height);
        }
    }
    EndBatch();
}

// ---- BaseCompareTxt ----------------------------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(BaseCompareTxt, wxWindow) EVT_PAINT(BaseCompareTxt::onPaint) wxEND_EVENT_TABLE()

    BaseCompareTxt::BaseCompareTxt(wxWindow* parent, int kind, const wxFont& font)
    : wxWindow(parent, wxID_ANY), m_kind(kind), m_font(aiScaledFont(font)), m_grey(wxColour(200, 200, 200)),
      m_red(wxColour(200, 0, 0)), m_green(wxColour(0, 200, 0)), m_blue(wxColour(0, 0, 200)) {
    SetMinSize(aiScaledSize(50, 20));
}

void BaseCompareTxt::draw(wxDC& dc) {
    const wxSize size = GetClientSize();
    const int w = size.GetWidth();
    const int h = size.GetHeight();
    if (w < 2 || h < 2)
        return;
    // Drawn off screen first, so the picture never flickers half drawn.
    wxBitmap bitmap(w, h);
    wxMemoryDC mem(bitmap);
    mem.SetBackground(*wxWHITE_BRUSH);
    mem.Clear();
    const bool live = isLive();
    const wxPoint lines[3][2] = {{wxPoint(w / 2, 0), wxPoint(w, h)},
                                 {wxPoint(5 * w / 6, 0), wxPoint(10 * w / 11, h)},
                                 {wxPoint(w, 0), wxPoint(w / 2, h)}};
    const wxPen* pens[3] = {&m_red, &m_green, &m_blue};
    for (int i = 0; i < 3; ++i) {
        mem.SetPen(live ? *pens[i] : m_grey);
        mem.DrawLine(lines[i][0], lines[i][1]);
    }
    mem.SetFont(m_font);
    mem.SetTextForeground(*wxBLACK);
    mem.DrawText(m_kind == 0 ? _("Base") : _("Compare"), 1, 1);
    dc.Blit(0, 0, w, h, &mem, 0, 0);
    mem.SelectObject(wxNullBitmap);
}

void BaseCompareTxt::redrawNow() {
    wxClientDC dc(this);
    draw(dc);
}

void BaseCompareTxt::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    draw(dc);
}

// ---- info texts --------------------------------------------------------------------------------------------------

void appendStateInfoLine(AIString& text, const char* label, const char* stateName) {
    HRStateName name;
    name.parse(stateName);
    text.append(label ? label : "");
    text.append("\t");
    text.append(name.GeomSet);
    if (isStepGeomSet(name.GeomSet.text()))
        text.appendFormat("\t%s\t%d", name.NameStage.text(), name.Day);
}

void appendGeomSetInfoText(AIString& text) {
    static const char* const parts[] = {
        "As-Cast: The geometry generated in the casting",
        "\nyard and recorded by TAZU lumVar.",
        "\nThis is a 'stress-free'",
        "\ngeometry based on the As-Planned geometry",
        "\nplus the pre-camber as well as all recorded casting",
        "\nerrors and setting errors.",
        "\n\n",
        "BaseUCC: UCC stands for Updated Casting Curve.",
        "\nThe segment geometry follows the casting curve which can be",
        "\nseen as the 'stress-free' As-Planned",
        "\ngeometry plus the pre-camber. Control point locations",
        "\nreflect the assumed physical locations within",
        "\nthe segment, which can be calculated",
        "\nas their As-planned positions plus the setting errors.",
        "\n\n",
        "As-Planned: The final geometry after construction",
        "\nas intended by the designer; i.e. the geometry as defined",
        "\nin TAZU tirNak, before application of",
        "\nthe pre-camber.",
        "\n\n",
        "Set-Out: The As-Cast geometry as positioned during",
        "\nthe Setting-Out step in TAZU hastRove.",
        "\n\n",
        "ConstrSeq: The predicted geometry at each construction",
        "\nstage, calculated as the Setting-Out geometry plus the",
        "\nconstruction stage deflections at",
        "\neach stage. This geometry is available for every construction stage.",
        "\n\n",
        "UCC: The predicted geometry at each state, calculated",
        "\nas the BaseUCC plus the construction stage deflections",
        "\nat each stage. This geometry is available",
        "\nfor every construction stage.",
        "\n\n",
        "As-Built: The surveyed and interpolated geometry of",
        "\neach completed construction stage.",
        "\n\n",
        "Preview: The forecasted geometries of each construction",
        "\nstage still to be completed. These preview geometries",
        "\nare based on the latest As-built",
        "\nconstruction stage and consider projected construction",
        "\nstage deflections, planned shims, and As-Cast",
        "\ngeometries for all segments to be",
        "\nadded in future construction stages.",
    };
    for (const char* p : parts)
        text.append(p);
}
