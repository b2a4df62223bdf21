// The project of the drawing and segment block editor tests: the generated bridge of 6 segments in two groups,
// a segment block of its three segments items, draw items of the kinds CSSketch, CSCpList and Segment (the
// CSSketch one with formulas, one over the project parameter "Scale"), a drawings item with a station entry and
// a face entry, an empty drawings item and an empty segment block; written as a project file and opened in a
// main frame.
#ifndef TIRNAK_EDIT_TESTS_DRAWING_EDITORS_FIXTURE_H
#define TIRNAK_EDIT_TESTS_DRAWING_EDITORS_FIXTURE_H

#include "edit/tests/edit_test_util.h"

#include <string>

class AiEditWindow;

namespace drawTest {

class DrawingEditorsFixture : public editTest::ProjectFixture {
protected:
    void SetUp() override;

    std::string xml(const char* name) const;
    // The item's editor, opened through the tree, as the type asked for.
    template <class E> E* openEditor(const char* name, AiEditFrame** frameOut = nullptr) {
        AiEditFrame* frame = openFrame(name);
        if (frameOut)
            *frameOut = frame;
        return frame ? dynamic_cast<E*>(editorOf(frame)) : nullptr;
    }

private:
    static AiEditWindow* editorOf(AiEditFrame* frame);
};

} // namespace drawTest

#endif
