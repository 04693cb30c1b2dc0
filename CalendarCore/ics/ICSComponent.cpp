#include "ics/ICSComponent.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <utility>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "days/Arithmetic.h"
#include "days/Unicode.h"

namespace daybrook {

namespace {

constexpr std::size_t kFoldOctets = 75;

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Names are mostly ASCII; only the rest needs the full Unicode mapping.
std::string upperCased(std::string_view text) {
    if (!isAscii(text)) {
        return uppercased(text);
    }
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

// Blanks and tabs (the Unicode space separators and U+0009) removed at both ends.
std::string_view trimmedWhiteSpace(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t start = 0;
    auto end = static_cast<int32_t>(text.size());
    while (start < end) {
        int32_t next = start;
        UChar32 c;
        U8_NEXT(bytes, next, end, c);
        if (!isBlank(c)) {
            break;
        }
        start = next;
    }
    while (end > start) {
        int32_t previous = end;
        UChar32 c;
        U8_PREV(bytes, start, previous, c);
        if (!isBlank(c)) {
            break;
        }
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

// Most lines begin with a letter of their name: only a blank, a tab or a non-ASCII first byte
// needs the Unicode test.
bool isWhiteSpaceOnly(std::string_view line) {
    if (!line.empty()) {
        const auto first = static_cast<unsigned char>(line.front());
        if (first < 0x80 && first != ' ' && first != '\t') {
            return false;
        }
    }
    return trimmedWhiteSpace(line).empty();
}

constexpr uint64_t kEveryByte = 0x0101010101010101ULL;
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

// Eight bytes of the text as one word, the first byte lowest on every machine.
uint64_t wordAt(const char* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

// The high bit of the lowest byte of the word that is zero, and maybe of bytes above it.
constexpr uint64_t zeroBytes(uint64_t word) {
    return (word - kEveryByte) & ~word & kHighBits;
}

// The high bit of exactly the bytes of the word that are zero.
constexpr uint64_t exactZeroBytes(uint64_t word) {
    return ~(((word & ~kHighBits) + ~kHighBits) | word) & kHighBits;
}

constexpr uint64_t bytesEqualTo(uint64_t word, char c) {
    return exactZeroBytes(word ^ (static_cast<unsigned char>(c) * kEveryByte));
}

std::size_t firstFlaggedByte(uint64_t flags) {
    return static_cast<std::size_t>(std::countr_zero(flags)) / 8;
}

// Where the physical line that begins at `at` ends: at its CR or LF, or the end of the
// text. Eight bytes are looked at in one step; `ascii` is cleared when a byte before the
// end has its high bit set, so that only such lines need the UTF-8 check.
std::size_t lineBreakFrom(std::string_view text, std::size_t at, bool& ascii) {
    const char* bytes = text.data();
    const std::size_t size = text.size();
    uint64_t high = 0;
    for (; at + 8 <= size; at += 8) {
        const uint64_t word = wordAt(bytes + at);
        const uint64_t breaks =
            zeroBytes(word ^ ('\r' * kEveryByte)) | zeroBytes(word ^ ('\n' * kEveryByte));
        if (breaks != 0) {
            const std::size_t offset = firstFlaggedByte(breaks);
            const uint64_t before = offset == 0 ? 0 : ~uint64_t(0) >> (64 - 8 * offset);
            ascii = ascii && ((high | (word & before)) & kHighBits) == 0;
            return at + offset;
        }
        high |= word;
    }
    for (; at < size && bytes[at] != '\r' && bytes[at] != '\n'; ++at) {
        high |= static_cast<unsigned char>(bytes[at]);
    }
    ascii = ascii && (high & kHighBits) == 0;
    return at;
}

std::size_t lineBreakFrom(std::string_view text, std::size_t at) {
    bool ascii = true;
    return lineBreakFrom(text, at, ascii);
}

// Well-formed UTF-8, checked eight ASCII bytes at a time where it can.
bool isUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t index = 0;
    while (index < length) {
        if (index + 8 <= length) {
            uint64_t word;
            std::memcpy(&word, bytes + index, sizeof word);
            if ((word & 0x8080808080808080ULL) == 0) {
                index += 8;
                continue;
            }
        }
        if (bytes[index] < 0x80) {
            ++index;
            continue;
        }
        UChar32 c;
        U8_NEXT(bytes, index, length, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}

// The bytes read as Latin-1, which older programs and mail clients wrote: each byte is the
// character of its number.
std::string latin1AsUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

constexpr std::array<bool, 256> kNameCharacters = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[static_cast<std::size_t>(c)] =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    }
    return table;
}();

bool isNameCharacter(char c) {
    return kNameCharacters[static_cast<unsigned char>(c)];
}

bool needsQuotes(std::string_view value) {
    return value.find_first_of(":;,") != std::string_view::npos;
}

// Splits the bytes into physical lines at CR, LF and CR LF, telling of each whether it is
// ASCII.
class PhysicalLines {
public:
    explicit PhysicalLines(std::string_view bytes) : bytes_(bytes) {}

    bool next(std::string_view& line, bool& ascii) {
        if (position_ >= bytes_.size()) {
            return false;
        }
        ascii = true;
        const std::size_t lineBreak = lineBreakFrom(bytes_, position_, ascii);
        line = bytes_.substr(position_, lineBreak - position_);
        position_ = lineBreak + 1;
        if (lineBreak < bytes_.size() && bytes_[lineBreak] == '\r' && position_ < bytes_.size() &&
            bytes_[position_] == '\n') {
            ++position_;
        }
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

bool continuesLogicalLine(std::string_view physical) {
    return !physical.empty() && (physical.front() == ' ' || physical.front() == '\t');
}

// Appends the physical lines of a content line, each at most 75 octets; continuations
// begin with a blank. The cut moves back to the first byte of a character it would split.
void appendFolded(std::string_view line, std::vector<std::string>& lines) {
    std::size_t start = 0;
    bool isFirst = true;
    while (true) {
        const std::size_t room = isFirst ? kFoldOctets : kFoldOctets - 1;
        std::string physical = isFirst ? std::string() : std::string(" ");
        if (line.size() - start <= room) {
            physical.append(line.substr(start));
            lines.push_back(std::move(physical));
            return;
        }
        std::size_t cut = start + room;
        std::size_t back = 0;
        while (back < 3 && isContinuationByte(line[cut - back])) {
            ++back;
        }
        if (!isContinuationByte(line[cut - back])) {
            cut -= back;
        }
        physical.append(line.substr(start, cut - start));
        lines.push_back(std::move(physical));
        start = cut;
        isFirst = false;
    }
}

// The physical lines as raw lines, unless one of them is not UTF-8 by itself while the whole
// line is (another writer folded inside a character): then the line is folded afresh. A line
// that is not UTF-8 as a whole keeps its bytes as they were, and so does one that begins with
// a blank (its first physical line is empty): folded afresh, its first line would begin with
// that blank and continue the line before it.
std::vector<std::string> rawLines(const std::vector<std::string_view>& physical,
                                  std::string_view logical) {
    if (physical.size() == 1) {
        return {std::string(physical.front())};
    }
    if (!std::all_of(physical.begin(), physical.end(), isUtf8) && isUtf8(logical) &&
        !continuesLogicalLine(logical)) {
        std::vector<std::string> refolded;
        appendFolded(logical, refolded);
        return refolded;
    }
    return std::vector<std::string>(physical.begin(), physical.end());
}

// Writes into a std::string, or into anything else that takes texts and characters with +=.
template <typename Text>
void appendPropertyText(const ICSProperty& property, Text& text) {
    text += property.name;
    for (const ICSParameter& parameter : property.parameters) {
        text += ';';
        text += parameter.name;
        text += '=';
        for (std::size_t i = 0; i < parameter.values.size(); ++i) {
            if (i > 0) {
                text += ',';
            }
            const std::string& value = parameter.values[i];
            if (needsQuotes(value)) {
                text += '"';
                text += value;
                text += '"';
            } else {
                text += value;
            }
        }
    }
    text += ':';
    text += property.value;
}

// The physical line that begins at `at`, and where the next one begins.
std::string_view physicalLineAt(std::string_view text, std::size_t at, std::size_t& next) {
    const std::size_t end = lineBreakFrom(text, at);
    next = end;
    if (next < text.size()) {
        next += (text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n') ? 2 : 1;
    }
    return text.substr(at, end - at);
}

// The bytes of the logical line that begins at `at`, its continuations and their breaks
// included: the property read from there depends on nothing else.
std::string_view logicalLineBytes(std::string_view text, std::size_t at) {
    std::size_t next = 0;
    std::size_t end = at + physicalLineAt(text, at, next).size();
    while (next < text.size() && (text[next] == ' ' || text[next] == '\t')) {
        const std::size_t start = next;
        end = start + physicalLineAt(text, start, next).size();
    }
    return text.substr(at, end - at);
}

// One logical line of a text: its physical lines and their unfolded bytes. A line of one
// physical line, the most common, is read without copying.
class LogicalLine {
public:
    LogicalLine(std::string_view text, std::size_t at) {
        std::size_t next = 0;
        physical_.push_back(physicalLineAt(text, at, next));
        while (next < text.size() && (text[next] == ' ' || text[next] == '\t')) {
            physical_.push_back(physicalLineAt(text, next, next));
        }
        if (physical_.size() > 1) {
            unfolded_.assign(physical_.front());
            for (std::size_t i = 1; i < physical_.size(); ++i) {
                unfolded_.append(physical_[i].substr(1));
            }
        }
    }

    std::string_view text() const {
        return physical_.size() == 1 ? physical_.front() : std::string_view(unfolded_);
    }
    const std::vector<std::string_view>& physical() const { return physical_; }

private:
    std::vector<std::string_view> physical_;
    std::string unfolded_;
};

std::string_view leadingName(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && isNameCharacter(line[at])) {
        ++at;
    }
    return line.substr(0, at);
}

bool equalsIgnoringCase(std::string_view text, std::string_view upper) {
    return text.size() == upper.size() &&
           std::equal(text.begin(), text.end(), upper.begin(), [](char a, char b) {
               return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
           });
}

bool isComponentKeyword(std::string_view keyword) {
    return equalsIgnoringCase(keyword, "BEGIN") || equalsIgnoringCase(keyword, "END");
}

// True when the first physical line of a folded line tells the reader all it needs of the
// whole: it is not blank, its name ends within it, and the name is no BEGIN or END, so the
// reader keeps only where the line starts and need not unfold it.
bool firstLineTellsAll(std::string_view first) {
    const std::string_view keyword = leadingName(first);
    return !keyword.empty() && keyword.size() < first.size() && !isComponentKeyword(keyword);
}

// Takes what the writer makes of a line piece by piece and tells whether it is a given line,
// without making the line.
class WrittenLineMatch {
public:
    explicit WrittenLineMatch(std::string_view line) : line_(line) {}

    WrittenLineMatch& operator+=(std::string_view piece) {
        same_ = same_ && line_.substr(at_).starts_with(piece);
        at_ += piece.size();
        return *this;
    }
    WrittenLineMatch& operator+=(char c) { return *this += std::string_view(&c, 1); }

    bool isSame() const { return same_ && at_ == line_.size(); }

private:
    std::string_view line_;
    std::size_t at_ = 0;
    bool same_ = true;
};

// Raw lines are kept only where they differ from what the writer makes of the line itself.
bool writerMakesTheSameLine(const ICSProperty& property, std::string_view line) {
    if (line.size() > kFoldOctets || property.name.empty()) {
        return false;
    }
    WrittenLineMatch written(line);
    appendPropertyText(property, written);
    return written.isSame();
}

bool continuesAt(std::string_view text, std::size_t at) {
    return at < text.size() && (text[at] == ' ' || text[at] == '\t');
}

ICSProperty propertyOfLine(std::string_view text, std::size_t at) {
    std::size_t next = 0;
    const std::string_view first = physicalLineAt(text, at, next);
    if (!continuesAt(text, next)) {
        ICSProperty property(first, {});
        if (writerMakesTheSameLine(property, first)) {
            property.raw.reset();
        } else {
            property.raw = std::vector<std::string>{std::string(first)};
        }
        return property;
    }
    const LogicalLine line(text, at);
    ICSProperty property(line.text(), {});
    property.raw = rawLines(line.physical(), line.text());
    return property;
}

// Whether every physical line of the folded line at `at` is UTF-8 by itself.
bool foldedLinesAreUtf8(std::string_view text, std::size_t at) {
    std::size_t next = at;
    do {
        bool ascii = true;
        const std::size_t start = next;
        const std::size_t end = lineBreakFrom(text, start, ascii);
        if (!ascii && !isUtf8(text.substr(start, end - start))) {
            return false;
        }
        physicalLineAt(text, start, next);
    } while (continuesAt(text, next));
    return true;
}

// The first physical line and its continuations from `next` on, as they stand.
template <typename Emit>
void emitPhysicalLines(std::string_view text, std::string_view first, std::size_t next,
                       const Emit& emit) {
    emit(first);
    while (continuesAt(text, next)) {
        emit(physicalLineAt(text, next, next));
    }
}

// The lines a file holds for the logical line at `at`: its physical lines as they were,
// unless one of them is not UTF-8 by itself (another writer folded inside a character).
template <typename Emit>
void emitLineAt(std::string_view text, std::size_t at, const Emit& emit) {
    std::size_t next = 0;
    const std::string_view first = physicalLineAt(text, at, next);
    if (!continuesAt(text, next)) {
        emit(first);
        return;
    }
    if (foldedLinesAreUtf8(text, at)) {
        emitPhysicalLines(text, first, next, emit);
        return;
    }
    const LogicalLine line(text, at);
    if (!isUtf8(line.text())) {
        emitPhysicalLines(text, first, next, emit);
        return;
    }
    for (const std::string& physical : rawLines(line.physical(), line.text())) {
        emit(physical);
    }
}

// Writes the lines of a component not read yet straight from its span of the text: what
// reading it and writing the tree gives, as the tree keeps every line but blank ones and
// writes each as it was read.
template <typename Emit>
void emitSpan(std::string_view text, std::size_t begin, std::size_t end, const Emit& emit) {
    std::size_t at = begin;
    while (at < end) {
        std::size_t next = 0;
        const std::string_view first = physicalLineAt(text, at, next);
        if (next >= end || !continuesAt(text, next)) {
            if (!isWhiteSpaceOnly(first)) {
                emit(first);
            }
            at = next;
            continue;
        }
        // A folded line is blank only if its first physical line is, or holds part of a
        // character; a line that is not UTF-8 is never blank, as the reader sees it.
        const auto readsBlank = [](std::string_view line) {
            return isWhiteSpaceOnly(line) && isUtf8(line);
        };
        if ((!isWhiteSpaceOnly(first) && isUtf8(first)) ||
            !readsBlank(LogicalLine(text, at).text())) {
            emitLineAt(text, at, emit);
        }
        while (next < end && continuesAt(text, next)) {
            physicalLineAt(text, next, next);
        }
        at = next;
    }
}

template <typename Emit>
void emitProperty(const ICSProperty& property, const Emit& emit) {
    if (property.raw) {
        for (const std::string& line : *property.raw) {
            emit(line);
        }
        return;
    }
    const std::string line = property.line();
    if (line.size() <= kFoldOctets) {
        emit(line);
        return;
    }
    std::vector<std::string> folded;
    appendFolded(line, folded);
    for (const std::string& physical : folded) {
        emit(physical);
    }
}

// Where one parameter value that begins at `at` ends: after its closing quote when it is
// quoted (the end of the line when that quote is missing), else at the next comma, colon or
// semicolon. A quote inside an unquoted value is an ordinary character. Always past `at` for
// a quoted value, so a scan built on it moves on at every step.
std::size_t parameterValueEnd(std::string_view line, std::size_t at) {
    const std::size_t size = line.size();
    if (at < size && line[at] == '"') {
        const std::size_t close = line.find('"', at + 1);
        return close == std::string_view::npos ? size : close + 1;
    }
    while (at < size && line[at] != ',' && line[at] != ':' && line[at] != ';') {
        ++at;
    }
    return at;
}

// Where the colon that ends a content line's name and parameters stands, by the grammar
// ICSProperty reads lines with, without making the parameters; npos when the line is no
// content line, or when the text ends before the colon is found.
std::size_t valueColonOf(std::string_view line, std::size_t nameEnd) {
    const std::size_t size = line.size();
    std::size_t at = nameEnd;
    while (at > 0 && at < size) {
        if (line[at] == ':') {
            return at;
        }
        if (line[at] != ';') {
            return std::string_view::npos;
        }
        ++at;
        while (at < size && line[at] != ':' && line[at] != ';' && line[at] != '=') {
            ++at;
        }
        if (at >= size || line[at] != '=') {
            continue;
        }
        do {
            at = parameterValueEnd(line, at + 1);
        } while (at < size && line[at] == ',');
    }
    return std::string_view::npos;
}

// The known name of a logical line: the name ICSProperty reads from it, when that is a known
// one. `line` may be the first of the physical lines only (as the reader keeps a folded line
// whose name ends there); a line whose parameters run on past it is unfolded to tell.
ICSPropertyName knownNameOfLine(std::string_view line, std::string_view name,
                                const std::vector<std::string_view>& physical) {
    const ICSPropertyName known = propertyNameOf(name);
    if (known == ICSPropertyName::other) {
        return known;
    }
    if (valueColonOf(line, name.size()) != std::string_view::npos) {
        return known;
    }
    if (physical.size() < 2 || line.data() != physical.front().data() ||
        line.size() != physical.front().size()) {
        return ICSPropertyName::other;
    }
    std::string unfolded(physical.front());
    for (std::size_t i = 1; i < physical.size(); ++i) {
        unfolded.append(physical[i].substr(1));
    }
    return valueColonOf(unfolded, name.size()) != std::string_view::npos ? known
                                                                         : ICSPropertyName::other;
}

// What is known of a text before reading it, so that lists are made once at their final
// size: the lines after a line feed that begin with "BEGIN:", about the number of components
// (exact for the usual files, fewer where other line breaks or spellings are used).
struct TextShape {
    std::size_t componentBegins = 0;
};

// Counts, whole words at a time, the lines after a LF that begin with "BEGIN:".
TextShape shapeOf(std::string_view text) {
    TextShape shape;
    const char* bytes = text.data();
    const std::size_t size = text.size();
    const auto beginsComponent = [text](std::size_t at) {
        return text.compare(at, 6, "BEGIN:") == 0;
    };
    shape.componentBegins += beginsComponent(0) ? 1 : 0;
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        const uint64_t lineFeeds = bytesEqualTo(wordAt(bytes + at), '\n');
        for (uint64_t after = (lineFeeds << 8) & bytesEqualTo(wordAt(bytes + at), 'B'); after != 0;
             after &= after - 1) {
            shape.componentBegins += beginsComponent(at + firstFlaggedByte(after)) ? 1 : 0;
        }
        if ((lineFeeds >> 63) != 0 && at + 8 < size) {
            shape.componentBegins += beginsComponent(at + 8) ? 1 : 0;
        }
    }
    for (; at < size; ++at) {
        shape.componentBegins += bytes[at] == '\n' && beginsComponent(at + 1) ? 1 : 0;
    }
    return shape;
}

}  // namespace

// Builds the tree from logical lines with an explicit stack of open components. Only the
// outermost components are made; the components nested in them are checked for their
// nesting and kept as the span of their lines, read when asked for. The entries of every
// open component wait in one shared list and move into their component when it closes.
class ICSTreeBuilder {
public:
    ICSTreeBuilder(std::shared_ptr<const std::string> text, const TextShape& shape,
                   ICSNestedComponents nested)
        : text_(std::move(text)),
          beginsLeft_(shape.componentBegins),
          readNestedNow_(nested == ICSNestedComponents::readNow) {
        pending_.reserve(shape.componentBegins + 16);
        pendingNames_.reserve(shape.componentBegins + 16);
    }

    // `notUtf8` tells that the line is read from bytes that are not UTF-8: its physical lines
    // are then kept as they were and written back unchanged.
    std::optional<ICSParseError> add(std::size_t offset, std::string_view line,
                                     const std::vector<std::string_view>& physical, bool notUtf8) {
        lineNotUtf8_ = notUtf8;
        parsed_.linesNotUtf8 += notUtf8 ? 1 : 0;
        const std::string_view keyword = leadingName(line);
        if (isComponentKeyword(keyword)) {
            if (const std::optional<std::string_view> name = writtenComponentName(line, keyword)) {
                return keyword == "BEGIN" ? begin(std::string(*name), offset, line, physical)
                                          : end(*name, line, physical);
            }
            const ICSProperty property(line, {});
            if (property.name == "BEGIN") {
                return begin(componentName(property.value), offset, line, physical);
            }
            if (property.name == "END") {
                return end(componentName(property.value), line, physical);
            }
        }
        if (open_.empty()) {
            ++parsed_.droppedLines;
            return std::nullopt;
        }
        if (skimmed_.empty() && notUtf8) {
            // Held whole: its text holds other bytes than the ones it reads as.
            pending_.push_back(open_.back().component.entries.addNode(
                ICSProperty(line, std::vector<std::string>(physical.begin(), physical.end()))));
            pendingNames_.push_back(ICSPropertyName::other);
        } else if (skimmed_.empty()) {
            pending_.push_back(static_cast<uint32_t>(offset));
            pendingNames_.push_back(knownNameOfLine(line, keyword, physical));
        }
        return std::nullopt;
    }

    Result<ICSComponent::Parsed, ICSParseError> finish() {
        if (!open_.empty()) {
            return Result<ICSComponent::Parsed, ICSParseError>::failure(ICSParseError::structure);
        }
        return std::move(parsed_);
    }

private:
    struct OpenComponent {
        ICSComponent component;
        std::size_t firstItem = 0;
    };

    static std::string componentName(std::string_view value) {
        return upperCased(trimmedWhiteSpace(value));
    }

    std::optional<std::vector<std::string>> rawUnlessWritten(
        const std::vector<std::string_view>& physical, std::string_view line,
        std::string_view keyword, std::string_view name) const {
        if (lineNotUtf8_) {
            return std::vector<std::string>(physical.begin(), physical.end());
        }
        if (physical.size() == 1 && line.size() == keyword.size() + 1 + name.size() &&
            line.substr(0, keyword.size()) == keyword && line[keyword.size()] == ':' &&
            line.substr(keyword.size() + 1) == name) {
            return std::nullopt;
        }
        return rawLines(physical, line);
    }

    // The name of a BEGIN or END line as the writer makes it, the upper-case keyword, a colon
    // and an upper-case name, read without reading the line as a property.
    static std::optional<std::string_view> writtenComponentName(std::string_view line,
                                                                std::string_view keyword) {
        if (keyword != "BEGIN" && keyword != "END") {
            return std::nullopt;
        }
        if (line.size() <= keyword.size() + 1 || line[keyword.size()] != ':') {
            return std::nullopt;
        }
        const std::string_view name = line.substr(keyword.size() + 1);
        const bool upperCase = std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        });
        return upperCase ? std::optional(name) : std::nullopt;
    }

    std::optional<ICSParseError> begin(std::string name, std::size_t offset, std::string_view line,
                                       const std::vector<std::string_view>& physical) {
        if (open_.size() + skimmed_.size() >= ICSComponent::nestingLimit) {
            return ICSParseError::structure;
        }
        beginsLeft_ -= std::min<std::size_t>(beginsLeft_, 1);
        // The first outermost component to nest one, the calendar, usually holds nearly all
        // components of the file: its list of them is made once, not grown a step at a time.
        // Only once, so that many small outermost components cannot each take that much.
        if (open_.size() == 1 && skimmed_.empty() && !reservedNodes_) {
            open_.front().component.entries.reserveNodes(beginsLeft_ + 1, !readNestedNow_);
            reservedNodes_ = true;
        }
        if (!open_.empty() && !readNestedNow_) {
            if (skimmed_.empty()) {
                skimBegin_ = offset;
            }
            skimmed_.push_back(std::move(name));
            return std::nullopt;
        }
        OpenComponent& opened =
            open_.emplace_back(OpenComponent{ICSComponent(std::move(name)), pending_.size()});
        opened.component.entries.text_ = text_;
        opened.component.beginRaw =
            rawUnlessWritten(physical, line, "BEGIN", opened.component.name);
        return std::nullopt;
    }

    std::optional<ICSParseError> end(std::string_view name, std::string_view line,
                                     const std::vector<std::string_view>& physical) {
        if (!skimmed_.empty()) {
            return endSkimmed(name, physical);
        }
        if (open_.empty() || open_.back().component.name != name) {
            return ICSParseError::structure;
        }
        ICSComponent closed = std::move(open_.back().component);
        const std::size_t first = open_.back().firstItem;
        open_.pop_back();
        takeWaitingItems(first, closed.entries);
        closed.endRaw = rawUnlessWritten(physical, line, "END", closed.name);
        if (open_.empty()) {
            parsed_.components.push_back(std::move(closed));
        } else {
            pending_.push_back(open_.back().component.entries.addNode(std::move(closed)));
            pendingNames_.push_back(ICSPropertyName::other);
        }
        return std::nullopt;
    }

    std::optional<ICSParseError> endSkimmed(std::string_view name,
                                            const std::vector<std::string_view>& physical) {
        if (skimmed_.back() != name) {
            return ICSParseError::structure;
        }
        skimmed_.pop_back();
        if (skimmed_.empty()) {
            const std::string_view last = physical.back();
            const auto end = static_cast<uint32_t>(last.data() + last.size() - text_->data());
            pending_.push_back(
                open_.back().component.entries.addUnread(static_cast<uint32_t>(skimBegin_), end));
            pendingNames_.push_back(ICSPropertyName::other);
        }
        return std::nullopt;
    }

    // Made at their size: the entries are kept for as long as the tree.
    void takeWaitingItems(std::size_t first, ICSEntries& entries) {
        entries.lines_.reserve(pending_.size() - first);
        for (std::size_t index = first; index < pending_.size(); ++index) {
            entries.lines_.push_back(ICSEntries::Line{pending_[index], pendingNames_[index]});
        }
        pending_.resize(first);
        pendingNames_.resize(first);
    }

    std::shared_ptr<const std::string> text_;
    std::size_t beginsLeft_;
    bool readNestedNow_;
    bool reservedNodes_ = false;
    bool lineNotUtf8_ = false;
    std::vector<OpenComponent> open_;
    // The names of the nested components open in the outermost open one, and where the first
    // of them began.
    std::vector<std::string> skimmed_;
    std::size_t skimBegin_ = 0;
    std::vector<uint32_t> pending_;
    std::vector<ICSPropertyName> pendingNames_;
    ICSComponent::Parsed parsed_;
};

ICSProperty::ICSProperty(std::string_view line, std::vector<std::string> raw)
    : raw(std::move(raw)) {
    const std::size_t size = line.size();
    std::size_t at = 0;
    while (at < size && isNameCharacter(line[at])) {
        ++at;
    }
    const std::size_t nameEnd = at;
    std::vector<ICSParameter> readParameters;
    while (at > 0 && at < size) {
        if (line[at] == ':') {
            name = upperCased(line.substr(0, nameEnd));
            parameters = std::move(readParameters);
            value = line.substr(at + 1);
            return;
        }
        if (line[at] != ';') {
            break;
        }
        const std::size_t nameStart = ++at;
        while (at < size && line[at] != ':' && line[at] != ';' && line[at] != '=') {
            ++at;
        }
        ICSParameter& parameter = readParameters.emplace_back();
        parameter.name = upperCased(line.substr(nameStart, at - nameStart));
        if (at >= size || line[at] != '=') {
            continue;
        }
        do {
            ++at;  // past the "=" or the ","
            if (at < size && line[at] == '"') {
                const std::size_t close = line.find('"', at + 1);
                const std::size_t valueEnd = close == std::string_view::npos ? size : close;
                parameter.values.emplace_back(line.substr(at + 1, valueEnd - at - 1));
                at = close == std::string_view::npos ? size : close + 1;
            } else {
                const std::size_t valueStart = at;
                while (at < size && line[at] != ',' && line[at] != ':' && line[at] != ';') {
                    ++at;
                }
                parameter.values.emplace_back(line.substr(valueStart, at - valueStart));
            }
        } while (at < size && line[at] == ',');
    }
    // Not a content line: kept whole, so the writer gives it back as it came.
    value = line;
}

std::string ICSProperty::line() const {
    std::string text;
    appendPropertyText(*this, text);
    return text;
}

ICSEntry::ICSEntry(ICSProperty property)
    : value_(std::make_unique<ICSProperty>(std::move(property))) {}
ICSEntry::ICSEntry(ICSComponent component)
    : value_(std::make_unique<ICSComponent>(std::move(component))) {}
ICSEntry::ICSEntry(ICSSlot slot) : value_(std::move(slot)) {}
ICSEntry::ICSEntry(ICSEntry&& other) noexcept = default;
ICSEntry& ICSEntry::operator=(ICSEntry&& other) noexcept = default;
ICSEntry::~ICSEntry() = default;

ICSEntry::ICSEntry(const ICSEntry& other) {
    if (const ICSComponent* nested = other.component()) {
        value_ = std::make_unique<ICSComponent>(*nested);
    } else if (const ICSProperty* property = other.property()) {
        value_ = std::make_unique<ICSProperty>(*property);
    } else {
        value_ = *other.slot();
    }
}

ICSEntry& ICSEntry::operator=(const ICSEntry& other) {
    if (this != &other) {
        *this = ICSEntry(other);
    }
    return *this;
}

const ICSProperty* ICSEntry::property() const {
    const auto* held = std::get_if<std::unique_ptr<ICSProperty>>(&value_);
    return held == nullptr ? nullptr : held->get();
}

ICSProperty* ICSEntry::property() {
    auto* held = std::get_if<std::unique_ptr<ICSProperty>>(&value_);
    return held == nullptr ? nullptr : held->get();
}

const ICSComponent* ICSEntry::component() const {
    const auto* nested = std::get_if<std::unique_ptr<ICSComponent>>(&value_);
    return nested == nullptr ? nullptr : nested->get();
}

ICSComponent* ICSEntry::component() {
    auto* nested = std::get_if<std::unique_ptr<ICSComponent>>(&value_);
    return nested == nullptr ? nullptr : nested->get();
}

bool ICSEntry::operator==(const ICSEntry& other) const {
    if (kind() != other.kind()) {
        return false;
    }
    switch (kind()) {
        case Kind::property:
            return *property() == *other.property();
        case Kind::component:
            return *component() == *other.component();
        case Kind::slot:
            return *slot() == *other.slot();
    }
    return false;
}

ICSEntryRef::Kind ICSEntryRef::kind() const {
    if (ICSEntries::isUnread(item_)) {
        return Kind::component;
    }
    return ICSEntries::isNode(item_) ? entries_->node(item_).kind() : Kind::property;
}

std::optional<ICSProperty> ICSEntryRef::property() const {
    if (!ICSEntries::isNode(item_)) {
        return propertyOfLine(*entries_->text_, item_);
    }
    const ICSProperty* held = heldProperty();
    return held ? std::optional(*held) : std::nullopt;
}

bool ICSEntryRef::isProperty(ICSPropertyKey key) const {
    if (ICSEntries::isNode(item_)) {
        const ICSProperty* held = heldProperty();
        return held && held->name == key.text();
    }
    if (key.known() != ICSPropertyName::other) {
        return name_ == key.known();
    }
    // A line of a known name is exactly that name, never one that is none of them.
    const std::string_view name = key.text();
    if (name_ != ICSPropertyName::other) {
        return false;
    }
    switch (matchName(name)) {
        case NameMatch::no:
            return false;
        case NameMatch::yes:
            return true;
        case NameMatch::readLine:
            break;
    }
    return property()->name == name;
}

std::optional<ICSProperty> ICSEntryRef::propertyNamed(ICSPropertyKey key) const {
    const std::string_view name = key.text();
    if (ICSEntries::isNode(item_)) {
        const ICSProperty* held = heldProperty();
        return held && held->name == name ? std::optional<ICSProperty>(*held) : std::nullopt;
    }
    if (key.known() != ICSPropertyName::other) {
        return name_ == key.known() ? property() : std::nullopt;
    }
    if (name_ != ICSPropertyName::other || matchName(name) == NameMatch::no) {
        return std::nullopt;
    }
    std::optional<ICSProperty> read = property();
    return read && read->name == name ? std::move(read) : std::nullopt;
}

ICSEntryRef::NameMatch ICSEntryRef::matchName(std::string_view name) const {
    // Only the name and the character after it are looked at; the rest of a long line is
    // not scanned. A property's name begins with the line's first character (unless the
    // first physical line is empty and a continuation holds it all), so a line whose name
    // differs before its first break is no property of that name, however it is folded.
    const std::string_view text = *entries_->text_;
    if (name.empty()) {
        const std::size_t after = item_ + leadingName(text.substr(item_)).size();
        const bool lineGoesOn = after < text.size() && text[after] != '\r' && text[after] != '\n';
        return after > item_ && lineGoesOn && text[after] == ':' ? NameMatch::no
                                                                 : NameMatch::readLine;
    }
    const std::size_t end = std::min(item_ + name.size(), text.size());
    for (std::size_t at = item_; at < end; ++at) {
        const char c = text[at];
        if ((c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) == name[at - item_]) {
            continue;
        }
        // The line's name ends at a break that a fold may continue, or differs.
        return c == '\r' || c == '\n' ? NameMatch::readLine : NameMatch::no;
    }
    if (end < item_ + name.size() || end == text.size()) {
        return NameMatch::readLine;
    }
    const char after = text[end];
    if (after == ':') {
        return NameMatch::yes;
    }
    // A longer name; else parameters, or a name that a fold may continue.
    return isNameCharacter(after) ? NameMatch::no : NameMatch::readLine;
}

std::size_t ICSEntryRef::colonAfterName() const {
    if (ICSEntries::isNode(item_)) {
        return std::string_view::npos;
    }
    const std::string_view text = *entries_->text_;
    const std::size_t after = item_ + leadingName(text.substr(item_)).size();
    return after > item_ && after < text.size() && text[after] == ':' ? after
                                                                      : std::string_view::npos;
}

std::vector<ICSParameter> ICSEntryRef::parameters() const {
    if (colonAfterName() != std::string_view::npos) {
        return {};
    }
    std::optional<ICSProperty> read = property();
    return read ? std::move(read->parameters) : std::vector<ICSParameter>();
}

std::optional<std::string> ICSEntryRef::value() const {
    if (const std::size_t colon = colonAfterName(); colon != std::string_view::npos) {
        // The name ends before the colon on the first physical line, so the value is the rest
        // of that line and every continuation without its leading blank.
        const std::string_view text = *entries_->text_;
        std::size_t next = 0;
        const std::string_view first = physicalLineAt(text, item_, next).substr(colon - item_ + 1);
        if (!continuesAt(text, next)) {
            return std::string(first);
        }
        // Measured first, so that a folded value is made once at its size.
        std::size_t size = first.size();
        for (std::size_t at = next; continuesAt(text, at);) {
            size += physicalLineAt(text, at, at).size() - 1;
        }
        std::string value;
        value.reserve(size);
        value.append(first);
        while (continuesAt(text, next)) {
            value.append(physicalLineAt(text, next, next).substr(1));
        }
        return value;
    }
    std::optional<ICSProperty> read = property();
    return read ? std::optional<std::string>(std::move(read->value)) : std::nullopt;
}

std::optional<std::string_view> ICSEntryRef::valueView(std::string& unfolded) const {
    if (const std::size_t colon = colonAfterName(); colon != std::string_view::npos) {
        const std::string_view text = *entries_->text_;
        std::size_t next = 0;
        const std::string_view line = physicalLineAt(text, item_, next);
        if (!continuesAt(text, next)) {
            return line.substr(colon - item_ + 1);
        }
    }
    std::optional<std::string> read = value();
    if (!read) {
        return std::nullopt;
    }
    unfolded = std::move(*read);
    return std::string_view(unfolded);
}

std::optional<ICSLineView> ICSEntryRef::lineView(std::string& unfolded) const {
    if (ICSEntries::isNode(item_)) {
        return std::nullopt;
    }
    const std::string_view text = *entries_->text_;
    std::size_t next = 0;
    std::string_view line = physicalLineAt(text, item_, next);
    if (continuesAt(text, next)) {
        unfolded = LogicalLine(text, item_).text();
        line = unfolded;
    }
    const std::size_t nameEnd = leadingName(line).size();
    const std::size_t colon = valueColonOf(line, nameEnd);
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    return ICSLineView{line.substr(nameEnd, colon - nameEnd), line.substr(colon + 1)};
}

std::optional<std::string_view> ICSLineView::firstParameterValue(std::string_view name) const {
    // Walked by the grammar ICSProperty reads lines with: a quote opens a quoted value only at
    // the value's start, and an unclosed one runs to the end of the parameters.
    const std::string_view text = parameters;
    const std::size_t size = text.size();
    std::size_t at = 0;
    while (at < size && text[at] == ';') {
        const std::size_t nameStart = ++at;
        while (at < size && text[at] != ';' && text[at] != '=') {
            ++at;
        }
        const std::string_view found = text.substr(nameStart, at - nameStart);
        const bool hasValue = at < size && text[at] == '=';
        // Read as ICSProperty reads it, where a name beyond ASCII takes the Unicode mapping.
        if (isAscii(found) ? equalsIgnoringCase(found, name) : upperCased(found) == name) {
            if (!hasValue) {
                return std::nullopt;
            }
            const std::size_t valueStart = at + 1;
            const std::size_t end = parameterValueEnd(text, valueStart);
            const bool quoted = valueStart < size && text[valueStart] == '"';
            if (!quoted) {
                return text.substr(valueStart, end - valueStart);
            }
            const bool closed = end > valueStart + 1 && text[end - 1] == '"';
            return text.substr(valueStart + 1, end - valueStart - (closed ? 2 : 1));
        }
        while (hasValue && at < size && (text[at] == '=' || text[at] == ',')) {
            at = parameterValueEnd(text, at + 1);
        }
    }
    return std::nullopt;
}

const ICSComponent* ICSEntryRef::component() const {
    return ICSEntries::isNode(item_) ? entries_->node(item_).component() : nullptr;
}

const ICSSlot* ICSEntryRef::slot() const {
    return ICSEntries::isNode(item_) && !ICSEntries::isUnread(item_) ? entries_->node(item_).slot()
                                                                     : nullptr;
}

// A component not read yet is no property: asking does not read it.
const ICSProperty* ICSEntryRef::heldProperty() const {
    return ICSEntries::isUnread(item_) ? nullptr : entries_->node(item_).property();
}

ICSEntry ICSEntryRef::copy() const {
    if (ICSEntries::isNode(item_)) {
        return entries_->node(item_);
    }
    return ICSEntry(*property());
}

bool ICSEntryRef::operator==(const ICSEntryRef& other) const {
    if (kind() != other.kind()) {
        return false;
    }
    // Lines of the same bytes read as the same property; comparing them spares reading both,
    // which is most of the cost of comparing two readings of one file.
    if (!ICSEntries::isNode(item_) && !ICSEntries::isNode(other.item_) &&
        logicalLineBytes(*entries_->text_, item_) ==
            logicalLineBytes(*other.entries_->text_, other.item_)) {
        return true;
    }
    switch (kind()) {
        case Kind::property:
            return *property() == *other.property();
        case Kind::component:
            return *component() == *other.component();
        case Kind::slot:
            return *slot() == *other.slot();
    }
    return false;
}

std::size_t ICSEntries::sourceSize() const {
    return text_ ? text_->size() : 0;
}

ICSEntries::ICSEntries(const ICSEntries& other)
    : text_(other.text_),
      lines_(other.lines_),
      held_(other.held_ ? std::make_unique<Held>(*other.held_) : nullptr) {}

ICSEntries& ICSEntries::operator=(const ICSEntries& other) {
    if (this != &other) {
        *this = ICSEntries(other);
    }
    return *this;
}

ICSEntries::Unread::Unread(const Unread& other) : begin_(other.begin_), end_(other.end_) {
    // What was read may have been changed since, so the copy takes it rather than the span.
    if (const ICSEntry* read = other.read_.load(std::memory_order_acquire)) {
        read_.store(new ICSEntry(*read), std::memory_order_relaxed);
    }
}

ICSEntries::Unread::~Unread() {
    delete read_.load(std::memory_order_relaxed);
}

ICSEntry& ICSEntries::Unread::entry(const ICSEntries& owner) const {
    if (ICSEntry* read = read_.load(std::memory_order_acquire)) {
        return *read;
    }
    auto fresh = std::make_unique<ICSEntry>(owner.readComponent(begin_, end_));
    ICSEntry* expected = nullptr;
    if (read_.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel,
                                      std::memory_order_acquire)) {
        return *fresh.release();
    }
    // Another reader was first; its reading stands.
    return *expected;
}

const ICSEntry& ICSEntries::node(uint32_t item) const {
    return isUnread(item) ? held_->unread[item & kIndexBits].entry(*this)
                          : held_->nodes[item & kIndexBits];
}

ICSEntry& ICSEntries::node(uint32_t item) {
    return isUnread(item) ? held_->unread[item & kIndexBits].entry(*this)
                          : held_->nodes[item & kIndexBits];
}

uint32_t ICSEntries::addNode(ICSEntry entry) {
    if (!held_) {
        held_ = std::make_unique<Held>();
    }
    held_->nodes.push_back(std::move(entry));
    return static_cast<uint32_t>(held_->nodes.size() - 1) | kNodeBit;
}

uint32_t ICSEntries::addUnread(uint32_t begin, uint32_t end) {
    if (!held_) {
        held_ = std::make_unique<Held>();
    }
    held_->unread.emplace_back(begin, end);
    return static_cast<uint32_t>(held_->unread.size() - 1) | kNodeBit | kUnreadBit;
}

void ICSEntries::reserveNodes(std::size_t count, bool unread) {
    if (!held_) {
        held_ = std::make_unique<Held>();
    }
    if (unread) {
        held_->unread.reserve(count);
    } else {
        held_->nodes.reserve(count);
    }
}

// Entries removed or replaced leave their nodes behind; once those are half of the nodes,
// the nodes are gathered anew.
void ICSEntries::dropUnusedNodes() {
    if (!held_ || held_->unused <= (held_->nodes.size() + held_->unread.size()) / 2 + 8) {
        return;
    }
    gatherNodes();
}

void ICSEntries::gatherNodes() {
    const auto unreadCount = static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [](const Line& line) { return isUnread(line.item); }));
    const auto nodeCount = static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [](const Line& line) { return isNode(line.item); }));
    std::vector<ICSEntry> kept;
    kept.reserve(nodeCount - unreadCount);
    std::vector<Unread> keptUnread;
    keptUnread.reserve(unreadCount);
    for (Line& line : lines_) {
        const uint32_t item = line.item;
        if (isUnread(item)) {
            keptUnread.push_back(std::move(held_->unread[item & kIndexBits]));
            line.item = static_cast<uint32_t>(keptUnread.size() - 1) | kNodeBit | kUnreadBit;
        } else if (isNode(item)) {
            kept.push_back(std::move(held_->nodes[item & kIndexBits]));
            line.item = static_cast<uint32_t>(kept.size() - 1) | kNodeBit;
        }
    }
    held_->nodes = std::move(kept);
    held_->unread = std::move(keptUnread);
    held_->unused = 0;
}

