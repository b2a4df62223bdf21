// Name-based access to the controls of a window, and the library-wide GUI scale.
//
// A window that owns named controls mixes in AiRemoteWindowBase; each named control mixes in AiRemoteCtrl and
// joins its window's list when it is built. Program code and the release-test engine find controls by name,
// reload them from their bound variables and learn of user changes through paramChanged.
#ifndef VELTRIX_WIDGETS_AI_REMOTEWINDOW_H
#define VELTRIX_WIDGETS_AI_REMOTEWINDOW_H

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "ai_string.h"

class wxWindow;
class AiRemoteCtrl;
class AiLabelCtrl;
class AiCheckCtrl;
class AiIntTxtCtrl;
class AiDoubleTxtCtrl;
class AiComboBoxCtrl;
class AiLogBarCtrl;

// Library defaults of the form widths, in design units.
const int AI_DEFAULT_LABEL_WIDTH = 120;
const int AI_DEFAULT_CTRL_WIDTH = 70;

class AiRemoteWindowBase {
public:
    AiRemoteWindowBase();
    // The controls outlive this part of the window (wx destroys them with the wx window afterwards): they are
    // detached here so that they never report to a window that is gone.
    virtual ~AiRemoteWindowBase();

    // Notifications from the window's controls and grids; every default does nothing.
    virtual void paramChanged(const char* name) {}
    virtual void gridChanged(const char* gridName) {}
    virtual void gridRowsChanged(const char* gridName) {}
    virtual void gridCellSelected(const char* gridName, int row, int col) {}
    virtual void gridDoubleCellChanged(const char* gridName, int row, int col, double value) {}
    virtual void gridIntCellChanged(const char* gridName, int row, int col, int value) {}
    virtual void gridCheckCellToggled(const char* gridName, int row, int col, bool state) {}
    virtual void gridComboCellTextChanged(const char* gridName, int row, int col, const wxString& text) {}
    virtual void gridComboCellChanged(const char* gridName, int row, int col, int index) {}
    // Label clicks: true when the window handled the click.
    virtual bool gridColLabelClicked(const char* gridName, int col) { return false; }
    virtual bool gridRowLabelClicked(const char* gridName, int row) { return false; }
    virtual bool gridColLabelDClicked(const char* gridName, int col) { return false; }
    virtual bool gridRowLabelDClicked(const char* gridName, int row) { return false; }

    // Walking the list of named controls (in the order of construction).
    AiRemoteCtrl* findCtrl(const char* name) const;
    AiLabelCtrl* findLabelCtrl(const char* name) const;
    AiCheckCtrl* findCheckCtrl(const char* name) const;
    AiComboBoxCtrl* findComboBoxCtrl(const char* name) const;
    void updateCtrls(const char* name);
    void enableCtrls(const char* name, bool enable);
    void setCtrlsEditable(const char* name, bool editable);
    void setCtrlToolTip(const char* name, const wxString& text);
    AiRemoteCtrl* firstCtrl() const { return m_firstCtrl; }

    // Typed access by name: false when the first control of the name is missing or of another kind.
    // None of the setters calls paramChanged.
    bool getIntValue(const char* name, int* out) const;
    bool getDoubleValue(const char* name, double* out) const;
    bool getComboSelection(const char* name, int* out) const;
    bool getComboText(const char* name, AIString* out) const;
    bool getLogBarPosition(const char* name, int* out) const;
    bool setIntValue(const char* name, int value);
    bool setLabelText(const char* name, const char* text);
    bool setComboSelection(const char* name, int index);
    bool setComboText(const char* name, const char* text);
    bool setLogBarPosition(const char* name, int position);
    void setDoubleFormat(const char* name, const char* format);

