/*
 * Builds, compares, hashes and prints a text held as a head, a middle and a short tail, so that
 * where the text is split does not affect the result. Comparisons and prefix tests collect the
 * three pieces as views and walk them with a reader that crosses piece boundaries, which avoids
 * building a joined string. Hashing takes the bytes in the same order, while str() and stream
 * output do join them.
 */
#include "ics/OccurrenceID.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace daybrook {

namespace {

// Walks a text held in pieces, so that two of them compare without being put together.
class PieceReader {
public:
    // Keeps a reference to the caller's array, which must outlive the reader.
    explicit PieceReader(std::string_view (&pieces)[3]) : pieces_(pieces) { skipEmpty(); }

    bool atEnd() const { return piece_ == 3; }
    // The rest of the current piece.
    std::string_view chunk() const { return pieces_[piece_].substr(offset_); }
    void advance(std::size_t count) {
        offset_ += count;
        skipEmpty();
    }

private:
    // Leaves the reader either at the end or on a piece with bytes left, so chunk() is non-empty
    // before the end and the loops that advance by its length always progress.
    void skipEmpty() {
        while (piece_ < 3 && offset_ >= pieces_[piece_].size()) {
            ++piece_;
            offset_ = 0;
        }
    }

    std::string_view (&pieces_)[3];
    int piece_ = 0;
    std::size_t offset_ = 0;
};

// Each round compares the longest run both sides have in one piece: "ab"+"cd" against "abc"+"e"
// compares "ab", then "c", then "d" with "e", and gives a negative result.
int comparePieces(std::string_view (&a)[3], std::string_view (&b)[3]) {
    PieceReader left(a);
    PieceReader right(b);
    while (!left.atEnd() && !right.atEnd()) {
        const std::string_view x = left.chunk();
        const std::string_view y = right.chunk();
        const std::size_t length = std::min(x.size(), y.size());
        if (const int byBytes = x.substr(0, length).compare(y.substr(0, length)); byBytes != 0) {
            return byBytes;
        }
        left.advance(length);
        right.advance(length);
    }
    // At least one side has run out here; if only one has, it is a prefix of the other and sorts
    // first.
    if (left.atEnd() == right.atEnd()) {
        return 0;
    }
    return left.atEnd() ? -1 : 1;
}

}  // namespace

OccurrenceID OccurrenceID::composed(SharedText head, SharedText middle, std::string_view tail) {
    // A tail of 16 bytes or more does not fit in place, so the joined text becomes the head and
    // the other pieces stay empty.
    if (tail.size() > kTailCapacity) {
        return OccurrenceID(head + std::string_view(middle) + std::string(tail));
    }
    OccurrenceID id;
    id.head_ = std::move(head);
    id.middle_ = std::move(middle);
    std::memcpy(id.tail_, tail.data(), tail.size());
    id.tailSize_ = static_cast<uint8_t>(tail.size());
    return id;
}

OccurrenceID OccurrenceID::withHead(SharedText head) const {
    OccurrenceID id = *this;
    id.head_ = std::move(head);
    return id;
}

std::string OccurrenceID::str() const {
    std::string text;
    text.reserve(size());
    forEachPiece([&text](std::string_view piece) { text.append(piece); });
    return text;
}

bool OccurrenceID::starts_with(std::string_view prefix) const {
    // Also keeps the loop below from calling chunk() at the end, where it would index past the
    // array.
    if (prefix.size() > size()) {
        return false;
    }
    std::string_view pieces[3];
    int at = 0;
    forEachPiece([&](std::string_view piece) { pieces[at++] = piece; });
    PieceReader reader(pieces);
    while (!prefix.empty()) {
        const std::string_view chunk = reader.chunk();
        const std::size_t length = std::min(chunk.size(), prefix.size());
        if (chunk.substr(0, length) != prefix.substr(0, length)) {
            return false;
        }
        prefix.remove_prefix(length);
        reader.advance(length);
    }
    return true;
}

int OccurrenceID::compare(const OccurrenceID& other) const {
    std::string_view mine[3];
    std::string_view theirs[3];
    int at = 0;
    forEachPiece([&](std::string_view piece) { mine[at++] = piece; });
    at = 0;
    other.forEachPiece([&](std::string_view piece) { theirs[at++] = piece; });
    return comparePieces(mine, theirs);
}

int OccurrenceID::compare(std::string_view other) const {
    std::string_view mine[3];
    int at = 0;
    forEachPiece([&](std::string_view piece) { mine[at++] = piece; });
    std::string_view theirs[3] = {other, {}, {}};
    return comparePieces(mine, theirs);
}

std::ostream& operator<<(std::ostream& stream, const OccurrenceID& id) {
    return stream << id.str();
}

std::size_t OccurrenceID::hash() const {
    // FNV-1a over the bytes of the text, whichever pieces hold them.
    uint64_t hash = 14695981039346656037ULL;
    // Piece boundaries add nothing to the hash, so "ab"+"c" hashes like "abc", as equality
    // requires.
    forEachPiece([&hash](std::string_view piece) {
        for (const char c : piece) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ULL;
        }
    });
    return static_cast<std::size_t>(hash);
}

}  // namespace daybrook
