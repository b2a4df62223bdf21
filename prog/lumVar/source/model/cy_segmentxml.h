// The segment element of the project file ("FinSeg%d"): what the casting work added to a segment that the
// casting sequences rebuild on every opening. The segment reader itself is FinSegment::readXml.
#ifndef LUMVAR_MODEL_CY_SEGMENTXML_H
#define LUMVAR_MODEL_CY_SEGMENTXML_H

#include "model/cy_finsegment.h"

class AIXmlDomTag;
class AIXmlStreamWriter;

// Writes "FinSeg%d" (the segment's index) into the writer's open element.
void cyWriteFinSegXml(const FinSegment& segment, AIXmlStreamWriter& xml);

// A list element of that name with one item element per line (PosReal1, PosReal2, Skip) into the writer's open
// element; nothing for an empty list.
void cyWriteSurveyLinesXml(AIXmlStreamWriter& xml, const SurveyLineList& lines, const char* listName,
                           const char* itemName);
// Appends one line per item element of the list element.
void cyReadSurveyLinesXml(SurveyLineList& lines, const AIXmlDomTag* listElement, const char* itemName);

// Up to four "AiPDPage" elements, then "StringTable" with one "ItemTxt" per cell in (row, column) order, into the
// writer's open element.
void cyWritePrepToCastXml(const CYPrepToCast& sheet, AIXmlStreamWriter& xml);
// Empties the sheet, then reads pages (beyond four ignored) and cells (a repeated cell keeps the first text).
void cyReadPrepToCastXml(CYPrepToCast& sheet, const AIXmlDomTag* element);

#endif