void ICSEntries::compact() {
    if (held_ && held_->unused > 0) {
        gatherNodes();
    }
    lines_.shrink_to_fit();
    if (held_ && held_->nodes.empty() && held_->unread.empty()) {
        held_.reset();
    } else if (held_) {
        held_->nodes.shrink_to_fit();
        held_->unread.shrink_to_fit();
    }
}

ICSComponent* ICSEntries::component(std::size_t index) {
    const uint32_t item = lines_[index].item;
    return isNode(item) ? node(item).component() : nullptr;
}

void ICSEntries::push_back(ICSEntry entry) {
    lines_.push_back(Line{addNode(std::move(entry)), ICSPropertyName::other});
}

void ICSEntries::insert(std::size_t index, ICSEntry entry) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index),
                  Line{addNode(std::move(entry)), ICSPropertyName::other});
}

void ICSEntries::insert(std::size_t index, std::vector<ICSEntry> entries) {
    std::vector<Line> added;
    added.reserve(entries.size());
    for (ICSEntry& entry : entries) {
        added.push_back(Line{addNode(std::move(entry)), ICSPropertyName::other});
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), added.begin(), added.end());
}

void ICSEntries::replace(std::size_t index, ICSEntry entry) {
    if (isNode(lines_[index].item)) {
        ++held_->unused;
    }
    lines_[index] = Line{addNode(std::move(entry)), ICSPropertyName::other};
    dropUnusedNodes();
}

