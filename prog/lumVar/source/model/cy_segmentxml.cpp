/*
 * Writes one segment with its survey and preparation data as an XML element and reads such an
 * element back into an existing segment. The casting state steers both directions: measured data
 * is written once the segment has passed certain states, and the reader settles state and type
 * before the rest. Control points are not created from their saved values but looked up by name
 * and position, so the reader sets up the points first and fills in measurements afterwards. Other
 * lists, such as global points, tapes and surveys, are built from the file. The model recomputes
 * the segment as the last step of reading.
 */
#include "model/cy_segmentxml.h"

#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/cy_cumuldata.h"
#include "model/cy_recordxml.h"
#include "model/cy_segstate.h"
#include "model/cy_xmlpoint.h"

#include <cstdio>
#include <string>

namespace {

// Writer and reader both build numbered element names here, which keeps them in step: the first
// sub-segment is FinSegSub0. A name that does not fit into 64 characters would be cut, not overrun
// the buffer.
std::string indexedName(const char* prefix, int i) {
    char name[64];
    std::snprintf(name, sizeof(name), "%s%d", prefix, i);
    return name;
}

// A null parent means no calls, so callers can pass the result of a search straight on without
// testing whether the element exists.
template <class F> void forEachChild(const AIXmlDomTag* parent, const char* name, F f) {
    if (!parent)
        return;
    // The search for the next child continues from the tag just handled, so f must leave that tag
    // in place.
    for (AIXmlDomTag* tag = parent->findChildTag(name, nullptr); tag; tag = parent->findChildTag(name, tag))
        f(tag);
}

// ---- writing ----------------------------------------------------------------------------------------------------

void readSurveyPoints(const AIXmlDomTag* tag, SurveyPointList& points) {
    // Points are appended, so the list passed in should be the empty one of a new survey.
    forEachChild(tag, "SurPoint", [&](const AIXmlDomTag* item) {
        SurveyPoint* point = points.append();
        cyReadXyzChildXml(item, "PosReal", point->m_posReal);
        cyReadXyzChildXml(item, "Weight", point->m_weight);
        // The skip value of a survey point is stored as a word and goes through the text functions
        // in both directions, unlike the plain numbers used for survey lines.
        point->m_skip = cySurvSkipFromText(item->getAttribute("Skip"));
    });
}

// Left subtree, node, right subtree: the cells come out in the order of the tree's keys. A null
// node ends the recursion, so an empty table writes nothing.
void writeCellsInOrder(const CYCellTree::Node* node, AIXmlStreamWriter& xml) {
    if (!node)
        return;
    writeCellsInOrder(node->left, xml);
    xml.startElement("ItemTxt");
    xml.attribute("Row", node->key.m_row);
    xml.attribute("Col", node->key.m_col);
    xml.attribute("Txt", node->value);
    xml.endElement();
    writeCellsInOrder(node->right, xml);
}

// The origin and the Y and Z axes are enough, since the X axis of a right-angled system follows
// from the other two.
void writeSystemElem(AIXmlStreamWriter& xml, const char* name, const CPLocSystem3D& sys) {
    xml.startElement(name);
    cyWriteXyzXml(xml, "SysPos", sys.origin);
    cyWriteXyzXml(xml, "SysY", sys.dirY);
    cyWriteXyzXml(xml, "SysZ", sys.dirZ);
    xml.endElement();
}

void writeSurveyPoints(AIXmlStreamWriter& xml, const SurveyPointList& points) {
    for (const SurveyPoint& point : points) {
        xml.startElement("SurPoint");
        xml.attribute("Skip", cySurvSkipText(point.m_skip));
        cyWriteXyzXml(xml, "PosReal", point.m_posReal);
        cyWriteXyzXml(xml, "Weight", point.m_weight);
        xml.endElement();
    }
}

void writeAlignments(const FinSegment& seg, AIXmlStreamWriter& xml) {
    xml.startElement("HzAl");
    xml.attribute("Active", seg.m_segAlignment.m_hzAlActive);
    xml.attribute("CPInd1", seg.m_segAlignment.m_cpInd1);
    xml.attribute("CPInd2", seg.m_segAlignment.m_cpInd2);
    xml.attribute("RotRad", seg.m_segAlignment.m_rotRad, 1);
    xml.endElement();
    xml.startElement("TrAl");
    xml.attribute("Active", seg.m_segAlignment.m_trAlActive);
    xml.attribute("CPInd", seg.m_segAlignment.m_cpInd);
    xml.attribute("Y", seg.m_segAlignment.m_y, 1);
    xml.attribute("Z", seg.m_segAlignment.m_z, 1);
    xml.endElement();
    const CYJointBHAlign& bha = seg.m_jointBHAlign;
    // The joint-bulkhead alignment is written just for a segment without a predecessor, and then
    // only if it holds a rotation or an active translation.
    if (!seg.m_finSegPre && (bha.hasRotation() || bha.m_transActive != 0))
        cyWriteJointBHAlignXml(xml, bha);
    // The last argument leaves the element open, so that Stretch can be added to it as an
    // attribute; the endElement below closes it.
    cyWriteXyzXml(xml, "SetOutCorrPhi", seg.m_setOutCorr.m_setOutCorrPhi, false);
    xml.attribute("Stretch", seg.m_setOutCorr.m_stretch, 1);
    xml.endElement();
}

// The long-line list names the segment of each point as well.
void writePreSegPoint(AIXmlStreamWriter& xml, const CpPosPreSeg& cp, bool withSegIndex) {
    xml.startElement("CpPosPreSeg");
    xml.attribute("Name", cp.m_name);
    xml.attribute("SegPos", cp.m_segPos);
    xml.attribute("SubSeg", cp.m_subSeg);
    // Points of the ordinary list come from the one previous segment, while the long-line list
    // spans several, where name and position alone could fit more than one point.
    if (withSegIndex)
        xml.attribute("SegIndex", cp.m_segIndex);
    xml.attribute("PosRealSkipped", cp.m_posRealSkipped);
    cyWriteXyzXml(xml, "PosReal", cp.m_posReal);
    xml.endElement();
}

void writeCastPoints(const FinSegment& seg, AIXmlStreamWriter& xml) {
    // The reader asks for these two elements under the same base-type test.
    if (cyIsBaseType(seg.m_type)) {
        cyWriteXyzXml(xml, "CpPosBaseEndPostCastSeg", seg.m_cpPosBaseEndPostCastSeg);
        cyWriteXyzXml(xml, "CpRotBaseEndPostCastSeg", seg.m_cpRotBaseEndPostCastSeg);
    }
    for (int i = 0; i < seg.countSub(); ++i) {
        xml.startElement(indexedName("FinSegSub", i).c_str());
        // Besides the measured values, just the name and the segment position are saved, which are
        // the keys by which readCastPoints finds the point again. The set-out position is not in
        // the element.
        for (const ControlPoint3D& cp : seg.sub(i).m_cps) {
            xml.startElement("ControlPoint3D");
            xml.attribute("Name", cp.m_name);
            xml.attribute("SegPos", cp.m_segPos);
            xml.attribute("PosRealSkipped", cp.m_posRealSkipped);
            xml.attribute("FitTo", cp.m_fitTo);
            cyWriteXyzXml(xml, "PosReal", cp.m_posReal);
            xml.endElement();
        }
        xml.endElement();
    }
    xml.startElement("CpPosPreSegAll");
    for (const CpPosPreSeg& cp : seg.m_cpPosPreSegAll)
        writePreSegPoint(xml, cp, false);
    xml.endElement();
    // CountSeg goes with the list because the reader has to rebuild the long-line points for that
    // many segments before it can fill them.
    if (seg.m_longLineCpPosPreSegAll.m_countSeg > 0) {
        xml.startElement("LongLineCpPosPreSegAll");
        xml.attribute("CountSeg", seg.m_longLineCpPosPreSegAll.m_countSeg);
        for (const CpPosPreSeg& cp : seg.m_longLineCpPosPreSegAll.m_list)
            writePreSegPoint(xml, cp, true);
        xml.endElement();
    }
}

// Unlike the control points, these items are saved with their ideal positions and precamber,
// because the reader creates them anew from the file. The three list elements are written even
// when they are empty.
void writeGlobalItems(const FinSegment& seg, AIXmlStreamWriter& xml) {
    xml.startElement("CpPosGlobPointAll");
    for (const CpPosGlobPoint& p : seg.m_cpPosGlobPointAll) {
        xml.startElement("CpPosGlobPoint");
        xml.attribute("Name", p.m_name);
        xml.attribute("PosRealSkipped", p.m_posRealSkipped);
        cyWriteXyzXml(xml, "PosIdeal", p.m_posIdeal);
        cyWriteXyzXml(xml, "PosReal", p.m_posReal);
        cyWriteXyzXml(xml, "Precamber", p.m_precamber);
        xml.endElement();
    }
    xml.endElement();
    xml.startElement("CpPosGlobLinesAll");
    for (const CpPosGlobLines& l : seg.m_cpPosGlobLinesAll) {
        xml.startElement("CpPosGlobLines");
        xml.attribute("Name", l.m_name);
        xml.attribute("PosRealSkipped", l.m_posRealSkipped);
        xml.attribute("PipeName", l.m_pipeName);
        cyWriteXyzXml(xml, "PosIdeal1", l.m_posIdeal1);
        cyWriteXyzXml(xml, "PosIdeal2", l.m_posIdeal2);
        cyWriteXyzXml(xml, "PosReal1", l.m_posReal1);
        cyWriteXyzXml(xml, "PosReal2", l.m_posReal2);
        cyWriteXyzXml(xml, "PipeIdeal1", l.m_pipeIdeal1);
        cyWriteXyzXml(xml, "PipeIdeal2", l.m_pipeIdeal2);
        cyWriteXyzXml(xml, "PipeReal1", l.m_pipeReal1);
        cyWriteXyzXml(xml, "PipeReal2", l.m_pipeReal2);
        cyWriteXyzXml(xml, "Precamber1", l.m_precamber1);
        cyWriteXyzXml(xml, "Precamber2", l.m_precamber2);
        xml.endElement();
    }
    xml.endElement();
    xml.startElement("CpPosTargLinesAll");
    for (const CpPosTargLines& l : seg.m_cpPosTargLinesAll) {
        xml.startElement("CpPosTargLines");
        xml.attribute("Name", l.m_name);
        xml.attribute("PosRealSkipped", l.m_posRealSkipped);
        xml.attribute("SOSkipped", l.m_soSkipped);
        xml.attribute("PipeName", l.m_pipeName);
        // This is the ideal point with precamber included. The global m_posIdeal1b is not written,
        // as the reader computes it from this value.
        cyWriteXyzXml(xml, "PosIdeal1PC", l.m_posIdeal1PC);
        cyWriteXyzXml(xml, "PosReal1", l.m_posReal1);
        cyWriteXyzXml(xml, "PosIdeal2", l.m_posIdeal2);
        cyWriteXyzXml(xml, "PipeIdeal1", l.m_pipeIdeal1);
        cyWriteXyzXml(xml, "PipeReal1", l.m_pipeReal1);
        cyWriteXyzXml(xml, "Precamber1", l.m_precamber1);
        xml.endElement();
    }
    xml.endElement();
}

// The nominal, as-cast and user distances are saved together, so a tape is restored from the file
// without looking up its two points.
void writeTapes(const FinSegment& seg, AIXmlStreamWriter& xml) {
    xml.startElement("TapeMeasItemList");
    for (const TapeMeas& tape : seg.m_tapeMeas) {
        xml.startElement("TapeMeas");
        xml.attribute("NameP1", tape.m_nameP1);
        xml.attribute("NameP2", tape.m_nameP2);
        xml.attribute("ValidState", tape.m_validState);
        xml.attribute("DistSetOut", tape.m_distSetOut, 0);
        xml.attribute("DistAsCast", tape.m_distAsCast, 0);
        xml.attribute("DistUser", tape.m_distUser, 0);
        xml.endElement();
    }
    xml.endElement();
}

// ---- reading ----------------------------------------------------------------------------------------------------

int readStateAndSheet(FinSegment& seg, const AIXmlDomTag* tag, const CYXmlChildIndex& children) {
    const char* stateText = tag->getAttribute("State");
    // The older state texts are tried first; the current ones are used if that lookup answers
    // kCyFinSegStateNotOldText.
    const int oldState = cyFinSegStateFromOldText(stateText);
    int state = oldState == kCyFinSegStateNotOldText ? cyFinSegStateFromText(stateText) : oldState;
    const AIXmlDomTag* sheet = children.find("PrepToCast");
    int val = 0;
    if (sheet)
        cyXmlGetInt(sheet, "Val", val);
    // Three things must come together: a sheet element, the state text 1 and a Val other than 0.
    // With Val missing or 0, the state stays as its text says.
    if (sheet && isEqualText(stateText, "1", kCyKeywordCompareBytes) && val != 0) {
        // older files marked a prepared sheet on the element instead of in the state
        state = FinSegState_AlignMould;
        seg.setState(state);
        cyReadPrepToCastXml(seg.m_prepToCast, sheet);
        return state;
    }
    seg.setState(state);
    // A sheet found at an earlier state is not read, so the segment keeps the preparation data it
    // had.
    if (sheet && seg.m_state >= FinSegState_AlignMould)
        cyReadPrepToCastXml(seg.m_prepToCast, sheet);
    // Answers the state the segment holds after setState, which is what the following steps go by.
    return seg.m_state;
}

void readTypeAndBase(FinSegment& seg, const AIXmlDomTag* tag, int state, int& typeRead, CYCumulData& model) {
    typeRead = cySegTypeFromText(tag->getAttribute("Type"));
    // Without the attribute the base is held aligned at the joint that fits its casting direction.
    // Types other than the two base types keep the value they had.
    if (const char* text = tag->getAttribute("BaseFixedType"))
        seg.m_baseFixedType = cyBaseFixedTypeFromText(text);
    else if (typeRead == FinSegType_BaseDown)
        seg.m_baseFixedType = CYBaseFixedType_DownAlign;
    else if (typeRead == FinSegType_BaseUp)
        seg.m_baseFixedType = CYBaseFixedType_UpAlign;
    // Below SettingOut, and for types other than base ones, nothing is set up here and the type is
    // merely handed back in typeRead.
    if (cyIsBaseType(typeRead) && state >= FinSegState_SettingOut) {
        const bool up = typeRead == FinSegType_BaseUp;
        // A negative index stands for no neighbour. Both neighbours have to be found in the model,
        // otherwise the segment is treated as a free base with just a casting direction.
        FinSegment* pre = seg.m_preNeighIndex >= 0 ? model.findSegment(seg.m_preNeighIndex) : nullptr;
        FinSegment* post = seg.m_postNeighIndex >= 0 ? model.findSegment(seg.m_postNeighIndex) : nullptr;
        if (pre && post) {
            // a base segment between two resolved neighbours is held at its face
            seg.setFromNeighbours(pre, post, up, CYBaseFixedType_DownFace);
            seg.m_baseFixedType = CYBaseFixedType_DownFace;
        } else {
            seg.setBaseCastDirection(up);
        }
        // Puts the state from the file back after the set-up calls, so that the file decides
        // whatever state they leave.
        seg.setState(state);
    }
}

void readEquipmentNames(FinSegment& seg, const AIXmlDomTag* tag, const CYXmlChildIndex& children) {
    cyXmlGetTextOrEmpty(tag, "MouldName", seg.m_mouldName);
    cyXmlGetTextOrEmpty(tag, "JointBHName", seg.m_jointBHName);
    cyXmlGetTextOrEmpty(tag, "SurveName", seg.m_surveName);
    // The name Eye is replaced by the yard's own survey name here, before the blank names are
    // filled in below.
    if (seg.m_surveName == "Eye")
        seg.m_surveName = "Casting Yard";
    seg.m_secBHFixedSys = cyFixedSysFromText(tag->getAttribute("SecBHFixedSys"));
    cyReadXyzXml(children.find("SecBHFixedDir"), seg.m_secBHFixedDir);
    // Blank names get a default, so none of the three stays empty after reading.
    if (seg.m_mouldName.isBlank())
        seg.m_mouldName = "Local";
    if (seg.m_jointBHName.isBlank())
        seg.m_jointBHName = "Primitive";
    if (seg.m_surveName.isBlank())
        seg.m_surveName = "Casting Yard";
}

void readAlignments(FinSegment& seg, const CYXmlChildIndex& children) {
    // A missing HzAl, TrAl or SetOutCorrPhi element leaves the segment's present values alone.
    if (const AIXmlDomTag* hz = children.find("HzAl")) {
        cyXmlGetInt(hz, "Active", seg.m_segAlignment.m_hzAlActive);
        cyXmlGetInt(hz, "CPInd1", seg.m_segAlignment.m_cpInd1);
        cyXmlGetInt(hz, "CPInd2", seg.m_segAlignment.m_cpInd2);
        cyXmlGetDouble(hz, "RotRad", seg.m_segAlignment.m_rotRad);
    }
    if (const AIXmlDomTag* tr = children.find("TrAl")) {
        cyXmlGetInt(tr, "Active", seg.m_segAlignment.m_trAlActive);
        cyXmlGetInt(tr, "CPInd", seg.m_segAlignment.m_cpInd);
        cyXmlGetCoordinate(tr, "Y", seg.m_segAlignment.m_y);
        cyXmlGetCoordinate(tr, "Z", seg.m_segAlignment.m_z);
    }
    cyReadJointBHAlignFromXml(children.find("JointBHAlign"), seg.m_jointBHAlign);
    // Has to be read before readXml decides whether the setting out is computed again, since that
    // test looks at this correction.
    if (const AIXmlDomTag* corr = children.find("SetOutCorrPhi")) {
        cyReadXyzXml(corr, seg.m_setOutCorr.m_setOutCorrPhi);
        cyXmlGetDouble(corr, "Stretch", seg.m_setOutCorr.m_stretch);
    }
}

// Reads the keys by which a saved point is matched. The callers start the numbers at -1, so a key
// that is missing from the file does not pass for position or sub-segment 0.
void readPreSegPoint(const AIXmlDomTag* item, AIString& name, int& segPos, int& subSeg, int& skipped,
                     AiPoint3D& posReal) {
    cyXmlGetText(item, "Name", name);
    cyXmlGetInt(item, "SegPos", segPos);
    cyXmlGetInt(item, "SubSeg", subSeg);
    cyXmlGetInt(item, "PosRealSkipped", skipped);
    cyReadXyzChildXml(item, "PosReal", posReal);
}

// Fills measured values into points that already exist. A saved point without a partner is passed
// over and creates nothing, so the control points must be complete before this is called.
void readCastPoints(FinSegment& seg, const AIXmlDomTag* tag, const CYXmlChildIndex& children, int typeRead) {
    if (cyIsBaseType(typeRead)) {
        cyReadXyzXml(children.find("CpPosBaseEndPostCastSeg"), seg.m_cpPosBaseEndPostCastSeg);
        cyReadXyzXml(children.find("CpRotBaseEndPostCastSeg"), seg.m_cpRotBaseEndPostCastSeg);
    }
    // The sub-segment count comes from the segment, not from the file; FinSegSub elements beyond
    // that count are not looked at.
    for (int i = 0; i < seg.countSub(); ++i)
        forEachChild(children.find(indexedName("FinSegSub", i)), "ControlPoint3D", [&](const AIXmlDomTag* item) {
            AIString name;
            int segPos = -1;
            cyXmlGetText(item, "Name", name);
            cyXmlGetInt(item, "SegPos", segPos);
            for (ControlPoint3D& cp : seg.sub(i).m_cps)
                if (cp.m_name == name && cp.m_segPos == segPos) {
                    cyXmlGetInt(item, "PosRealSkipped", cp.m_posRealSkipped);
                    cyXmlGetInt(item, "FitTo", cp.m_fitTo);
                    cyReadXyzChildXml(item, "PosReal", cp.m_posReal);
                    break;
                }
        });
    forEachChild(children.find("CpPosPreSegAll"), "CpPosPreSeg", [&](const AIXmlDomTag* item) {
        AIString name;
        int segPos = -1, subSeg = -1, skipped = 0;
        AiPoint3D posReal;
        readPreSegPoint(item, name, segPos, subSeg, skipped, posReal);
        // The sub-segment belongs to the key here, because this list holds the points of all
        // sub-segments of the previous segment together.
        for (CpPosPreSeg& cp : seg.m_cpPosPreSegAll)
            if (cp.m_name == name && cp.m_segPos == segPos && cp.m_subSeg == subSeg) {
                cyXmlGetInt(item, "PosRealSkipped", cp.m_posRealSkipped);
                cyReadXyzChildXml(item, "PosReal", cp.m_posReal);
                break;
            }
    });
    if (const AIXmlDomTag* ll = children.find("LongLineCpPosPreSegAll")) {
        int countSeg = 0;
        cyXmlGetInt(ll, "CountSeg", countSeg);
        // The list has to be rebuilt for the saved number of segments first, as the items below
        // are matched against its points.
        seg.rebuildLongLineCpPositions(countSeg);
        seg.m_longLineCpPosPreSegAll.m_countSeg = countSeg;
        forEachChild(ll, "CpPosPreSeg", [&](const AIXmlDomTag* item) {
            AIString name;
            int segPos = -1, subSeg = -1, skipped = 0, segIndex = -1;
            AiPoint3D posReal;
            readPreSegPoint(item, name, segPos, subSeg, skipped, posReal);
            cyXmlGetInt(item, "SegIndex", segIndex);
            // An item without SegIndex leaves it at -1 and then matches the first point with the
            // same name, position and sub-segment in any segment. With an index of 4, only a point
            // of segment 4 is taken.
            for (CpPosPreSeg& cp : seg.m_longLineCpPosPreSegAll.m_list)
                if (cp.m_name == name && cp.m_segPos == segPos && cp.m_subSeg == subSeg &&
                    (segIndex < 0 || cp.m_segIndex == segIndex)) {
                    cyXmlGetInt(item, "PosRealSkipped", cp.m_posRealSkipped);
                    cyReadXyzChildXml(item, "PosReal", cp.m_posReal);
                    break;
                }
        });
    }
    seg.readSurveysXml(children.find("SegSurveyData"));
    seg.m_reportInfo.readXml(tag);
}

// Each saved tape becomes a new entry, with no matching against tapes already in the list.
void readTapes(FinSegment& seg, const CYXmlChildIndex& children) {
    forEachChild(children.find("TapeMeasItemList"), "TapeMeas", [&](const AIXmlDomTag* item) {
        TapeMeas* tape = seg.m_tapeMeas.appendNew();
        cyXmlGetText(item, "NameP1", tape->m_nameP1);
        cyXmlGetText(item, "NameP2", tape->m_nameP2);
        cyXmlGetInt(item, "ValidState", tape->m_validState);
        cyXmlGetDouble(item, "DistSetOut", tape->m_distSetOut);
        cyXmlGetDouble(item, "DistAsCast", tape->m_distAsCast);
        cyXmlGetDouble(item, "DistUser", tape->m_distUser);
    });
}

void readGlobalItems(FinSegment& seg, const CYXmlChildIndex& children) {
    // The file holds these lists in full, so they are emptied first. If the element is missing
    // from the file, the list ends up empty.
    seg.m_cpPosGlobPointAll.clear();
    seg.m_cpPosGlobLinesAll.clear();
    seg.m_cpPosTargLinesAll.clear();
    forEachChild(children.find("CpPosGlobPointAll"), "CpPosGlobPoint", [&](const AIXmlDomTag* item) {
        CpPosGlobPoint* p = seg.m_cpPosGlobPointAll.appendNew();
        cyXmlGetText(item, "Name", p->m_name);
        cyXmlGetInt(item, "PosRealSkipped", p->m_posRealSkipped);
        cyReadXyzChildXml(item, "PosIdeal", p->m_posIdeal);
        cyReadXyzChildXml(item, "PosReal", p->m_posReal);
        cyReadXyzChildXml(item, "Precamber", p->m_precamber);
    });
    forEachChild(children.find("CpPosGlobLinesAll"), "CpPosGlobLines", [&](const AIXmlDomTag* item) {
        CpPosGlobLines* l = seg.m_cpPosGlobLinesAll.appendNew();
        cyXmlGetText(item, "Name", l->m_name);
        cyXmlGetInt(item, "PosRealSkipped", l->m_posRealSkipped);
        cyXmlGetText(item, "PipeName", l->m_pipeName);
        cyReadXyzChildXml(item, "PosIdeal1", l->m_posIdeal1);
        cyReadXyzChildXml(item, "PosIdeal2", l->m_posIdeal2);
        cyReadXyzChildXml(item, "PosReal1", l->m_posReal1);
        cyReadXyzChildXml(item, "PosReal2", l->m_posReal2);
        cyReadXyzChildXml(item, "PipeIdeal1", l->m_pipeIdeal1);
        cyReadXyzChildXml(item, "PipeIdeal2", l->m_pipeIdeal2);
        cyReadXyzChildXml(item, "PipeReal1", l->m_pipeReal1);
        cyReadXyzChildXml(item, "PipeReal2", l->m_pipeReal2);
        cyReadXyzChildXml(item, "Precamber1", l->m_precamber1);
        cyReadXyzChildXml(item, "Precamber2", l->m_precamber2);
    });
    forEachChild(children.find("CpPosTargLinesAll"), "CpPosTargLines", [&](const AIXmlDomTag* item) {
        CpPosTargLines* l = seg.m_cpPosTargLinesAll.appendNew();
        cyXmlGetText(item, "Name", l->m_name);
        cyXmlGetInt(item, "PosRealSkipped", l->m_posRealSkipped);
        cyXmlGetInt(item, "SOSkipped", l->m_soSkipped);
        cyXmlGetText(item, "PipeName", l->m_pipeName);
        // Read ahead of the ideal point, because converting the older form below adds this
        // precamber.
        cyReadXyzChildXml(item, "Precamber1", l->m_precamber1);
        if (const AIXmlDomTag* pc = item->findChildTag("PosIdeal1PC", nullptr)) {
            cyReadXyzXml(pc, l->m_posIdeal1PC);
        } else if (const AIXmlDomTag* old = item->findChildTag("PosIdeal1", nullptr)) {
            // older files: the ideal point without precamber, in the casting system of the casting curve
            AiPoint3D p;
            cyReadXyzXml(old, p);
            // Precamber is a global offset, so it cannot be added to the local point directly. A
            // point at global (10, 2, 5) with precamber (0, 0, 0.02) becomes (10, 2, 5.02) and is
            // then taken back into m_sysCastCC.
            const AiPoint3D global = cpLocalToGlobal(p, seg.m_sysCastCC);
            const AiPoint3D withPrecamber(global.x + l->m_precamber1.x, global.y + l->m_precamber1.y,
                                          global.z + l->m_precamber1.z);
            l->m_posIdeal1PC = cpGlobalToLocal(withPrecamber, seg.m_sysCastCC);
        }
        cyReadXyzChildXml(item, "PosReal1", l->m_posReal1);
        cyReadXyzChildXml(item, "PosIdeal2", l->m_posIdeal2);
        cyReadXyzChildXml(item, "PipeIdeal1", l->m_pipeIdeal1);
        cyReadXyzChildXml(item, "PipeReal1", l->m_pipeReal1);
        // The same point in global coordinates, derived for both forms of the file. It depends on
        // m_sysCastCC as it stands while reading.
        l->m_posIdeal1b = cpLocalToGlobal(l->m_posIdeal1PC, seg.m_sysCastCC);
    });
}

} // namespace

