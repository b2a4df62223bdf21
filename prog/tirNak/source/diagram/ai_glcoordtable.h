// The points a user records on a 2D diagram with F6: plan coordinates in recording order, with the flags that
// switch recording and drawing. One per 2D diagram frame; the canvas records into it and draws it.
#ifndef TIRNAK_DIAGRAM_AI_GLCOORDTABLE_H
#define TIRNAK_DIAGRAM_AI_GLCOORDTABLE_H

struct AiGlCoordNode {
    double x = 0.0;
    double y = 0.0;
    AiGlCoordNode* next = nullptr;
};

class AiGlCoordTable {
public:
    AiGlCoordTable() {}
    ~AiGlCoordTable() { clear(); }
    AiGlCoordTable(const AiGlCoordTable&) = delete;
    AiGlCoordTable& operator=(const AiGlCoordTable&) = delete;

    // A node (0, 0) at the tail.
    AiGlCoordNode* append() {
        AiGlCoordNode* node = new AiGlCoordNode;
        if (m_tail)
            m_tail->next = node;
        else
            m_head = node;
        m_tail = node;
        return node;
    }
    int count() const {
        int n = 0;
        for (const AiGlCoordNode* node = m_head; node; node = node->next)
            ++n;
        return n;
    }
    void clear() {
        while (m_head) {
            AiGlCoordNode* next = m_head->next;
            delete m_head;
            m_head = next;
        }
        m_tail = nullptr;
    }

    int m_recording = 0; // not 0: F6 on the canvas records the mouse position
    int m_visible = 1;   // not 0: the canvas draws the points
    AiGlCoordNode* m_head = nullptr;
    AiGlCoordNode* m_tail = nullptr;
};

#endif
