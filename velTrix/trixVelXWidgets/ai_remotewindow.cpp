/*
 * Looks up a window's controls by name and scales sizes and fonts for the whole library. A control
 * enters its owner's linked list through joinOwner() and leaves it in its destructor. The window
 * walks that list either to the first control of a name, which an as...Ctrl() call then narrows to
 * its kind, or over all controls, each of which decides whether the name concerns it. Changes
 * travel the other way, from notifyOwner() to paramChanged(). The scale is one file-wide value
 * read at each call, so sizes computed before a change keep the old scale.
 */
#include "ai_remotewindow.h"

#include <climits>

#include <wx/window.h>

#include "ai_ownerlist.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"

// ---- AiRemoteWindowBase ---------------------------------------------------------------------------------------

AiRemoteWindowBase::AiRemoteWindowBase()
    : m_firstCtrl(nullptr), m_lastCtrl(nullptr), m_labelColour(255, 230, 255), m_colourLabels(false),
      m_defaultLabelWidth(AI_DEFAULT_LABEL_WIDTH), m_defaultCtrlWidth(AI_DEFAULT_CTRL_WIDTH), m_labelProportion(0),
      m_ctrlProportion(10) {}

// With its owner cleared, a control destroyed later skips removeCtrl(), which would otherwise work
// on the list of a destroyed window.
AiRemoteWindowBase::~AiRemoteWindowBase() {
    aiOwnerListRelease(m_firstCtrl, m_lastCtrl, &AiRemoteCtrl::m_next,
                       [](AiRemoteCtrl* ctrl) { ctrl->m_owner = nullptr; });
}

void AiRemoteWindowBase::addCtrl(AiRemoteCtrl* ctrl) {
    aiOwnerListAppend(m_firstCtrl, m_lastCtrl, ctrl, &AiRemoteCtrl::m_next);
}

void AiRemoteWindowBase::removeCtrl(AiRemoteCtrl* ctrl) {
    aiOwnerListRemove(m_firstCtrl, m_lastCtrl, ctrl, &AiRemoteCtrl::m_next);
}

// When several controls share a name, the one that joined first wins and the others cannot be
// reached this way.
AiRemoteCtrl* AiRemoteWindowBase::findCtrl(const char* name) const {
    wxString wanted = toWxString(name);
    for (AiRemoteCtrl* c = m_firstCtrl; c; c = c->m_next)
        if (c->m_name == wanted)
            return c;
    return nullptr;
}

// The kind is tested only after the search has ended: if a check control named "x" joined before a
// label named "x", the result is null.
AiLabelCtrl* AiRemoteWindowBase::findLabelCtrl(const char* name) const {
    AiRemoteCtrl* c = findCtrl(name);
    return c ? c->asLabelCtrl() : nullptr;
}

AiCheckCtrl* AiRemoteWindowBase::findCheckCtrl(const char* name) const {
    AiRemoteCtrl* c = findCtrl(name);
    return c ? c->asCheckCtrl() : nullptr;
}

AiComboBoxCtrl* AiRemoteWindowBase::findComboBoxCtrl(const char* name) const {
    AiRemoteCtrl* c = findCtrl(name);
    return c ? c->asComboBoxCtrl() : nullptr;
}

// Hands the name to every control without comparing it, so unlike findCtrl() this can reach
// several controls of one name.
void AiRemoteWindowBase::updateCtrls(const char* name) {
    for (AiRemoteCtrl* c = m_firstCtrl; c; c = c->m_next)
        c->updateFromValue(name);
}

void AiRemoteWindowBase::enableCtrls(const char* name, bool enable) {
    for (AiRemoteCtrl* c = m_firstCtrl; c; c = c->m_next)
        c->enableCtrl(name, enable);
}

void AiRemoteWindowBase::setCtrlsEditable(const char* name, bool editable) {
    for (AiRemoteCtrl* c = m_firstCtrl; c; c = c->m_next)
        c->setEditable(name, editable);
}

