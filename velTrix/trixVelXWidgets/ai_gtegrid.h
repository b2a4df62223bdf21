// The grid side of release-test tables: reading a grid into a table when a program records, setting a grid from
// a table and comparing a grid with a table when the engine replays, and finding a window's grid by name.
#ifndef VELTRIX_WIDGETS_AI_GTEGRID_H
#define VELTRIX_WIDGETS_AI_GTEGRID_H

#include "ai_gteitem.h"

class AiGrid;
class AiGridRemoteWindowBase;

// Reads the grid's cells, trimmed, into the table: every column without a column text, else the
// white-space-separated grid columns it names. 0 on success; 1 for a null grid and for a column text without
// words or with a word that is no column of the grid (the table is then unchanged).
int readFromGrid(AiGTETable& table, AiGrid* grid, const char* columns);

// Writes the table into the grid's cells without raising change events. 0 on success; otherwise the grid is
// unchanged and the result is the number of column-map entries outside the grid, or 1 for a null grid or a
// table of fixed row size whose rows differ from the grid's. A table that is not of fixed row size first gives
// the grid its number of rows, telling the owner.
int setAiGridByGTETable(AiGrid* grid, const AiGTETable& table);

// Compares the grid with the expected table (see compareAiGTECells); 1 and no line for a null grid.
int compareAiGridWithTable(AIStringList& errors, AiGrid* grid, const AiGTETable& expected, AiGTETable& corrected);

enum AiGridFind { AiGridFind_None = 0, AiGridFind_One = 1, AiGridFind_Several = 2 };

// The window's grid of exactly this name: *grid is set only when there is exactly one.
AiGridFind findAiGridByName(const AiGridRemoteWindowBase* window, const char* name, AiGrid** grid);

#endif