void ICSEntries::erase(std::size_t index) {
    if (isNode(lines_[index].item)) {
        ++held_->unused;
    }
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
    dropUnusedNodes();
}

bool ICSEntries::operator==(const ICSEntries& other) const {
    if (size() != other.size()) {
        return false;
    }
    for (std::size_t index = 0; index < size(); ++index) {
        if (!((*this)[index] == other[index])) {
            return false;
        }
    }
    return true;
}

// Gives the logical lines of the text from `begin` to `end` to the builder.
std::optional<ICSParseError> readLines(std::string_view all, std::size_t begin, std::size_t end,
                                       ICSTreeBuilder& builder) {
    PhysicalLines lines(all.substr(begin, end - begin));
    // Reused for every logical line, so reading allocates only what the tree keeps.
    std::vector<std::string_view> physical;
    std::string unfolded;
    std::string decoded;
    std::string_view next;
    bool nextIsAscii = true;
    bool hasNext = lines.next(next, nextIsAscii);
    while (hasNext) {
        physical.clear();
        physical.push_back(next);
        bool ascii = nextIsAscii;
        while ((hasNext = lines.next(next, nextIsAscii)) && continuesLogicalLine(next)) {
            physical.push_back(next);
            ascii = ascii && nextIsAscii;
        }
        std::string_view logical = physical.front();
        if (physical.size() > 1 && !(ascii && firstLineTellsAll(logical))) {
            unfolded.assign(physical.front());
            for (std::size_t i = 1; i < physical.size(); ++i) {
                unfolded.append(physical[i].substr(1));
            }
            logical = unfolded;
        }
        const bool notUtf8 = !ascii && !isUtf8(logical);
        if (notUtf8) {
            decoded = latin1AsUtf8(logical);
            logical = decoded;
        }
        // A line that is not UTF-8 is never blank, as the writer of a component not read yet
        // sees it, even where its bytes read as Latin-1 blanks.
        if (!notUtf8 && isWhiteSpaceOnly(logical)) {
            continue;
        }
        const auto offset = static_cast<std::size_t>(physical.front().data() - all.data());
        if (auto error = builder.add(offset, logical, physical, notUtf8)) {
            return error;
        }
    }
    return std::nullopt;
}

