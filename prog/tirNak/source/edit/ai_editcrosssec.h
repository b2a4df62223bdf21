// The editor of a cross-section item: the parameter tables, points and aux lines on page "General", the outlines,
// domains and topology hints on page "Domains", all on a working copy of the section that reaches the item only on
// Accept.
#ifndef TIRNAK_EDIT_AI_EDITCROSSSEC_H
#define TIRNAK_EDIT_AI_EDITCROSSSEC_H

#include "bridge/bicrosssec.h"
#include "edit/ai_editwindow.h"
#include "model/tn_numberformat.h"

class AiConPointLineWidget;
class AiConPointNodeWidget;
class AiCsDomainWidget;
class AiOutlineWidget;
class AiParamsGeneralWidget;
class AiTopoHintWidget;
class TirNakProject;
class wxNotebook;

class AiEditCrossSec : public AiEditWindow {
public:
    AiEditCrossSec(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node);

    void loadData() override;
    // Parameters first, so that the points resolve against the values just computed; then outlines, domains and
    // hints from their grids, the points and lines; the copy goes into the item, which is recalculated.
    void storeData() override;
    // The two parameter tables lose their colouring; the point and line tables keep theirs.
    void clearResults() override;
    void onCommand(wxCommandEvent&) override {}

    // The working copy stays at this address for the editor's lifetime: the tables keep pointers into it.
    const BICrossSec& getWorkingCopy() const { return m_crossSec; }
    wxNotebook* getNotebook() const { return m_notebook; }
    AiParamsGeneralWidget* getDefParamTable() const { return m_defTable; }
    AiParamsGeneralWidget* getLocalParamTable() const { return m_localTable; }
    AiConPointNodeWidget* getPointsTable() const { return m_points; }
    AiConPointLineWidget* getLinesTable() const { return m_lines; }
    AiOutlineWidget* getOutlineWidget() const { return m_outlines; }
    AiCsDomainWidget* getDomainWidget() const { return m_domains; }
    AiTopoHintWidget* getTopoWidget() const { return m_topo; }

private:
    BICrossSec* itemCrossSec() const;
    void buildGeneralPage(wxWindow* page);
    void buildDomainsPage(wxWindow* page);
    // Every table and widget from the working copy; the frame unchanged.
    void loadSequence();

    TirNakProject* m_project;
    BICrossSec m_crossSec;
    TNNumberFormat m_format;

    wxNotebook* m_notebook;
    AiParamsGeneralWidget* m_defTable;
    AiParamsGeneralWidget* m_localTable;
    AiConPointNodeWidget* m_points;
    AiConPointLineWidget* m_lines;
    AiOutlineWidget* m_outlines;
    AiCsDomainWidget* m_domains;
    AiTopoHintWidget* m_topo;
};

#endif
