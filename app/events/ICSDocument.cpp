/*
 * Moves a calendar's bytes between the event service, files and the editor, and makes file names
 * for the export. Reading ends in an empty document on failure, while writing reports its reason
 * as text. The bytes are never parsed or changed on the way.
 */
#include "events/ICSDocument.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <QCoreApplication>
#include <QFile>
#include <QTextBoundaryFinder>

#include "events/EventHub.h"
#include "days/FileAccess.h"

namespace daybrook {

namespace {

// Counted before the extension is added, so a cut name can reach 204 bytes, still below the 255
// that common file systems allow.
constexpr qsizetype kLongestNameBytes = 200;

QString documentTr(const char* text) {
    return QCoreApplication::translate("ICSDocument", text);
}

bool breaksFileName(QChar character) {
    return character == QLatin1Char('/') || character == QLatin1Char('\\') ||
           character.category() == QChar::Other_Control;
}

QString withoutLeadingDots(QString name) {
    qsizetype dots = 0;
    while (dots < name.size() && name.at(dots) == QLatin1Char('.')) {
        ++dots;
    }
    return name.mid(dots);
}

// The longest head of the text, ending on a user-perceived character, that takes at most
// `limit` bytes in UTF-8.
QString cutToBytes(const QString& text, qsizetype limit) {
    if (text.toUtf8().size() <= limit) {
        return text;
    }
    // Stepping by whole graphemes keeps surrogate pairs and combining marks together. With a limit
    // of 200, 199 ASCII letters followed by "é" (two bytes) are cut to the 199.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        if (QStringView(text).left(next).toUtf8().size() > limit) {
            break;
        }
        kept = next;
    }
    return text.left(kept);
}

}  // namespace

ICSDocument ICSDocument::ofCalendar(const EventHub& events, std::string_view calendarID) {
    const AppCalendarEntry* entry = events.appCalendar(calendarID);
    if (!entry) {
        return {};
    }
    // QByteArray copies the bytes, so the document outlives this local string.
    const std::string encoded = entry->calendar.encoded();
    return {QByteArray(encoded.data(), static_cast<qsizetype>(encoded.size()))};
}

ICSDocument ICSDocument::read(const QString& path) {
    const std::optional<std::string> bytes =
        readWholeFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
    if (!bytes) {
        return {};
    }
    return {QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()))};
}

std::optional<QString> ICSDocument::write(const QString& path) const {
    // Cleared first, so that an error left by an earlier call is not reported as the reason for
    // this one.
    errno = 0;
    if (writeFileAtomically(std::filesystem::path(QFile::encodeName(path).toStdString()),
                            std::string_view(data.constData(), data.size()))) {
        return std::nullopt;
    }
    // Taken at once, before the string and translation calls below can change errno.
    const int failure = errno;
    const QString reason = failure != 0 ? QString::fromLocal8Bit(std::strerror(failure))
                                        : documentTr("The file couldn’t be written.");
    return documentTr("“%1” couldn’t be saved: %2").arg(path, reason);
}

QString ICSDocument::proposedFileName(const QString& name) {
    QString cleaned = name.trimmed();
    for (QChar& character : cleaned) {
        if (breaksFileName(character)) {
            character = QLatin1Char('-');
        }
    }
    // Trimmed again because dropping dots can uncover a space: ". Home" becomes "Home". A name of
    // dots alone becomes empty and gets the fallback.
    cleaned = cutToBytes(withoutLeadingDots(cleaned).trimmed(), kLongestNameBytes);
    if (cleaned.isEmpty()) {
        cleaned = documentTr("Calendar");
    }
    // Checked after the cut, which may have removed the extension from a long name.
    if (!cleaned.endsWith(QStringLiteral(".ics"), Qt::CaseInsensitive)) {
        cleaned += QStringLiteral(".ics");
    }
    return cleaned;
}

QStringList ICSDocument::nameFilters() {
    return {documentTr("Calendar files (*.ics *.ICS)")};
}

}  // namespace daybrook