Result<ICSComponent::Parsed, ICSParseError> ICSComponent::parse(std::string_view bytes,
                                                                ICSNestedComponents nested) {
    return parseOwned(std::string(bytes), nested);
}

Result<ICSComponent::Parsed, ICSParseError> ICSComponent::parseOwned(std::string bytes,
                                                                     ICSNestedComponents nested) {
    if (bytes.size() >= 3 && std::string_view(bytes).substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.erase(0, 3);
    }
    if (bytes.size() >= textLimit) {
        return Result<Parsed, ICSParseError>::failure(ICSParseError::structure);
    }
    const auto text = std::make_shared<const std::string>(std::move(bytes));
    ICSTreeBuilder builder(text, shapeOf(*text), nested);
    if (const std::optional<ICSParseError> error = readLines(*text, 0, text->size(), builder)) {
        return Result<Parsed, ICSParseError>::failure(*error);
    }
    return builder.finish();
}

ICSComponent ICSEntries::readComponent(uint32_t begin, uint32_t end) const {
    ICSTreeBuilder builder(text_, TextShape{}, ICSNestedComponents::readWhenAsked);
    // The span was read once already, so it reads again as one component without fault.
    if (readLines(*text_, begin, end, builder)) {
        return ICSComponent();
    }
    auto parsed = builder.finish();
    return parsed && parsed->components.size() == 1 ? std::move(parsed->components.front())
                                                    : ICSComponent();
}

