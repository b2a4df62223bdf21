// Projects for the exports and dumps: bridges of seven segments with an up, a down and a both-match sequence, the
// project whose export is the golden file testdata/assembly/golden.hrbt, and the mould data a dump is rebuilt from.
#ifndef LUMVAR_MODEL_TESTS_CY_EXPORT_FIXTURE_H
#define LUMVAR_MODEL_TESTS_CY_EXPORT_FIXTURE_H

#include "model/cy_cumuldata.h"

#include <functional>
#include <initializer_list>

// The segment cast exactly where its casting curve set it out.
void cyCastAsSetOut(FinSegment& seg);

// Fills an empty model with bridges of seven segments each: Up {0, 1, 2}, Down {6, 5, 4} and the both-match {3}
// between them; every segment cast exactly as set out, but for the both-match one, whose end joint was cast off by
// a small motion. decorate adds to the k-th segment element of the transfer document (k counts over all bridges).
// False when the document or the sequences were refused.
bool cyMakeBothMatchProject(CYCumulData& model, std::initializer_list<const char*> bridges,
                            const std::function<void(AIXmlDomTag*, int)>& decorate = nullptr);

// The golden export's project "Golden": bridges "North" and "South" with hints, precamber, global points and lines
// and a target line; South's component is incomplete (a segment set out, one still on its casting curve).
bool cyMakeGoldenExportProject(CYCumulData& model);

// Every segment in state AsCast or later gets four mould control points (global; measured after casting moved by
// a small turn and shift), a mould eye system after casting, and points for its far-end fit: four secondary
// bulkhead points (base segments) or pre-segment points up to four (built ones). The segment's mould is the named
// one, added to the yard as a short-line mould when the yard has none of that name.
void cyAddMouldFitPoints(CYCumulData& model, const char* mouldName);

#endif
