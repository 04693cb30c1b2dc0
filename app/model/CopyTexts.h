#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QtQml/qqml.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "days/DayKey.h"
#include "model/CopySupport.h"
#include "model/DayContext.h"
#include "text/CopyComposer.h"
#include "text/CopyFormat.h"

namespace daybrook {

class Defaults;
class DayTextFormats;
class EventHub;
struct Occurrence;

// The languages and formats dates are copied in, the texts they make for the focus day, a
// range or a list of days, and the clipboard they go to. The lists are read from the stored
// keys at start and written back on every change while they persist.
class CopyTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application model")

    Q_PROPERTY(QVariantList copyRows READ focusCopyRows NOTIFY copyTextsChanged)
    Q_PROPERTY(QVariantList copyLanguageEntries READ copyLanguageItems NOTIFY copyTextsChanged)
    Q_PROPERTY(QString copyLanguagesSummary READ copyLanguagesSummary NOTIFY copyTextsChanged)

public:
    // What the copy texts read from the rest of the model, each asked when needed.
    struct Sources {
        std::function<DayKey()> focusDay;
        // The zone clock's minute, for the samples of timed formats.
        std::function<int()> focusMinute;
        // The plain date text written when no copy format writes the days.
        std::function<QString(const DayKey&)> shortDateText;
        std::function<QString(const Occurrence&)> occurrenceText;
    };

    CopyTexts(DayContext* days, Defaults& defaults, EventHub* events, Sources sources,
              QObject* parent = nullptr);
    ~CopyTexts() override;

    // The model's calendar, which the days of the texts are read in.
    const Calendar& calendar() const { return days_->calendar(); }
    const CopyLocaleList& copyLocales() const { return copyLocales_; }
    const CopyFormatStore& copyFormats() const { return copyFormats_; }
    bool persistsCopyLocales() const { return persistsCopyLocales_; }
    bool persistsCopyFormats() const { return persistsCopyFormats_; }
    // A staged run replaces the lists without ever writing them.
    void stopPersistingCopyLocales() { persistsCopyLocales_ = false; }
    void stopPersistingCopyFormats() { persistsCopyFormats_ = false; }

    // Each assignment writes its list (subject to the persistence switches); observers hear
    // only of a new value.
    void setCopyLocales(CopyLocaleList value);
    void setCopyFormats(CopyFormatStore value);

    // Each call writes its list, also when the list refused the change.
    Q_INVOKABLE void toggleCopyLocale(const QString& id);
    Q_INVOKABLE void addCopyLocale(const QString& id);
    Q_INVOKABLE void removeCopyLocale(const QString& id);
    void moveCopyLocales(const std::set<std::size_t>& fromOffsets, std::size_t toOffset);
    Q_INVOKABLE void moveCopyLocales(const QList<int>& fromOffsets, int toOffset);
    // Without an id a new pattern format is added; true when the list took the pattern.
    bool saveCopyFormat(const std::optional<std::string>& id, const QString& pattern);
    Q_INVOKABLE bool saveCopyFormat(const QString& id, const QString& pattern);
    Q_INVOKABLE void removeCopyFormat(const QString& id);
    void moveCopyFormats(bool timed, const std::set<std::size_t>& fromOffsets,
                         std::size_t toOffset);
    Q_INVOKABLE void moveCopyFormats(bool timed, const QList<int>& fromOffsets, int toOffset);

    std::vector<std::string> selectedCopyLocales() const;
    std::string copyLocale(const std::string& id) const;
    std::vector<CopyLocaleList::Entry> copyLanguageEntries() const;
    QString languageName(const std::string& id, const std::vector<std::string>& among) const;
    QString copyLanguagesSummary() const;
    // A day the calendar does not have copies nothing.
    std::vector<CopyRowContent> copyRows(const DayKey& day) const;
    QString copyText(const std::vector<DayKey>& days) const;
    QString copyText(const DayKey& lower, const DayKey& upper) const;
    // A sample line of the format; without a locale the first of the model locale, the copy
    // languages, "ja_JP" and "en_US" that writes one.
    QString previewLine(const CopyFormat& format,
                        const std::optional<std::string>& locale = std::nullopt) const;
    // The focus day at the zone clock's minute in the calendar's zone, for samples of timed
    // formats; noon when that wall time does not exist.
    Instant previewInstant() const;
    // The day-of-the-year phrase in the locale's language, from the translation shipped
    // for that language; English without one; nothing for other languages.
    static std::optional<std::string> dayOfYearText(int dayNumber, const std::string& locale);
    CopyComposer makeCopyComposer() const;
    QVariantList focusCopyRows() const;
    QVariantList copyLanguageItems() const;
    Q_INVOKABLE QString copyTextOfDays(const QStringList& days) const;
    Q_INVOKABLE QString copyTextOfRange(const QString& from, const QString& through) const;
    Q_INVOKABLE QString previewLine(const QString& formatID, const QString& locale) const;
    // Title, dates and time of the occurrence; an unknown id copies nothing.
    Q_INVOKABLE void copyOccurrence(const QString& occurrenceID) const;
    // Replaces the clipboard with the text.
    Q_INVOKABLE void copyToPasteboard(const QString& text) const;
    // The clipboard's plain text, for "Paste and Check Dates".
    Q_INVOKABLE QString pasteboardText() const;

Q_SIGNALS:
    // Raised by the model when the focus moves to another day.
    void focusDayChanged();
    void copyLocalesChanged();
    void copyFormatsChanged();
    // A format was taken off the list, by its id.
    void copyFormatRemoved(const std::string& id);
    void copyTextsChanged();

private:
    void readLists(const Defaults& defaults);
    void writeCopyLocales();
    void writeCopyFormats();
    std::string modelLocaleID() const { return calendar().localeID(); }
    DayKey focusDate() const { return sources_.focusDay(); }
    // The focus day's first instant; today's for a focus day the calendar does not have.
    Instant focusStart() const;

    DayContext* days_;
    Defaults& defaults_;
    EventHub* events_;
    Sources sources_;
    CopyLocaleList copyLocales_;
    CopyFormatStore copyFormats_;
    bool persistsCopyLocales_ = true;
    bool persistsCopyFormats_ = true;
    std::unique_ptr<DayTextFormats> textFormats_;
};

}  // namespace daybrook
