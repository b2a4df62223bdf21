#include "cy_gridtable.h"

#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "cy_gridvec3.h"

#include <wx/grid.h>
#include <wx/intl.h>

// The table methods of CYGridTable live with the as-cast step tables (lumVarCellGrids), below this library.

bool cyAskRowCount(wxWindow* parent, const wxString& caption, const wxString& prompt, int* rows, int lower) {
    int count = *rows;
    if (!enterAiInteger(parent, caption, prompt, &count, AiLimit_Both, lower, kCyMaxTableRows))
        return false;
    if (count < lower || count > kCyMaxTableRows) {
        showAiMessage(parent, _("Invalid number of rows"),
                      wxString::Format(_("The number of rows must lie between %d and %d!"), lower, kCyMaxTableRows));
        return false;
    }
    *rows = count;
    return true;
}
