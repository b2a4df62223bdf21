/*
 * Saves the casting yard's equipment and the bridges' long-line preparations as XML and reads them
 * back. saveCastYardXml puts one tag per equipment list under the root; openCastYardXml empties
 * the lists before readEquipmentXml fills them, because the list readers append. Moulds, bulkheads
 * and stations are numbered children with a Count, while guide pipes, crews and preparations are
 * repeated tags of one name. Preparations take a separate path through writeLongLineCastSeq and
 * openLongLineCastSeq, which pair tags with m_bridges by position and check the name.
 */
#include "model/cy_castyardxml.h"

#include "ai_xmldom.h"
#include "model/castyardlog.h"
#include "model/cy_cumuldata.h"
#include "model/cy_recordxml.h"
#include "model/cy_xmlpoint.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Joins prefix and index, so "Mould" and 0 give "Mould0". Writers and readers both build their
// numbered tag names here, which keeps them in step. The buffer limits a name to 63 characters.
std::string indexedName(const char* prefix, int i) {
    char name[64];
    std::snprintf(name, sizeof(name), "%s%d", prefix, i);
    return name;
}

void writeSubMoulds(const CYMould& mould, AIXmlDomTag* tag) {
    // A mould without sub-moulds gets no list tag at all; readSubMoulds treats the missing tag as
    // nothing to add.
    if (mould.m_subMoulds.isEmpty())
        return;
    AIXmlDomTag* list = tag->addChildTag("LLSubMouldList", nullptr);
    for (const LLSubMould& sub : mould.m_subMoulds) {
        AIXmlDomTag* item = list->addChildTag("LLSubMould", nullptr);
        item->addAttribute("Name", sub.m_name.text());
        item->addAttribute("Comment", sub.m_comment.text());
        cyWriteSystemElemXml(item, "FixedBHSys", sub.m_fixedBHSys);
        cyWriteSystemElemXml(item, "MovngBHSys", sub.m_movngBHSys);
        cyWriteNamedPointsXml(item->addChildTag("FixedBHPoints", nullptr), "MouldPoint", sub.m_fixedBHPoints);
        cyWriteNamedPointsXml(item->addChildTag("MovngBHPoints", nullptr), "MouldPoint", sub.m_movngBHPoints);
    }
}

void readSubMoulds(CYMould& mould, const AIXmlDomTag* tag) {
    const AIXmlDomTag* list = tag->findChildTag("LLSubMouldList", nullptr);
    if (!list)
        return;
    // Handing the previous item back to findChildTag continues the search behind it, so sub-moulds
    // are appended in the order they were written. Nothing is cleared first: the mould is expected
    // to arrive without sub-moulds.
    for (AIXmlDomTag* item = list->findChildTag("LLSubMould", nullptr); item;
         item = list->findChildTag("LLSubMould", item)) {
        LLSubMould* sub = mould.m_subMoulds.appendNew();
        cyXmlGetText(item, "Name", sub->m_name);
        cyXmlGetText(item, "Comment", sub->m_comment);
        cyReadSystemElemXml(item, "FixedBHSys", sub->m_fixedBHSys);
        cyReadSystemElemXml(item, "MovngBHSys", sub->m_movngBHSys);
        cyReadNamedPointsXml(item->findChildTag("FixedBHPoints", nullptr), "MouldPoint", sub->m_fixedBHPoints);
        cyReadNamedPointsXml(item->findChildTag("MovngBHPoints", nullptr), "MouldPoint", sub->m_movngBHPoints);
    }
}

