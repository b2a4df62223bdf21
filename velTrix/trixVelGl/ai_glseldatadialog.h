// The dialog in which the user edits one data item of a diagram: name, flash and visibility states and colour.
// The programs derive their item dialog and add the controls of their kinds through the hooks. The controls write
// straight into the item; only the colour waits in a working copy until OK.
#ifndef VELTRIX_TRIXVELGL_AI_GLSELDATADIALOG_H
#define VELTRIX_TRIXVELGL_AI_GLSELDATADIALOG_H

#include "ai_colour.h"
#include "ai_modaldialog.h"
#include "ai_stringlist.h"

class AiSelDataItem;

// "0: invisible", "1: visible".
void aiFillVisStateTexts(AIStringList& list);
// The line types 0 to 4: "solid", "dashed", "dashed tight", "dotdashed", "dotdashed tight".
void aiFillLineTypeTexts(AIStringList& list);

class AiSelDataItemDialog : public AiModalDialogBase {
public:
    static const int kColourButtonId = 12;
    static const int kDefaultNameButtonId = 0;

    AiSelDataItemDialog(wxWindow* parent, const wxString& title);

    // Before buildLayout.
    void setItem(AiSelDataItem* item, int diagramKind, bool nameEditable);
    void updateColourSwatch();

    bool acceptDialog() override;
    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;

    AiSelDataItem* item() const { return m_item; }
    double workingRed() const { return m_rgb[0]; }
    double workingGreen() const { return m_rgb[1]; }
    double workingBlue() const { return m_rgb[2]; }
    wxWindow* colourSwatch() const { return m_swatch; }

protected:
    // The derived dialog's controls, after the base's rows.
    virtual void addKindControls(wxSizer* mainSizer) { (void)mainSizer; }
    virtual void reservedHook2() {}
    virtual void reservedHook3() {}
    // Every parameter change, after the base handled it.
    virtual void kindParamChanged(const char* name) { (void)name; }
    // Every button other than OK and Cancel, after the base handled it.
    virtual void kindButton(int id) { (void)id; }
    // True shows the "Def.Name" button (id 0) when the name is editable.
    virtual bool offersDefaultName(int type) {
        (void)type;
        return false;
    }

    AiSelDataItem* m_item;
    double m_rgb[3];
    bool m_nameEditable;
    int m_diagramKind;
    // For the derived dialog's controls; the base leaves them alone.
    void* m_kindCtrls[10];
    int m_kindValues[10];

private:
    void chooseColour();

    wxWindow* m_swatch;
    AIString m_name;
    AIStringList m_visTexts;
};

#endif
