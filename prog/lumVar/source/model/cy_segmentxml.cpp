#include "cy_segmentxml.h"

#include "ai_xmldom.h"
#include "cy_cumuldata.h"
#include "cy_recordxml.h"
#include "cy_segstate.h"
#include "cy_xmlpoint.h"

#include <cstdio>
#include <string>

namespace {

std::string indexedName(const char* prefix, int i) {
    char name[64];
    std::snprintf(name, sizeof(name), "%s%d", prefix, i);
    return name;
}

template <class F> void forEachChild(const AIXmlDomTag* parent, const char* name, F f) {
    if (!parent)
        return;
    for (AIXmlDomTag* tag = parent->findChildTag(name, nullptr); tag; tag = parent->findChildTag(name, tag))
        f(tag);
}

// ---- writing ----------------------------------------------------------------------------------------------------

void writeSurveyPoints(AIXmlDomTag* tag, const SurveyPointList& points) {
    for (const SurveyPoint& point : points) {
        AIXmlDomTag* item = tag->addChildTag("SurPoint", nullptr);
        cyWriteXyzXml(item, "PosReal", point.m_posReal);
        cyWriteXyzXml(item, "Weight", point.m_weight);
        item->addAttribute("Skip", cySurvSkipText(point.m_skip));
    }
}

void readSurveyPoints(const AIXmlDomTag* tag, SurveyPointList& points) {
    forEachChild(tag, "SurPoint", [&](const AIXmlDomTag* item) {
        SurveyPoint* point = points.append();
        cyReadXyzChildXml(item, "PosReal", point->m_posReal);
        cyReadXyzChildXml(item, "Weight", point->m_weight);
        point->m_skip = cySurvSkipFromText(item->getAttribute("Skip"));
    });
}

void writeCellsInOrder(const CYCellTree::Node* node, AIXmlDomTag* table) {
    if (!node)
        return;
    writeCellsInOrder(node->left, table);
    AIXmlDomTag* item = table->addChildTag("ItemTxt", nullptr);
    item->addAttribute("Row", node->key.m_row);
    item->addAttribute("Col", node->key.m_col);
    item->addAttribute("Txt", node->value.text());
    writeCellsInOrder(node->right, table);
}

void writeAlignments(const FinSegment& seg, AIXmlDomTag* tag) {
    AIXmlDomTag* hz = tag->addChildTag("HzAl", nullptr);
    hz->addAttribute("Active", seg.m_segAlignment.m_hzAlActive);
    hz->addAttribute("CPInd1", seg.m_segAlignment.m_cpInd1);
    hz->addAttribute("CPInd2", seg.m_segAlignment.m_cpInd2);
    hz->addAttribute("RotRad", seg.m_segAlignment.m_rotRad, 1);
    AIXmlDomTag* tr = tag->addChildTag("TrAl", nullptr);
    tr->addAttribute("Active", seg.m_segAlignment.m_trAlActive);
    tr->addAttribute("CPInd", seg.m_segAlignment.m_cpInd);
    tr->addAttribute("Y", seg.m_segAlignment.m_y, 1);
    tr->addAttribute("Z", seg.m_segAlignment.m_z, 1);
    const CYJointBHAlign& bha = seg.m_jointBHAlign;
    if (!seg.m_finSegPre && (bha.hasRotation() || bha.m_transActive != 0))
        cyWriteJointBHAlignXml(tag, bha);
    AIXmlDomTag* corr = cyWriteXyzXml(tag, "SetOutCorrPhi", seg.m_setOutCorr.m_setOutCorrPhi);
    corr->addAttribute("Stretch", seg.m_setOutCorr.m_stretch, 1);
}

// The long-line list names the segment of each point as well.
void writePreSegPoint(AIXmlDomTag* parent, const CpPosPreSeg& cp, bool withSegIndex) {
    AIXmlDomTag* item = parent->addChildTag("CpPosPreSeg", nullptr);
    item->addAttribute("Name", cp.m_name.text());
    item->addAttribute("SegPos", cp.m_segPos);
    item->addAttribute("SubSeg", cp.m_subSeg);
    if (withSegIndex)
        item->addAttribute("SegIndex", cp.m_segIndex);
    item->addAttribute("PosRealSkipped", cp.m_posRealSkipped);
    cyWriteXyzXml(item, "PosReal", cp.m_posReal);
}

void writeCastPoints(const FinSegment& seg, AIXmlDomTag* tag) {
    if (cyIsBaseType(seg.m_type)) {
        cyWriteXyzXml(tag, "CpPosBaseEndPostCastSeg", seg.m_cpPosBaseEndPostCastSeg);
        cyWriteXyzXml(tag, "CpRotBaseEndPostCastSeg", seg.m_cpRotBaseEndPostCastSeg);
    }
    for (int i = 0; i < seg.countSub(); ++i) {
        AIXmlDomTag* sub = tag->addChildTag(indexedName("FinSegSub", i).c_str(), nullptr);
        for (const ControlPoint3D& cp : seg.sub(i).m_cps) {
            AIXmlDomTag* item = sub->addChildTag("ControlPoint3D", nullptr);
            item->addAttribute("Name", cp.m_name.text());
            item->addAttribute("SegPos", cp.m_segPos);
            item->addAttribute("PosRealSkipped", cp.m_posRealSkipped);
            item->addAttribute("FitTo", cp.m_fitTo);
            cyWriteXyzXml(item, "PosReal", cp.m_posReal);
        }
    }
    AIXmlDomTag* pre = tag->addChildTag("CpPosPreSegAll", nullptr);
    for (const CpPosPreSeg& cp : seg.m_cpPosPreSegAll)
        writePreSegPoint(pre, cp, false);
    if (seg.m_longLineCpPosPreSegAll.m_countSeg > 0) {
        AIXmlDomTag* ll = tag->addChildTag("LongLineCpPosPreSegAll", nullptr);
        ll->addAttribute("CountSeg", seg.m_longLineCpPosPreSegAll.m_countSeg);
        for (const CpPosPreSeg& cp : seg.m_longLineCpPosPreSegAll.m_list)
            writePreSegPoint(ll, cp, true);
    }
}

void writeGlobalItems(const FinSegment& seg, AIXmlDomTag* tag) {
    AIXmlDomTag* points = tag->addChildTag("CpPosGlobPointAll", nullptr);
    for (const CpPosGlobPoint& p : seg.m_cpPosGlobPointAll) {
        AIXmlDomTag* item = points->addChildTag("CpPosGlobPoint", nullptr);
        item->addAttribute("Name", p.m_name.text());
        item->addAttribute("PosRealSkipped", p.m_posRealSkipped);
        cyWriteXyzXml(item, "PosIdeal", p.m_posIdeal);
        cyWriteXyzXml(item, "PosReal", p.m_posReal);
        cyWriteXyzXml(item, "Precamber", p.m_precamber);
    }
    AIXmlDomTag* lines = tag->addChildTag("CpPosGlobLinesAll", nullptr);
    for (const CpPosGlobLines& l : seg.m_cpPosGlobLinesAll) {
        AIXmlDomTag* item = lines->addChildTag("CpPosGlobLines", nullptr);
        item->addAttribute("Name", l.m_name.text());
        item->addAttribute("PosRealSkipped", l.m_posRealSkipped);
        item->addAttribute("PipeName", l.m_pipeName.text());
        cyWriteXyzXml(item, "PosIdeal1", l.m_posIdeal1);
        cyWriteXyzXml(item, "PosIdeal2", l.m_posIdeal2);
        cyWriteXyzXml(item, "PosReal1", l.m_posReal1);
        cyWriteXyzXml(item, "PosReal2", l.m_posReal2);
        cyWriteXyzXml(item, "PipeIdeal1", l.m_pipeIdeal1);
        cyWriteXyzXml(item, "PipeIdeal2", l.m_pipeIdeal2);
        cyWriteXyzXml(item, "PipeReal1", l.m_pipeReal1);
        cyWriteXyzXml(item, "PipeReal2", l.m_pipeReal2);
        cyWriteXyzXml(item, "Precamber1", l.m_precamber1);
        cyWriteXyzXml(item, "Precamber2", l.m_precamber2);
    }
    AIXmlDomTag* targets = tag->addChildTag("CpPosTargLinesAll", nullptr);
    for (const CpPosTargLines& l : seg.m_cpPosTargLinesAll) {
        AIXmlDomTag* item = targets->addChildTag("CpPosTargLines", nullptr);
        item->addAttribute("Name", l.m_name.text());
        item->addAttribute("PosRealSkipped", l.m_posRealSkipped);
        item->addAttribute("SOSkipped", l.m_soSkipped);
        item->addAttribute("PipeName", l.m_pipeName.text());
        cyWriteXyzXml(item, "PosIdeal1PC", l.m_posIdeal1PC);
        cyWriteXyzXml(item, "PosReal1", l.m_posReal1);
        cyWriteXyzXml(item, "PosIdeal2", l.m_posIdeal2);
        cyWriteXyzXml(item, "PipeIdeal1", l.m_pipeIdeal1);
        cyWriteXyzXml(item, "PipeReal1", l.m_pipeReal1);
        cyWriteXyzXml(item, "Precamber1", l.m_precamber1);
    }
}

// ---- reading ----------------------------------------------------------------------------------------------------

int readStateAndSheet(FinSegment& seg, const AIXmlDomTag* tag) {
    const char* stateText = tag->getAttribute("State");
    const int oldState = cyFinSegStateFromOldText(stateText);
    int state = oldState == kCyFinSegStateNotOldText ? cyFinSegStateFromText(stateText) : oldState;
    const AIXmlDomTag* sheet = tag->findChildTag("PrepToCast", nullptr);
    int val = 0;
    if (sheet)
        cyXmlGetInt(sheet, "Val", val);
    if (sheet && isEqualText(stateText, "1", kCyKeywordCompareBytes) && val != 0) {
        // older files marked a prepared sheet on the element instead of in the state
        state = FinSegState_AlignMould;
        seg.setState(state);
        cyReadPrepToCastXml(seg.m_prepToCast, sheet);
        return state;
    }
    seg.setState(state);
    if (sheet && seg.m_state >= FinSegState_AlignMould)
        cyReadPrepToCastXml(seg.m_prepToCast, sheet);
    return seg.m_state;
}

void readTypeAndBase(FinSegment& seg, const AIXmlDomTag* tag, int state, int& typeRead, CYCumulData& model) {
    typeRead = cySegTypeFromText(tag->getAttribute("Type"));
    if (const char* text = tag->getAttribute("BaseFixedType"))
        seg.m_baseFixedType = cyBaseFixedTypeFromText(text);
    else if (typeRead == FinSegType_BaseDown)
        seg.m_baseFixedType = CYBaseFixedType_DownAlign;
    else if (typeRead == FinSegType_BaseUp)
        seg.m_baseFixedType = CYBaseFixedType_UpAlign;
    if (cyIsBaseType(typeRead) && state >= FinSegState_SettingOut) {
        const bool up = typeRead == FinSegType_BaseUp;
        FinSegment* pre = seg.m_preNeighIndex >= 0 ? model.findSegment(seg.m_preNeighIndex) : nullptr;
        FinSegment* post = seg.m_postNeighIndex >= 0 ? model.findSegment(seg.m_postNeighIndex) : nullptr;
        if (pre && post) {
            // a base segment between two resolved neighbours is held at its face
            seg.setFromNeighbours(pre, post, up, CYBaseFixedType_DownFace);
            seg.m_baseFixedType = CYBaseFixedType_DownFace;
        } else {
            seg.setBaseCastDirection(up);
        }
        seg.setState(state);
    }
}

void readEquipmentNames(FinSegment& seg, const AIXmlDomTag* tag) {
    cyXmlGetTextOrEmpty(tag, "MouldName", seg.m_mouldName);
    cyXmlGetTextOrEmpty(tag, "JointBHName", seg.m_jointBHName);
    cyXmlGetTextOrEmpty(tag, "SurveName", seg.m_surveName);
    if (seg.m_surveName == "Eye")
        seg.m_surveName = "Casting Yard";
    seg.m_secBHFixedSys = cyFixedSysFromText(tag->getAttribute("SecBHFixedSys"));
    cyReadXyzChildXml(tag, "SecBHFixedDir", seg.m_secBHFixedDir);
    if (seg.m_mouldName.isBlank())
        seg.m_mouldName = "Local";
    if (seg.m_jointBHName.isBlank())
        seg.m_jointBHName = "Primitive";
    if (seg.m_surveName.isBlank())
        seg.m_surveName = "Casting Yard";
}

void readAlignments(FinSegment& seg, const AIXmlDomTag* tag) {
    if (const AIXmlDomTag* hz = tag->findChildTag("HzAl", nullptr)) {
        cyXmlGetInt(hz, "Active", seg.m_segAlignment.m_hzAlActive);
        cyXmlGetInt(hz, "CPInd1", seg.m_segAlignment.m_cpInd1);
        cyXmlGetInt(hz, "CPInd2", seg.m_segAlignment.m_cpInd2);
        cyXmlGetDouble(hz, "RotRad", seg.m_segAlignment.m_rotRad);
    }
    if (const AIXmlDomTag* tr = tag->findChildTag("TrAl", nullptr)) {
        cyXmlGetInt(tr, "Active", seg.m_segAlignment.m_trAlActive);
        cyXmlGetInt(tr, "CPInd", seg.m_segAlignment.m_cpInd);
        cyXmlGetDouble(tr, "Y", seg.m_segAlignment.m_y);
        cyXmlGetDouble(tr, "Z", seg.m_segAlignment.m_z);
    }
    cyReadJointBHAlignXml(tag, seg.m_jointBHAlign);
    if (const AIXmlDomTag* corr = tag->findChildTag("SetOutCorrPhi", nullptr)) {
        cyReadXyzXml(corr, seg.m_setOutCorr.m_setOutCorrPhi);
        cyXmlGetDouble(corr, "Stretch", seg.m_setOutCorr.m_stretch);
    }
}

void readPreSegPoint(const AIXmlDomTag* item, AIString& name, int& segPos, int& subSeg, int& skipped,
                     AiPoint3D& posReal) {
    cyXmlGetText(item, "Name", name);
    cyXmlGetInt(item, "SegPos", segPos);
    cyXmlGetInt(item, "SubSeg", subSeg);
    cyXmlGetInt(item, "PosRealSkipped", skipped);
    cyReadXyzChildXml(item, "PosReal", posReal);
}

void readCastPoints(FinSegment& seg, const AIXmlDomTag* tag, int typeRead) {
    if (cyIsBaseType(typeRead)) {
        cyReadXyzChildXml(tag, "CpPosBaseEndPostCastSeg", seg.m_cpPosBaseEndPostCastSeg);
        cyReadXyzChildXml(tag, "CpRotBaseEndPostCastSeg", seg.m_cpRotBaseEndPostCastSeg);
    }
    for (int i = 0; i < seg.countSub(); ++i)
        forEachChild(tag->findChildTag(indexedName("FinSegSub", i).c_str(), nullptr), "ControlPoint3D",
                     [&](const AIXmlDomTag* item) {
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
    forEachChild(tag->findChildTag("CpPosPreSegAll", nullptr), "CpPosPreSeg", [&](const AIXmlDomTag* item) {
        AIString name;
        int segPos = -1, subSeg = -1, skipped = 0;
        AiPoint3D posReal;
        readPreSegPoint(item, name, segPos, subSeg, skipped, posReal);
        for (CpPosPreSeg& cp : seg.m_cpPosPreSegAll)
            if (cp.m_name == name && cp.m_segPos == segPos && cp.m_subSeg == subSeg) {
                cyXmlGetInt(item, "PosRealSkipped", cp.m_posRealSkipped);
                cyReadXyzChildXml(item, "PosReal", cp.m_posReal);
                break;
            }
    });
    if (const AIXmlDomTag* ll = tag->findChildTag("LongLineCpPosPreSegAll", nullptr)) {
        int countSeg = 0;
        cyXmlGetInt(ll, "CountSeg", countSeg);
        seg.rebuildLongLineCpPositions(countSeg);
        seg.m_longLineCpPosPreSegAll.m_countSeg = countSeg;
        forEachChild(ll, "CpPosPreSeg", [&](const AIXmlDomTag* item) {
            AIString name;
            int segPos = -1, subSeg = -1, skipped = 0, segIndex = -1;
            AiPoint3D posReal;
            readPreSegPoint(item, name, segPos, subSeg, skipped, posReal);
            cyXmlGetInt(item, "SegIndex", segIndex);
            for (CpPosPreSeg& cp : seg.m_longLineCpPosPreSegAll.m_list)
                if (cp.m_name == name && cp.m_segPos == segPos && cp.m_subSeg == subSeg &&
                    (segIndex < 0 || cp.m_segIndex == segIndex)) {
                    cyXmlGetInt(item, "PosRealSkipped", cp.m_posRealSkipped);
                    cyReadXyzChildXml(item, "PosReal", cp.m_posReal);
                    break;
                }
        });
    }
    seg.readSurveysXml(tag->findChildTag("SegSurveyData", nullptr));
    seg.m_reportInfo.readXml(tag);
}

void readTapes(FinSegment& seg, const AIXmlDomTag* tag) {
    forEachChild(tag->findChildTag("TapeMeasItemList", nullptr), "TapeMeas", [&](const AIXmlDomTag* item) {
        TapeMeas* tape = seg.m_tapeMeas.appendNew();
        cyXmlGetText(item, "NameP1", tape->m_nameP1);
        cyXmlGetText(item, "NameP2", tape->m_nameP2);
        cyXmlGetInt(item, "ValidState", tape->m_validState);
        cyXmlGetDouble(item, "DistSetOut", tape->m_distSetOut);
        cyXmlGetDouble(item, "DistAsCast", tape->m_distAsCast);
        cyXmlGetDouble(item, "DistUser", tape->m_distUser);
    });
}

void readGlobalItems(FinSegment& seg, const AIXmlDomTag* tag) {
    seg.m_cpPosGlobPointAll.clear();
    seg.m_cpPosGlobLinesAll.clear();
    seg.m_cpPosTargLinesAll.clear();
    forEachChild(tag->findChildTag("CpPosGlobPointAll", nullptr), "CpPosGlobPoint", [&](const AIXmlDomTag* item) {
        CpPosGlobPoint* p = seg.m_cpPosGlobPointAll.appendNew();
        cyXmlGetText(item, "Name", p->m_name);
        cyXmlGetInt(item, "PosRealSkipped", p->m_posRealSkipped);
        cyReadXyzChildXml(item, "PosIdeal", p->m_posIdeal);
        cyReadXyzChildXml(item, "PosReal", p->m_posReal);
        cyReadXyzChildXml(item, "Precamber", p->m_precamber);
    });
    forEachChild(tag->findChildTag("CpPosGlobLinesAll", nullptr), "CpPosGlobLines", [&](const AIXmlDomTag* item) {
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
    forEachChild(tag->findChildTag("CpPosTargLinesAll", nullptr), "CpPosTargLines", [&](const AIXmlDomTag* item) {
        CpPosTargLines* l = seg.m_cpPosTargLinesAll.appendNew();
        cyXmlGetText(item, "Name", l->m_name);
        cyXmlGetInt(item, "PosRealSkipped", l->m_posRealSkipped);
        cyXmlGetInt(item, "SOSkipped", l->m_soSkipped);
        cyXmlGetText(item, "PipeName", l->m_pipeName);
        cyReadXyzChildXml(item, "Precamber1", l->m_precamber1);
        if (const AIXmlDomTag* pc = item->findChildTag("PosIdeal1PC", nullptr)) {
            cyReadXyzXml(pc, l->m_posIdeal1PC);
        } else if (const AIXmlDomTag* old = item->findChildTag("PosIdeal1", nullptr)) {
            // older files: the ideal point without precamber, in the casting system of the casting curve
            AiPoint3D p;
            cyReadXyzXml(old, p);
            const AiPoint3D global = cpLocalToGlobal(p, seg.m_sysCastCC);
            const AiPoint3D withPrecamber(global.x + l->m_precamber1.x, global.y + l->m_precamber1.y,
                                          global.z + l->m_precamber1.z);
            l->m_posIdeal1PC = cpGlobalToLocal(withPrecamber, seg.m_sysCastCC);
        }
        cyReadXyzChildXml(item, "PosReal1", l->m_posReal1);
        cyReadXyzChildXml(item, "PosIdeal2", l->m_posIdeal2);
        cyReadXyzChildXml(item, "PipeIdeal1", l->m_pipeIdeal1);
        cyReadXyzChildXml(item, "PipeReal1", l->m_pipeReal1);
        l->m_posIdeal1b = cpLocalToGlobal(l->m_posIdeal1PC, seg.m_sysCastCC);
    });
}

} // namespace

// ---- the segment element ----------------------------------------------------------------------------------------

void cyWriteFinSegXml(const FinSegment& seg, AIXmlDomTag* parent) {
    if (!parent)
        return;
    AIXmlDomTag* tag = parent->addChildTag(indexedName("FinSeg", seg.m_segIndex).c_str(), nullptr);
    const int state = seg.m_state;
    tag->addAttribute("Name", seg.m_name.text());
    tag->addAttribute("State", cyFinSegStateXmlText(state));
    tag->addAttribute("Type", cySegTypeText(seg.m_type).text());
    tag->addAttribute("Visible", seg.m_visible);
    tag->addAttribute("ErrorState", seg.m_errorState);
    tag->addAttribute("LongLineHideFlag", seg.m_longLineHideFlag);
    tag->addAttribute("LLSetOutIdealCh", seg.m_llSetOutIdealCh);
    tag->addAttribute("ReqSurvPreCast", seg.m_reqSurvPreCast);
    tag->addAttribute("ReqSurvPostCast", seg.m_reqSurvPostCast);
    tag->addAttribute("PostGapAlignToCastSys", seg.m_postGapAlignToCastSys);
    tag->addAttribute("MouldName", seg.m_mouldName.text());
    tag->addAttribute("JointBHName", seg.m_jointBHName.text());
    tag->addAttribute("SurveName", seg.m_surveName.text());
    tag->addAttribute("SecBHFixedSys", cyFixedSysText(seg.m_secBHFixedSys));
    if (cyIsBaseType(seg.m_type))
        tag->addAttribute("BaseFixedType", cyBaseFixedTypeText(seg.m_baseFixedType));

    cyWriteXyzXml(tag, "SecBHFixedDir", seg.m_secBHFixedDir);
    AIXmlDomTag* sheet = tag->addChildTag("PrepToCast", nullptr);
    if (state > FinSegState_SettingOutConf)
        cyWritePrepToCastXml(seg.m_prepToCast, sheet);
    cyWriteSystemElemXml(tag, "MouldPreCast", seg.m_mouldPreCast);
    cyWriteSystemElemXml(tag, "MouldPostCast", seg.m_mouldPostCast);
    cyWriteSystemElemXml(tag, "MouldPreCastEye", seg.m_mouldPreCastEye);
    cyWriteSystemElemXml(tag, "MouldPostCastEye", seg.m_mouldPostCastEye);
    cyWriteSystemElemXml(tag, "SysCastInCastYard", seg.m_sysCastInCastYard);
    writeAlignments(seg, tag);
    cyWriteCpPosJointBHXml(tag->addChildTag("CpPosJointBHAll", nullptr), seg.m_cpPosJointBHAll);
    cyWriteCpPosJointBHXml(tag->addChildTag("BHMouldCpList", nullptr), seg.m_bhMouldCpList);
    cyWriteCpPosJointBHXml(tag->addChildTag("SLMouldCpList", nullptr), seg.m_slMouldCpList);
    if (!seg.m_cpAddPointAll.isEmpty())
        cyWriteAddPointsXml(tag->addChildTag("CpAddPointAll", nullptr), seg.m_cpAddPointAll);
    if (state > FinSegState_PreCastSurvey) {
        writeCastPoints(seg, tag);
        seg.writeSurveysXml(tag->addChildTag("SegSurveyData", nullptr));
        seg.m_reportInfo.writeXml(tag);
    }
    if (state > FinSegState_AlignMould)
        seg.writePreCastSurveyXml(tag->addChildTag("PreCastSegSurveyData", nullptr));
    if (state > FinSegState_PreCastSurvey) {
        AIXmlDomTag* tapes = tag->addChildTag("TapeMeasItemList", nullptr);
        for (const TapeMeas& tape : seg.m_tapeMeas) {
            AIXmlDomTag* item = tapes->addChildTag("TapeMeas", nullptr);
            item->addAttribute("NameP1", tape.m_nameP1.text());
            item->addAttribute("NameP2", tape.m_nameP2.text());
            item->addAttribute("ValidState", tape.m_validState);
            item->addAttribute("DistSetOut", tape.m_distSetOut, 0);
            item->addAttribute("DistAsCast", tape.m_distAsCast, 0);
            item->addAttribute("DistUser", tape.m_distUser, 0);
        }
    }
    writeGlobalItems(seg, tag);
    if (seg.m_reposFlag == 1)
        cyWriteSystemElemXml(tag, "ReposTransSys", seg.m_reposTransSys);
}

void FinSegment::readXml(const AIXmlDomTag* tag, CYCumulData& model) {
    if (!tag)
        return;
    cyXmlGetTextOrEmpty(tag, "Name", m_name);
    if (m_name.isBlank()) {
        m_name.clear();
        m_name.appendFormat("Seg.%d", m_segIndex);
    }
    const int state = readStateAndSheet(*this, tag);
    int typeRead = FinSegType_Void;
    readTypeAndBase(*this, tag, state, typeRead, model);
    cyXmlGetInt(tag, "Visible", m_visible);
    cyXmlGetInt(tag, "ErrorState", m_errorState);
    cyXmlGetInt(tag, "LongLineHideFlag", m_longLineHideFlag);
    cyXmlGetInt(tag, "LLSetOutIdealCh", m_llSetOutIdealCh);
    cyXmlGetInt(tag, "ReqSurvPreCast", m_reqSurvPreCast);
    cyXmlGetInt(tag, "ReqSurvPostCast", m_reqSurvPostCast);
    cyXmlGetInt(tag, "PostGapAlignToCastSys", m_postGapAlignToCastSys);
    readEquipmentNames(*this, tag);
    cyReadSystemElemXml(tag, "MouldPreCast", m_mouldPreCast);
    cyReadSystemElemXml(tag, "MouldPostCast", m_mouldPostCast);
    cyReadSystemElemXml(tag, "MouldPreCastEye", m_mouldPreCastEye);
    cyReadSystemElemXml(tag, "MouldPostCastEye", m_mouldPostCastEye);
    cyReadSystemElemXml(tag, "SysCastInCastYard", m_sysCastInCastYard);
    readAlignments(*this, tag);
    if (!cyIsBaseType(typeRead) && m_state >= 0 && cySetOutCorrIsSet(m_setOutCorr)) {
        const int kept = m_state;
        computeSettingOut();
        setState(kept);
    }

    cyReadCpPosJointBHXml(tag->findChildTag("CpPosJointBHAll", nullptr), m_cpPosJointBHAll);
    cyReadCpPosJointBHXml(tag->findChildTag("BHMouldCpList", nullptr), m_bhMouldCpList);
    cyReadCpPosJointBHXml(tag->findChildTag("SLMouldCpList", nullptr), m_slMouldCpList);
    cyReadAddPointsXml(tag->findChildTag("CpAddPointAll", nullptr), m_cpAddPointAll);
    AIStringList linkErrors;
    rebuildAdditionalCps(linkErrors);

    if (m_state > FinSegState_PreCastSurvey)
        readCastPoints(*this, tag, typeRead);
    readPreCastSurveyXml(tag->findChildTag("PreCastSegSurveyData", nullptr));
    readTapes(*this, tag);
    readGlobalItems(*this, tag);
    if (const AIXmlDomTag* repos = tag->findChildTag("ReposTransSys", nullptr)) {
        m_reposFlag = 1;
        cyReadSystemXml(repos, m_reposTransSys);
    }
    model.recomputeReadSegment(*this, typeRead);
}

// ---- surveys ----------------------------------------------------------------------------------------------------

void FinSegment::writeSurveysXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    element->addAttribute("SurNameToSOCh", m_surNameToSOCh.text());
    for (const PostCastSurvey& survey : m_segSurveys) {
        AIXmlDomTag* tag = element->addChildTag("SegSurvey", nullptr);
        tag->addAttribute("Name", survey.m_name.text());
        tag->addAttribute("SurStaName", survey.m_surStaName.text());
        tag->addAttribute("Comment", survey.m_comment.text());
        cyWriteSystemElemXml(tag, "Sys", survey.m_sys);
        writeSurveyPoints(tag, survey.m_points);
        survey.m_reportInfo.writeXml(tag);
    }
}

void FinSegment::readSurveysXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    cyXmlGetText(element, "SurNameToSOCh", m_surNameToSOCh);
    forEachChild(element, "SegSurvey", [&](const AIXmlDomTag* tag) {
        PostCastSurvey* survey = m_segSurveys.appendNew();
        survey->m_sys = cyZeroSystem();
        cyXmlGetText(tag, "Name", survey->m_name);
        cyXmlGetText(tag, "SurStaName", survey->m_surStaName);
        cyXmlGetText(tag, "Comment", survey->m_comment);
        cyReadSystemElemXml(tag, "Sys", survey->m_sys);
        readSurveyPoints(tag, survey->m_points);
        survey->m_reportInfo.readXml(tag);
    });
}

void cyWriteSurveyLinesXml(AIXmlDomTag* parent, const SurveyLineList& lines, const char* listName,
                           const char* itemName) {
    if (!parent || lines.isEmpty())
        return;
    AIXmlDomTag* list = parent->addChildTag(listName, nullptr);
    for (const SurveyLine& line : lines) {
        AIXmlDomTag* item = list->addChildTag(itemName, nullptr);
        cyWriteXyzXml(item, "PosReal1", line.m_posReal1);
        cyWriteXyzXml(item, "PosReal2", line.m_posReal2);
        item->addAttribute("Skip", line.m_skip);
    }
}

void cyReadSurveyLinesXml(SurveyLineList& lines, const AIXmlDomTag* listElement, const char* itemName) {
    forEachChild(listElement, itemName, [&](const AIXmlDomTag* item) {
        SurveyLine* line = lines.appendNew();
        cyReadXyzChildXml(item, "PosReal1", line->m_posReal1);
        cyReadXyzChildXml(item, "PosReal2", line->m_posReal2);
        cyXmlGetInt(item, "Skip", line->m_skip);
    });
}

void FinSegment::writePreCastSurveyXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    for (const PreCastSurvey& survey : m_preCastSurveys) {
        AIXmlDomTag* tag = element->addChildTag("SegSurvey", nullptr);
        tag->addAttribute("Name", survey.m_name.text());
        tag->addAttribute("SurStaName", survey.m_surStaName.text());
        tag->addAttribute("Comment", survey.m_comment.text());
        writeSurveyPoints(tag, survey.m_points);
        if (!survey.m_globPoints.isEmpty()) {
            AIXmlDomTag* all = tag->addChildTag("GPointAll", nullptr);
            for (const SurveyGlobPoint& point : survey.m_globPoints) {
                AIXmlDomTag* item = all->addChildTag("GPoint", nullptr);
                cyWriteXyzXml(item, "PosReal", point.m_posReal);
                item->addAttribute("Skip", point.m_skip);
            }
        }
        cyWriteSurveyLinesXml(tag, survey.m_globLines, "GLineAll", "GLine");
        cyWriteSurveyLinesXml(tag, survey.m_targLines, "TLineAll", "TLine");
        survey.m_reportInfo.writeXml(tag);
    }
}

void FinSegment::readPreCastSurveyXml(const AIXmlDomTag* element) {
    forEachChild(element, "SegSurvey", [&](const AIXmlDomTag* tag) {
        PreCastSurvey* survey = m_preCastSurveys.appendNew();
        cyXmlGetText(tag, "Name", survey->m_name);
        cyXmlGetText(tag, "SurStaName", survey->m_surStaName);
        cyXmlGetText(tag, "Comment", survey->m_comment);
        readSurveyPoints(tag, survey->m_points);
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

void cyWritePrepToCastXml(const CYPrepToCast& sheet, AIXmlDomTag* element) {
    if (!element)
        return;
    const int pages = sheet.m_pageCount < kCyPrepToCastPages ? sheet.m_pageCount : kCyPrepToCastPages;
    for (int i = 0; i < pages; ++i)
        sheet.m_pages[i].saveToXml(element->addChildTag("AiPDPage", nullptr));
    writeCellsInOrder(sheet.m_cells.root, element->addChildTag("StringTable", nullptr));
}

void cyReadPrepToCastXml(CYPrepToCast& sheet, const AIXmlDomTag* element) {
    sheet.m_pageCount = 0;
    sheet.m_cells.clear();
    if (!element)
        return;
    forEachChild(element, "AiPDPage", [&](const AIXmlDomTag* page) {
        if (sheet.m_pageCount < kCyPrepToCastPages)
            cyReadNamingElement(page, [&] { sheet.m_pages[sheet.m_pageCount++].openFromXml(page); });
    });
    forEachChild(element->findChildTag("StringTable", nullptr), "ItemTxt", [&](const AIXmlDomTag* item) {
        RowCol key;
        AIString text;
        cyXmlGetInt(item, "Row", key.m_row);
        cyXmlGetInt(item, "Col", key.m_col);
        cyXmlGetText(item, "Txt", text);
        sheet.m_cells.insertItem(key, text);
    });
}
