#pragma once

#include <vector>

#include <QString>

namespace daybrook::exercise {

// A text a user puts into a field, and the way it arrives: typed key by key, committed by an
// input method (Japanese, emoji), or pasted from the clipboard (long or many-lined texts).
struct CorpusText {
    enum class Entry { typed, composed, pasted };
    const char* name;
    QString text;
    Entry entry;
};

// The texts of the exercise: dates in English and Japanese, a pasted message, emoji, a
// 4,000-character text and control characters.
const std::vector<CorpusText>& textCorpus();

}  // namespace daybrook::exercise
