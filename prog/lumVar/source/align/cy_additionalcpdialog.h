// Additional control points of a segment: points of the casting yard's own, each an offset from a point of the
// bulkhead or of the joint, edited in a table, with named templates to reuse a set. The dialog edits its own copy
// of the definitions; only OK writes them into the segment's working copy.
#ifndef LUMVAR_ALIGN_CY_ADDITIONALCPDIALOG_H
#define LUMVAR_ALIGN_CY_ADDITIONALCPDIALOG_H

#include "ai_grid.h"
#include "ai_tedialog.h"
#include "model/cy_cumuldata.h"

#include <vector>

class CYSettings;

// "CP Name", "Offset X", "Offset Y", "Offset Z", "Pos" (bulkhead or joint), "Linked to" (from the cell menu).
class AdditionalCpTable : public AiGrid {
public:
    enum Column { Col_Name = 0, Col_OffsetX = 1, Col_Pos = 4, Col_Link = 5, Col_Count = 6 };

    AdditionalCpTable(wxWindow* parent, AiRemoteWindowBase* owner, const FinSegTrunc* segment,
                      const CYSettings* settings);

    // The link names a row may choose: "no link" and the bulkhead's or the joint's points by its "Pos".
    const AIStringList& choicesOfRow(int row) const;
    const AIStringList& bulkheadChoices() const { return m_bulkheadChoices; }
    const AIStringList& jointChoices() const { return m_jointChoices; }
    const FinSegTrunc* segment() const { return m_segment; }
    const CYSettings* settings() const { return m_settings; }

    // The offsets of a row in metres; true when all three cells hold numbers. A cell still showing the text the
    // table wrote for that row gives the value it was written from, not its rounded text.
    bool readOffsets(int row, AiPoint3D& offsets) const;
    // Writes the offsets of a row and remembers them; a negative row forgets every row.
    void writeOffsets(int row, const AiPoint3D& offsets);
    void forgetOffsets() { m_written.clear(); }

    void appendCellMenuItems(wxMenu* menu) override;
    bool handleMenuCommand(wxCommandEvent& event) override;

private:
    struct Written {
        bool known = false;
        AIString text[3];
        double value[3] = {0.0, 0.0, 0.0};
    };

    const FinSegTrunc* m_segment;
    const CYSettings* m_settings;
    AIStringList m_bulkheadChoices;
    AIStringList m_jointChoices;
    std::vector<Written> m_written;
};

// One row per definition: name, offsets in the project's units, "bulkhead" or "joint", the link or "no link".
void fillAdditionalCpTable(AdditionalCpTable* table, const CpAddPointAll& points);
// Checks every row (names blank or taken, offsets, links) and appends one line per fault to errors. Valid: the
// target replaced by the rows' definitions and true; otherwise false and the target unchanged.
bool validateAdditionalCpTable(AdditionalCpTable* table, AIStringList& errors, CpAddPointAll& target);

class AdditionalCpDialog : public AiTEModalDlg {
public:
    enum ButtonId { Id_Resize = 0, Id_SaveTemplate = 1, Id_UseTemplate = 2 };

    // The segment's working copy and the templates are the caller's; the templates are edited in place.
    AdditionalCpDialog(wxWindow* parent, FinSegTrunc* segment, CYSettings* settings, CYAddPointTemplateList* templates);

    void createControls(wxSizer* mainSizer) override;
    // Validates the table into the working copy; a table with faults keeps the dialog open with a message.
    bool acceptDialog() override;
    void onOtherButton(wxCommandEvent& event) override;
    void otherButton(int id);

    AdditionalCpTable* table() const { return m_table; }

private:
    void resizeTable();
    void useTemplate();
    void saveTemplate();
    void showErrors(const AIStringList& errors);

    FinSegTrunc* m_segment;
    CYSettings* m_settings;
    CYAddPointTemplateList* m_templates;
    AdditionalCpTable* m_table = nullptr;
};

#endif
