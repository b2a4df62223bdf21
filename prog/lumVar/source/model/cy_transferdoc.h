// A transfer file read for comparison (Re-Transfer): the container opened, its XML parsed and the transfer
// element's children kept as the lines the project would store.
#ifndef LUMVAR_MODEL_CY_TRANSFERDOC_H
#define LUMVAR_MODEL_CY_TRANSFERDOC_H

#include "ai_string.h"
#include "ai_stringlist.h"

#include <memory>

class AIXmlDomTag;

constexpr const char* kCyTransferContainerTag = "KorantTransfer_AiEncode";
constexpr const char* kCyTransferKey = "Bn5Mq9Wd3Zr7Tx1Kv6Py0Hs4Lc8Fg2Dj/Ru5Ea9Ym3Oi7Nt1";
constexpr const char* kCyTransferRoot = "KorantTransfer";

class TransferDocument {
public:
    TransferDocument();
    ~TransferDocument();
    TransferDocument(const TransferDocument&) = delete;
    TransferDocument& operator=(const TransferDocument&) = delete;

    // True when the file was read: root() is the "KorantTransfer" element and lines() its children, one element
    // per line. False: error() says why, nothing else is kept.
    bool open(const char* path);

    const AIXmlDomTag* root() const { return m_root; }
    const AIStringList& lines() const { return m_lines; }
    const AIString& error() const { return m_error; }
    // Why open() failed, in a user's words: the system's reason, where the file ends early or stops being XML, or that
    // it is no transfer file. error() is the programmer's text for the log.
    const AIString& reason() const { return m_reason; }
    // The lines each followed by "\n": the project's transfer text.
    AIString text() const;

private:
    std::unique_ptr<AIXmlDomTag> m_document;
    AIXmlDomTag* m_root = nullptr;
    AIStringList m_lines;
    AIString m_error;
    AIString m_reason;
};

#endif
