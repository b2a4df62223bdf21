/*
 * Unpacks a transfer container, parses its XML and writes the root element back out as the lines a
 * caller compares. Each stage of open() feeds the next, and a failure at any of them leaves root()
 * null and lines() empty. The root points into the tree that m_document owns, so the two are set
 * and dropped together.
 */
#include "model/cy_transferdoc.h"

#include "ai_container.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/cy_lvbfile.h"
#include "model/cy_projectxml.h"

TransferDocument::TransferDocument() = default;
TransferDocument::~TransferDocument() = default;

bool TransferDocument::open(const char* path) {
    m_document.reset();
    m_root = nullptr;
    m_lines.clear();
    m_error.clear();

    m_reason.clear();
    AIStringList fileLines;
    AIString why;
    m_error = aiOpenContFromFile(&fileLines, path, kCyTransferContainerTag, kCyTransferKey, kCyContOpenName, &why);
    if (!m_error.isBlank()) {
        m_reason = aiXmlContentReason(why, kCyTransferKind);
        return false;
    }
    m_error.clear();
    AIStringListCont source(&fileLines);
    m_document.reset(parseAIXmlDomContainer(&source, nullptr, cyLogXmlError, nullptr, &why));
    m_root = m_document ? m_document->findChildTag(kCyTransferRoot, nullptr) : nullptr;
    AIStringListCont target(&m_lines);
    if (!m_root || !writeAIXmlDomObjectToContainer(m_root, &target, nullptr, cyLogXmlError, nullptr)) {
        // Whether m_document is set chooses the wording of both texts, so it is reset only after
        // they are made.
        m_error = m_document ? "TransferDocument::open: no 'KorantTransfer' element"
                             : "TransferDocument::open: the transfer data is not well-formed XML";
        m_reason = aiXmlContentReason(m_document ? AIString() : why, kCyTransferKind);
        m_document.reset();
        m_root = nullptr;
        m_lines.clear();
        return false;
    }
    return true;
}

AIString TransferDocument::text() const {
    AIString joined;
    m_lines.joinTo(joined);
    return joined;
}
