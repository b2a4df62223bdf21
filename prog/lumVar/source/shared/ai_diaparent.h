// The diagrams frame: a top-level MDI parent whose children are the diagram windows and the diagrams manager. The
// project model reaches the open windows through DiaParentIfa to store their states before a save, close them
// before a project is replaced, reopen those that were open, and reload or retitle them. Closing it by the user
// only hides it. Its title and the file commands of its menu are the program's part.
#ifndef LUMVAR_SHARED_AI_DIAPARENT_H
#define LUMVAR_SHARED_AI_DIAPARENT_H

#include "ai_panekeys.h"
#include "model/ai_diagramstore.h"
#include "model/ai_diaparentifa.h"

#include <wx/mdi.h>

#include <memory>
#include <vector>

class AiDiaParent;
class AiGlMainDialog;
class AiGlViewBaseDialog;

// Menu ids of the diagrams frame.
enum AiDiaParentId {
    AiDiaParentId_ShowManager = 6001,
    AiDiaParentId_OpenFile = 6002,
    AiDiaParentId_SaveFile = 6003,
};

// What differs between the programs' diagram frames.
class AiDiaParentProgram {
public:
    virtual ~AiDiaParentProgram() = default;
    virtual wxString title() const = 0;
    // Entries of the "&Diagrams" menu after "Diagram manager".
    virtual void appendMenuItems(wxMenu* menu) = 0;
    // A command of those entries.
    virtual void menuCommand(AiDiaParent& frame, int id) = 0;
    // The whole "&Diagrams" menu: by default "Diagram manager" (6001), then appendMenuItems.
    virtual void buildMenu(wxMenu* menu);
    // After the menu: status bar and the like; the library's scaled font unless applyFont is false.
    virtual void setUpFrame(AiDiaParent& frame) { (void)frame; }
    virtual bool applyFont() const { return true; }
    // The manager's button and what it builds; false when nothing was made.
    virtual wxString managerButtonLabel() const = 0;
    virtual wxString managerButtonTip() const = 0;
    virtual bool managerButton(AiGlMainDialog& manager) = 0;
    // The button above the diagram list instead of below the filters.
    virtual bool managerButtonOnTop() const { return false; }
};

class AiDiaParent : public wxMDIParentFrame, public DiaParentIfa {
public:
    // Hidden until shown; attaches itself to the store, which it owns with the program part.
    AiDiaParent(std::unique_ptr<AiDiagramStore> store, std::unique_ptr<AiDiaParentProgram> program);
    ~AiDiaParent() override;

    // Shown with none of its windows shown (the manager closed, every diagram closed), it shows the manager: the
    // frame never opens empty, with nothing to take the keys.
    bool Show(bool show = true) override;

    void closeAllDiagrams() override;
    bool showDiagram(const char* name) override;
    void closeDiagram(const char* name) override;
    void storeDiagrams(const char* name) override;
    void updateTitles() override;
    void reloadDiagrams(const char* name) override;
    void openStoredDiagrams() override;

    // A diagram window for the definition: stored appearance, shown, GL set up, and with load its data.
    AiGlViewBaseDialog* openDiagram(const AiGlDiagramDef& definition, bool load);
    // The open diagram windows, oldest first; those being closed are left out.
    std::vector<AiGlViewBaseDialog*> diagramWindows() const;
    AiGlViewBaseDialog* findDiagramWindow(const char* name) const;

    AiDiagramStore& store() { return *m_store; }
    AiDiaParentProgram& program() { return *m_program; }
    AiGlMainDialog* manager() const { return m_manager; }
    // The diagram file last opened or saved, as the file system's bytes.
    const AIString& lastFile() const { return m_lastFile; }
    void setLastFile(const AIString& path) { m_lastFile = path; }
    // The panes F6 goes round, those of the window in front: a diagram's canvas and its selection pages, the
    // manager's lists of diagrams and filters.
    std::vector<wxWindow*> panes() const;

    void onShowManager(wxCommandEvent& event);
    void onClose(wxCloseEvent& event);

private:
    void onMenu(wxCommandEvent& event);

    std::unique_ptr<AiDiagramStore> m_store;
    std::unique_ptr<AiDiaParentProgram> m_program;
    AiGlMainDialog* m_manager;
    AIString m_lastFile;
    AiPaneKeys m_paneKeys;

    wxDECLARE_EVENT_TABLE();
};

#endif
