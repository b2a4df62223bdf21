// The one project model of hastRove: components, markers, time list, settings, diagrams and the links to the GUI.
// Owned by the main frame and cleared and refilled in place. Reached by the diagram windows as AiGlBaseProject.
#ifndef HASTROVE_MODEL_HR_DATA_H
#define HASTROVE_MODEL_HR_DATA_H

#include "ai_glbaseproject.h"
#include "ai_gldiagramdef.h"
#include "ai_stringlist.h"
#include "ai_viewparam3d.h"
#include "ai_xmldom.h"
#include "model/ai_history.h"
#include "model/hr_diadata.h"
#include "model/hr_records.h"
#include "model/hr_settings.h"

#include <functional>
#include <memory>
#include <vector>

// The frame as the model, the workflow panel and the dialogs see it.
class HastRoveFrame {
public:
    virtual ~HastRoveFrame() = default;
    // The project changed; when modified, the view builds its picture again.
    virtual void projectChanged(bool modified, int reserved) = 0;
    // Shows pane 0 in the left area; any other index leaves it empty.
    virtual void showPane(int pane) {}
    // After an accepted workflow step: the backup when the settings ask for one.
    virtual void autoSaveAfterAccept() {}
};

// The panes the model refreshes; attached by the frame, never owned.
class HrvGeneralPaneIfa {
public:
    virtual ~HrvGeneralPaneIfa() = default;
    virtual void onModelChanged(int reason) {}
};
class HrvControlAreaIfa {
public:
    virtual ~HrvControlAreaIfa() = default;
    virtual void onModelChanged(int reason) {}
};
// The 3D assembly view as the model, the frame and the panes reach it.
class GlMain {
public:
    virtual ~GlMain() = default;
    // The scene box made the box of the AsCast control points of every segment, visible or not; false when there
    // is none.
    virtual bool computeModelBox() = 0;
    // What the view shows changed: it builds its picture again and repaints without erasing. The view learns of
    // changes only through this call.
    virtual void redraw() = 0;
    // The camera fitted to the model's box.
    virtual void fitModel() = 0;
    // The camera fitted to what the last paint drew.
    virtual void fitScene() = 0;
};

// The diagram parent frame as the model, the frame and the panes reach it.
class HRDiaParentIfa {
public:
    virtual ~HRDiaParentIfa() = default;
    virtual void closeAll() = 0;
    // Opens the diagram windows the project keeps open.
    virtual void openStored() = 0;
    // Stores the manager's place and every open window's view into the model; null: all of them.
    virtual void updateByName(const char* name) = 0;
    // The named diagram window reloads its data from the model; null: every one.
    virtual void reloadByName(const char* name) = 0;
};

enum HRViewToggle {
    HRView_ContPo = 0,
    HRView_GlobPo = 1,
    HRView_MeanPo = 2,
    HRView_CPName = 3,
    HRView_SeName = 4,
    HRView_CrosSe = 5,
    HRView_ShimPo = 6,
    HRView_SecCen = 7,
    HRView_SegSys = 8,
    HRView_AxisSy = 9,
    HRView_TopoPo = 10,
    HRView_Marker = 11,
    HRView_DifAct = 12,
    kHRViewToggleCount = 13,
};

// What a change of the project touches, as HrvData::changed tells the windows that show it.
enum HRChange {
    HRChange_Shown = 1,    // what the 3D view draws: view switches, the states shown, exaggeration
    HRChange_Segments = 2, // segments added, removed, renamed, shown or hidden: the segment list filled again
    HRChange_Content = 4,  // the project's content: the titles mark it changed, the view draws it again
    HRChange_Font = 8,     // the views' label font: the 3D view and every diagram window draw again
    // components added, removed, renamed or given new data: every diagram window reads its series again
    HRChange_Components = 16,
};

// Kinds of getItemNames.
enum HRItemNames {
    HRItemNames_States = 1,
    HRItemNames_Filters = 4,
};

struct HRDisplayInfo {
    AIString Name;
    int Day = 0;
};

// (component, name) rows of the rename and update tables.
struct HRCompoTableEntry {
    AComponent* Compo = nullptr;
    AIString Name;
};
typedef std::vector<HRCompoTableEntry> HRCompoTable;