// The long-line kind decides which parts are stored. CCLocSegEndSys is written for a short-line
// mould only; CurLongLinePrepName, XMinus, SecBH and the sub-moulds for a long-line mould only.
// LongLineCast itself is written for both, because readMould needs it to choose the same parts. A
// new kind-dependent value needs the same condition in both methods.
void writeMould(const CYMould& mould, AIXmlDomTag* tag) {
    const bool longLine = mould.m_longLineCast == CYLongLineKind_LongLine;
    tag->addAttribute("Name", mould.m_name.text());
    tag->addAttribute("Comment", mould.m_comment.text());
    tag->addAttribute("FixedSys", cyFixedSysText(mould.m_fixedSys));
    tag->addAttribute("FitStation", mould.m_fitStation.text());
    tag->addAttribute("MouldPLStation", mould.m_mouldPLStation.text());
    if (longLine)
        tag->addAttribute("CurLongLinePrepName", mould.m_curLongLinePrepName.text());
    cyWriteSystemXml(tag, mould.m_bhSys);
    cyWriteValXml(tag, "VisibleSys", mould.m_visibleSys);
    cyWriteValXml(tag, "VisibleBed", mould.m_visibleBed);
    cyWriteValXml(tag, "VisibleGeneral", mould.m_visibleGeneral);
    cyWriteValXml(tag, "VisibleAsCastLLSeg", mould.m_visibleAsCastLLSeg);
    cyWriteValXml(tag, "VisiblePrepLL", mould.m_visiblePrepLL);
    cyWriteValXml(tag, "LongLineCast", mould.m_longLineCast);
    cyWriteValXml(tag, "LLSetOutIdeal", mould.m_llSetOutIdeal);
    cyWriteValXml(tag, "Len", mould.m_len);
    cyWriteValXml(tag, "YPlus", mould.m_yPlus);
    cyWriteValXml(tag, "YMinus", mould.m_yMinus);
    if (mould.m_longLineCast == CYLongLineKind_ShortLine)
        cyWriteSystemElemXml(tag, "CCLocSegEndSys", mould.m_ccLocSegEndSys);
    cyWriteBulkheadBySegXml(tag->addChildTag("BulkheadBySeg", nullptr), mould.m_bulkheadBySeg);
    if (longLine)
        cyWriteValXml(tag, "XMinus", mould.m_xMinus);
    cyWriteNamedPointsXml(tag, "MouldPoint", mould.m_mouldPoints);
    if (!longLine)
        return;
    // The m_secBH values need a tag of their own: they use the attribute name FixedSys and the
    // cyWriteSystemXml call that the mould tag has already used for its own system.
    AIXmlDomTag* secBH = tag->addChildTag("SecBH", nullptr);
    secBH->addAttribute("FixedSys", cyFixedSysText(mould.m_secBHFixedSys));
    cyWriteSystemXml(secBH, mould.m_secBHSys);
    cyWriteNamedPointsXml(secBH, "JointBHPoint", mould.m_secBHPoints);
    writeSubMoulds(mould, tag);
}

