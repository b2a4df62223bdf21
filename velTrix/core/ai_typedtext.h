// Names and texts as users type them: their letters of 0x80 and above (ISO-8859-1 bytes such as ä, ö, ñ) are
// letters, never blanks.
#ifndef VELTRIX_CORE_AI_TYPEDTEXT_H
#define VELTRIX_CORE_AI_TYPEDTEXT_H

class AIString;

// The blanks around a typed text: blank, TAB, VT, LF and CR.
bool aiIsTypedBlankByte(char ch);

// Removes only the leading and trailing blanks, tabs and line ends of a name or text a user typed, so "Prüfung ä"
// stays whole. AIString::trim() also removes every byte of 0x80 and above: it stays the trim of the file readers.
void aiTrimTyped(AIString& text);

#endif