template <typename Emit>
bool ICSEntries::emitUnread(uint32_t item, const Emit& emit) const {
    if (!isUnread(item)) {
        return false;
    }
    const Unread& unread = held_->unread[item & kIndexBits];
    if (unread.isRead()) {
        return false;
    }
    emitSpan(*text_, unread.begin(), unread.end(), emit);
    return true;
}

// Writes a component's physical lines: lines read from a file as they were, the rest as
// the writer makes them.
class ICSWriter {
public:
    template <typename Emit>
    static void emitComponent(const ICSComponent& component, const Emit& emit) {
        if (component.beginRaw) {
            for (const std::string& line : *component.beginRaw) {
                emit(line);
            }
        } else {
            emit("BEGIN:" + component.name);
        }
        const ICSEntries& entries = component.entries;
        for (const ICSEntries::Line line : entries.lines_) {
            const uint32_t item = line.item;
            if (!ICSEntries::isNode(item)) {
                emitLineAt(*entries.text_, item, emit);
            } else if (entries.emitUnread(item, emit)) {
                continue;
            } else if (const ICSProperty* property = entries.node(item).property()) {
                emitProperty(*property, emit);
            } else if (const ICSComponent* nested = entries.node(item).component()) {
                emitComponent(*nested, emit);
            }
        }
        if (component.endRaw) {
            for (const std::string& line : *component.endRaw) {
                emit(line);
            }
        } else {
            emit("END:" + component.name);
        }
    }
};