// Holds the model's autosave-allowed flag false for its scope, so that the periodic autosave never writes a
// backup in the middle of a command or while its dialog is open.
class AutoSaveGuard {
public:
    explicit AutoSaveGuard(bool* flag) : m_flag(flag) { *m_flag = false; }
    ~AutoSaveGuard() { *m_flag = true; }
    AutoSaveGuard(const AutoSaveGuard&) = delete;
    AutoSaveGuard& operator=(const AutoSaveGuard&) = delete;

private:
    bool* m_flag;
};

class HrvData : public AiGlBaseProject {
public:
    HrvData();
    ~HrvData() override;

    // Frees components, markers, time items, diagrams and stored view bases; resets names, offset and import files.
    // Digits, units and filters stay.
    void clear();
    // Tells the attached frame that the project changed; nothing without one.
    void notifyFrameChanged();
    // The one way a change reaches the windows that show the project: the frame, the general pane, the 3D view and
    // the diagram windows attached are told what changed (HRChange bits) and take it from the model again. Commands say
    // here what they changed; they call no view themselves.
    void changed(int what);
    // One history record; nothing without an attached history.
    void recordHistory(const char* title, const char* text);

    // ---- components ----
    AComponent* addComponent(std::unique_ptr<AComponent> compo);
    int componentCount() const { return static_cast<int>(m_components.size()); }
    AComponent* componentAt(int i) const;
    // The first component of that name; null when none.
    AComponent* findComponent(const char* name) const;
    // Takes the component out of the list (and of AddedComponents) and frees it; 0, or -1 (nothing changed) when
    // it is not in the list.
    int removeComponent(AComponent* compo);
    AComponent* getAssembleComponent() const { return findComponent(CompoAssemble.text()); }
    AComponent* getVisualComponent() const { return findComponent(CompoVisual.text()); }
    void fillComponentTable(HRCompoTable& table) const;
    // Components present before the last import, and the added ones (the last entries).
    void splitComponentTables(HRCompoTable& before, HRCompoTable& added) const;

    // The assemble component's state text ("Build sequence No 3"); text unchanged without that component.
    void getCurrentStateText(AIString& text) const;
    void getNextStepText(AIString& text) const;

    // ---- project-wide operations (hr_project.cpp) ----
    // The offset made from the first component when every component is an added one (stored coordinates of the
    // whole project, markers and build sets with them, then measure from it); the added components moved onto the
    // offset in force. False without components, or without segments and states to take it from, or when the
    // whole-project offset would be shorter than 1000 m (offset off then).
    bool makeGlobalOffset();
    // With the offset in force, every added component is moved by -offset.
    void applyOffsetToAdded();
    // The offset of other in force here, and the added components moved onto it.
    void takeOffsetFrom(const HrvData& other);
    // Stored coordinates re-based onto offset n: components (states, set-out and build-set targets) and markers
    // of types 0 and 2 move by old - new, so every shown coordinate stays. Nothing for a change below 1e-5.
    void setGlobalOffset(const AiPoint3D& n);
    // Rebuilds the stages of every marker (the project's own for null); the number of invalid markers.
    int updateMarkerLinks(HRMarkerArray* markers = nullptr);
    // Takes over the components, time items and markers of other (read from a project file) after bringing it onto
    // this project's offset; other keeps no component.
    void mergeProject(HrvData& other);
    // Renames the components of editable, then frees those with a blank name. False (logged, nothing changed) when
    // the two tables together do not hold every component.
    bool updateSimpleBySemiFixCompoRenameTable(const HRCompoTable& fixed, const HRCompoTable& editable);
    // The same with no fixed table, and the component links of markers of types 1 and 3 follow the new names
    // (a marker of a deleted component loses its name).
    bool applyRenameTable(const HRCompoTable& table);
    // Segment names made unique within each component; the number changed.
    int makeSegmentNamesUnique();
    // Whether build step k of compo can be built; otherwise the reasons in message.
    bool checkBuildStepSegments(AIString& message, const AComponent* compo, int k) const;

