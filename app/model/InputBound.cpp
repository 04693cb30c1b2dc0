#include "model/InputBound.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>

namespace daybrook {

QString InputBound::firstCharacters(const QString& text, int count) {
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    for (int taken = 0; taken < count; ++taken) {
        if (boundaries.toNextBoundary() < 0) {
            return text;
        }
    }
    return text.left(boundaries.position());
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