// ---- the segment element ----------------------------------------------------------------------------------------

void cyWriteFinSegXml(const FinSegment& seg, AIXmlStreamWriter& xml) {
    // The segment index is part of the element name, so whoever reads the file finds a segment by
    // its number. Elements are added in a fixed order, but readXml looks its children up by name.
    xml.startElement(indexedName("FinSeg", seg.m_segIndex).c_str());
    const int state = seg.m_state;
    xml.attribute("Name", seg.m_name);
    xml.attribute("State", cyFinSegStateXmlText(state));
    xml.attribute("Type", cySegTypeText(seg.m_type));
    xml.attribute("Visible", seg.m_visible);
    xml.attribute("ErrorState", seg.m_errorState);
    xml.attribute("LongLineHideFlag", seg.m_longLineHideFlag);
    xml.attribute("LLSetOutIdealCh", seg.m_llSetOutIdealCh);
    xml.attribute("ReqSurvPreCast", seg.m_reqSurvPreCast);
    xml.attribute("ReqSurvPostCast", seg.m_reqSurvPostCast);
    xml.attribute("PostGapAlignToCastSys", seg.m_postGapAlignToCastSys);
    xml.attribute("MouldName", seg.m_mouldName);
    xml.attribute("JointBHName", seg.m_jointBHName);
    xml.attribute("SurveName", seg.m_surveName);
    xml.attribute("SecBHFixedSys", cyFixedSysText(seg.m_secBHFixedSys));
    // Left out for other types; on reading, a base without the attribute gets a hold that follows
    // from its type.
    if (cyIsBaseType(seg.m_type))
        xml.attribute("BaseFixedType", cyBaseFixedTypeText(seg.m_baseFixedType));

    cyWriteXyzXml(xml, "SecBHFixedDir", seg.m_secBHFixedDir);
    // The element itself is written at any state, while its contents wait until the segment is
    // past SettingOutConf.
    xml.startElement("PrepToCast");
    if (state > FinSegState_SettingOutConf)
        cyWritePrepToCastXml(seg.m_prepToCast, xml);
    xml.endElement();
    writeSystemElem(xml, "MouldPreCast", seg.m_mouldPreCast);
    writeSystemElem(xml, "MouldPostCast", seg.m_mouldPostCast);
    writeSystemElem(xml, "MouldPreCastEye", seg.m_mouldPreCastEye);
    writeSystemElem(xml, "MouldPostCastEye", seg.m_mouldPostCastEye);
    writeSystemElem(xml, "SysCastInCastYard", seg.m_sysCastInCastYard);
    writeAlignments(seg, xml);
    // The three lists share one record format and differ only in the element around them. The
    // table holds references, so no list is copied.
    const struct {
        const char* name;
        const CpPosJointBHList& list;
    } jointLists[] = {{"CpPosJointBHAll", seg.m_cpPosJointBHAll},
                      {"BHMouldCpList", seg.m_bhMouldCpList},
                      {"SLMouldCpList", seg.m_slMouldCpList}};
    for (const auto& joint : jointLists) {
        xml.startElement(joint.name);
        cyWriteCpPosJointBHXml(xml, joint.list);
        xml.endElement();
    }
    if (!seg.m_cpAddPointAll.isEmpty()) {
        xml.startElement("CpAddPointAll");
        cyWriteAddPointsXml(xml, seg.m_cpAddPointAll);
        xml.endElement();
    }
    // readXml applies the same limit before it calls readCastPoints. If one side is changed, the
    // other has to follow, or saved measurements would be left unread.
    if (state > FinSegState_PreCastSurvey) {
        writeCastPoints(seg, xml);
        seg.writeSurveysXml(xml);
        seg.m_reportInfo.writeXml(xml);
    }
    // Pre-cast surveys appear earlier in the cycle than the cast points, so their limit is a lower
    // state. The reader needs no limit of its own: without the element it reads no survey.
    if (state > FinSegState_AlignMould)
        seg.writePreCastSurveyXml(xml);
    if (state > FinSegState_PreCastSurvey)
        writeTapes(seg, xml);
    writeGlobalItems(seg, xml);
    // The presence of this element is the flag: the reader sets m_reposFlag to 1 when it finds it.
    if (seg.m_reposFlag == 1)
        writeSystemElem(xml, "ReposTransSys", seg.m_reposTransSys);
    xml.endElement();
}