    // Form settings that rows read when they are built.
    const wxColour& getLabelColour() const { return m_labelColour; }
    bool getColourLabels() const { return m_colourLabels; }
    void setColourLabels(bool colourLabels) { m_colourLabels = colourLabels; }
    int getDefaultLabelWidth() const { return m_defaultLabelWidth; }
    void setDefaultLabelWidth(int width) { m_defaultLabelWidth = width; }
    int getDefaultCtrlWidth() const { return m_defaultCtrlWidth; }
    void setDefaultCtrlWidth(int width) { m_defaultCtrlWidth = width; }
    int getLabelProportion() const { return m_labelProportion; }
    int getCtrlProportion() const { return m_ctrlProportion; }

private:
    friend class AiRemoteCtrl;
    void addCtrl(AiRemoteCtrl* ctrl);
    void removeCtrl(AiRemoteCtrl* ctrl);

    AiRemoteWindowBase(const AiRemoteWindowBase&) = delete;
    AiRemoteWindowBase& operator=(const AiRemoteWindowBase&) = delete;

    AiRemoteCtrl* m_firstCtrl;
    AiRemoteCtrl* m_lastCtrl;
    wxColour m_labelColour;
    bool m_colourLabels;
    int m_defaultLabelWidth;
    int m_defaultCtrlWidth;
    int m_labelProportion;
    int m_ctrlProportion;
};

// Mixin of every named control; the concrete control derives from its wx class first.
class AiRemoteCtrl {
public:
    AiRemoteCtrl(AiRemoteWindowBase* owner, const wxString& name);

    // Slots 0 and 1 act when the name equals the control's (null counts as the empty name);
    // slots 2 and 3 also act for a null name.
    virtual void enableCtrl(const char* name, bool enable) {}
    virtual void setEditable(const char* name, bool editable) {}
    virtual void updateFromValue(const char* name) {}
    virtual void setLabelText(const char* name, const wxString& text) {}
    virtual bool isLabel() const { return false; }
    virtual void setBackgroundColour(const wxColour& colour) { m_ctrlBackground = colour; }
    virtual AiLabelCtrl* asLabelCtrl() { return nullptr; }
    virtual AiCheckCtrl* asCheckCtrl() { return nullptr; }
    virtual AiIntTxtCtrl* asIntTxtCtrl() { return nullptr; }
    virtual AiDoubleTxtCtrl* asDoubleTxtCtrl() { return nullptr; }
    virtual AiComboBoxCtrl* asComboBoxCtrl() { return nullptr; }
    virtual AiLogBarCtrl* asLogBarCtrl() { return nullptr; }
    virtual void setToolTip(const wxString& text) = 0;
    virtual void setFocus() = 0;

    const wxString& getName() const { return m_name; }
    AiRemoteWindowBase* getOwner() const { return m_owner; }
    AiRemoteCtrl* getNext() const { return m_next; }
    bool isEditable() const { return m_editable; }
    const wxColour& getBackgroundColour() const { return m_ctrlBackground; }

protected:
    // Not virtual: controls are destroyed through their wx class. Leaves the owner's list, so that a control
    // destroyed before its window leaves no dangling entry.
    ~AiRemoteCtrl();

    // Appends the control to the owner's list; the concrete constructor calls it once its fields are set.
    void joinOwner();
    bool nameIs(const char* name) const;
    bool nameMatches(const char* name) const { return !name || nameIs(name); }
    void notifyOwner();

    AiRemoteCtrl* m_next;
    bool m_editable;
    wxString m_name;
    AiRemoteWindowBase* m_owner;
    wxColour m_ctrlBackground;

private:
    friend class AiRemoteWindowBase;
};

// GUI scale: sizes in design units for a font pixel height of 11.
int aiScale(int n);
wxSize aiScaledSize(int w, int h);
wxSize aiScaledSize(const wxSize& size);
wxSize aiScaledRowSize(int w, int h);
int getAiGuiScale();
void setAiGuiScale(int pixelHeight, bool keepOwnFont);
void applyAiFont(wxWindow* window);
wxFont aiScaledFont(const wxFont& font);
int getAiBorderSize();

// Width resolution of rows and controls: -2 gives the window's default (the library's without a window), a
// positive width is scaled, anything else (-1: the widget default) passes unchanged.
int aiResolveLabelWidth(int width, const AiRemoteWindowBase* owner);
int aiResolveCtrlWidth(int width, const AiRemoteWindowBase* owner);

#endif
