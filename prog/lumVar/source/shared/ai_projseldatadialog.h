// The dialog in which the user edits one of lumVar's diagram data items: the base rows (name, states, colour)
// and the rows of the item's kind, with name lists from the project's data provider and default item names.
#ifndef LUMVAR_SHARED_AI_PROJSELDATADIALOG_H
#define LUMVAR_SHARED_AI_PROJSELDATADIALOG_H

#include "ai_glseldatadialog.h"
#include "ai_stringlist.h"

class AiGlBaseProject;
class AiLabelCtrl;

// The default name of an item of lumVar's kinds: Line2D "base comp. compare CP point (x,y)", Mean2D "type of ref",
// StdDev "std.dev. n type of ref", Line3D and Area3D the z series; "Undefined" for a blank result.
AIString aiProjDefaultItemName(const AiSelDataItem& item);

class AiProjSelDataItemDialog : public AiSelDataItemDialog {
public:
    AiProjSelDataItemDialog(wxWindow* parent, const wxString& title);

    // Before buildLayout; the provider is not owned and may be null.
    void setProject(AiGlBaseProject* project) { m_project = project; }
    void setReferenceCandidates(const AIStringList& names) { m_references = names; }

    void makeContent(wxSizer* mainSizer);
    void onItemButton(int id);
    // A name of the provider's lists for the target text; the field shows the choice.
    void chooseProjectName(AIString* target, AiLabelCtrl* field);
    bool hasDefaultName(int type) const;

protected:
    void addKindControls(wxSizer* mainSizer) override { makeContent(mainSizer); }
    void kindButton(int id) override { onItemButton(id); }
    bool offersDefaultName(int type) override { return hasDefaultName(type); }

private:
    void addNameRow(wxSizer* mainSizer, int slot, int id, const char* label, const char* tip, AIString* text);
    void addExaggerationRow(wxSizer* mainSizer);
    void addTypeRow(wxSizer* mainSizer, const char* name, int* value, const AIStringList* names);
    // The single-choice dialog over the list into the target; an empty list tells the user so.
    void chooseInto(wxWindow* parent, const AIStringList& list, AIString* target, AiLabelCtrl* field);

    AiGlBaseProject* m_project;
    AIStringList m_references;
    AIString* m_texts[5];     // area text, name texts 1 to 4 of the item; null where the kind has none
    AiLabelCtrl* m_fields[5]; // their name fields
    AIStringList m_valueNames, m_labelNames, m_lineDrawNames, m_statNames, m_lineTypeNames, m_displayNames;
};

#endif
