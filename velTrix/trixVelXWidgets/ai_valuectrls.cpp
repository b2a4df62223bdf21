/*
 * Keeps what a control shows, the value in its member and an optional variable bound by the caller
 * in step. User input goes from the toolkit event into the member and the bound variable and then
 * to the owner through notifyOwner. Program changes go the other way: updateFromValue reads the
 * bound variable, corrects the member and redraws without telling the owner, so setters must write
 * the bound variable before calling it. Number fields keep their last good number while the text
 * is none. Two window-wide checks find the first entry that cannot be accepted. Bound variables
 * must outlive their control.
 */
#include "ai_valuectrls.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <dlfcn.h>

#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "ai_colour.h"
#include "ai_filenamectrl.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_typednumber.h"
#include "ai_wxstring.h"

// ---- free helpers ----------------------------------------------------------------------------------------------

namespace {

// A value equal to a limit is kept. A NaN passes unchanged in every mode, since each comparison
// with it is false.
template <class T> T clampToLimits(T value, int limitMode, T lower, T upper) {
    switch (limitMode) {
        case AiLimit_Lower:
            return value < lower ? lower : value;
        case AiLimit_Upper:
            return value > upper ? upper : value;
        case AiLimit_Both: {
            // The lower limit is applied last and wins when the two are crossed: value 5 with
            // lower 10 and upper 3 becomes 3, then 10.
            T v = value > upper ? upper : value;
            return v < lower ? lower : v;
        }
        // Any other mode means no limits at all.
        default:
            return value;
    }
}

} // namespace

int aiClampInt(int value, int limitMode, int lower, int upper) {
    return clampToLimits(value, limitMode, lower, upper);
}

double aiClampDouble(double value, int limitMode, double lower, double upper) {
    return clampToLimits(value, limitMode, lower, upper);
}

// Maps t from 0 to 1 onto minimum to maximum along an exponential curve that is exact at both
// ends. With 0 to 100 and curvature 2, t = 0.5 gives 100 * (e - 1) / (e^2 - 1), about 26.9, where
// a straight line would give 50.
double logBarValue(double t, double minimum, double maximum, double curvature) {
    // A curvature of 0 would divide zero by zero below; it and any negative curvature give the
    // straight line.
    if (curvature < 1e-10)
        return minimum + (maximum - minimum) * t;
    return minimum + (maximum - minimum) * (std::exp(t * curvature) - 1.0) / (std::exp(curvature) - 1.0);
}

AIString aiDoubleCtrlText(double value, const char* format) {
    AIString text;
    // Values this close to zero are written without the format, so the rest of a rounded sum such
    // as -3e-9 shows as 0.0. Other values get at most six significant digits by default: 1234567
    // becomes 1.23457e+06, while the stored number stays exact.
    if (std::fabs(value) < 1e-8)
        text = "0.0";
    else
        text.appendFormat(format ? format : "%lg", value);
    return text;
}

// Any character beyond ASCII makes the text no number; UTF-8 keeps it from looking like one.
bool aiParseIntText(const wxString& text, int* value) {
    return aiReadTypedInt(text.utf8_str(), value);
}

bool aiParseDoubleText(const wxString& text, double* value) {
    return aiReadTypedDouble(text.utf8_str(), value);
}

namespace {

const wxColour kReadOnlyBackground(245, 245, 245);
// A field whose text is not a number; the text colour is fixed with it.
const wxColour kNotNumberBackground(255, 190, 190);

// Searches depth first in child order, so the entry found is the first one in the order the
// windows were added.
wxWindow* firstRefusedEntry(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        // A dialog opened from this window is among its children too, but its entries are not part
        // of this check.
        if (child->IsTopLevel())
            continue;
        const AiTypedNumberEntry* entry = dynamic_cast<const AiTypedNumberEntry*>(child);
        // An entry the user cannot correct does not block. IsShown tells only the child's own
        // state, so an entry on a hidden page still counts.
        if (entry && child->IsShown() && child->IsEnabled() && entry->refusesTypedText())
            return child;
        if (wxWindow* inner = firstRefusedEntry(child))
            return inner;
    }
    return nullptr;
}

// The text of the label right before the control (a labelled row puts it there, or a row label holding it),
// trimmed; empty without one.
wxString labelBefore(const wxWindow* ctrl) {
    // The control must have a parent: it is used without a test.
    const wxWindowList& siblings = ctrl->GetParent()->GetChildren();
    const wxWindowList::compatibility_iterator self = siblings.Find(const_cast<wxWindow*>(ctrl));
    const wxWindow* before = self && self->GetPrevious() ? self->GetPrevious()->GetData() : nullptr;
    const wxStaticText* label = dynamic_cast<const wxStaticText*>(before);
    // The row label form is a window of its own; only its first child is looked at for the text.
    if (!label && dynamic_cast<const AiBottomTextLabel*>(before) && !before->GetChildren().empty())
        label = dynamic_cast<const wxStaticText*>(before->GetChildren().front());
    // GetLabelText drops the mnemonic mark, so "&Width" is named as "Width".
    return label ? wxString(label->GetLabelText()).Trim(true).Trim(false) : wxString();
}

