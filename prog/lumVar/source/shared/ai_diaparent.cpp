/*
 * Builds the diagrams frame around a store and a program part, and carries out what is asked of
 * the open diagram windows. No list of those windows is kept: diagramWindows gathers them from the
 * frame's children at each call, and finding, closing, storing, retitling and reloading start from
 * that. The store is told of the frame in the constructor and told to forget it in the destructor.
 * Menu commands other than the manager's own are handed to the program part.
 */
#include "shared/ai_diaparent.h"

#include "ai_appicon.h"
#include "ai_busycursor.h"
#include "ai_glviewbasedialog.h"
#include "ai_remotewindow.h"
#include "shared/ai_glmaindialog.h"

#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/utils.h>

void AiDiaParentProgram::buildMenu(wxMenu* menu) {
    menu->Append(AiDiaParentId_ShowManager, _("Diagram manager"), _("Show Diagram manager"));
    appendMenuItems(menu);
}

// clang-format off
wxBEGIN_EVENT_TABLE(AiDiaParent, wxMDIParentFrame)
    EVT_MENU(AiDiaParentId_ShowManager, AiDiaParent::onShowManager)
    EVT_MENU(wxID_ANY, AiDiaParent::onMenu)
    EVT_CLOSE(AiDiaParent::onClose)
wxEND_EVENT_TABLE()
    // clang-format on

    AiDiaParent::AiDiaParent(std::unique_ptr<AiDiagramStore> store, std::unique_ptr<AiDiaParentProgram> program)
    : wxMDIParentFrame(nullptr, wxID_ANY, program->title(), wxDefaultPosition, wxDefaultSize,
                       wxDEFAULT_FRAME_STYLE | wxHSCROLL | wxVSCROLL),
      m_store(std::move(store)), m_program(std::move(program)), m_manager(nullptr) {
    if (m_program->applyFont())
        applyAiFont(this);
    m_store->setDiaParent(this);
    aiSetAppIcon(this);
    SetMinSize(aiScaledSize(300, 300));
    SetSize(aiScaledSize(500, 500));

    // The bar takes over the menu and the frame the bar, so neither is deleted here.
    wxMenu* menu = new wxMenu;
    m_program->buildMenu(menu);
    wxMenuBar* bar = new wxMenuBar;
    bar->Append(menu, _("&Diagrams"));
    SetMenuBar(bar);
    // Runs before the manager exists: manager() still returns null inside setUpFrame.
    m_program->setUpFrame(*this);

    // The manager's constructor reads the program part through this frame, so m_program must be
    // set by now. As a child window it is deleted by the frame.
    m_manager = new AiGlMainDialog(this, m_store.get());
    m_manager->Show();
    // The keys as in the programs' main windows: F6 between the panes, Tab through the controls, never on nothing.
    m_paneKeys.attach(this, [this] { return panes(); });
}

// The test asks whether diagram windows exist, not whether they are visible: one that is still
// open keeps the manager hidden.
bool AiDiaParent::Show(bool show) {
    if (show && m_manager && !m_manager->IsShown() && diagramWindows().empty())
        m_manager->Show();
    return wxMDIParentFrame::Show(show);
}

std::vector<wxWindow*> AiDiaParent::panes() const {
    wxMDIChildFrame* child = GetActiveChild();
    if (AiGlViewBaseDialog* diagram = dynamic_cast<AiGlViewBaseDialog*>(child)) {
        if (diagram->splitter() && diagram->splitter()->IsSplit())
            return {diagram->splitter()->GetWindow1(), diagram->splitter()->GetWindow2()};
        return {diagram};
    }
    // The check of child matters while m_manager is null: two null pointers would compare equal
    // and the null manager would be used.
    if (child && child == m_manager)
        return {m_manager->diagramList(), m_manager->filterList()};
    if (!child)
        return {};
    return {child};
}

// The members are destroyed after this body, so the store is still there to be told.
AiDiaParent::~AiDiaParent() {
    m_store->setDiaParent(nullptr);
}

