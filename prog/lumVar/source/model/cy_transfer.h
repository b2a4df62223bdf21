// The transfer document from tirNak as lumVar reads it: bridges with their segments, sub-segment entries, systems,
// topology hints, global items and casting sequences; the re-transfer check between two bridge lists; and the two
// writers that put axis systems and topology hints back into the assembly-control export.
#ifndef LUMVAR_MODEL_CY_TRANSFER_H
#define LUMVAR_MODEL_CY_TRANSFER_H

#include "model/cy_bridge.h"

class AIProgress;
class AIXmlDomTag;

// A bridge segment claiming more sub-segments than this refuses the document: real segments have a handful.
constexpr int kCyMaxTransferSubSegs = 1000;

// Reading stopped: the message says where.
enum CYTransferRead {
    CYTransferRead_Ok = 0,
    CYTransferRead_Refused = -1,
};

// Appends one BridgeInfo per Bridge child of the TransferBaseTag element. CYTransferRead_Refused, with the reason
// appended to error when given, for a segment whose CountSub is above kCyMaxTransferSubSegs; the bridges read so
// far stay in the list. Throws AIStringException (naming element and attribute) for a number attribute that is
// no number and for a coordinate beyond kAiMaxFileCoordinate. `progress` (when given) hears how many segments are
// read and may stop the read: CYTransferRead_Refused then, nothing appended to error.
int cyReadTransferBridges(TTAiList<BridgeInfo>& bridges, const AIXmlDomTag* baseTag, AIString* error = nullptr,
                          AIProgress* progress = nullptr);

// A transfer document as read, before the project takes it (CYCumulData::takeTransferData).
struct CYTransferData {
    TTAiList<BridgeInfo> bridges;
    AIString projName;
    AIString transferText;
    AIString tirNakVersion;
    AIString version;
};

// Reads the document whose TransferBaseTag is a child of tag into data, as CYCumulData::getSegFromTransferFile
// reads it (the same results and log lines) but changing no project.
int cyReadTransferData(CYTransferData& data, const AIXmlDomTag* tag, AIString* reason = nullptr,
                       AIProgress* progress = nullptr);

// False when the element is absent.
bool cyReadTransferSubSeg(BridgeSubSegInfo& entry, int end, const AIXmlDomTag* element);
bool cyReadTransferSystem(CPLocSystem3D& system, const AIXmlDomTag* element);
bool cyReadTransferDirYZ(CYAxisSystemRec& axis, const AIXmlDomTag* element);
// -1 when the element is absent, else 0.
int cyReadTransferTopoHints(NamedPointList& list, const AIXmlDomTag* element);
void cyReadTransferGlobalItems(BridgeSegInfo& segment, const AIXmlDomTag* segmentTag);

// printf-style into a bounded buffer, appended without a line break; always false, so a check reports and fails in
// one statement.
bool cyAppendErrorText(AIString& error, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// The re-transfer check: false with exactly one message (the first difference) appended. Names, base, type and
// group names of segments and every casting sequence must agree; bridge names and geometry may change.
bool isCompatibleBridgeInfoList(AIString& error, const TTAiList<BridgeInfo>& listA, const TTAiList<BridgeInfo>& listB);

// Export writers: nothing written (false, -1) without a parent, an undefined axis record, or a segment before
// AsCast.
bool cyWriteAxisSystemXml(const CYAxisSystemRec& axis, AIXmlDomTag* parent, const char* name);
int cyWriteTopoHintsXml(const FinSegment* segment, AIXmlDomTag* parent);

#endif