// The text a cell shows, or the text of its editor while that is open.
wxString typedCellText(wxGrid* grid, int row, int col) {
    if (grid->IsCellEditControlShown() && grid->GetGridCursorRow() == row && grid->GetGridCursorCol() == col) {
        wxGridCellEditor* editor = grid->GetCellEditor(row, col);
        // An editor whose window is no text entry has no typed text to offer; the stored cell
        // value is used then.
        wxTextEntry* entry = editor ? dynamic_cast<wxTextEntry*>(editor->GetWindow()) : nullptr;
        const wxString text = entry ? entry->GetValue() : grid->GetCellValue(row, col);
        // GetCellEditor hands out a counted reference, and without this release the editor would
        // never be freed.
        if (editor)
            editor->DecRef();
        return text;
    }
    return grid->GetCellValue(row, col);
}

// Shows the message for the first typed text below `window` that cannot be stored; true when there was one.
bool refuseUnstorableText(wxWindow* window, wxWindow* dialog) {
    for (wxWindow* child : window->GetChildren()) {
        // A hidden or disabled window is skipped with everything inside it. File name controls are
        // left out, so their text may hold letters beyond Latin-1.
        if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled() || aiIsFileNameCtrl(child))
            continue;
        if (AiLabelCtrl* field = dynamic_cast<AiLabelCtrl*>(child)) {
            if (field->IsEditable() && !aiLettersBeyondLatin1(field->GetValue()).empty()) {
                field->SetFocus();
                const wxString label = labelBefore(field);
                // The text is already known to fail; the call is made for its message, under the
                // label the user sees or else the control's name.
                aiTypedTextStorable(dialog, label.empty() ? field->getName() : label, field->GetValue());
                return true;
            }
            continue;
        }
        if (wxGrid* grid = dynamic_cast<wxGrid*>(child)) {
            for (int row = 0; row < grid->GetNumberRows(); ++row)
                for (int col = 0; col < grid->GetNumberCols(); ++col) {
                    const wxString text = typedCellText(grid, row, col);
                    // Read-only cells are passed over, since the user could not correct them.
                    if (grid->IsReadOnly(row, col) || aiLettersBeyondLatin1(text).empty())
                        continue;
                    // The cell is brought into view and focused before the message opens, so the
                    // user can see which one is meant.
                    grid->SetGridCursor(row, col);
                    grid->MakeCellVisible(row, col);
                    grid->SetFocus();
                    // Grid rows count from 0 and the message from 1: row 4 is named as row 5.
                    aiTypedTextStorable(
                        dialog, wxString::Format(_("%s in row %d"), grid->GetColLabelValue(col), row + 1), text);
                    return true;
                }
            continue;
        }
        if (refuseUnstorableText(child, dialog))
            return true;
    }
    return false;
}

// One notch of the wheel is +-1; a synthesized event without a delta counts as no step.
int wheelNotches(const wxMouseEvent& event) {
    // Whole notches only: with a delta of 120 a rotation of 240 gives 2 and -120 gives -1, while
    // 60 gives 0 and is not carried over to the next event.
    int delta = event.GetWheelDelta();
    return delta > 0 ? event.GetWheelRotation() / delta : 0;
}

void applyReadOnlySwitch(wxTextCtrl* ctrl, bool editable) {
    ctrl->SetEditable(editable);
    aiSetFixedBackground(ctrl, editable ? *wxWHITE : kReadOnlyBackground);
}

} // namespace

// ---- AiTextCtrlBase ------------------------------------------------------------------------------------------

void AiTextCtrlBase::enableCtrl(const char* name, bool enable) {
    if (nameIs(name))
        Enable(enable);
}

void AiTextCtrlBase::setEditable(const char* name, bool editable) {
    if (!nameIs(name))
        return;
    // Kept beside the toolkit's own state because the text and wheel handlers read it: a read-only
    // field must not step with the wheel.
    m_editable = editable;
    applyReadOnlySwitch(this, editable);
}

void AiTextCtrlBase::setBackgroundColour(const wxColour& colour) {
    m_ctrlBackground = colour;
    aiSetFixedBackground(this, colour);
}

wxString aiNotANumberText(bool wholeNumber, const wxString& typed) {
    return wxString::Format(wholeNumber ? _("'%s' is not a whole number.") : _("'%s' is not a number."), typed);
}

wxString aiNotANumberText(const wxString& label, bool wholeNumber, const wxString& typed) {
    if (wholeNumber)
        return wxString::Format(_("%s is not a whole number: '%s'.\nType one whole number, e.g. 12."), label, typed);
    return wxString::Format(_("%s is not a number: '%s'.\nType one number, e.g. 12.5 or 12,5."), label, typed);
}

// Takes label and kind from the entry itself, so different number controls are named in the same
// words.
wxString aiNotANumberText(const AiTypedNumberEntry& entry, const wxString& typed) {
    return aiNotANumberText(entry.entryLabel(), entry.wantsWholeNumber(), typed);
}

