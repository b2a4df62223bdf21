#include "setup/cy_gridvec3.h"

#include "ai_wxstring.h"
#include "model/cy_settings.h"

#include <wx/grid.h>

namespace {

bool cellExists(const wxGrid* grid, int row, int col) {
    return grid && row >= 0 && col >= 0 && row < grid->GetNumberRows() && col < grid->GetNumberCols();
}

} // namespace

AIString cyCellText(const wxGrid* grid, int row, int col) {
    if (!cellExists(grid, row, col))
        return AIString();
    return toAIString(grid->GetCellValue(row, col));
}

void cySetCellText(wxGrid* grid, int row, int col, const char* text) {
    if (cellExists(grid, row, col))
        grid->SetCellValue(row, col, toWxString(text ? text : ""));
}

bool readGridVec3(AiPoint3D& point, wxGrid* grid, int row, int col, const CYSettings& settings) {
    const AIString x = cyCellText(grid, row, col);
    const AIString y = cyCellText(grid, row, col + 1);
    const AIString z = cyCellText(grid, row, col + 2);
    return cyReadVec3Texts(x.text(), y.text(), z.text(), settings, point);
}

void writeGridVec3(const AiPoint3D& point, wxGrid* grid, int row, int col, const CYSettings& settings) {
    writeGridVec3Cols(point, grid, row, col, col + 1, col + 2, settings);
}

void writeGridVec3Cols(const AiPoint3D& point, wxGrid* grid, int row, int colX, int colY, int colZ,
                       const CYSettings& settings) {
    AIString x, y, z;
    cyFormatVec3(point, settings, x, y, z);
    cySetCellText(grid, row, colX, x.text());
    cySetCellText(grid, row, colY, y.text());
    cySetCellText(grid, row, colZ, z.text());
}

void writeGridVec3Digits(wxGrid* grid, int row, int col, const AiPoint3D& point, int decimals, AIString& scratch) {
    const double xyz[3] = {point.x, point.y, point.z};
    for (int k = 0; k < 3; ++k)
        cySetCellText(grid, row, col + k, cyFormatNumber(xyz[k], decimals, scratch).text());
}