// The result is a snapshot, so callers may close windows while they go through it. A window has
// one parent, so looking under both holders does not list it twice. One already destroyed can
// remain a child for a while, hence the check for deletion.
std::vector<AiGlViewBaseDialog*> AiDiaParent::diagramWindows() const {
    std::vector<AiGlViewBaseDialog*> windows;
    // GTK keeps MDI children under the client window; other ports under the frame.
    for (const wxWindow* holder : {static_cast<const wxWindow*>(this), static_cast<const wxWindow*>(GetClientWindow())})
        if (holder)
            for (wxWindow* child : holder->GetChildren())
                if (auto* window = dynamic_cast<AiGlViewBaseDialog*>(child))
                    if (!window->IsBeingDeleted())
                        windows.push_back(window);
    return windows;
}

// A null name is taken as the empty one.
AiGlViewBaseDialog* AiDiaParent::findDiagramWindow(const char* name) const {
    for (AiGlViewBaseDialog* window : diagramWindows())
        if (window->getDiagramName() == (name ? name : ""))
            return window;
    return nullptr;
}

// Close(true) tells each window that it cannot veto.
void AiDiaParent::closeAllDiagrams() {
    for (AiGlViewBaseDialog* window : diagramWindows())
        window->Close(true);
}

bool AiDiaParent::showDiagram(const char* name) {
    AiGlViewBaseDialog* window = findDiagramWindow(name);
    if (!window)
        return false;
    window->Show();
    window->Raise();
    return true;
}

// Destroy sends no close event, unlike Close in closeAllDiagrams.
void AiDiaParent::closeDiagram(const char* name) {
    if (AiGlViewBaseDialog* window = findDiagramWindow(name))
        window->Destroy();
}

// With a name only that window is stored, and nothing happens if it is not open. Null stores the
// manager's geometry and then each open window.
void AiDiaParent::storeDiagrams(const char* name) {
    if (name) {
        if (AiGlViewBaseDialog* window = findDiagramWindow(name))
            window->storeToProject();
        return;
    }
    if (m_manager)
        m_manager->storeManagerGeometry();
    for (AiGlViewBaseDialog* window : diagramWindows())
        window->storeToProject();
}

void AiDiaParent::updateTitles() {
    for (AiGlViewBaseDialog* window : diagramWindows())
        window->updateTitle();
}

void AiDiaParent::reloadDiagrams(const char* name) {
    for (AiGlViewBaseDialog* window : diagramWindows())
        if (!name || window->getDiagramName() == name)
            window->reloadFromProject();
}

void AiDiaParent::openStoredDiagrams() {
    // Each diagram reads its data from the project: on a large one that takes a while.
    AiBusyCursor busy;
    if (m_manager)
        m_manager->restoreManagerGeometry();
    for (int i = 0; i < m_store->diagramCount(); ++i)
        if (const AiGlDiagramDef* def = m_store->diagramAt(i))
            if (def->appearance.isShown == 1)
                openDiagram(*def, true);
}

// The window is shown before GL is set up, because a GL context needs a canvas that is on screen.
// The data comes last. Without load the window starts without reading the project, as for a
// definition just appended.
AiGlViewBaseDialog* AiDiaParent::openDiagram(const AiGlDiagramDef& definition, bool load) {
    AiBusyCursor busy;
    AiGlViewBaseDialog* window = new AiGlViewBaseDialog(this, definition);
    window->applyAppearance();
    window->Show();
    window->initGl();
    if (load)
        window->reloadFromProject();
    return window;
}

void AiDiaParent::onShowManager(wxCommandEvent&) {
    m_manager->Show();
    m_manager->Raise();
}

// Bound to any id, but the table is searched in order, so "Diagram manager" is taken by its own
// entry first.
void AiDiaParent::onMenu(wxCommandEvent& event) {
    m_program->menuCommand(*this, event.GetId());
}

// A close that cannot be vetoed is passed on, and the default handling then destroys the frame.
void AiDiaParent::onClose(wxCloseEvent& event) {
    if (event.CanVeto()) {
        event.Veto();
        Hide();
        return;
    }
    event.Skip();
}