namespace {

// What one checked spin needs between toolkit calls. It is allocated in aiCheckSpinText, belongs
// to the signal connection and is freed by that connection's destroy function.
struct AiSpinCheck {
    // Weak, because the callback can outlast the spin object; it reads null once the spin is gone.
    wxWeakRef<wxSpinCtrl> spin;
    wxString label;
    // The text last named: the toolkit asks for its value more than once as it takes it.
    wxString named;
};

// The value the spin holds, not what its text says.
double spinValueBefore(void* gtkSpin) {
    typedef void* (*GetAdjustment)(void* spin);
    typedef double (*AdjustmentValue)(void* adjustment);
    // Looked up once among the libraries already loaded, so no GTK header is needed here. The
    // pointer is null where the function does not exist, and the result then falls back to 0.
    static const GetAdjustment getAdjustment =
        reinterpret_cast<GetAdjustment>(dlsym(RTLD_DEFAULT, "gtk_spin_button_get_adjustment"));
    static const AdjustmentValue adjustmentValue =
        reinterpret_cast<AdjustmentValue>(dlsym(RTLD_DEFAULT, "gtk_adjustment_get_value"));
    void* adjustment = getAdjustment ? getAdjustment(gtkSpin) : nullptr;
    return adjustment && adjustmentValue ? adjustmentValue(adjustment) : 0.0;
}

// The toolkit asks for the value of the spin's text whenever it takes it (Return, the keys leaving, a step). A text
// that is not one whole number gives the value before, which the spin then shows again, and one message; an empty
// text (nothing typed yet) gives the value before.
int spinTextInput(void* gtkSpin, double* value, void* data) {
    AiSpinCheck* check = static_cast<AiSpinCheck*>(data);
    wxSpinCtrl* spin = check->spin.get();
    // Returning 0 leaves the signal unhandled, and the toolkit converts the text by itself.
    if (!spin)
        return 0;
    const wxString text = spin->GetTextValue();
    int typed = 0;
    // A whole number is pulled into the spin's range before it is handed over: with a range of 0
    // to 100 a typed 150 gives 100.
    if (aiParseIntText(text, &typed)) {
        *value = std::max(spin->GetMin(), std::min(spin->GetMax(), typed));
        return 1;
    }
    *value = spinValueBefore(gtkSpin);
    // Still answered with 1, as the value before has been put in place; only the message is left
    // out.
    if (text.Strip(wxString::both).empty() || text == check->named)
        return 1;
    check->named = text;
    const wxString message = aiNotANumberText(check->label, true, text);
    // The message runs later, so the lambda holds its own weak reference and text and not check,
    // which may be freed by then.
    wxWeakRef<wxSpinCtrl> shown(spin);
    // Once the toolkit has shown the value before again: the message is a window of its own.
    spin->CallAfter([shown, message] {
        if (shown)
            showAiMessage(shown.get(), _("Not a number"), message);
    });
    return 1;
}

} // namespace

// Meant to be called once per spin: each call connects a further handler with its own state. Where
// the GTK functions are not found or the spin has no native window yet, it does nothing.
void aiCheckSpinText(wxSpinCtrl* spin, const wxString& label) {
    typedef void (*SetNumeric)(void* spin, int numeric);
    typedef unsigned long (*ConnectData)(void* instance, const char* signal, void (*handler)(), void* data,
                                         void (*destroy)(void* data, void* closure), int flags);
    static const SetNumeric setNumeric =
        reinterpret_cast<SetNumeric>(dlsym(RTLD_DEFAULT, "gtk_spin_button_set_numeric"));
    static const ConnectData connect = reinterpret_cast<ConnectData>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
    if (!spin || !spin->GetHandle() || !setNumeric || !connect)
        return;
    // In numeric mode the toolkit drops letters as they are typed, and spinTextInput would never
    // see a wrong text to name.
    setNumeric(spin->GetHandle(), 0);
    AiSpinCheck* check = new AiSpinCheck{spin, label, wxString()};
    // The connection takes over check: the destroy function deletes it when the handler is
    // removed.
    connect(
        spin->GetHandle(), "input", reinterpret_cast<void (*)()>(&spinTextInput), check,
        [](void* data, void*) { delete static_cast<AiSpinCheck*>(data); }, 0);
    // A text typed anew is named again, the same as before included.
    spin->Bind(wxEVT_TEXT, [check](wxCommandEvent& event) {
        // Any other text clears the memory: after "1x" was named, a 5 in between makes a second
        // "1x" count as new.
        if (check->spin && check->spin->GetTextValue() != check->named)
            check->named.clear();
        // Skipped so that the dialog's own handlers still get the text event.
        event.Skip();
    });
}

// ---- AiNumberFieldBase ---------------------------------------------------------------------------------------

bool aiNumberFieldsAccepted(wxWindow* window) {
    // A null window has nothing to refuse and is accepted.
    wxWindow* refused = window ? firstRefusedEntry(window) : nullptr;
    if (!refused)
        return true;
    refused->SetFocus();
    wxString text;
    if (wxTextCtrl* typed = dynamic_cast<wxTextCtrl*>(refused)) {
        // With everything selected, the next key replaces the wrong text.
        typed->SelectAll();
        text = typed->GetValue();
    }
    // Cannot be null: firstRefusedEntry returns only windows that have this interface.
    AiTypedNumberEntry* entry = dynamic_cast<AiTypedNumberEntry*>(refused);
    // Set before the message opens, so it already holds while the message has the focus.
    entry->setNamed(true);
    showAiMessage(window, _("Not a number"), aiNotANumberText(*entry, text));
    return false;
}

bool aiTypedTextsAccepted(wxWindow* window) {
    // The window is both the place searched and the parent of the message.
    return !window || !refuseUnstorableText(window, window);
}

