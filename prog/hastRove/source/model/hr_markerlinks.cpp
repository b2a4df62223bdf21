/*
 * Converts between a marker's link and its one-line text, and between a colour and its hex text,
 * and checks whether link targets exist in the project. HRMarker::parseLinkText decides the marker
 * type from the shape of the text, and linkText writes the fields back in the same shape. The
 * validity checks and the name lists share findSegment, which goes from component name to segment
 * name, and control points are looked up in the "AsCast" state only.
 */
#include "model/hr_markerlinks.h"

#include <algorithm>
#include <cstdlib>

#include "ai_stringlist.h"
#include "ai_typedtext.h"
#include "model/hr_data.h"
#include "model/hr_records.h"

namespace {

const char kLinkSeparator[] = "=>";
const char kJointFacePrefix[] = "JF::";
const int kColourTextLength = 8; // "FF 00 80"

// The comparison is done on the long, before narrowing to int, so a large value ends at 255
// instead of wrapping.
int clampByte(long value) {
    return static_cast<int>(std::min(255L, std::max(0L, value)));
}

// A missing component and a missing segment both reach the caller as a null pointer, so one test
// covers both.
const HRSegment* findSegment(const HrvData& data, const char* compoName, const char* segName) {
    const AComponent* compo = data.findComponent(compoName);
    return compo ? compo->segment(compo->findSegment(segName)) : nullptr;
}

const char* sideText(int stEn) {
    return stEn == 0 ? "St" : stEn == 1 ? "En" : "Unknown";
}

} // namespace

// A "=>" inside a name would make parseLinkText cut the link text in the wrong place. For example
// "A=>B " becomes "A->B".
AIString hrNormaliseCompoName(const AIString& name) {
    AIString out = name;
    out.replaceText(kLinkSeparator, "->");
    aiTrimTyped(out);
    return out;
}

// ---- colours ---------------------------------------------------------------------------------------------------

void colourToText(AIString& text, const int colour[3]) {
    text.clear();
    text.appendFormat("%02X %02X %02X", clampByte(colour[0]), clampByte(colour[1]), clampByte(colour[2]));
}

bool textToColour(AIString& text, int colour[3]) {
    // Grey is set first, so components that are never reached keep it. "10 zz 20" reads 16, fails
    // on the second number, and leaves (16, 125, 125) with the text "10 7D 7D" and the result
    // false.
    colour[0] = colour[1] = colour[2] = kHRMarkerGrey;
    bool ok = text.getLength() == kColourTextLength;
    bool clamped = false;
    const char* p = text.text();
    for (int i = 0; ok && i < 3; ++i) {
        // The text is eight characters long: no number in it can overflow a long.
        char* end = nullptr;
        // strtol skips leading blanks, so the numbers need not have two digits each: "FFF 0 80"
        // also has eight characters. It reads 4095, 0 and 128, is clamped to (255, 0, 128), and
        // the text becomes "FF 00 80" with the result true.
        const long value = std::strtol(p, &end, 16);
        if (end == p) {
            ok = false;
            break;
        }
        colour[i] = clampByte(value);
        clamped = clamped || colour[i] != value;
        p = end;
    }
    if (!ok || clamped)
        colourToText(text, colour);
    return ok;
}

// ---- link texts ------------------------------------------------------------------------------------------------

