// The data of a transfer item: the target file, a free text, the transfer type and the selected casting
// sequences and tendons; the transfer file that the export writes from it; and the small writers the transfer
// content shares.
#ifndef TIRNAK_MODEL_BITRANSFER_H
#define TIRNAK_MODEL_BITRANSFER_H

#include "ai_string.h"
#include "model/ai_point3d.h"
#include "model/tn_dependref.h"
#include "model/tn_transfersel.h"

class AIProgress;
class AiReport;
class AIStringList;
class AIXmlDomTag;
class TirNakProject;
class TNNumberFormat;

enum TNTransferType { TNTransferType_LumVar = 0, TNTransferType_InSitu = 1 };

// "LumVar", "InSitu"; "unknown" otherwise.
const char* tnTransTypeName(int type);

// The container envelope of transfer files, and the version texts of the two kinds of content.
extern const char* const kTnTransferTag;
extern const char* const kTnTransferKey;
extern const char* const kTnTransferVersionLumVar; // "TazuTransV004"
extern const char* const kTnTransferVersionInSitu; // "InSituTransV0"

// The number as the attribute's text in the format (tnFormatNumber's text).
void tnAddNumberAttribute(AIXmlDomTag* tag, const char* name, double value, const TNNumberFormat& format);

// Appends `element` to the parent with Name (only when `name` is given) and X, Y, Z in the format; nothing
// without a parent.
void tnWritePointXml(AIXmlDomTag* parent, const char* element, const AiPoint3D& point, const TNNumberFormat& format,
                     const AIString* name);

// Outcome of writing a transfer file.
enum TNTransferWrite { TNTransferWrite_Ok = 0, TNTransferWrite_Failed = -1, TNTransferWrite_Cancelled = -2 };

class BITransfer {
public:
    BITransfer() : m_transType(TNTransferType_LumVar) {}
    // FileName, TransText, TransType and both selections.
    BITransfer& operator=(const BITransfer& other);

    // On the item element. Both selections are emptied first; absent attributes give empty texts, a TransType
    // other than "InSitu" gives the lumVar type.
    void openFromXml(const AIXmlDomTag* item);
    // FileName, TransText, TransType; "TransferCastSeqList" and "TransferTendonsList", always both.
    void saveToXml(AIXmlDomTag* item) const;

    // The number of selections the project does not have (each logged); the bridges named are recorded as
    // referenced items.
    int allCastSeqAndTendonsExisting(TirNakProject* project);
    void buildReport(AiReport* report) const;

    // The transfer document of the selections as container lines (no declaration). False when the project
    // refuses the export (the reason is logged) or the document could not be written; `lines` is then
    // incomplete.
    bool makeTransferLines(TirNakProject* project, AIStringList* lines) const;
    // The lines stored at `path` in the transfer container. TNTransferWrite_Failed, logged, when the export is
    // refused or the file could not be written; a file already at `path` is then left as it was, and error (when
    // given) holds why: the system's reason of the call that failed, else the container's message.
    // `progress` (when given) hears the steps "Making the transfer data" and "Writing the transfer file" and how far
    // each got; when it stops the export: TNTransferWrite_Cancelled, nothing logged, the file at `path` as it was and
    // no temporary file left.
    int writeTransferFile(const char* path, TirNakProject* project, AIString* error = nullptr,
                          AIProgress* progress = nullptr) const;

    AIString m_fileName;
    AIString m_transText;
    TNBridgeCastSeqTripleList m_castSeqs;
    TNBridgeTendonPairList m_tendons;
    int m_transType; // TNTransferType
    TNDependRef m_dependRef;

private:
    BITransfer(const BITransfer&) = delete;
};

#endif
