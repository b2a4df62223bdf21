// hastRove's part of the project 2D diagram view: its Line2D items ask the model for a series of two value codes,
// label each point with its own values, export the model's table of the series and print through
// AiHastRovePrintDia2D.
#ifndef HASTROVE_DIAGRAM_HR_PROJVIEW_H
#define HASTROVE_DIAGRAM_HR_PROJVIEW_H

#include "shared/ai_projectglview2d.h"

#include <cstddef>

// Slots of a Line2D item's private values.
namespace hrLine2DSlot {
constexpr int kLineType = 0, kValX = 1, kValY = 2, kLabelX = 3, kLabelY = 4; // ints
constexpr int kExergate = 0;                                                 // double
constexpr int kName1 = 0, kName2 = 1, kNameCp = 2, kFilter = 3;              // texts
} // namespace hrLine2DSlot

// The five lines that describe a Line2D item to the model: the display names of base state, compare state and
// control point, then empty lines tagged with the item's ValX and ValY.
void hrLine2DSelection(AiGlBaseProject& project, const AiSelDataItem& item, AIStringList& selection);

// A point's label into buffer: " " then x "%.3lf" (labelX), "|" (both), y "%.3lf" (labelY); false (buffer empty)
// when neither is set. Cut at the buffer's size.
bool hrValueLabel(char* buffer, size_t size, const AiPoint2D& p, bool labelX, bool labelY);

// The one object all of hastRove's 2D views share.
const AiProjView2DProgram& hrProjView2DProgram();

#endif
