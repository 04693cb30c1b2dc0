#include "model/InputBound.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>

#include "text/DateScanner.h"

namespace daybrook {

namespace {

// A run of letters or digits longer than this is no word a date is read from; cutting it
// where the characters end keeps the rest of the text before it.
constexpr qsizetype kLongestWord = 64;

// The end of the first characters, or the text's size when it has no more.
qsizetype endOfCharacters(const QString& text, int count) {
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    for (int taken = 0; taken < count; ++taken) {
        if (boundaries.toNextBoundary() < 0) {
            return text.size();
        }
    }
    return boundaries.position();
}

// The start of the word or number the cut runs through.
qsizetype startOfCutWord(const QString& text, qsizetype cut) {
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(cut);
    if (words.isAtBoundary()) {
        return cut;
    }
    const qsizetype start = words.toPreviousBoundary();
    return start >= 0 && cut - start <= kLongestWord ? start : cut;
}

}  // namespace

QString InputBound::firstCharacters(const QString& text, int count) {
    const qsizetype end = endOfCharacters(text, count);
    if (end >= text.size()) {
        return text;
    }
    const qsizetype cut = startOfCutWord(text, end);
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()),
                                    static_cast<std::size_t>(text.size()));
    return text.left(
        static_cast<qsizetype>(DateScanner::cutBeforeDate(units, static_cast<std::size_t>(cut))));
}

// A text of no more UTF-16 units than are read cannot hold more characters.
bool InputBound::exceedsReadLimit(const QString& text) {
    return text.size() >= fieldLimit ||
           (text.size() > readLimit && firstCharacters(text, readLimit).size() < text.size());
}

QString InputBound::readPart(const QString& text) {
    return exceedsReadLimit(text) ? firstCharacters(text, readLimit) : text;
}

QString InputBound::cutNote() {
    return QCoreApplication::translate("InputBound", "Only the first %Ln characters were checked.",
                                       nullptr, readLimit);
}

}  // namespace daybrook
