/*
 * Trims in place by its own five-byte blank test, right end first.
 */
#include "ai_typedtext.h"

#include "ai_string.h"

bool aiIsTypedBlankByte(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\n' || ch == '\r';
}

void aiTrimTyped(AIString& text) {
    int end = text.getLength();
    while (end > 0 && aiIsTypedBlankByte(text.charAt(end - 1)))
        end--;
    text.cutRight(text.getLength() - end);
    int start = 0;
    // After an all-blank text end is 0, so nothing is read.
    while (start < end && aiIsTypedBlankByte(text.charAt(start)))
        start++;
    text.cutLeft(start);
}