void AiRemoteWindowBase::setCtrlToolTip(const char* name, const wxString& text) {
    AiRemoteCtrl* c = findCtrl(name);
    if (c)
        c->setToolTip(text);
}

// A null `out` is allowed and turns the call into a test for an integer control of that name. On
// false, `*out` keeps its former value.
bool AiRemoteWindowBase::getIntValue(const char* name, int* out) const {
    AiRemoteCtrl* c = findCtrl(name);
    AiIntTxtCtrl* ctrl = c ? c->asIntTxtCtrl() : nullptr;
    if (!ctrl)
        return false;
    if (out)
        *out = ctrl->getValue();
    return true;
}

bool AiRemoteWindowBase::getDoubleValue(const char* name, double* out) const {
    AiRemoteCtrl* c = findCtrl(name);
    AiDoubleTxtCtrl* ctrl = c ? c->asDoubleTxtCtrl() : nullptr;
    if (!ctrl)
        return false;
    if (out)
        *out = ctrl->getValue();
    return true;
}

bool AiRemoteWindowBase::getComboSelection(const char* name, int* out) const {
    AiComboBoxCtrl* ctrl = findComboBoxCtrl(name);
    if (!ctrl)
        return false;
    if (out)
        *out = ctrl->getSelection();
    return true;
}

bool AiRemoteWindowBase::getComboText(const char* name, AIString* out) const {
    AiComboBoxCtrl* ctrl = findComboBoxCtrl(name);
    if (!ctrl)
        return false;
    if (out)
        *out = ctrl->getSelectedText();
    return true;
}

bool AiRemoteWindowBase::getLogBarPosition(const char* name, int* out) const {
    AiRemoteCtrl* c = findCtrl(name);
    AiLogBarCtrl* ctrl = c ? c->asLogBarCtrl() : nullptr;
    if (!ctrl)
        return false;
    if (out)
        *out = ctrl->getPosition();
    return true;
}

bool AiRemoteWindowBase::setIntValue(const char* name, int value) {
    AiRemoteCtrl* c = findCtrl(name);
    AiIntTxtCtrl* ctrl = c ? c->asIntTxtCtrl() : nullptr;
    if (!ctrl)
        return false;
    ctrl->setValue(value);
    return true;
}

bool AiRemoteWindowBase::setLabelText(const char* name, const char* text) {
    AiLabelCtrl* ctrl = findLabelCtrl(name);
    if (!ctrl)
        return false;
    // A null text clears the label.
    ctrl->setText(AIString(text ? text : ""));
    return true;
}

bool AiRemoteWindowBase::setComboSelection(const char* name, int index) {
    AiComboBoxCtrl* ctrl = findComboBoxCtrl(name);
    if (!ctrl)
        return false;
    ctrl->setSelection(index);
    return true;
}

bool AiRemoteWindowBase::setComboText(const char* name, const char* text) {
    AiComboBoxCtrl* ctrl = findComboBoxCtrl(name);
    if (!ctrl)
        return false;
    ctrl->selectText(AIString(text ? text : ""));
    return true;
}

bool AiRemoteWindowBase::setLogBarPosition(const char* name, int position) {
    AiRemoteCtrl* c = findCtrl(name);
    AiLogBarCtrl* ctrl = c ? c->asLogBarCtrl() : nullptr;
    if (!ctrl)
        return false;
    ctrl->setPosition(position);
    return true;
}

// Goes on after a match, so every double control of the name gets the format, even behind a
// control of another kind. Nothing tells the caller when none matched.
void AiRemoteWindowBase::setDoubleFormat(const char* name, const char* format) {
    wxString wanted = toWxString(name);
    for (AiRemoteCtrl* c = m_firstCtrl; c; c = c->m_next) {
        AiDoubleTxtCtrl* ctrl = c->getName() == wanted ? c->asDoubleTxtCtrl() : nullptr;
        if (ctrl)
            ctrl->setFormat(format);
    }
}

// ---- AiRemoteCtrl ---------------------------------------------------------------------------------------------