void ICSEntries::appendEntryText(std::size_t index, std::string& text) const {
    const auto emit = [&text](std::string_view line) {
        text += line;
        text += "\r\n";
    };
    const uint32_t item = lines_[index].item;
    if (!isNode(item)) {
        emitLineAt(*text_, item, emit);
    } else if (emitUnread(item, emit)) {
        return;
    } else if (const ICSProperty* property = node(item).property()) {
        emitProperty(*property, emit);
    } else if (const ICSComponent* nested = node(item).component()) {
        nested->appendText(text);
    }
}

std::vector<std::string> ICSComponent::lines() const {
    std::vector<std::string> result;
    appendLines(result);
    return result;
}

void ICSComponent::appendLines(std::vector<std::string>& lines) const {
    ICSWriter::emitComponent(*this, [&lines](std::string_view line) { lines.emplace_back(line); });
}

std::string ICSComponent::text() const {
    std::string text;
    // Written mostly from the lines of the text it was read from, so about that size.
    text.reserve(entries.sourceSize() + 4096);
    appendText(text);
    return text;
}

void ICSComponent::appendText(std::string& text) const {
    ICSWriter::emitComponent(*this, [&text](std::string_view line) {
        text.append(line);
        text.append("\r\n", 2);
    });
}

std::vector<ICSProperty> ICSComponent::properties() const {
    std::vector<ICSProperty> found;
    for (const ICSEntryRef entry : entries) {
        if (std::optional<ICSProperty> property = entry.property()) {
            found.push_back(std::move(*property));
        }
    }
    return found;
}