    // ---- project file (hr_projectfile.cpp) ----
    // Writes the attributes and elements of the base element "TazuHastRove", which the writer has open; compact:
    // derived states keep only their systems. A writer's AIXmlException goes to the caller. `progress` (when given)
    // hears the steps and may stop the write: false, the writer left with the elements open (the file layer then
    // does not commit it).
    bool saveToXml(AIXmlStreamWriter& xml, bool compact, AIProgress* progress = nullptr) const;
    // Reads a whole project into a scratch model and takes it over on success. False with the reason in message
    // (missing base element, or a value that is no number, named by element and attribute): on false the project
    // is not changed. Warnings (version, reset offset, clamped counts, components left out) are appended to
    // message also on success. `progress` (when given) hears of every few dozen segments read and may stop the read:
    // false, nothing in message, the project not changed. beforeTakeOver (when given) is called once the scratch
    // model was read, right before the project changes.
    bool openFromXml(const AIXmlDomTag* base, AIString& message, bool compact, AIProgress* progress = nullptr,
                     const std::function<void()>& beforeTakeOver = std::function<void()>());
    // Only the diagram and filter lists.
    void saveDiagramLists(AIXmlDomTag* base) const;
    // Appends the diagrams of base (names made unique with " (n)"). Filters: replace true takes the file's list
    // (an open); otherwise new names are added and a name the project has keeps the project's filter, named in
    // message. False (nothing added) for a value that is no number, the reason in message.
    bool readDiagramLists(const AIXmlDomTag* base, AIString* message = nullptr, bool replaceFilters = false);
    // Markers from the "Marker" element; Count is checked against the MItem children present.
    void readMarkers(const AIXmlDomTag* element, AIString* message);
    static void readMarker(const AIXmlDomTag* element, HRMarker& marker);
    void saveMarkersToXml(AIXmlDomTag* base) const;
    void readTimeList(const AIXmlDomTag* element, AIString* message);

    // Stored view bases (kept as XML in ViewBaseCompoXmlList).
    int listViewBases(AIStringList& names) const;
    void storeViewBase(const char* name);
    // False when no view base has that name.
    bool restoreViewBase(const char* name);
    bool deleteViewBase(const char* name);

    // ---- import of the assembly-control transfer (hr_transfer.cpp) ----
    // Appends the non-blank Name of every Bridge of root; false when root or names is null.
    static bool listTransferComponents(const AIXmlDomTag* root, AIStringList* names);
    // Reads the chosen components (each appended to the components and AddedComponents). True when every chosen
    // component was read; a component that fails is not added, the others are, and the reasons go to message.
    bool readTransferHeader(const AIXmlDomTag* root, AIString& message, const char* path, const AIStringList& names);
    bool readTransferComponents(const AIXmlDomTag* root, AIString& message, const char* path, const char* name, int ucc,
                                const char* version);
    // Updates this project's components from source by the update list (one entry per component, the name in
    // source); report lines appended.
    void updateComponents(AIStringList& report, const HrvData& source, const AIStringList& updateList);

    // ---- time list and diagrams ----
    HRTimeHistItem* findTimeItem(const char* name);
    void listTimeItemNames(AIStringList& list) const;
    // Next id, window 500 x 500, owned by this project.
    AiGlDiagramDef* newDiagram();
    AiGlDiagramDef* getDiagramItem(int i) const;
    int diagramCount() const { return static_cast<int>(m_diagrams.size()); }
    // Frees the definition; nothing for one not in the list.
    void removeDiagram(const AiGlDiagramDef* def);
    void listDiagramNames(AIStringList& list) const;

    // ---- AiGlBaseProject (hr_diadata.cpp but the diagram look-ups) ----
    // Emptied first; kind HRItemNames_States: the distinct names of the visible state-list entries of all
    // components; HRItemNames_Filters: the filter names; other kinds: none.
    void getItemNames(AIStringList* list, int kind) override;
    // The distinct control-point names of every segment's first state.
    void getControlPointNames(AIStringList* list) override;
    // Kind 1 only: appends, each once, "Mean_S", "Mean_E" and the control points of that state in every segment.
    void getControlPointNames(AIStringList* list, const char* stateName, int kind);
    void setModified(bool modified, int reserved) override;
    // out: an HRLineSeries; params: the selection lines; filterName: null or blank for none. False for fewer than
    // five selection lines or no record.
    bool getProjLineData(void* out, AIStringList* params, AIString* filterName) override;
    // selection: the selection lines (AIStringList). Appends a description, the quantity names and one line per
    // pair, lengths in the shown unit; false (nothing appended) where getProjLineData is.
    bool getProjLineDataTableData(AIStringList* out, void* selection, AIString* filterName) override;
    AiGlDiagramDef* findDiagram(int id) override;
    AiGlDiagramDef* findDiagramAlt(int id, int kind) override;
    // Appends the filterable quantities: components, the station range of all segments, "component: segment".
    bool getFilterKeys(AIString* out) override;