// Reads in an order that matters: state and type first, then names, systems and alignments, then
// the points, and the measured values once the points exist. The segment needs its index before
// the call, as the default name uses it. A null tag changes nothing.
void FinSegment::readXml(const AIXmlDomTag* tag, CYCumulData& model) {
    if (!tag)
        return;
    cyXmlGetTextOrEmpty(tag, "Name", m_name);
    // A blank name is replaced by one made from the index, such as Seg.7 for index 7.
    if (m_name.isBlank()) {
        m_name.clear();
        m_name.appendFormat("Seg.%d", m_segIndex);
    }
    // Each child is asked for by name, several of them mostly absent: found without walking the children each time.
    const CYXmlChildIndex children(tag);
    const int state = readStateAndSheet(*this, tag, children);
    int typeRead = FinSegType_Void;
    readTypeAndBase(*this, tag, state, typeRead, model);
    cyXmlGetInt(tag, "Visible", m_visible);
    cyXmlGetInt(tag, "ErrorState", m_errorState);
    cyXmlGetInt(tag, "LongLineHideFlag", m_longLineHideFlag);
    cyXmlGetInt(tag, "LLSetOutIdealCh", m_llSetOutIdealCh);
    cyXmlGetInt(tag, "ReqSurvPreCast", m_reqSurvPreCast);
    cyXmlGetInt(tag, "ReqSurvPostCast", m_reqSurvPostCast);
    cyXmlGetInt(tag, "PostGapAlignToCastSys", m_postGapAlignToCastSys);
    readEquipmentNames(*this, tag, children);
    cyReadSystemXml(children.find("MouldPreCast"), m_mouldPreCast);
    cyReadSystemXml(children.find("MouldPostCast"), m_mouldPostCast);
    cyReadSystemXml(children.find("MouldPreCastEye"), m_mouldPreCastEye);
    cyReadSystemXml(children.find("MouldPostCastEye"), m_mouldPostCastEye);
    cyReadSystemXml(children.find("SysCastInCastYard"), m_sysCastInCastYard);
    readAlignments(*this, children);
    // The stored set-out correction has just been read, so the setting out is computed again with
    // it. Base segments are left out, as are segments with a negative state or without a
    // correction.
    if (!cyIsBaseType(typeRead) && m_state >= 0 && cySetOutCorrIsSet(m_setOutCorr)) {
        // computeSettingOut may move the state on, so the value from the file is kept and put back
        // afterwards.
        const int kept = m_state;
        computeSettingOut();
        setState(kept);
    }

    cyReadCpPosJointBHXml(children.find("CpPosJointBHAll"), m_cpPosJointBHAll);
    cyReadCpPosJointBHXml(children.find("BHMouldCpList"), m_bhMouldCpList);
    cyReadCpPosJointBHXml(children.find("SLMouldCpList"), m_slMouldCpList);
    cyReadAddPointsXml(children.find("CpAddPointAll"), m_cpAddPointAll);
    AIStringList linkErrors;
    // Stands between the two steps it links: it needs the additional points just read, and
    // readCastPoints finds only points that are already in the sub-segments.
    rebuildAdditionalCps(linkErrors);

    if (m_state > FinSegState_PreCastSurvey)
        readCastPoints(*this, tag, children, typeRead);
    // These calls take a missing element as an empty one, so no test of the state is needed here.
    readPreCastSurveyXml(children.find("PreCastSegSurveyData"));
    readTapes(*this, children);
    readGlobalItems(*this, children);
    if (const AIXmlDomTag* repos = children.find("ReposTransSys")) {
        m_reposFlag = 1;
        cyReadSystemXml(repos, m_reposTransSys);
    }
    // Comes last, because by now the segment holds everything the file has to offer. The type is
    // passed separately, as read from the file.
    model.recomputeReadSegment(*this, typeRead);
}

