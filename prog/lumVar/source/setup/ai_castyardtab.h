// The pane "Casting Yard View": the casting-yard 3D view with its layer switches and mould-error slider, and the
// lists of moulds, secondary bulkheads, survey stations, guide pipes, casting crews and survey teams with their
// append, edit, delete and fit commands. The pane reads and changes the model's casting yard directly; every
// list row shows one item of its model list, in order, named in the first column, by which the commands find the
// item again.
#ifndef LUMVAR_SETUP_AI_CASTYARDTAB_H
#define LUMVAR_SETUP_AI_CASTYARDTAB_H

#include "ai_diatab.h"
#include "ai_modaldialog.h"
#include "ai_string.h"
#include "ai_tedialog.h"
#include "tt_ailist.h"

class CYCumulData;
class CYGlWidget;
class wxListCtrl;
class wxFlexGridSizer;
class wxListEvent;
class wxSizeEvent;

// Button ids, as onCommand takes them.
enum AiCastYardButton {
    AiCastYard_FitView = 0,
    AiCastYard_AddShortLine = 1,
    AiCastYard_AddLongLine = 2,
    AiCastYard_RemoveSegments = 3,
    AiCastYard_EditMould = 4,
    AiCastYard_FitMould = 5,
    AiCastYard_DeleteMould = 6,
    AiCastYard_AppendSecBH = 7,
    AiCastYard_EditSecBH = 8,
    AiCastYard_DeleteSecBH = 9,
    AiCastYard_AppendStation = 10,
    AiCastYard_EditStation = 11,
    AiCastYard_DeleteStation = 12,
    AiCastYard_AppendPipe = 13,
    AiCastYard_EditPipe = 14,
    AiCastYard_DeletePipe = 15,
    AiCastYard_AppendCrew = 16,
    AiCastYard_EditCrew = 17,
    AiCastYard_DeleteCrew = 18,
    AiCastYard_AppendTeam = 19,
    AiCastYard_EditTeam = 20,
    AiCastYard_DeleteTeam = 21,
};

// List ids (of the activation events).
enum AiCastYardList {
    AiCastYardList_Moulds = 1,
    AiCastYardList_SecBHs = 2,
    AiCastYardList_Stations = 3,
    AiCastYardList_Pipes = 4,
    AiCastYardList_Crews = 5,
    AiCastYardList_Teams = 6,
};
constexpr int kAiCastYardListCount = 6;

// Kinds of the crew and team commands.
enum AiCastYardTeamKind {
    AiCastYardTeam_Crews = 0,
    AiCastYardTeam_Surveys = 1,
};

// The item a list row names: the last of that name; null for an empty name or none.
template <class T> T* cyFindLastNamed(const TTAiList<T>& items, const AIString& name) {
    if (name.isEmpty())
        return nullptr;
    T* found = nullptr;
    for (T& item : items)
        if (item.m_name == name)
            found = &item;
    return found;
}

// A history action: each "%s" of the format in turn replaced by the texts whole (a formatted append would cut long
// names).
AIString cyCastYardAction(const char* format, const AIString& first, const AIString* second = nullptr);

class AiCastYardTab : public AiScrolledDiaTab, public AiTERemoteWindowBase {
public:
    // Registers itself as "WinCastyard" with the model's release-test engine; the view it builds becomes the
    // model's GlMould.
    AiCastYardTab(wxWindow* parent, CYCumulData* model);
    // The view detaches itself from the model: the owner destroys the pane before the model.
    ~AiCastYardTab() override;

    // Every control reloaded from the model, then the six lists refilled.
    void refresh();
    // A list whose length did not change keeps its rows and selection.
    void fillMouldList();
    void fillJointBulkheadList();
    void fillSurveyStationList();
    void fillGuidePipeList();
    void fillTeamList(int kind);

    // The buttons; false for an id that is none of them.
    bool onCommand(int id) override;
    // A switch or the slider: the view repaints; the project is not marked changed.
    void paramChanged(const char* name) override;

    // ---- list commands (ai_castyardcmds.cpp). A name that no item carries does nothing; the last item of the
    // name is the one acted on. Nothing changes before the dialog ends with OK or the delete is confirmed. ----
    void appendMould(int longLine);
    void appendJointBulkhead();
    void appendSurveyStation();
    void appendGuidePipe();
    void appendTeamItem(int kind);
    void editMould(const AIString& name);
    void editJointBulkhead(const AIString& name);
    void editSurveyStation(const AIString& name);
    void editGuidePipe(const AIString& name);
    void editTeamItem(int kind, const AIString& name);
    void editSelectedTeamItem(int kind);
    void deleteMould(const AIString& name);
    void deleteJointBulkhead(const AIString& name);
    void deleteSurveyStation(const AIString& name);
    void deleteGuidePipe(const AIString& name);
    void deleteTeamItem(int kind, const AIString& name);
    void deleteSelectedTeamItem(int kind);
    void removeCastSegments();

    // ---- the mould fit (ai_castyardfit.cpp): refused while segments are prepared in the mould ----
    void fitMould(const AIString& name);

    wxListCtrl* list(int listId) const;
    CYGlWidget* glView() const { return m_glView; }
    const AiSizePos& removeDialogSizePos() const { return m_removeSizePos; }

private:
    void makeLeftColumn(wxSizer* sizer);
    void makeRightColumn(wxSizer* sizer);
    void onSize(wxSizeEvent& event);
    // The layer switches in as many columns (six at most, two at least) as leave room for the lists beside the
    // view in the visible pane: the view gives way first.
    void fitSwitchColumns();
    void addListPage(wxWindow* book, const char* title, int firstId, const char* const tips[3], int listId,
                     const char* column1, const char* column2);
    // The first column of the list's one selected row; false (the user told when the count is not one) otherwise.
    bool selectedName(int listId, AIString& name);
    void refreshView();
    void record(const AIString& action, const AIString& remark);
    // After an append: the row of that name scrolled into view and selected.
    void selectRow(int listId, const AIString& name);
    void OnListActivated(wxListEvent& event);

    CYCumulData* m_model;
    wxListCtrl* m_lists[kAiCastYardListCount] = {};
    AiSizePos m_removeSizePos;
    CYGlWidget* m_glView = nullptr;
    wxFlexGridSizer* m_switchGrid = nullptr;

    wxDECLARE_EVENT_TABLE();
};

#endif
