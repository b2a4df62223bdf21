// "View casting sequence items": for the shown segments of a bridge, where their control points, global points,
// lines and target lines, joints and bulkhead lie in the casting curve, after setting out and as cast, in the
// output system and unit of the project settings. Reads the model only; closing it changes nothing.
#ifndef LUMVAR_ALIGN_CY_VIEWSEQITEMSDIALOG_H
#define LUMVAR_ALIGN_CY_VIEWSEQITEMSDIALOG_H

#include "ai_stringlist.h"
#include "ai_tedialog.h"

#include <vector>

struct BridgeInfo;
class CYCumulData;
class CYGlobalPointOutputTable;
class CYSeqItemsTable;
class CYSettings;
class FinSegment;
class wxTextCtrl;

class CYViewSeqItemsDialog : public AiTEModalDlg {
public:
    // selection: segment indices to show; null or empty shows all segments of the bridge. Nothing is owned.
    CYViewSeqItemsDialog(wxWindow* parent, BridgeInfo* bridge, CYCumulData* model, CYSettings* settings,
                         const std::vector<int>* selection);

    void createControls(wxSizer* mainSizer) override;
    // "Info" (id 1): the joint-face list in "Joint Face Directions".
    void onOtherButton(wxCommandEvent& event) override;
    // "Info" at the left of OK, with Global output and joint rows.
    bool createExtraButtons(wxSizer* buttonRow) override;

    // The shown segments, in the order of the tables: by start + end station, equal sums in bridge order.
    std::vector<FinSegment*> shownSegments() const;

    wxTextCtrl* infoText() const { return m_info; }
    CYSeqItemsTable* itemsTable() const { return m_itemsTable; }
    CYGlobalPointOutputTable* globalTable() const { return m_globalTable; }
    AiGrid* jointGrid() const { return m_jointGrid; }
    const AIStringList& jointFaces() const { return m_jointFaces; }

private:
    void fillJointGrid(const AIStringList& joints);
    void handToEngine(AiGrid* grid);

    BridgeInfo* m_bridge;
    CYSettings* m_settings;
    bool m_withInfo = false;
    std::vector<int> m_selection;
    bool m_all;
    CYCumulData* m_model;
    AIStringList m_jointFaces;
    AiSizePos m_infoSize;
    wxTextCtrl* m_info = nullptr;
    CYSeqItemsTable* m_itemsTable = nullptr;
    CYGlobalPointOutputTable* m_globalTable = nullptr;
    AiGrid* m_jointGrid = nullptr;
};

#endif