std::vector<ICSProperty> ICSComponent::properties(ICSPropertyKey name) const {
    std::vector<ICSProperty> found;
    for (const ICSEntryRef entry : entries) {
        if (std::optional<ICSProperty> property = entry.propertyNamed(name)) {
            found.push_back(std::move(*property));
        }
    }
    return found;
}

std::optional<ICSProperty> ICSComponent::property(ICSPropertyKey name) const {
    for (const ICSEntryRef entry : entries) {
        if (std::optional<ICSProperty> property = entry.propertyNamed(name)) {
            return property;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ICSComponent::value(ICSPropertyKey name) const {
    for (const ICSEntryRef entry : entries) {
        if (entry.isProperty(name)) {
            return entry.value();
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> ICSComponent::valueView(ICSPropertyKey name,
                                                        std::string& unfolded) const {
    for (const ICSEntryRef entry : entries) {
        if (entry.isProperty(name)) {
            return entry.valueView(unfolded);
        }
    }
    return std::nullopt;
}

bool ICSComponent::hasProperty(ICSPropertyKey name) const {
    return std::any_of(entries.begin(), entries.end(),
                       [name](const ICSEntryRef entry) { return entry.isProperty(name); });
}

std::vector<const ICSComponent*> ICSComponent::components() const {
    std::vector<const ICSComponent*> found;
    for (const ICSEntryRef entry : entries) {
        if (const ICSComponent* nested = entry.component()) {
            found.push_back(nested);
        }
    }
    return found;
}

void ICSComponent::setProperties(std::vector<ICSProperty> properties, ICSPropertyKey name) {
    std::size_t place = entries.size();
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (entries[index].isProperty(name)) {
            place = index;
            break;
        }
    }
    if (place == entries.size()) {
        for (std::size_t index = 0; index < entries.size(); ++index) {
            if (entries[index].kind() != ICSEntry::Kind::property) {
                place = index;
                break;
            }
        }
    }
    // The place holds no entry of that name before it, so it stays where it is.
    entries.eraseIf([name](const ICSEntryRef entry) { return entry.isProperty(name); });
    std::vector<ICSEntry> inserted;
    inserted.reserve(properties.size());
    for (ICSProperty& property : properties) {
        property.raw.reset();
        inserted.emplace_back(std::move(property));
    }
    entries.insert(place, std::move(inserted));
}

namespace ICSText {

std::vector<std::string> fold(std::string_view line) {
    std::vector<std::string> lines;
    appendFolded(line, lines);
    return lines;
}

std::string data(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) {
        size += line.size() + 2;
    }
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Scalar by scalar: every special character is ASCII, so bytes do. Going by user-perceived
// characters would hide a backslash or separator under a following combining mark, and the
// backslash would be lost on reading back.
std::string escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case ';':
                escaped += "\\;";
                break;
            case ',':
                escaped += "\\,";
                break;
            case '\r':
                if (i + 1 < text.size() && text[i + 1] == '\n') {
                    ++i;
                }
                escaped += "\\n";
                break;
            case '\n':
                escaped += "\\n";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string unescape(std::string_view text) {
    // Most values hold no escape at all and are taken whole.
    const std::size_t firstBackslash = text.find('\\');
    if (firstBackslash == std::string_view::npos) {
        return std::string(text);
    }
    std::string plain;
    plain.reserve(text.size());
    plain.append(text.substr(0, firstBackslash));
    for (std::size_t i = firstBackslash; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\' || i + 1 == text.size()) {
            plain += c;
            continue;
        }
        const char next = text[++i];
        // The bytes after the first of a multi-byte character follow as plain bytes.
        plain += (next == 'n' || next == 'N') ? '\n' : next;
    }
    return plain;
}

namespace {

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

int64_t digitsValue(std::string_view digits) {
    int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<DayKey> date(std::string_view text) {
    if (text.size() != 8 || !allDigits(text)) {
        return std::nullopt;
    }
    const int64_t year = digitsValue(text.substr(0, 4));
    const int64_t month = digitsValue(text.substr(4, 2));
    const int64_t day = digitsValue(text.substr(6, 2));
    if (month < 1 || month > 12 || day < 1 || day > DayKey::daysInMonth(year, month)) {
        return std::nullopt;
    }
    return DayKey(year, month, day);
}

std::optional<DateTimeText> dateTime(std::string_view text) {
    DateTimeText result;
    if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) {
        result.isUTC = true;
        text.remove_suffix(1);
    }
    const std::size_t separator = text.find('T');
    if (separator == std::string_view::npos ||
        text.find('T', separator + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<DayKey> day = date(text.substr(0, separator));
    const std::string_view time = text.substr(separator + 1);
    if (!day || time.size() != 6 || !allDigits(time)) {
        return std::nullopt;
    }
    const int64_t hour = digitsValue(time.substr(0, 2));
    const int64_t minute = digitsValue(time.substr(2, 2));
    const int64_t second = digitsValue(time.substr(4, 2));
    if (hour >= 24 || minute >= 60) {
        return std::nullopt;
    }
    // A leap second has no place on a wall clock; it is read as the second before.
    result.time = LocalDateTime(*day, hour * 60 + minute, std::min<int64_t>(second, 59));
    return result;
}

std::string twoDigits(int64_t value) {
    return value >= 0 && value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

std::string dateText(const DayKey& day) {
    std::string year = std::to_string(day.year() < 0 ? -day.year() : day.year());
    if (year.size() < 4) {
        year.insert(0, 4 - year.size(), '0');
    }
    return (day.year() < 0 ? "-" : "") + year + twoDigits(day.month()) + twoDigits(day.day());
}

std::string utcDateTimeText(Instant at) {
    const LocalDateTime time(at, Zone::gmt());
    return dateText(time.day) + "T" + twoDigits(time.minute / 60) + twoDigits(time.minute % 60) +
           twoDigits(time.second) + "Z";
}

std::optional<Duration> duration(std::string_view text) {
    std::string_view rest = trimmedWhiteSpace(text);
    int64_t sign = 1;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        sign = rest.front() == '-' ? -1 : 1;
        rest.remove_prefix(1);
    }
    if (rest.empty() || (rest.front() != 'P' && rest.front() != 'p')) {
        return std::nullopt;
    }
    const std::string designators = upperCased(rest.substr(1));
    constexpr long long kLargestNumber = 1'000'000;
    Duration total;
    std::string digits;
    bool inTimePart = false;
    bool readUnit = false;
    for (char c : designators) {
        if (isAsciiDigit(c)) {
            digits += c;
            continue;
        }
        if (c == 'T') {
            // Digits must be closed by a unit before the time part begins.
            if (!digits.empty()) {
                return std::nullopt;
            }
            inTimePart = true;
            continue;
        }
        long long number = 0;
        if (!parseAsciiInteger(digits, number) || number > kLargestNumber) {
            return std::nullopt;
        }
        digits.clear();
        readUnit = true;
        if (!inTimePart && c == 'W') {
            total.days += 7 * number;
        } else if (!inTimePart && c == 'D') {
            total.days += number;
        } else if (inTimePart && c == 'H') {
            total.seconds += 3600 * number;
        } else if (inTimePart && c == 'M') {
            total.seconds += 60 * number;
        } else if (inTimePart && c == 'S') {
            total.seconds += number;
        } else {
            return std::nullopt;
        }
    }
    if (!readUnit || !digits.empty()) {
        return std::nullopt;
    }
    return Duration{sign * total.days, sign * total.seconds};
}

}  // namespace ICSText

}  // namespace daybrook

std::size_t std::hash<daybrook::ICSParameter>::operator()(
    const daybrook::ICSParameter& parameter) const noexcept {
    std::size_t seed = std::hash<std::string>()(parameter.name);
    for (const std::string& value : parameter.values) {
        seed = daybrook::hashCombined(seed, std::hash<std::string>()(value));
    }
    return seed;
}

std::size_t std::hash<daybrook::ICSProperty>::operator()(
    const daybrook::ICSProperty& property) const noexcept {
    std::size_t seed = std::hash<std::string>()(property.name);
    for (const daybrook::ICSParameter& parameter : property.parameters) {
        seed = daybrook::hashCombined(seed, std::hash<daybrook::ICSParameter>()(parameter));
    }
    return daybrook::hashCombined(seed, std::hash<std::string>()(property.value));
}

std::size_t std::hash<daybrook::ICSEntry>::operator()(
    const daybrook::ICSEntry& entry) const noexcept {
    const auto kind = static_cast<std::size_t>(entry.kind());
    if (const auto* property = entry.property()) {
        return daybrook::hashCombined(kind, std::hash<daybrook::ICSProperty>()(*property));
    }
    if (const auto* component = entry.component()) {
        return daybrook::hashCombined(kind, std::hash<daybrook::ICSComponent>()(*component));
    }
    const daybrook::ICSSlot& slot = *entry.slot();
    std::size_t seed = daybrook::hashCombined(kind, std::hash<std::string>()(slot.uid));
    return slot.recurrence
               ? daybrook::hashCombined(seed, std::hash<daybrook::DayKey>()(*slot.recurrence))
               : seed;
}

std::size_t std::hash<daybrook::ICSEntryRef>::operator()(
    const daybrook::ICSEntryRef& entry) const noexcept {
    if (const std::optional<daybrook::ICSProperty> property = entry.property()) {
        return daybrook::hashCombined(static_cast<std::size_t>(entry.kind()),
                                      std::hash<daybrook::ICSProperty>()(*property));
    }
    return std::hash<daybrook::ICSEntry>()(entry.copy());
}

std::size_t std::hash<daybrook::ICSComponent>::operator()(
    const daybrook::ICSComponent& component) const noexcept {
    std::size_t seed = std::hash<std::string>()(component.name);
    for (const daybrook::ICSEntryRef entry : component.entries) {
        seed = daybrook::hashCombined(seed, std::hash<daybrook::ICSEntryRef>()(entry));
    }
    return seed;
}