// ---- surveys ----------------------------------------------------------------------------------------------------

void FinSegment::writeSurveysXml(AIXmlStreamWriter& xml) const {
    xml.startElement("SegSurveyData");
    // Belongs to the list as a whole, not to a single survey, so it sits on the outer element.
    xml.attribute("SurNameToSOCh", m_surNameToSOCh);
    for (const PostCastSurvey& survey : m_segSurveys) {
        xml.startElement("SegSurvey");
        xml.attribute("Name", survey.m_name);
        xml.attribute("SurStaName", survey.m_surStaName);
        xml.attribute("Comment", survey.m_comment);
        writeSystemElem(xml, "Sys", survey.m_sys);
        writeSurveyPoints(xml, survey.m_points);
        survey.m_reportInfo.writeXml(xml);
        xml.endElement();
    }
    xml.endElement();
}

void FinSegment::readSurveysXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    cyXmlGetText(element, "SurNameToSOCh", m_surNameToSOCh);
    forEachChild(element, "SegSurvey", [&](const AIXmlDomTag* tag) {
        PostCastSurvey* survey = m_segSurveys.appendNew();
        // Set before the Sys element is read, so that a survey without one starts from the zero
        // system and not from a new record's default.
        survey->m_sys = cyZeroSystem();
        cyXmlGetText(tag, "Name", survey->m_name);
        cyXmlGetText(tag, "SurStaName", survey->m_surStaName);
        cyXmlGetText(tag, "Comment", survey->m_comment);
        cyReadSystemElemXml(tag, "Sys", survey->m_sys);
        // Survey points are children of the survey element itself, without a list element around
        // them, and so are read from the survey's own tag.
        readSurveyPoints(tag, survey->m_points);
        survey->m_reportInfo.readXml(tag);
    });
}