void readMould(CYMould& mould, const AIXmlDomTag* tag, int readSubMouldsFlag) {
    cyXmlGetText(tag, "Name", mould.m_name);
    cyXmlGetText(tag, "Comment", mould.m_comment);
    mould.m_fixedSys = cyFixedSysFromText(tag->getAttribute("FixedSys"));
    cyXmlGetText(tag, "FitStation", mould.m_fitStation);
    cyXmlGetText(tag, "MouldPLStation", mould.m_mouldPLStation);
    cyReadSystemXml(tag, mould.m_bhSys);
    // These presets have to stay ahead of the reads; placed after them they would overwrite the
    // stored flags. The other three visibility flags get no preset here.
    mould.m_visibleSys = 1;
    mould.m_visibleBed = 1;
    cyReadValXml(tag, "VisibleSys", mould.m_visibleSys);
    cyReadValXml(tag, "VisibleBed", mould.m_visibleBed);
    cyReadValXml(tag, "VisibleGeneral", mould.m_visibleGeneral);
    cyReadValXml(tag, "VisibleAsCastLLSeg", mould.m_visibleAsCastLLSeg);
    cyReadValXml(tag, "VisiblePrepLL", mould.m_visiblePrepLL);
    // Must be read before the kind is tested below. If it came later, the tests would see the kind
    // the mould was constructed with, and a long-line mould could lose its XMinus, SecBH and
    // sub-moulds.
    cyReadValXml(tag, "LongLineCast", mould.m_longLineCast);
    cyReadValXml(tag, "LLSetOutIdeal", mould.m_llSetOutIdeal);
    cyReadLengthValXml(tag, "Len", mould.m_len);
    cyReadLengthValXml(tag, "YPlus", mould.m_yPlus);
    cyReadLengthValXml(tag, "YMinus", mould.m_yMinus);
    if (mould.m_longLineCast == CYLongLineKind_ShortLine)
        cyReadSystemElemXml(tag, "CCLocSegEndSys", mould.m_ccLocSegEndSys);
    cyReadBulkheadBySegXml(tag->findChildTag("BulkheadBySeg", nullptr), mould.m_bulkheadBySeg);
    const bool longLine = mould.m_longLineCast == CYLongLineKind_LongLine;
    if (longLine) {
        cyXmlGetText(tag, "CurLongLinePrepName", mould.m_curLongLinePrepName);
        cyReadLengthValXml(tag, "XMinus", mould.m_xMinus);
    }
    cyReadNamedPointsXml(tag, "MouldPoint", mould.m_mouldPoints);
    if (!longLine)
        return;
    if (const AIXmlDomTag* secBH = tag->findChildTag("SecBH", nullptr)) {
        mould.m_secBHFixedSys = cyFixedSysFromText(secBH->getAttribute("FixedSys"));
        cyReadSystemXml(secBH, mould.m_secBHSys);
        cyReadNamedPointsXml(secBH, "JointBHPoint", mould.m_secBHPoints);
    }
    // With the flag at 0, which is what openCastYardXml passes, sub-moulds present in the XML are
    // left out and the rest of the long-line data is still read.
    if (readSubMouldsFlag)
        readSubMoulds(mould, tag);
}

} // namespace

// ---- moulds, bulkheads, stations, pipes, crews ------------------------------------------------------------------

void cyWriteMouldsXml(const CYCastYardData& yard, AIXmlDomTag* castYard) {
    if (!castYard)
        return;
    // Count tells the reader how many numbered tags to ask for: three moulds give Count 3 and the
    // tags Mould0, Mould1 and Mould2.
    castYard->addAttribute("Count", yard.m_moulds.count());
    int i = 0;
    for (const CYMould& mould : yard.m_moulds)
        writeMould(mould, castYard->addChildTag(indexedName("Mould", i++).c_str(), nullptr));
}

void cyReadMouldsXml(CYCastYardData& yard, const AIXmlDomTag* castYard, int readSubMouldsFlag) {
    if (!castYard)
        return;
    const int count = cyReadCountXml(castYard, "Count", kCyMaxEquipmentCount);
    // Children are found by name, not by position, so Mould1 may stand before Mould0 in the
    // document and the list still comes out in index order.
    const CYXmlChildIndex children(castYard);
    for (int i = 0; i < count; ++i) {
        CYMould mould;
        // An index without a tag still produces an entry. With Count 3 and no Mould1, the list
        // grows by three moulds and the middle one keeps its constructed values, so later moulds
        // hold their positions.
        if (const AIXmlDomTag* tag = children.find(indexedName("Mould", i)))
            readMould(mould, tag, readSubMouldsFlag);
        // Called after the lengths are read and before the append, so that the list receives the
        // mould in its updated state. It also runs for a mould that had no tag.
        mould.updateBedOutline();
        yard.m_moulds.append(mould);
    }
}