wxString AiNumberFieldBase::fieldLabel() const {
    // A label set for the field comes first, then the one found beside it, then the control's
    // name.
    if (!m_fieldLabel.empty())
        return m_fieldLabel;
    const wxString text = labelBefore(this);
    return text.empty() ? m_name : text;
}

// A look the program sets while the error look is on becomes the field's own, shown once the text is a number.
void AiNumberFieldBase::setEditable(const char* name, bool editable) {
    AiTextCtrlBase::setEditable(name, editable);
    // The base call has just painted the normal or read-only colour over the error look; this
    // takes that colour as the field's own and puts the error look back.
    if (nameIs(name) && !m_holdsNumber)
        keepOwnLook();
}

void AiNumberFieldBase::setBackgroundColour(const wxColour& colour) {
    AiTextCtrlBase::setBackgroundColour(colour);
    if (!m_holdsNumber)
        keepOwnLook();
}

void AiNumberFieldBase::setToolTip(const wxString& text) {
    // Remembered in any case; while the error tip is up it is only stored, and showHoldsNumber
    // brings it out later.
    m_ownToolTip = text;
    if (m_holdsNumber)
        SetToolTip(text);
}

void AiNumberFieldBase::keepOwnLook() {
    // A null colour records that none was set; setting it back later returns the field to its
    // default colour instead of freezing the present one.
    m_ownBackground = UseBackgroundColour() ? GetBackgroundColour() : wxNullColour;
    m_ownForeground = UseForegroundColour() ? GetForegroundColour() : wxNullColour;
    // Has to come after the two reads, or the error colour would be kept as the field's own.
    aiSetFixedBackground(this, kNotNumberBackground);
}

void AiNumberFieldBase::showHoldsNumber(bool holdsNumber, const wxString& keptValue) {
    if (!holdsNumber) {
        // Only the first wrong text saves the look. On the next wrong key the field is already in
        // the error colours, and saving again would lose the real ones.
        if (m_holdsNumber)
            keepOwnLook();
        m_holdsNumber = false;
        // Renewed on every call, as the kept value may have changed since.
        SetToolTip(wxString::Format(_("Not a number: the value stays %s until one number is typed (e.g. 12.5 or 12,5)"),
                                    keptValue));
        return;
    }
    // Good text after good text has nothing to restore, which spares a repaint on each key.
    if (m_holdsNumber)
        return;
    m_holdsNumber = true;
    SetBackgroundColour(m_ownBackground);
    SetForegroundColour(m_ownForeground);
    Refresh();
    SetToolTip(m_ownToolTip);
}

// ---- AiLabelCtrl ---------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiLabelCtrl, AiTextCtrlBase)
    EVT_TEXT(wxID_ANY, AiLabelCtrl::OnText)
    EVT_KILL_FOCUS(AiLabelCtrl::OnKillFocus)
wxEND_EVENT_TABLE();
// clang-format on

AiLabelCtrl::AiLabelCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, AIString* boundText,
                         bool editable, int width)
    : AiTextCtrlBase(owner, name), m_boundText(boundText) {
    init(parent, editable, width);
    if (m_boundText)
        updateFromValue(nullptr);
}

AiLabelCtrl::AiLabelCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, bool editable, int width)
    : AiTextCtrlBase(owner, name), m_boundText(nullptr) {
    init(parent, editable, width);
}

void AiLabelCtrl::init(wxWindow* parent, bool editable, int width) {
    // The native window is made only here, after the members are set; the calls below need it to
    // exist.
    Create(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(aiResolveCtrlWidth(width, m_owner), -1), 0);
    m_editable = editable;
    SetEditable(editable);
    // An editable field keeps its default background here; only a later setEditable paints it
    // white.
    if (!editable)
        aiSetFixedBackground(this, kReadOnlyBackground);
    joinOwner();
}

void AiLabelCtrl::updateFromValue(const char* name) {
    if (!nameMatches(name))
        return;
    // The bound variable wins over the member; without one the last text is shown again.
    if (m_boundText)
        m_text = *m_boundText;
    // ChangeValue sends no text event, so OnText does not run and the owner is not told.
    ChangeValue(toWxString(m_text));
}

void AiLabelCtrl::setLabelText(const char* name, const wxString& text) {
    if (nameMatches(name))
        setText(toAIString(text));
}

void AiLabelCtrl::setText(const AIString& text) {
    m_text = text;
    // Written too, or the next updateFromValue would bring the old text back.
    if (m_boundText)
        *m_boundText = m_text;
    ChangeValue(toWxString(m_text));
}

void AiLabelCtrl::OnText(wxCommandEvent& event) {
    if (!m_editable)
        return;
    // Stored on every key, so nothing is left to be taken over when the focus leaves.
    m_text = toAIString(GetValue());
    if (m_boundText)
        *m_boundText = m_text;
    notifyOwner();
}

void AiLabelCtrl::OnKillFocus(wxFocusEvent& event) {
    // Skipped because the native text control has its own work to do when it loses the focus.
    event.Skip();
}

// ---- AiNumberTxtCtrl -----------------------------------------------------------------------------------------

template <class T>
AiNumberTxtCtrl<T>::AiNumberTxtCtrl(AiRemoteWindowBase* owner, const wxString& name, T* boundValue, int limitMode,
                                    T lower, T upper)
    : AiNumberFieldBase(owner, name), m_value(lower), m_lower(lower), m_upper(upper), m_boundValue(boundValue),
      m_limitMode(limitMode) {}

