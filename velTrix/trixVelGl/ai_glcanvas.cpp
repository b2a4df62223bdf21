/*
 * Holds what a diagram canvas does apart from its own drawing: picking in OpenGL selection mode,
 * the context menu for the items hit, status texts, held keys and saving the picture. selectAt
 * runs a drawing callback and returns raw records; the canvas turns them into the hit list, which
 * showFirstHit, OnContextMenu and OnMenu then read. The menu ids carry the position in that list,
 * so the list must not change between opening the menu and its command.
 */
#include "ai_glcanvas.h"

#include "ai_glbaseproject.h"
#include "ai_glhelpers.h"
#include "ai_glreadback.h"
#include "ai_glseldata.h"
#include "ai_imagefile.h"
#include "ai_pathtext.h"
#include "ai_popupmenu.h"
#include "ai_wxstring.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Command ids are 16 times the hit index plus the command: editing the third hit is 34, from which
// runHitCommand gets back index 2 and command 2. Commands must stay below 16.
const int kHitIdStride = 16;
const int kSelectBufferSize = 512;
const GLuint kBaseName = 0xFFFFFFFF;
const int kFlashCommand = 1;
const int kEditCommand = 2;

// Every canvas has its own context; the depth buffer serves the 3D canvas.
wxGLAttributes canvasAttributes() {
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
    return attributes;
}

wxMenu* itemEntries(wxMenu* menu, const AiSelDataItem* item, int base) {
    menu->Append(0, wxString::Format(_("View: %d"), item->visState));
    menu->AppendSeparator();
    menu->AppendCheckItem(base + kFlashCommand, _("Flash"))->Check(item->flashState != 0);
    menu->Append(base + kEditCommand, _("Edit item"));
    return menu;
}

} // namespace

AiGlCanvasWindow::AiGlCanvasWindow(wxWindow* parent, const wxSize& size, AiSelDataAll* data, AiViewMaster* master,
                                   wxStatusBar* statusBar, int tool)
    : AiGlCanvasCore(parent, canvasAttributes(), size, tool), m_data(data), m_master(master), m_statusBar(statusBar),
      m_hitCount(0) {
    for (int& h : m_hits)
        h = -1;
}

AiGlCanvasWindow::~AiGlCanvasWindow() = default;

void AiGlCanvasWindow::setViewport() {
    int w = 1, h = 1;
    deviceSize(w, h);
    glViewport(0, 0, w, h);
    aiGlSetDeviceScale(aiGlWindowScale(*this));
}

bool AiGlCanvasWindow::rebuildData() {
    const bool ok = rebuildFromProject();
    Refresh(false, nullptr);
    return ok;
}

void AiGlCanvasWindow::updateView() {
    if (updateFromProject())
        Refresh(false, nullptr);
}

// Texts for a field the bar lacks, or with no bar at all, are dropped.
void AiGlCanvasWindow::setStatus(int field, const wxString& text) {
    if (m_statusBar && field < m_statusBar->GetFieldsCount())
        m_statusBar->SetStatusText(text, field);
}

bool AiGlCanvasWindow::setKeyFlag(int keyCode, bool held) {
    if (!AiGlKeyFlags::isFlagKey(keyCode))
        return false;
    m_keys.set(keyCode, held);
    return true;
}

bool AiGlCanvasWindow::hasHit(int name) const {
    for (int i = 0; i < m_hitCount; ++i)
        if (m_hits[i] == name)
            return true;
    return false;
}