void cyWriteJointBulkheadsXml(const CYCastYardData& yard, AIXmlDomTag* element) {
    if (!element)
        return;
    element->addAttribute("Count", yard.m_jointBulkheads.count());
    int i = 0;
    for (const CYJointBulkhead& bh : yard.m_jointBulkheads) {
        AIXmlDomTag* tag = element->addChildTag(indexedName("Joint", i++).c_str(), nullptr);
        tag->addAttribute("Name", bh.m_name.text());
        tag->addAttribute("Comment", bh.m_comment.text());
        tag->addAttribute("FixedSys", cyFixedSysText(bh.m_fixedSys));
        // Goes straight into the Joint tag, whereas a mould keeps the same data in a BulkheadBySeg
        // child; cyReadJointBulkheadXml reads it from the same place.
        cyWriteBulkheadBySegXml(tag, bh.m_bulkheadBySeg);
        cyWriteNamedPointsXml(tag, "JointBHPoint", bh.m_points);
    }
}

// A null element leaves the bulkhead as it was passed in. cyReadJointBulkheadsXml relies on this
// for an index without a tag: it appends the default bulkhead, and the number of entries still
// follows Count.
void cyReadJointBulkheadXml(const AIXmlDomTag* element, CYJointBulkhead& bulkhead) {
    if (!element)
        return;
    cyXmlGetText(element, "Name", bulkhead.m_name);
    cyXmlGetText(element, "Comment", bulkhead.m_comment);
    bulkhead.m_fixedSys = cyFixedSysFromText(element->getAttribute("FixedSys"));
    cyReadBulkheadBySegXml(element, bulkhead.m_bulkheadBySeg);
    cyReadNamedPointsXml(element, "JointBHPoint", bulkhead.m_points);
}

void cyReadJointBulkheadsXml(CYCastYardData& yard, const AIXmlDomTag* element) {
    if (!element)
        return;
    const int count = cyReadCountXml(element, "Count", kCyMaxEquipmentCount);
    const CYXmlChildIndex children(element);
    for (int i = 0; i < count; ++i) {
        CYJointBulkhead bulkhead;
        cyReadJointBulkheadXml(children.find(indexedName("Joint", i)), bulkhead);
        yard.m_jointBulkheads.append(bulkhead);
    }
}

void cyWriteSurveyStationsXml(const CYCastYardData& yard, AIXmlDomTag* element) {
    if (!element)
        return;
    element->addAttribute("Count", yard.m_surveyStations.count());
    int i = 0;
    for (const CYSurveyStation& station : yard.m_surveyStations) {
        AIXmlDomTag* tag = element->addChildTag(indexedName("SurveyStation", i++).c_str(), nullptr);
        tag->addAttribute("Name", station.m_name.text());
        tag->addAttribute("FixedSys", cyFixedSysText(station.m_fixedSys));
        cyWriteSystemXml(tag, station.m_sys);
    }
}

void cyReadSurveyStationsXml(CYCastYardData& yard, const AIXmlDomTag* element) {
    if (!element)
        return;
    const int count = cyReadCountXml(element, "Count", kCyMaxEquipmentCount);
    const CYXmlChildIndex children(element);
    for (int i = 0; i < count; ++i) {
        CYSurveyStation station;
        if (const AIXmlDomTag* tag = children.find(indexedName("SurveyStation", i))) {
            cyXmlGetText(tag, "Name", station.m_name);
            station.m_fixedSys = cyFixedSysFromText(tag->getAttribute("FixedSys"));
            // Fills the system piece by piece instead of calling cyReadSystemXml as the mould
            // reader does. The writer does use cyWriteSystemXml, so a change to the tag names
            // there has to be repeated here.
            cyReadXyzChildXml(tag, "SysPos", station.m_sys.origin);
            cyReadXyzChildXml(tag, "SysY", station.m_sys.dirY);
            cyReadXyzChildXml(tag, "SysZ", station.m_sys.dirZ);
        }
        yard.m_surveyStations.append(station);
    }
}

void cyWriteGuidePipesXml(const CYCastYardData& yard, AIXmlDomTag* element) {
    if (!element)
        return;
    // Guide pipes have neither Count nor numbered names; the reader walks the repeated
    // GuidePipeItem tags until none is left.
    for (const CYGuidePipe& pipe : yard.m_guidePipes) {
        AIXmlDomTag* tag = element->addChildTag("GuidePipeItem", nullptr);
        tag->addAttribute("Name", pipe.m_name.text());
        tag->addAttribute("Len1", pipe.m_len1, 1);
        tag->addAttribute("Len2", pipe.m_len2, 1);
    }
}