// Called from the derived constructors and not from the base one, because updateFromValue needs
// the derived class's valueText, which a base constructor cannot reach.
template <class T> void AiNumberTxtCtrl<T>::create(wxWindow* parent, int width) {
    // Every typed character is kept, none filtered: a text with a blank or a letter in it is named, never joined
    // into another number.
    Create(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(aiResolveCtrlWidth(width, m_owner), -1), 0);
    // Fills the field before the owner gets to know it. Without a bound variable the first value
    // is the lower limit, the start value of m_value, even when no limits apply.
    updateFromValue(nullptr);
    joinOwner();
}

template <class T> void AiNumberTxtCtrl<T>::updateFromValue(const char* name) {
    if (!nameMatches(name))
        return;
    if (m_boundValue)
        m_value = *m_boundValue;
    // Limits apply here and not while typing: in a field from 10 to 50, typing 25 passes through
    // 2, which must not jump to 10. The corrected number also goes back to the bound variable, so
    // 150 with an upper limit of 100 becomes 100 in both.
    m_value = clampToLimits(m_value, m_limitMode, m_lower, m_upper);
    if (m_boundValue)
        *m_boundValue = m_value;
    ChangeValue(valueText());
    // Replacing the text can move the caret to the front, which would put the next typed digit
    // before the number.
    SetInsertionPointEnd();
    // The field now shows the stored number, so any error look ends.
    showHoldsNumber(true, wxString());
}

template <class T> bool AiNumberTxtCtrl<T>::takeTypedText() {
    // Parsed into a local, so a text that is no number leaves m_value as it was.
    T v = 0;
    const bool number = parseText(GetValue(), &v);
    // The number is taken as typed, even outside the limits, and the bound variable holds it so
    // until updateFromValue runs, at the latest when the focus leaves.
    if (number) {
        m_value = v;
        if (m_boundValue)
            *m_boundValue = m_value;
    }
    // After a good text valueText is the new number, after a bad one the kept number that the tip
    // names.
    showHoldsNumber(number, valueText());
    return number;
}

template <class T> void AiNumberTxtCtrl<T>::OnMouseWheel(wxMouseEvent& event) {
    int notches = wheelNotches(event);
    if (!m_editable || notches == 0)
        return;
    // Steps from the last good number, so turning the wheel also replaces a text that is none.
    m_value = steppedValue(notches);
    // Needed before the refresh: updateFromValue reads the bound variable and would undo the step.
    if (m_boundValue)
        *m_boundValue = m_value;
    updateFromValue(nullptr);
    notifyOwner();
}

template <class T> void AiNumberTxtCtrl<T>::OnKillFocus(wxFocusEvent& event) {
    // Leaving rewrites a number in its standard form and within its limits. A wrong text stays
    // visible with its error look, for the user to correct.
    if (holdsNumber())
        updateFromValue(nullptr);
    event.Skip();
}

// The template's members are defined in this file, so the two types in use must be instantiated
// here for other files to link.
template class AiNumberTxtCtrl<int>;
template class AiNumberTxtCtrl<double>;

// ---- AiIntTxtCtrl --------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiIntTxtCtrl, AiNumberTxtCtrl<int>)
    EVT_TEXT(wxID_ANY, AiIntTxtCtrl::OnText)
    EVT_MOUSEWHEEL(AiIntTxtCtrl::OnMouseWheel)
    EVT_KILL_FOCUS(AiIntTxtCtrl::OnKillFocus)
wxEND_EVENT_TABLE();
// clang-format on

AiIntTxtCtrl::AiIntTxtCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, int* boundValue,
                           int limitMode, int lower, int upper, int width)
    : AiNumberTxtCtrl<int>(owner, name, boundValue, limitMode, lower, upper) {
    create(parent, width);
}

AiIntTxtCtrl::AiIntTxtCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, int limitMode, int lower,
                           int upper, int width)
    : AiNumberTxtCtrl<int>(owner, name, nullptr, limitMode, lower, upper) {
    create(parent, width);
}

wxString AiIntTxtCtrl::valueText() const {
    return wxString::Format("%d", m_value);
}

int AiIntTxtCtrl::steppedValue(int notches) const {
    // Added in a wider type, as int overflow is undefined: 2147483647 plus one notch stays
    // 2147483647. The field's own limits follow in updateFromValue.
    long long v = static_cast<long long>(m_value) + notches;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

void AiIntTxtCtrl::setValue(int v) {
    m_value = v;
    // Written first because updateFromValue reads it back. A number outside the limits is
    // corrected there, in both places.
    if (m_boundValue)
        *m_boundValue = v;
    updateFromValue(nullptr);
}

void AiIntTxtCtrl::OnText(wxCommandEvent& event) {
    if (takeTypedText())
        notifyOwner();
    // Also runs after a wrong text and after notifyOwner: whatever was put into the bound variable
    // directly in the meantime gives way to the control's number.
    if (m_boundValue)
        *m_boundValue = m_value;
}

// ---- AiDoubleTxtCtrl -----------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiDoubleTxtCtrl, AiNumberTxtCtrl<double>)
    EVT_TEXT(wxID_ANY, AiDoubleTxtCtrl::OnText)
    EVT_MOUSEWHEEL(AiDoubleTxtCtrl::OnMouseWheel)
    EVT_KILL_FOCUS(AiDoubleTxtCtrl::OnKillFocus)
wxEND_EVENT_TABLE();
// clang-format on

AiDoubleTxtCtrl::AiDoubleTxtCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, double* boundValue,
                                 double wheelStep, int limitMode, double lower, double upper, int width)
    : AiNumberTxtCtrl<double>(owner, name, boundValue, limitMode, lower, upper), m_wheelStep(wheelStep),
      m_format(nullptr) {
    create(parent, width);
}