void cyWriteSurveyLinesXml(AIXmlStreamWriter& xml, const SurveyLineList& lines, const char* listName,
                           const char* itemName) {
    // An empty list writes no element at all, and cyReadSurveyLinesXml takes a missing one as no
    // lines.
    if (lines.isEmpty())
        return;
    xml.startElement(listName);
    for (const SurveyLine& line : lines) {
        xml.startElement(itemName);
        xml.attribute("Skip", line.m_skip);
        cyWriteXyzXml(xml, "PosReal1", line.m_posReal1);
        cyWriteXyzXml(xml, "PosReal2", line.m_posReal2);
        xml.endElement();
    }
    xml.endElement();
}

// Takes the list element already looked up, so it needs just the item name. Lines are appended to
// what the list holds.
void cyReadSurveyLinesXml(SurveyLineList& lines, const AIXmlDomTag* listElement, const char* itemName) {
    forEachChild(listElement, itemName, [&](const AIXmlDomTag* item) {
        SurveyLine* line = lines.appendNew();
        cyReadXyzChildXml(item, "PosReal1", line->m_posReal1);
        cyReadXyzChildXml(item, "PosReal2", line->m_posReal2);
        cyXmlGetInt(item, "Skip", line->m_skip);
    });
}

void FinSegment::writePreCastSurveyXml(AIXmlStreamWriter& xml) const {
    // Uses the same SegSurvey item name as the post-cast surveys; the outer element is what keeps
    // the two kinds apart.
    xml.startElement("PreCastSegSurveyData");
    for (const PreCastSurvey& survey : m_preCastSurveys) {
        xml.startElement("SegSurvey");
        xml.attribute("Name", survey.m_name);
        xml.attribute("SurStaName", survey.m_surStaName);
        xml.attribute("Comment", survey.m_comment);
        writeSurveyPoints(xml, survey.m_points);
        if (!survey.m_globPoints.isEmpty()) {
            xml.startElement("GPointAll");
            for (const SurveyGlobPoint& point : survey.m_globPoints) {
                xml.startElement("GPoint");
                // Stored as a number and read back with cyXmlGetInt, whereas the skip value of a
                // SurPoint is stored as a word.
                xml.attribute("Skip", point.m_skip);
                cyWriteXyzXml(xml, "PosReal", point.m_posReal);
                xml.endElement();
            }
            xml.endElement();
        }
        cyWriteSurveyLinesXml(xml, survey.m_globLines, "GLineAll", "GLine");
        cyWriteSurveyLinesXml(xml, survey.m_targLines, "TLineAll", "TLine");
        survey.m_reportInfo.writeXml(xml);
        xml.endElement();
    }
    xml.endElement();
}

