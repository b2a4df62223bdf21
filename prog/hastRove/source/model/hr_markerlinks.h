// The texts of the marker table and the checks of link targets: a marker's link as one text (the only place where
// the user edits it), its colour as three hex numbers, and whether a link finds its control point, time item or
// joint face in the project. Headless, shared by the marker dialog, its link choosers and the time list.
#ifndef HASTROVE_MODEL_HR_MARKERLINKS_H
#define HASTROVE_MODEL_HR_MARKERLINKS_H

#include "ai_string.h"

class AIStringList;
class HrvData;
struct HRMarker;

// "=>" becomes "->", then leading and trailing white space goes: names of components and markers, which the link
// texts join with "=>".
AIString hrNormaliseCompoName(const AIString& name);

// The grey of a colour text that cannot be read.
const int kHRMarkerGrey = 125;

// "FF 00 80" for (255, 0, 128): each component clamped to 0..255, two upper-case hex digits, one blank between.
void colourToText(AIString& text, const int colour[3]);
// A text of exactly eight characters holding three hex numbers gives true with the components, each clamped to
// 0..255; a clamped text is rewritten as colourToText writes it. Otherwise false: the colour is the grey, or the
// components read before the read failed, and the text is rewritten from it.
bool textToColour(AIString& text, int colour[3]);

// The target of a control-point link and of a joint-face link, as the link choosers edit them.
struct HRCpLink {
    AIString Compo, Seg, Cp;
};
struct HRJointFaceLink {
    AIString Compo, Seg;
    int StEn = 0; // 0 start face, 1 end face
    int RefSys = 0;
};

// The component, its segment, the segment's "AsCast" state and the control point there all exist.
bool isValidCpLink(const HRCpLink& link, const HrvData& data);
// The component and its segment exist and, with RefSys not 0, that face of the segment has a surface system
// (all three topology hints).
bool isValidJointFaceLink(const HRJointFaceLink& link, const HrvData& data);
// Whether a marker parsed from a link text finds its target: type 0 always; type 1 and 3 as above; type 2 when the
// time list has an item of that name.
bool isValidMarkerLink(const HRMarker& marker, const HrvData& data);

// Appends the names of the segments of the named component, in order; nothing when there is no such component.
void appendSegmentNames(AIStringList& list, const HrvData& data, const char* compoName);
// Appends the names of the control points of the "AsCast" state of that segment; nothing when any is missing.
void appendAsCastPointNames(AIStringList& list, const HrvData& data, const char* compoName, const char* segName);

#endif