wxString AiDoubleTxtCtrl::valueText() const {
    return toWxString(aiDoubleCtrlText(m_value, m_format));
}

double AiDoubleTxtCtrl::steppedValue(int notches) const {
    // Neither rounded nor limited here: 2.0 with a step of 0.1 and three notches gives about 2.3,
    // and the caller applies the limits.
    return m_value + notches * m_wheelStep;
}

// The format must take exactly one double. The shown text changes only with the next
// updateFromValue.
void AiDoubleTxtCtrl::setFormat(const char* format) {
    if (format) {
        m_formatText = format;
        // Points into m_formatText and so has to be taken again after each assignment to it.
        m_format = m_formatText.text();
    } else {
        m_formatText.clear();
        m_format = nullptr;
    }
}

void AiDoubleTxtCtrl::OnText(wxCommandEvent& event) {
    if (takeTypedText())
        notifyOwner();
}

// ---- AiCheckCtrl ---------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiCheckCtrl, wxCheckBox)
    EVT_CHECKBOX(wxID_ANY, AiCheckCtrl::OnCheck)
    EVT_KILL_FOCUS(AiCheckCtrl::OnKillFocus)
wxEND_EVENT_TABLE();
// clang-format on

AiCheckCtrl::AiCheckCtrl(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& label, const wxString& name,
                         int* boundValue, int width)
    : wxCheckBox(parent, wxID_ANY, label, wxDefaultPosition, wxSize(aiResolveCtrlWidth(width, owner), -1), 0),
      AiRemoteCtrl(owner, name), m_value(boundValue ? *boundValue : 0), m_boundValue(boundValue),
      m_width(aiResolveCtrlWidth(width, owner)) {
    // Only 1 is shown as checked: a bound 2 gives an empty box, while m_value stays 2 until the
    // user clicks.
    SetValue(m_value == 1);
    // The least size follows the best one, so that a later font still fits the label; until a sizer places it,
    // the box is drawn at its size: that fits the label too.
    SetMinSize(wxDefaultSize);
    SetSize(GetBestSize());
    joinOwner();
}

wxSize AiCheckCtrl::DoGetBestSize() const {
    wxSize best = wxCheckBox::DoGetBestSize();
    // The given width is a lower bound: with 120 a label that needs 180 still gets 180.
    best.x = std::max(best.x, m_width);
    return best;
}

void AiCheckCtrl::enableCtrl(const char* name, bool enable) {
    if (nameIs(name))
        Enable(enable);
}

void AiCheckCtrl::setEditable(const char* name, bool editable) {
    // A check box has no read-only state, so not editable means disabled.
    if (nameIs(name))
        Enable(editable);
}

void AiCheckCtrl::updateFromValue(const char* name) {
    if (!nameMatches(name))
        return;
    if (m_boundValue)
        m_value = *m_boundValue;
    SetValue(m_value == 1);
}

void AiCheckCtrl::setValue(int v) {
    m_value = v;
    if (m_boundValue)
        *m_boundValue = v;
    updateFromValue(nullptr);
}

void AiCheckCtrl::OnCheck(wxCommandEvent& event) {
    // A click always stores 0 or 1, whatever number was there before.
    m_value = IsChecked() ? 1 : 0;
    if (m_boundValue)
        *m_boundValue = m_value;
    notifyOwner();
}

void AiCheckCtrl::OnKillFocus(wxFocusEvent& event) {
    // Reads the bound variable once more, so a change made elsewhere shows at the latest when the
    // focus leaves.
    updateFromValue(nullptr);
    event.Skip();
}

// ---- AiComboBoxCtrl ------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiComboBoxCtrl, wxComboBox)
    EVT_COMBOBOX(wxID_ANY, AiComboBoxCtrl::OnSelect)
    EVT_KILL_FOCUS(AiComboBoxCtrl::OnKillFocus)
wxEND_EVENT_TABLE();
// clang-format on

AiComboBoxCtrl::AiComboBoxCtrl(wxWindow* parent, AiRemoteWindowBase* owner, int count, const wxString items[],
                               const wxString& name, int width)
    : AiRemoteCtrl(owner, name), m_count(0), m_items(nullptr), m_boundText(nullptr), m_index(0), m_boundIndex(nullptr),
      m_enableWish(true) {
    init(parent, count, items, width);
}

