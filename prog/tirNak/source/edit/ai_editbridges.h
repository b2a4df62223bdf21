// The editor of a bridge item: the key axis and the pre-camber state above a notebook with the construction
// (segment groups), pre-camber, global items and tendon pages, all on a working copy of the bridge that reaches the
// item only on Accept. The report positions, pre-camber sync and joint alignment work on the accepted item and
// refuse while the frame shows unaccepted changes.
#ifndef TIRNAK_EDIT_AI_EDITBRIDGES_H
#define TIRNAK_EDIT_AI_EDITBRIDGES_H

#include "ai_modaldialog.h"
#include "bridge/bibridges.h"
#include "edit/ai_editwindow.h"
#include "model/tn_numberformat.h"
#include "model/tn_paramtrees.h"

class AiBridgeSegGroupWidget;
class AiBridgesPreCamWidget;
class AiGlobalItemsWidget;
class AiTendonWidget;
class ProjBaseItem;
class TendonPointSelector;
class TirNakProject;
class wxNotebook;

enum AiEditBridgesId {
    AiEditBridges_SetAxis = 13737,
    AiEditBridges_Sync = 13738,
    AiEditBridges_SyncDefault = 13739,
    AiEditBridges_PreCamberState = 13740,
    AiEditBridges_ReportPos = 13741,
    AiEditBridges_PreCamberSync = 13742,
    AiEditBridges_PreCamberResolve = 13743,
    AiEditBridges_AllReportPos = 13744,
    AiEditBridges_LongLine = 13745,
    AiEditBridges_PreCamberHelp = 13746,
    AiEditBridges_BuildCurrent = 13757
};

class AiEditBridges : public AiEditWindow {
public:
    AiEditBridges(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node);
    ~AiEditBridges() override;

    void loadData() override;
    // Every page into the working copy, the copy into the item, which is recalculated.
    void storeData() override;
    void onCommand(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;

    // The project's values plus the parameters of the key axis at station 0; the project's values alone when
    // the axis part of the key axis names no axis item.
    void buildLocalValueTree();

    // The actions of the commands, each also reachable alone.
    void chooseKeyAxis();
    void togglePreCamberState();
    void showReportPositions();
    void syncPreCamber();
    void resolvePreCamber();
    // The separate fully calculated project lives only while its dialog is open.
    void showAllReportPositions();
    void alignJoints();
    void showPreCamberHelp();
    void buildFromCurrentInput();

    const BIBridges& getWorkingCopy() const { return m_bridges; }
    const AIString& getStateText() const { return m_stateText; }
    const TirNakParamTrees& getLocalValues() const { return m_localValues; }
    wxNotebook* getNotebook() const { return m_notebook; }
    AiBridgeSegGroupWidget* getSegGroupWidget() const { return m_segGroups; }
    AiBridgesPreCamWidget* getPreCamWidget() const { return m_preCam; }
    AiGlobalItemsWidget* getGlobalItemsWidget() const { return m_globalItems; }
    AiTendonWidget* getTendonWidget(bool external) const { return external ? m_tendonExtern : m_tendonIntern; }
    TendonPointSelector* getTendonPointSelector() const { return m_selector; }
    AiSizePos& getJointDirSizePos() { return m_jointDirSizePos; }

private:
    ProjBaseItem* item() const;
    BIBridges* itemBridges() const;
    // True (after the message) when the frame shows unaccepted changes.
    bool refuseUnaccepted();
    // True (after a message naming what to recalculate) when the bridge or anything it depends on is not valid.
    bool refuseInvalid();
    void showState();
    void buildConstructPage(wxWindow* page);

    TirNakProject* m_project;
    BIBridges m_bridges;
    TNNumberFormat m_format;
    TirNakParamTrees m_localValues;
    AIString m_stateText;
    AiSizePos m_jointDirSizePos;

    wxNotebook* m_notebook;
    AiBridgeSegGroupWidget* m_segGroups;
    AiBridgesPreCamWidget* m_preCam;
    AiGlobalItemsWidget* m_globalItems;
    AiTendonWidget* m_tendonIntern;
    AiTendonWidget* m_tendonExtern;
    // Shared by both tendon pages; reads the working copy's sketch, which command 13757 rebuilds.
    TendonPointSelector* m_selector;
};

#endif