AiRemoteCtrl::AiRemoteCtrl(AiRemoteWindowBase* owner, const wxString& name)
    : m_next(nullptr), m_editable(true), m_name(name), m_owner(owner), m_ctrlBackground(*wxWHITE) {}

AiRemoteCtrl::~AiRemoteCtrl() {
    // Null when the control was built without a window or the window's part has gone first.
    if (m_owner)
        m_owner->removeCtrl(this);
}

void AiRemoteCtrl::joinOwner() {
    if (m_owner)
        m_owner->addCtrl(this);
}

bool AiRemoteCtrl::nameIs(const char* name) const {
    return m_name == toWxString(name);
}

void AiRemoteCtrl::notifyOwner() {
    if (!m_owner)
        return;
    // The local string keeps the characters alive during the call; a paramChanged() that needs the
    // name later must copy it.
    AIString name = toAIString(m_name);
    m_owner->paramChanged(name.text());
}

// ---- GUI scale -----------------------------------------------------------------------------------------------

namespace {
// The font pixel height in force; at 11 aiScale() returns sizes unchanged.
int s_guiScale = 11;
// While true, applyAiFont() leaves every window's font alone.
bool s_keepOwnFont = true;
} // namespace

// Division cuts toward zero: at a pixel height of 14, 20 becomes 280 / 11 = 25 and -20 becomes
// -25. A small size can vanish, as 1 at a height of 2 gives 0.
int aiScale(int n) {
    // The product is formed first; a wider type keeps it from overflowing for large sizes.
    long long v = static_cast<long long>(n) * s_guiScale / 11;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

// Zero and negative parts pass unscaled, so that wx's -1 for a default size keeps its meaning.
wxSize aiScaledSize(int w, int h) {
    return wxSize(w > 0 ? aiScale(w) : w, h > 0 ? aiScale(h) : h);
}

wxSize aiScaledSize(const wxSize& size) {
    return aiScaledSize(size.GetWidth(), size.GetHeight());
}

// A height of -2 stands for a row of 20 design units, 40 pixels at a scale of 22, and -1 is left
// for the toolkit to choose. Any other height is scaled.
wxSize aiScaledRowSize(int w, int h) {
    int height = h;
    if (h == -2)
        height = aiScale(20);
    else if (h != -1)
        height = aiScale(h);
    return wxSize(w > 0 ? aiScale(w) : w, height);
}

int getAiGuiScale() {
    return s_guiScale;
}

// Limits the height to 2..100 and only stores it: windows already built keep their sizes and fonts
// until someone applies them again.
void setAiGuiScale(int pixelHeight, bool keepOwnFont) {
    s_guiScale = pixelHeight < 2 ? 2 : (pixelHeight > 100 ? 100 : pixelHeight);
    s_keepOwnFont = keepOwnFont;
}

// Works on a copy and changes the height only. An invalid font has no pixel size to read and comes
// back as it is.
wxFont aiScaledFont(const wxFont& font) {
    wxFont scaled(font);
    if (scaled.IsOk())
        scaled.SetPixelSize(wxSize(scaled.GetPixelSize().GetWidth(), s_guiScale));
    return scaled;
}

void applyAiFont(wxWindow* window) {
    if (!window || s_keepOwnFont)
        return;
    window->SetFont(aiScaledFont(window->GetFont()));
}

int getAiBorderSize() {
    return 0;
}

// The default is put in before scaling, so it grows like a given width: 120 at a scale of 22 gives
// 240. A window default of zero or less passes unscaled.
int aiResolveLabelWidth(int width, const AiRemoteWindowBase* owner) {
    if (width == -2)
        width = owner ? owner->getDefaultLabelWidth() : AI_DEFAULT_LABEL_WIDTH;
    return width > 0 ? aiScale(width) : width;
}

// Follows the label rule with the control default: 70 at a scale of 14 gives 980 / 11 = 89.
int aiResolveCtrlWidth(int width, const AiRemoteWindowBase* owner) {
    if (width == -2)
        width = owner ? owner->getDefaultCtrlWidth() : AI_DEFAULT_CTRL_WIDTH;
    return width > 0 ? aiScale(width) : width;
}