// Gives the first pipe of that name, or null. The pointer leads to the item inside the yard's
// list, not to a copy.
CYGuidePipe* findGuidePipe(const CYCastYardData& yard, const AIString& name) {
    for (auto* node = yard.m_guidePipes.first(); node; node = node->next)
        if (node->item.m_name == name)
            return &node->item;
    return nullptr;
}

void cyReadGuidePipesXml(CYCastYardData& yard, const AIXmlDomTag* element) {
    if (!element)
        return;
    for (AIXmlDomTag* tag = element->findChildTag("GuidePipeItem", nullptr); tag;
         tag = element->findChildTag("GuidePipeItem", tag)) {
        CYGuidePipe pipe;
        // Start values, set before the reads so that lengths found in the tag replace them and not
        // the other way round.
        pipe.m_len1 = 1.0;
        pipe.m_len2 = 1.0;
        cyXmlGetText(tag, "Name", pipe.m_name);
        cyXmlGetCoordinate(tag, "Len1", pipe.m_len1);
        cyXmlGetCoordinate(tag, "Len2", pipe.m_len2);
        // The first pipe of a name wins: for two tags named "P1" with Len1 2.0 and 3.0, only the
        // one with 2.0 is kept. Pipes already in the yard before the call count as well.
        if (!findGuidePipe(yard, pipe.m_name))
            yard.m_guidePipes.append(pipe);
    }
}

// Serves both the cast crews and the survey teams; the caller's name is the tag of a single entry
// and must equal the one given to cyReadCrewsXml.
void cyWriteCrewsXml(const TTAiList<NameLeaderComment>& list, AIXmlDomTag* parent, const char* name) {
    if (!parent)
        return;
    for (const NameLeaderComment& rec : list)
        cyWriteNameLeaderCommentXml(parent->addChildTag(name, nullptr), rec);
}

void cyReadCrewsXml(TTAiList<NameLeaderComment>& list, const AIXmlDomTag* parent, const char* name) {
    if (!parent)
        return;
    // The entry is created in the list first and then filled in place. Unlike guide pipes, entries
    // of equal name are all kept.
    for (AIXmlDomTag* tag = parent->findChildTag(name, nullptr); tag; tag = parent->findChildTag(name, tag))
        cyReadNameLeaderCommentXml(tag, *list.appendNew());
}

// ---- long-line preparations -------------------------------------------------------------------------------------

void cyWriteLongLinePrepsXml(const BridgeInfo& bridge, AIXmlDomTag* element) {
    if (!element)
        return;
    for (const CYLongLinePrep& prep : bridge.m_longLinePreps) {
        AIXmlDomTag* tag = element->addChildTag("LongLinePrepItem", nullptr);
        tag->addAttribute("Name", prep.m_name.text());
        tag->addAttribute("MouldName", prep.m_mouldName.text());
        cyWriteSystemElemXml(tag, "sysCastYardAtSegSt", prep.m_sysCastYardAtSegSt);
        for (const CastSeqInfo& seq : prep.m_sequences) {
            AIXmlDomTag* item = tag->addChildTag("CastInfoLLItem", nullptr);
            item->addAttribute("Name", seq.m_name.text());
            item->addAttribute("IsMatchBoth", seq.m_isMatchBoth);
            // The indices are stored as the tag's text, each followed by a blank: 3, 4 and 5
            // become "3 4 5 ". readIndexWords takes this apart again and copes with the blank at
            // the end.
            AIString indices;
            for (int index : seq.m_indexList)
                indices.appendFormat("%d ", index);
            item->addText(indices.text());
        }
        for (const CYNamedBHAlign& align : prep.m_namedAligns) {
            AIXmlDomTag* item = tag->addChildTag("NamedBHAlign", nullptr);
            item->addAttribute("Name", align.m_name.text());
            cyWriteJointBHAlignXml(item, align.m_align);
        }
    }
}