// drawPicked must multiply its projection onto the current matrix; loading the identity there
// would lose the pick matrix and hit everything in view.
bool AiGlCanvasWindow::selectAt(int x, int y, const std::function<void()>& drawPicked, std::vector<PickRecord>& records,
                                int& count) {
    records.clear();
    count = 0;
    if (!makeCurrent())
        return false;
    GLuint buffer[kSelectBufferSize] = {};
    GLint viewport[4];
    setViewport();
    glGetIntegerv(GL_VIEWPORT, viewport);
    glSelectBuffer(kSelectBufferSize, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    // glLoadName is an error on an empty name stack, so one placeholder name has to be there
    // before anything is drawn.
    glPushName(kBaseName);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // x and y are logical pixels from the bottom left; the pick box is as large as at scale 1.
    const double scale = aiGlWindowScale(*this);
    gluPickMatrix(x * scale, y * scale, kPickSize * scale, kPickSize * scale, viewport);
    drawPicked();
    // The callback may leave another matrix mode, and the pop must reach the projection stack.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // Returns -1 if the records did not fit the buffer; the loop below then reads nothing.
    count = glRenderMode(GL_RENDER);
    // Records: name count, z min, z max, names; the innermost name is the item's.
    GLuint at = 0;
    for (int r = 0; r < std::min(count, static_cast<int>(kMaxHits)) && at + 3 <= kSelectBufferSize; ++r) {
        const GLuint names = buffer[at];
        if (names == 0 || at + 3 + names > kSelectBufferSize)
            break;
        // For a record at offset 0 with one name, z min is at 1 and the name at 3, and the next
        // record starts at 4.
        records.push_back(PickRecord{buffer[at + 2 + names], buffer[at + 1]});
        at += 3 + names;
    }
    return true;
}

void AiGlCanvasWindow::showFirstHit() {
    const AiSelDataItem* item = m_data && m_hitCount > 0 ? m_data->getItemByPickName(m_hits[0]) : nullptr;
    if (!item)
        return;
    wxString text = "Hit:" + toWxString(item->name());
    if (m_hitCount > 1)
        text += wxString::Format(" (%d hidden)", m_hitCount - 1);
    setStatus(0, text);
}

void AiGlCanvasWindow::OnKeyUp(wxKeyEvent& event) {
    if (!setKeyFlag(event.GetKeyCode(), false))
        event.Skip();
}

// The back buffer holds nothing defined after a swap: the scene is drawn again before it is read.
bool AiGlCanvasWindow::saveImage(const char* fileName, AIString* reason) {
    int w = 0, h = 0;
    GetClientSize(&w, &h);
    if (w < 1 || h < 1 || !fileName || !makeCurrent())
        return false;
    // The logical size served the empty test; the picture has device pixels, the size setViewport
    // draws at.
    deviceSize(w, h);
    initGl();
    renderFrame();
    return aiSaveRgbImageFile(w, h, aiGlReadBackBuffer(w, h), aiPathText(fileName), reason);
}

void AiGlCanvasWindow::OnContextMenu(wxContextMenuEvent&) {
    wxMenu menu;
    if (m_hitCount == 0) {
        appendToolEntries(menu);
    } else if (m_hitCount == 1) {
        const AiSelDataItem* item = m_data ? m_data->getItemByPickName(m_hits[0]) : nullptr;
        if (!item)
            return;
        menu.Append(0, toWxString(item->name()));
        itemEntries(&menu, item, 0);
    } else {
        menu.Append(0, _("Ambigous"));
        menu.AppendSeparator();
        for (int i = 0; i < m_hitCount; ++i) {
            const AiSelDataItem* item = m_data ? m_data->getItemByPickName(m_hits[i]) : nullptr;
            // A hit without an item gets no entry, but i still counts it, so the ids keep matching
            // m_hits.
            if (item)
                menu.AppendSubMenu(itemEntries(new wxMenu, item, kHitIdStride * i), toWxString(item->name()));
        }
    }
    popupAiMenu(this, menu);
}

// Tool and view choices only repaint; the project counts as changed only once an item did.
void AiGlCanvasWindow::OnMenu(wxCommandEvent& event) {
    if (m_hitCount == 0)
        runToolCommand(event.GetId());
    else
        runHitCommand(event.GetId());
}

void AiGlCanvasWindow::runHitCommand(int id) {
    // The heading entries have id 0 and so match no command.
    const int r = id % kHitIdStride;
    const int i = (id - r) / kHitIdStride;
    if (i < 0 || i >= m_hitCount || !m_data)
        return;
    AiSelDataItem* item = m_data->getItemByPickName(m_hits[i]);
    if (!item)
        return;
    if (r == kFlashCommand) {
        item->flashState = item->flashState == 1 ? 0 : 1;
        if (m_master)
            m_master->projectChanged();
        Refresh(false, nullptr);
    } else if (r == kEditCommand) {
        // The dialog works on a copy, so a cancelled edit leaves the item as it was; a confirmed
        // one is assigned in place, and pointers to the item stay valid.
        std::unique_ptr<AiSelDataItem> copy(item->createCopy());
        if (copy && copy->editByDialog(this, m_data, 0)) {
            *item = *copy;
            if (m_master)
                m_master->projectChanged();
        }
    }
}
