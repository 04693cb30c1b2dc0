#pragma once

#include <QString>

namespace daybrook {

// How much of a text typed or pasted into a field is read. However long the text, only its
// first characters are read, so a whole book pasted into a field never stalls the window; the
// field itself holds a bounded number of UTF-16 units, and the user is told when a text was
// read only in part.
struct InputBound {
    // The number of characters of a field's text that are read, and of a message that is kept.
    static constexpr int readLimit = 4000;
    // The UTF-16 units a field holds: room for the characters read, however they are encoded,
    // and for a sign that there were more. A field filled to it counts as cut, since a paste
    // may have been cut there.
    static constexpr int fieldLimit = 2 * readLimit;

    // The first characters as the user sees them: a cut never splits an emoji or a letter from
    // its combining marks, nor a word, a number or a written date with its weekday; it falls
    // before them, so nothing is read from a piece ("1/1" of "1/15").
    static QString firstCharacters(const QString& text, int count);
    // Whether the text holds more characters than are read, or fills the field.
    static bool exceedsReadLimit(const QString& text);
    // The part of the text that is read.
    static QString readPart(const QString& text);
    // "Only the first 4,000 characters were checked."
    static QString cutNote();
};

}  // namespace daybrook