namespace {

void readIndexWords(const AIString& text, TTAiList<int>& indices) {
    const char* p = text.text();
    while (*p) {
        while (*p && aiIsWhiteByte(*p))
            ++p;
        const char* start = p;
        while (*p && !aiIsWhiteByte(*p))
            ++p;
        // Reached with an empty word only when white space ends the text, as in "3 4 5 "; without
        // the break an empty word would go to the conversion.
        if (p == start)
            break;
        // The word is copied because the conversion takes a zero-terminated string, and in the
        // list's text the word is followed by a blank or by further numbers.
        const std::string word(start, static_cast<size_t>(p - start));
        int value = 0;
        // A word that does not convert is dropped and the scan goes on, so "3 x 5" gives the
        // indices 3 and 5.
        if (readIntFromText(&value, word.c_str()))
            indices.append(value);
    }
}

} // namespace

void cyReadLongLinePrepsXml(BridgeInfo& bridge, const AIXmlDomTag* element) {
    // Both lists are emptied before the null test, so a null element leaves the bridge without
    // long-line preparations. The LLPrep cast sequences are cleared along with them and are not
    // refilled here.
    bridge.m_castSeqs[CastSeqKind_LLPrep].clear();
    bridge.m_longLinePreps.clear();
    if (!element)
        return;
    for (AIXmlDomTag* tag = element->findChildTag("LongLinePrepItem", nullptr); tag;
         tag = element->findChildTag("LongLinePrepItem", tag)) {
        CYLongLinePrep* prep = bridge.m_longLinePreps.appendNew();
        cyXmlGetText(tag, "Name", prep->m_name);
        cyXmlGetText(tag, "MouldName", prep->m_mouldName);
        prep->m_sysCastYardAtSegSt = cyZeroSystem();
        cyReadSystemElemXml(tag, "sysCastYardAtSegSt", prep->m_sysCastYardAtSegSt);
        for (AIXmlDomTag* item = tag->findChildTag("CastInfoLLItem", nullptr); item;
             item = tag->findChildTag("CastInfoLLItem", item)) {
            CastSeqInfo* seq = prep->m_sequences.appendNew();
            cyXmlGetText(item, "Name", seq->m_name);
            cyXmlGetInt(item, "IsMatchBoth", seq->m_isMatchBoth);
            AIString text;
            // When the tag yields no text, the sequence is still kept, with no indices added.
            if (item->getText(text))
                readIndexWords(text, seq->m_indexList);
            // Has to follow the index list, so that the update sees the sequence's final indices;
            // it also runs for a sequence without text.
            seq->updateCastUp();
        }
        // A second walk over the same preparation tag. Sequences and alignments are picked by tag
        // name, so it does not matter how the two are mixed in the document.
        for (AIXmlDomTag* item = tag->findChildTag("NamedBHAlign", nullptr); item;
             item = tag->findChildTag("NamedBHAlign", item)) {
            CYNamedBHAlign* align = prep->m_namedAligns.appendNew();
            cyXmlGetText(item, "Name", align->m_name);
            cyReadJointBHAlignXml(item, align->m_align);
        }
    }
}

// ---- the model's entry points -----------------------------------------------------------------------------------