    // The points of state A (minus state B when B is neither null nor blank; point P alone when given) of every
    // segment of compo that filter F lets through; segment positions count from b0.
    void collectLineRecords(std::vector<HRProjLineRecord>& records, int b0, const char* stateA, const char* stateB,
                            const char* point, const AComponent& compo, const char* filterName) const;
    // Emptied first.
    void listFilterNames(AIStringList& list) const;

    // GUI links, not owned; null until attached.
    HrvGeneralPaneIfa* GeneralPane = nullptr;
    HrvControlAreaIfa* ControlArea = nullptr;
    GlMain* MainView = nullptr;
    HRDiaParentIfa* DiaParent = nullptr;
    HastRoveFrame* Frame = nullptr;
    void* PaneWindow0 = nullptr;
    void* PaneWindow1 = nullptr;
    // Never null: the do-nothing history until the frame attaches its own.
    AiHistory* History;

    AiViewParam3D MainPPGL;
    int ExagFacDiff = 0;
    // The exaggeration of compare states in the 3D view, set from the control area's slider; not stored.
    double ExagValue = 1.0;
    // Everything shown but the compare state.
    int ViewToggles[kHRViewToggleCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    int ViewBaseDifAct = 0;
    HRDisplayInfo DisplInfoBase;
    HRDisplayInfo DisplInfoCompare;
    std::vector<HRTimeHistItem> TimeList;
    HRMarkerArray Markers;
    AIString CompoAssemble;
    AIString CompoVisual;
    // Components of the last import or open, not owned; always the last entries of the component list.
    std::vector<AComponent*> AddedComponents;
    AIStringList ImportFiles;
    HRSettings Settings;
    HRFilterList Filters;
    AIXmlDomTag ViewBaseCompoXmlList;
    // The diagram window's appearance ("GlBaseDialog").
    Apperance DiagramAppearance;
    // The periodic autosave writes only while this is true; frame commands and workflow steps hold it false
    // (AutoSaveGuard) while they change the model or wait in a dialog.
    bool AutoSaveAllowed = true;

private:
    // Everything a project file holds, taken from a scratch model that read it.
    void takeOverFrom(HrvData& other);
    bool readProject(const AIXmlDomTag* base, AIString& message, bool compact, AIProgress* progress);

    std::vector<std::unique_ptr<AComponent>> m_components;
    AiHistoryDummy m_noHistory;
    int m_nextDiagramId = 0;
    std::vector<std::unique_ptr<AiGlDiagramDef>> m_diagrams;
};

// The data version written into project files ("2.01") and the GUI version ("1.33").
const char* getDataVersionText();
const char* getGuiVersionText();

// "NGL_View_ContPo" ... "NGL_View_DifAct" for 0..12; "unknown" otherwise.
const char* viewToggleKeyName(int i);
// The general tab's tooltips of switches 0..11 ("Show control points" ...); "unknown" otherwise (switch 12 is the
// control area's).
const char* viewToggleToolTip(int i);

// The main view's camera written onto element ("MainPPGL") and read from it. Every memorised view up to the last
// named one is written, blank ones with an empty Name, so that each stays in its slot; older files (blank slots
// left out) read as before. A missing element leaves the camera unchanged.
void writeCameraXml(AIXmlDomTag* element, const AiViewParam3D& camera);
void readCameraXml(const AIXmlDomTag* element, AiViewParam3D& camera);
// One memorised view as "AiGCPanShotView3D" appended to parent.
void writePanShotXml(AIXmlDomTag* parent, const AiPanShotView3D& view);

// The first component of that name in any list.
AComponent* findComponentInList(const std::vector<AComponent*>& list, const char* name);
// Every line to the log.
void logLines(const AIStringList& lines);

#endif
