// The casting yard as elements (moulds, joint bulkheads, survey stations, guide pipes, crews and teams), written
// alike into the project file and the casting-yard file, and the long-line preparations of a bridge.
#ifndef LUMVAR_MODEL_CY_CASTYARDXML_H
#define LUMVAR_MODEL_CY_CASTYARDXML_H

#include "model/cy_bridge.h"
#include "model/cy_castyard.h"

class AIXmlDomTag;

// More moulds, joint bulkheads or survey stations than this refuse the file (no yard holds that many).
constexpr int kCyMaxEquipmentCount = 10000;

void cyWriteMouldsXml(const CYCastYardData& yard, AIXmlDomTag* castYard);
// Appends Count moulds (gaps: constructor defaults); sub-moulds only with readSubMoulds. A Count above
// kCyMaxEquipmentCount throws AIStringException before anything is appended.
void cyReadMouldsXml(CYCastYardData& yard, const AIXmlDomTag* castYard, int readSubMoulds);
void cyWriteJointBulkheadsXml(const CYCastYardData& yard, AIXmlDomTag* element);
void cyReadJointBulkheadsXml(CYCastYardData& yard, const AIXmlDomTag* element);
// One "Joint%d" element into the record.
void cyReadJointBulkheadXml(const AIXmlDomTag* element, CYJointBulkhead& bulkhead);
void cyWriteSurveyStationsXml(const CYCastYardData& yard, AIXmlDomTag* element);
// Station systems are taken as they stand: not orthonormalised.
void cyReadSurveyStationsXml(CYCastYardData& yard, const AIXmlDomTag* element);
void cyWriteGuidePipesXml(const CYCastYardData& yard, AIXmlDomTag* element);
// Lengths default to 1.0; of several pipes with one name the first is kept.
void cyReadGuidePipesXml(CYCastYardData& yard, const AIXmlDomTag* element);
// One element of that name per record under the parent; reading appends.
void cyWriteCrewsXml(const TTAiList<NameLeaderComment>& list, AIXmlDomTag* parent, const char* name);
void cyReadCrewsXml(TTAiList<NameLeaderComment>& list, const AIXmlDomTag* parent, const char* name);
// The first guide pipe of that name, or null.
CYGuidePipe* findGuidePipe(const CYCastYardData& yard, const AIString& name);

// "LongLinePrepItem" children of a bridge's "BridgeCastSeqLLItem".
void cyWriteLongLinePrepsXml(const BridgeInfo& bridge, AIXmlDomTag* element);
// Empties kind 4 and the preparations of the bridge, then reads them.
void cyReadLongLinePrepsXml(BridgeInfo& bridge, const AIXmlDomTag* element);

#endif