// Surveys are appended in file order. A null element, which is normal for a segment that has not
// got so far, reads nothing.
void FinSegment::readPreCastSurveyXml(const AIXmlDomTag* element) {
    forEachChild(element, "SegSurvey", [&](const AIXmlDomTag* tag) {
        PreCastSurvey* survey = m_preCastSurveys.appendNew();
        cyXmlGetText(tag, "Name", survey->m_name);
        cyXmlGetText(tag, "SurStaName", survey->m_surStaName);
        cyXmlGetText(tag, "Comment", survey->m_comment);
        readSurveyPoints(tag, survey->m_points);
        // The list elements are looked up in the survey tag, so points and lines of different
        // surveys do not mix.
        forEachChild(tag->findChildTag("GPointAll", nullptr), "GPoint", [&](const AIXmlDomTag* item) {
            SurveyGlobPoint* point = survey->m_globPoints.appendNew();
            cyReadXyzChildXml(item, "PosReal", point->m_posReal);
            cyXmlGetInt(item, "Skip", point->m_skip);
        });
        cyReadSurveyLinesXml(survey->m_globLines, tag->findChildTag("GLineAll", nullptr), "GLine");
        cyReadSurveyLinesXml(survey->m_targLines, tag->findChildTag("TLineAll", nullptr), "TLine");
        survey->m_reportInfo.readXml(tag);
    });
}