AiComboBoxCtrl::AiComboBoxCtrl(wxWindow* parent, AiRemoteWindowBase* owner, int count, const wxString items[],
                               const wxString& name, int* boundIndex, int width)
    : AiRemoteCtrl(owner, name), m_count(0), m_items(nullptr), m_boundText(nullptr), m_index(0),
      m_boundIndex(boundIndex), m_enableWish(true) {
    if (boundIndex)
        m_index = *boundIndex;
    // An index past the end selects the last item: 7 with three items becomes 2. An empty list
    // gives -1, which the next test lifts to 0. The bound index itself is not corrected.
    if (m_index > count - 1)
        m_index = count - 1;
    if (m_index < 0)
        m_index = 0;
    init(parent, count, items, width);
}

AiComboBoxCtrl::AiComboBoxCtrl(wxWindow* parent, AiRemoteWindowBase* owner, int count, const wxString items[],
                               const wxString& name, AIString* boundText, int width)
    : AiRemoteCtrl(owner, name), m_count(0), m_items(nullptr), m_boundText(boundText), m_index(0),
      m_boundIndex(nullptr), m_enableWish(true) {
    // Copied ahead of init because lastItemEqualTo searches m_items; init then finds the list
    // present and does not copy it again.
    copyItems(count, items);
    if (boundText) {
        int last = lastItemEqualTo(*boundText);
        // A text that is no item selects the first one and stays as it is in the bound variable.
        m_index = last >= 0 ? last : 0;
    }
    init(parent, count, items, width);
}

AiComboBoxCtrl::~AiComboBoxCtrl() {
    delete[] m_items;
}

void AiComboBoxCtrl::copyItems(int count, const wxString items[]) {
    // The old list goes first, so items must never be m_items itself.
    delete[] m_items;
    m_items = nullptr;
    m_count = count > 0 && items ? count : 0;
    if (m_count == 0)
        return;
    m_items = new wxString[m_count];
    for (int i = 0; i < m_count; i++)
        m_items[i] = items[i];
}

void AiComboBoxCtrl::init(wxWindow* parent, int count, const wxString items[], int width) {
    if (!m_items)
        copyItems(count, items);
    Create(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(aiResolveCtrlWidth(width, m_owner), -1), m_count,
           m_items, wxCB_READONLY);
    // An empty box is disabled but keeps m_enableWish, so a later setItems with lines can enable
    // it again.
    if (m_count == 0) {
        Disable();
    } else {
        SetSelection(m_index);
        updateFromValue(nullptr);
    }
    joinOwner();
}

// Goes through the whole list, so the last of several equal items is found: A, B, A gives 2 for A.
// -1 means none.
int AiComboBoxCtrl::lastItemEqualTo(const AIString& text) const {
    int found = -1;
    for (int i = 0; i < m_count; i++)
        if (isEqualText(toAIString(m_items[i]).text(), text.text(), 5000))
            found = i;
    return found;
}

void AiComboBoxCtrl::enableCtrl(const char* name, bool enable) {
    if (!nameIs(name))
        return;
    Enable(enable && m_count > 0);
    // The wish is kept even when an empty list overrules it, and setItems applies it once there
    // are lines.
    m_enableWish = enable;
}

void AiComboBoxCtrl::updateFromValue(const char* name) {
    if (!nameMatches(name))
        return;
    if (m_boundIndex)
        m_index = *m_boundIndex;
    // A bound text outranks a bound index; when it matches no item, the index found so far stays.
    if (m_boundText) {
        int last = lastItemEqualTo(*m_boundText);
        if (last >= 0)
            m_index = last;
    }
    // The upper bound is tested first: with no items it gives -1, which the next test turns into
    // 0.
    if (m_index > m_count - 1)
        m_index = m_count - 1;
    if (m_index < 0)
        m_index = 0;
    // Without this an empty list would be read at index 0.
    if (m_count == 0)
        return;
    m_currentText = toAIString(m_items[m_index]);
    SetSelection(m_index);
}

void AiComboBoxCtrl::setItems(const AIStringList& lines) {
    m_index = 0;
    if (m_boundIndex)
        *m_boundIndex = 0;
    int count = 0;
    for (AIStringListItem* line = lines.first(); line; line = line->next)
        count++;
    if (count == 0) {
        copyItems(0, nullptr);
        Clear();
        Disable();
        return;
    }
    wxString* items = new wxString[count];
    // An unchanged list is not rebuilt; only the selection is set anew.
    bool same = count == m_count;
    int i = 0;
    for (AIStringListItem* line = lines.first(); line; line = line->next, i++) {
        items[i] = toWxString(line->text);
        // Tag 1 marks the line to select. With several marked lines the last wins, with none the
        // first line is selected.
        if (line->tag == 1)
            m_index = i;
        // same is false from the start when the counts differ, which keeps this from reading past
        // the end of m_items.
        if (same && items[i] != m_items[i])
            same = false;
    }
    if (m_boundIndex)
        *m_boundIndex = m_index;
    if (!same) {
        copyItems(count, items);
        Clear();
        Append(count, m_items);
    }
    delete[] items;
    SetSelection(m_index);
    // The box may have been disabled for an empty list before, so the last wish is applied again.
    Enable(m_enableWish);
}

void AiComboBoxCtrl::selectText(const AIString& text) {
    // Stored before the search: a text that is no item still reaches the bound variable, while the
    // selection stays.
    if (m_boundText)
        *m_boundText = text;
    wxString wanted = toWxString(text);
    for (int i = 0; i < m_count; i++) {
        if (m_items[i] == wanted) {
            m_index = i;
            if (m_boundIndex)
                *m_boundIndex = i;
            updateFromValue(nullptr);
            return;
        }
    }
}

