// The canvas interface through which a diagram window of the base library drives its OpenGL canvas, and the
// window base that the 2D and 3D canvases share beyond the common window part: picking results, the item context
// menu and screenshots.
#ifndef VELTRIX_TRIXVELGL_AI_GLCANVAS_H
#define VELTRIX_TRIXVELGL_AI_GLCANVAS_H

#include "ai_glcanvascore.h"
#include "ai_gldiagramcanvas.h"

#include <functional>
#include <vector>

class AIStringList;
class AiSelDataAll;
class AiViewMaster;
class wxMenu;
class wxStatusBar;

// The calls every program's canvas answers, and those of the base library's diagram windows.
class AiGlCanvas : public AiGlDiagramCanvas {
public:
    // Optional update from the project; repaints when it asked for it.
    virtual void updateView() = 0;
    // Sets the axis ratio so that the data fill the window both ways (2D only).
    virtual void fitRatio() = 0;
    virtual bool rebuildView() { return rebuildData(); }
    virtual bool makeFilm() { return true; }
    // Appends the flashed items' data as table lines; false when the canvas has none.
    virtual bool exportTable(AIStringList* list) {
        (void)list;
        return false;
    }
    virtual void initGl() = 0;

protected:
    ~AiGlCanvas() = default;
};

class AiGlCanvasWindow : public AiGlCanvasCore, public AiGlCanvas {
public:
    static constexpr int kMaxHits = 12;
    // Pick region, pixels square.
    static constexpr int kPickSize = 5;

    AiGlCanvasWindow(wxWindow* parent, const wxSize& size, AiSelDataAll* data, AiViewMaster* master,
                     wxStatusBar* statusBar, int tool);
    ~AiGlCanvasWindow() override;

    bool rebuildData() override;
    void updateView() override;
    wxWindow* getWindow() override { return this; }
    void refreshView(bool erase) override { Refresh(erase, nullptr); }
    bool saveImage(const char* fileName, AIString* reason = nullptr) override;

    void setMouseTool(int tool) { m_tool = tool; }
    int hitCount() const { return m_hitCount; }
    int hitName(int i) const { return i >= 0 && i < m_hitCount ? m_hits[i] : -1; }

protected:
    // Called first in every scene drawing, before any name is loaded.
    virtual void drawPrepare() {}
    // Draws the items, each after glLoadName with its pick name.
    virtual void drawItems() {}
    // Draws the flashed items again over the scene (paint only).
    virtual void drawFlashedItems() {}
    virtual bool rebuildFromProject() { return false; }
    // True when the canvas must repaint.
    virtual bool updateFromProject() { return false; }

    // The whole frame into the back buffer, without swapping: paint, screenshots and depth reads use it.
    virtual void renderFrame() = 0;
    // Entries of the menu shown when nothing was hit, and their commands.
    virtual void appendToolEntries(wxMenu& menu) = 0;
    virtual void runToolCommand(int id) = 0;

    // The viewport over every device pixel of the client area; line widths and point sizes from now on at this
    // window's scale.
    void setViewport();
    void setStatus(int field, const wxString& text);
    // Sets the flag of a view key; false for other keys (the caller passes them on).
    bool setKeyFlag(int keyCode, bool held);
    void clearHits() { m_hitCount = 0; }
    void appendHit(int name) {
        if (m_hitCount < kMaxHits)
            m_hits[m_hitCount++] = name;
    }
    bool hasHit(int name) const;

    // One record of a pick: the innermost name and the nearest depth.
    struct PickRecord {
        unsigned int name;
        unsigned int zMin;
    };
    // Draws in selection mode through a 5 x 5 pixel region at (x, y) (GL window coordinates): `drawPicked` gets
    // the projection matrix with the pick matrix loaded and sets up the rest of the view before drawing. The
    // first kMaxHits records are returned; false (no records) when nothing could be drawn. `count` is GL's
    // record count (negative on overflow).
    bool selectAt(int x, int y, const std::function<void()>& drawPicked, std::vector<PickRecord>& records, int& count);
    // "Hit:" with the first hit's item name and " (n hidden)" in status field 0; nothing when it has no item.
    void showFirstHit();

    void OnKeyUp(wxKeyEvent& event);
    // Every paint sets its own viewport and clears the whole window.
    void OnSizeConsumed(wxSizeEvent&) {}
    void OnEraseConsumed(wxEraseEvent&) {}
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMenu(wxCommandEvent& event);

    AiSelDataAll* m_data;
    AiViewMaster* m_master;
    wxStatusBar* m_statusBar;
    int m_hits[kMaxHits];
    int m_hitCount;

private:
    // Flash (r 1) and Edit item (r 2) of hit i for the menu id 16 i + r.
    void runHitCommand(int id);
};

#endif