void HRMarker::parseLinkText(const char* text) {
    // The type is reset first, so a null or blank text gives a marker without a link. Only the
    // fields of the recognised form are written; the others keep their old values.
    Type = HRMarkerType_Def;
    AIString whole = text ? text : "";
    if (whole.isBlank())
        return;
    // The joint-face form is tried before the control-point form because its text also contains
    // the separator twice. "JF::Deck=>S1=>En=>1" gives Compo "Deck", Seg "S1", StEn 1 and RefSys
    // 1.
    if (isPrefixOf(kJointFacePrefix, whole.text())) {
        AIString rest = whole;
        // sizeof counts the closing zero of the array, hence the -1: four characters are cut.
        rest.cutLeft(static_cast<int>(sizeof(kJointFacePrefix)) - 1);
        AIString compo, seg, side;
        if (rest.cutUntilText(kLinkSeparator, compo) && rest.cutUntilText(kLinkSeparator, seg) &&
            rest.cutUntilText(kLinkSeparator, side)) {
            Compo = compo;
            Seg = seg;
            StEn = side == "St" ? 0 : 1;
            readIntFromText(&RefSys, rest.text()); // clamped to the int range; unchanged without a number
            Type = HRMarkerType_JointFace;
            return;
        }
    }
    // Starts again from the whole text, because the joint-face attempt may have used up part of
    // its own copy. Locals receive the cuts, so a failed attempt leaves Compo and Seg untouched.
    AIString rest = whole;
    AIString compo, seg;
    if (rest.cutUntilText(kLinkSeparator, compo) && rest.cutUntilText(kLinkSeparator, seg) && !rest.isBlank()) {
        Compo = compo;
        Seg = seg;
        // Everything after the second separator is the point name, even if it contains "=>" again.
        Cp = rest;
        Type = HRMarkerType_Linked;
        return;
    }
    // A text that fits neither form is taken whole as the name of a time item, so a link with a
    // missing part ends up here too.
    RefName = whole;
    Type = HRMarkerType_TimeList;
}

// An unlinked marker, or a link whose Compo is blank, gives an empty text, which parseLinkText
// reads back as no link.
AIString HRMarker::linkText() const {
    AIString text;
    if (Type == HRMarkerType_Linked && !Compo.isBlank()) {
        text.append(Compo);
        text.append(kLinkSeparator);
        text.append(Seg);
        text.append(kLinkSeparator);
        text.append(Cp);
    } else if (Type == HRMarkerType_TimeList) {
        text = RefName;
    } else if (Type == HRMarkerType_JointFace && !Compo.isBlank()) {
        text.append(kJointFacePrefix);
        text.append(Compo);
        text.append(kLinkSeparator);
        text.append(Seg);
        text.append(kLinkSeparator);
        text.append(sideText(StEn));
        text.append(kLinkSeparator);
        text.appendFormat("%d", RefSys);
    }
    return text;
}

// ---- link targets ----------------------------------------------------------------------------------------------

bool isValidCpLink(const HRCpLink& link, const HrvData& data) {
    const HRSegment* seg = findSegment(data, link.Compo.text(), link.Seg.text());
    const HRSegState* asCast = seg ? seg->findSegState("AsCast") : nullptr;
    // A point that exists only in other states does not count.
    return asCast && asCast->findPoint(link.Cp.text());
}

bool isValidJointFaceLink(const HRJointFaceLink& link, const HrvData& data) {
    const HRSegment* seg = findSegment(data, link.Compo.text(), link.Seg.text());
    // RefSys 0 uses the face's own system, which needs no topology hints.
    return seg && (link.RefSys == 0 || seg->isTopoHintComplete(link.StEn));
}

bool isValidMarkerLink(const HRMarker& marker, const HrvData& data) {
    switch (marker.Type) {
        case HRMarkerType_Linked:
            return isValidCpLink({marker.Compo, marker.Seg, marker.Cp}, data);
        case HRMarkerType_TimeList:
            for (const HRTimeHistItem& item : data.TimeList)
                if (item.Name == marker.RefName)
                    return true;
            return false;
        case HRMarkerType_JointFace: {
            HRJointFaceLink link;
            link.Compo = marker.Compo;
            link.Seg = marker.Seg;
            link.StEn = marker.StEn;
            link.RefSys = marker.RefSys;
            return isValidJointFaceLink(link, data);
        }
        default:
            return true;
    }
}

void appendSegmentNames(AIStringList& list, const HrvData& data, const char* compoName) {
    const AComponent* compo = data.findComponent(compoName);
    if (!compo)
        return;
    for (int i = 0; i < compo->segmentCount(); ++i)
        list.append(compo->segment(i)->Name, -1);
}

// Reads the same state as isValidCpLink, so the names offered are ones that check accepts.
void appendAsCastPointNames(AIStringList& list, const HrvData& data, const char* compoName, const char* segName) {
    const HRSegment* seg = findSegment(data, compoName, segName);
    const HRSegState* asCast = seg ? seg->findSegState("AsCast") : nullptr;
    if (!asCast)
        return;
    for (const HRSegPoint& p : asCast->Points)
        list.append(p.Name, -1);
}