void CYCumulData::saveCastYardXml(AIXmlDomTag* root) const {
    if (!root)
        return;
    // The list tags and the entry names "CastCrew" and "SurvTeam" must match those in
    // readEquipmentXml. The reader finds each list by name, so the order of these calls only sets
    // the order in the document.
    cyWriteMouldsXml(m_castYard, root->addChildTag("CastYard", nullptr));
    cyWriteJointBulkheadsXml(m_castYard, root->addChildTag("JointBulkhead", nullptr));
    cyWriteSurveyStationsXml(m_castYard, root->addChildTag("SurveyStation", nullptr));
    cyWriteGuidePipesXml(m_castYard, root->addChildTag("GuidePipes", nullptr));
    cyWriteCrewsXml(m_castYard.m_castCrews, root->addChildTag("CastCrews", nullptr), "CastCrew");
    cyWriteCrewsXml(m_castYard.m_survTeams, root->addChildTag("SurvTeams", nullptr), "SurvTeam");
}

// Empties the six equipment lists but leaves the yard system and the segments alone.
// CYCastYardData::release would free the segments too, which must not happen when only equipment
// is loaded.
void CYCumulData::clearEquipment() {
    m_castYard.m_moulds.clear();
    m_castYard.m_jointBulkheads.clear();
    m_castYard.m_surveyStations.clear();
    m_castYard.m_guidePipes.clear();
    m_castYard.m_castCrews.clear();
    m_castYard.m_survTeams.clear();
}

// The root must not be null. A missing list tag reaches its reader as null and adds nothing. The
// lists are not cleared here, so a second call without clearEquipment would append all moulds
// again.
void CYCumulData::readEquipmentXml(const AIXmlDomTag* root, int readSubMoulds) {
    cyReadMouldsXml(m_castYard, root->findChildTag("CastYard", nullptr), readSubMoulds);
    cyReadJointBulkheadsXml(m_castYard, root->findChildTag("JointBulkhead", nullptr));
    cyReadSurveyStationsXml(m_castYard, root->findChildTag("SurveyStation", nullptr));
    cyReadGuidePipesXml(m_castYard, root->findChildTag("GuidePipes", nullptr));
    cyReadCrewsXml(m_castYard.m_castCrews, root->findChildTag("CastCrews", nullptr), "CastCrew");
    cyReadCrewsXml(m_castYard.m_survTeams, root->findChildTag("SurvTeams", nullptr), "SurvTeam");
}

void CYCumulData::openCastYardXml(const AIXmlDomTag* root) {
    if (!root)
        return;
    // Comes after the null test, so a null root keeps the present equipment, while a root without
    // any list tags leaves the yard with none.
    clearEquipment();
    readEquipmentXml(root, 0);
}

void CYCumulData::writeLongLineCastSeq(AIXmlDomTag* element) const {
    if (!element)
        return;
    for (const BridgeInfo& bridge : m_bridges) {
        // Each bridge gets a tag, even one without preparations, because openLongLineCastSeq
        // matches tags to bridges by position.
        AIXmlDomTag* item = element->addChildTag("BridgeCastSeqLLItem", nullptr);
        item->addAttribute("Name", bridge.m_name.text());
        cyWriteLongLinePrepsXml(bridge, item);
    }
}

void CYCumulData::openLongLineCastSeq(const AIXmlDomTag* element) {
    AIXmlDomTag* item = nullptr;
    for (BridgeInfo& bridge : m_bridges) {
        // Moves one tag forward per bridge; the null item of the first round starts at the first
        // tag. With bridges A, B, C and tags A, C, bridge A is read, then B meets tag C and
        // reading stops. A keeps its new preparations, B and C their old ones. Tags beyond the
        // last bridge are ignored.
        item = element ? element->findChildTag("BridgeCastSeqLLItem", item) : nullptr;
        if (!item) {
            cyLog("CYCumulData::openLongLineCastSeq !xmlTag name 'BridgeLLCast'");
            return;
        }
        const char* name = item->getAttribute("Name");
        if (!(bridge.m_name == name)) {
            // A missing Name attribute is logged as an empty text, since a null pointer must not
            // be passed for %s.
            cyLog("CYCumulData::openLongLineCastSeq aiName(%s) != itBridgeInfo->m_item.m_name (%s)", name ? name : "",
                  bridge.m_name.text());
            return;
        }
        cyReadLongLinePrepsXml(bridge, item);
    }
}