void AiComboBoxCtrl::setSelection(int index) {
    m_index = index;
    if (m_boundIndex)
        *m_boundIndex = index;
    // The bound text has to follow, or updateFromValue would go back to the item it still names.
    // An index outside the list leaves it alone.
    if (m_boundText && index >= 0 && index < m_count)
        *m_boundText = toAIString(m_items[index]);
    updateFromValue(nullptr);
}

void AiComboBoxCtrl::OnSelect(wxCommandEvent& event) {
    wxString text = GetValue();
    m_currentText = toAIString(text);
    m_index = 0;
    // The index is found by text and the last equal item counts, as in lastItemEqualTo.
    for (int i = 0; i < m_count; i++)
        if (m_items[i] == text)
            m_index = i;
    if (m_boundIndex)
        *m_boundIndex = m_index;
    // The comparison guards the empty list, where index 0 has no item.
    if (m_boundText && m_index < m_count)
        *m_boundText = toAIString(m_items[m_index]);
    notifyOwner();
}

void AiComboBoxCtrl::OnKillFocus(wxFocusEvent& event) {
    updateFromValue(nullptr);
    event.Skip();
}

// ---- AiLogBarCtrl --------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiLogBarCtrl, wxWindow)
    EVT_SCROLL(AiLogBarCtrl::OnScroll)
    EVT_SIZE(AiLogBarCtrl::OnSize)
wxEND_EVENT_TABLE();
// clang-format on

AiLogBarCtrl::AiLogBarCtrl(wxWindow* parent, AiRemoteWindowBase* owner, wxStaticText* valueLabel, const wxString& name,
                           double* boundValue, int* boundPosition, int steps, double minimum, double maximum,
                           double curvature)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0), AiRemoteCtrl(owner, name), m_position(0),
      m_steps(steps), m_ownValue(0.0), m_ownPosition(0), m_boundValue(boundValue ? boundValue : &m_ownValue),
      m_boundPosition(boundPosition ? boundPosition : &m_ownPosition), m_minimum(minimum), m_maximum(maximum),
      m_curvature(curvature), m_slider(nullptr), m_valueLabel(valueLabel) {
    // A slider needs a range above zero, so without steps it gets 1; setPosition still holds the
    // position at 0 then.
    m_slider = new wxSlider(this, wxID_ANY, 0, 0, steps > 0 ? steps : 1, wxDefaultPosition, wxDefaultSize,
                            wxSL_HORIZONTAL | wxSL_BOTH);
    // GTK's scale draws nothing when it gets less than its natural height.
    int height = m_slider->GetBestSize().GetHeight();
    m_slider->SetMinSize(wxSize(-1, height > aiScale(20) ? height : aiScale(20)));
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_slider, 100, wxEXPAND);
    SetSizer(sizer);
    joinOwner();
    // Last, since it needs the slider. The position decides: the bound value is overwritten with
    // the value belonging to it.
    setPosition(*m_boundPosition);
}

double AiLogBarCtrl::valueAt(int position) const {
    // The cast keeps the fraction: position 5 of 10 gives 0.5, where whole-number division would
    // give 0.
    double t = m_steps > 0 ? static_cast<double>(position) / m_steps : 0.0;
    return logBarValue(t, m_minimum, m_maximum, m_curvature);
}

void AiLogBarCtrl::setPosition(int position) {
    int top = m_steps > 0 ? m_steps : 0;
    // Kept within 0 to m_steps. The bound pointers written next are never null, as the constructor
    // points them at the control's own members when none are given.
    m_position = position < 0 ? 0 : (position > top ? top : position);
    *m_boundPosition = m_position;
    *m_boundValue = valueAt(m_position);
    m_slider->SetValue(m_position);
    updateLabel();
}

void AiLogBarCtrl::updateFromValue(const char* name) {
    // Only the position is read back; a new number in the bound value alone is replaced by the one
    // the position gives.
    if (nameMatches(name))
        setPosition(*m_boundPosition);
}

void AiLogBarCtrl::enableCtrl(const char* name, bool enable) {
    if (!nameIs(name))
        return;
    aiSetFixedBackground(this, enable ? wxColour(192, 192, 192) : wxColour(100, 100, 100));
    m_slider->Enable(enable);
}

void AiLogBarCtrl::updateLabel() {
    // The label is optional and belongs to the caller.
    if (!m_valueLabel)
        return;
    AIString text;
    // Two significant digits: 26.894 shows as 27 and 1234 as 1.2e+03.
    text.appendFormat("%.2lg", *m_boundValue);
    m_valueLabel->SetLabel(toWxString(text));
}

void AiLogBarCtrl::OnScroll(wxScrollEvent& event) {
    int position = event.GetPosition();
    // One movement can raise several scroll events for the same position; only the first is passed
    // on.
    if (position == m_position)
        return;
    m_position = position;
    *m_boundPosition = m_position;
    *m_boundValue = valueAt(m_position);
    // The owner hears first, so the label shows the bound value as it stands after the owner's
    // handling.
    notifyOwner();
    updateLabel();
}

void AiLogBarCtrl::OnSize(wxSizeEvent& event) {
    // Fits the slider, the sizer's only item, to the new size of the bar.
    Layout();
}