// ---- casting-preparation sheet ----------------------------------------------------------------------------------

void cyWritePrepToCastXml(const CYPrepToCast& sheet, AIXmlStreamWriter& xml) {
    // The count is held to the room for pages, so a larger value cannot lead the loop past the
    // last one.
    const int pages = sheet.m_pageCount < kCyPrepToCastPages ? sheet.m_pageCount : kCyPrepToCastPages;
    // Pages save themselves into DOM tags while the rest of the sheet goes to the stream, so they
    // are built inside this call. With no pages the step is left out.
    if (pages > 0)
        aiXmlWriteElements(xml, [&](AIXmlDomTag* tag) {
            for (int i = 0; i < pages; ++i)
                sheet.m_pages[i].saveToXml(tag->addChildTag("AiPDPage", nullptr));
        });
    // Written even without cells, so a saved sheet always has its table element.
    xml.startElement("StringTable");
    writeCellsInOrder(sheet.m_cells.root, xml);
    xml.endElement();
}

void cyReadPrepToCastXml(CYPrepToCast& sheet, const AIXmlDomTag* element) {
    // The sheet is emptied before the element is tested, so a null element leaves an empty sheet
    // and not the old contents.
    sheet.m_pageCount = 0;
    sheet.m_cells.clear();
    if (!element)
        return;
    forEachChild(element, "AiPDPage", [&](const AIXmlDomTag* page) {
        // Pages beyond the limit are passed over. The count serves as the next free slot: the
        // first page goes to slot 0 and leaves the count at 1, so after the loop it equals the
        // number of pages taken.
        if (sheet.m_pageCount < kCyPrepToCastPages)
            cyReadNamingElement(page, [&] { sheet.m_pages[sheet.m_pageCount++].openFromXml(page); });
    });
    forEachChild(element->findChildTag("StringTable", nullptr), "ItemTxt", [&](const AIXmlDomTag* item) {
        // Row and column together form the key of a cell, the same pair that writeCellsInOrder
        // puts on the item.
        RowCol key;
        AIString text;
        cyXmlGetInt(item, "Row", key.m_row);
        cyXmlGetInt(item, "Col", key.m_col);
        cyXmlGetText(item, "Txt", text);
        sheet.m_cells.insertItem(key, text);
    });
}
