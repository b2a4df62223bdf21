// Element helpers of hastRove's project and transfer files: numbers in the files' formats, and readers that name
// the element and attribute of a value that is no number.
#ifndef HASTROVE_MODEL_HR_XMLIO_H
#define HASTROVE_MODEL_HR_XMLIO_H

#include "ai_glpoints.h"
#include "ai_string.h"
#include "model/cp_system3d.h"

#include <vector>

class AIXmlDomTag;
class AIXmlStreamWriter;
struct HRPreCamInfo;
struct HRSubSegment;

// Every number hastRove reads with hrReadDouble is a coordinate, station or other length (metres), an angle or a
// weight: none that a sound bridge gives lies beyond kAiMaxFileCoordinate (ai_xmldom.h), and a larger one would
// overflow what the views and fits make of it.

// Thrown by the readers below; the message names element, attribute and the text found, and says what is wrong with
// it ("is not a number", "is out of range").
class HRXmlError {
public:
    HRXmlError(const AIXmlDomTag* tag, const char* attribute, const char* value, const char* fault = "is not a number");
    explicit HRXmlError(const char* message) : Message(message) {}
    AIString Message;
};

// Unchanged when the attribute is absent; a present value that is not one finite decimal number, or one beyond the
// type (hrReadInt) or beyond kAiMaxFileCoordinate (hrReadDouble), throws HRXmlError.
void hrReadInt(const AIXmlDomTag* tag, const char* name, int& value);
void hrReadDouble(const AIXmlDomTag* tag, const char* name, double& value);
// "" when absent.
const char* hrReadText(const AIXmlDomTag* tag, const char* name);
void hrReadText(const AIXmlDomTag* tag, const char* name, AIString& value);

// Attributes x, y, z ("%lf"); each coordinate unchanged when absent. A null element changes nothing.
void hrReadPoint(const AIXmlDomTag* tag, AiPoint3D& p);
void hrReadPointChild(const AIXmlDomTag* parent, const char* name, AiPoint3D& p);
void hrWritePoint(AIXmlDomTag* tag, const AiPoint3D& p);
AIXmlDomTag* hrWritePointChild(AIXmlDomTag* parent, const char* name, const AiPoint3D& p);
// A system: children Pos, DirY, DirZ written with 16 decimals in exponent form; read and then made orthonormal.
void hrWriteSystem(AIXmlDomTag* parent, const char* name, const CPLocSystem3D& sys);
// False, system unchanged, when there is no such child.
bool hrReadSystem(const AIXmlDomTag* parent, const char* name, CPLocSystem3D& sys);
// Precamber vector x, y, z, alf and pivot y, z, under the parent or into the writer's open element.
void hrWritePreCamber(AIXmlDomTag* parent, const char* vecName, const char* pivName, const HRPreCamInfo& info);
void hrWritePreCamber(AIXmlStreamWriter& xml, const char* vecName, const char* pivName, const HRPreCamInfo& info);
void hrReadPreCamber(const AIXmlDomTag* parent, const char* vecName, const char* pivName, HRPreCamInfo& info);

// Appends one sub-segment per SubSegment child (boundaries of PosStEn point pairs); nothing for null.
void hrReadOutlines(const AIXmlDomTag* sub, std::vector<HRSubSegment>& out);

// Children of that name.
int hrCountChildren(const AIXmlDomTag* parent, const char* name);
// A count read from a file, checked against the elements present: negative gives 0, an excess is clamped and
// named in message ("<element>: <attribute> n exceeds the m elements <child> present").
int hrCheckedCount(int count, int present, const AIXmlDomTag* tag, const char* attribute, const char* child,
                   AIString* message);
// An index read from a file held within [lo, hi] (lo <= hi); one outside is named in message ("<element>: <attribute>
// n is outside lo .. hi").
int hrCheckedIndex(int index, int lo, int hi, const AIXmlDomTag* tag, const char* attribute, AIString* message);

#endif
