/*
 * Turns the checked mentions of a message into the texts of the verification view.
 * explanationLines picks the sentences for a mention's verdict, and mentionRow adds the mark, the
 * corrected text and the day key. MentionListModel keeps the mentions and an equally long list of
 * optional rows: data() asks row(), which makes a missing row and caches it. setMentions must
 * therefore replace or empty both lists together, along with the weekday names read for them.
 */
#include "panel/MentionListModel.h"

#include <memory>
#include <set>

#include <unicode/listformatter.h>
#include <unicode/unistr.h>

// For the translation context of the explanation lines.
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/TextConversion.h"
#include "model/WeekdayNames.h"

namespace daybrook {

namespace {

// Joins texts as the locale writes an and-list or an or-list, using ICU. If ICU fails at either
// step, the items are joined with commas instead.
QString listText(const QStringList& items, UListFormatterType type, const std::string& localeID) {
    // One item is returned as it is, and an empty list gives an empty text; neither needs a
    // formatter.
    if (items.size() < 2) {
        return items.value(0);
    }
    // Without a locale of its own the calendar leaves the choice to Qt's default locale.
    const std::string locale = localeID.empty() ? QLocale().name().toStdString() : localeID;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::ListFormatter> formatter(icu::ListFormatter::createInstance(
        icu::Locale(locale.c_str()), type, ULISTFMT_WIDTH_WIDE, status));
    if (U_FAILURE(status) || !formatter) {
        return items.join(QStringLiteral(", "));
    }
    std::vector<icu::UnicodeString> parts;
    for (const QString& item : items) {
        parts.emplace_back(reinterpret_cast<const char16_t*>(item.utf16()),
                           static_cast<int32_t>(item.size()));
    }
    icu::UnicodeString joined;
    formatter->format(parts.data(), static_cast<int32_t>(parts.size()), joined, status);
    if (U_FAILURE(status)) {
        return items.join(QStringLiteral(", "));
    }
    // The length is passed along because ICU's buffer need not end in a null character. The
    // QString copies the characters, so it outlives the joined text.
    return QString(reinterpret_cast<const QChar*>(joined.getBuffer()), joined.length());
}

// The full name of a stated weekday (1 Sunday to 7 Saturday), as a word of a sentence. The names
// are read from the locale at most once per list of rows: a message with many wrong weekdays would
// otherwise load the locale's date symbols for every one of them.
QString statedWeekdayName(const DayContext& days, int weekday, QStringList& names) {
    // Guards the index below: only 1 to 7 has a name, anything else gives an empty text.
    if (weekday < 1 || weekday > 7) {
        return QString();
    }
    // The caller owns the list and passes the same one for each row, so a filled list means the
    // locale has been read already.
    if (names.isEmpty()) {
        for (const WeekdayName& name :
             weekdayNames(wordsLocaleID(days.calendar().localeID()), {1, 2, 3, 4, 5, 6, 7})) {
            names << name.fullName;
        }
    }
    // The names lie in the order Sunday to Saturday from index 0, so weekday 3 reads index 2,
    // Tuesday.
    return names.value(weekday - 1);
}

// The order of the checks matters. Relative and nonexistent mentions are answered first because
// they need no date, then a missing date ends the function, and all later branches may dereference
// it.
QStringList explanationLines(const DayContext& days, const DayTexts& texts,
                             const VerifiedMention& mention, QStringList& weekdayNames) {
    const Calendar& calendar = days.calendar();
    const auto dayOf = [&](Instant date) { return DayKey(date, calendar); };
    const std::optional<DayKey> date =
        mention.date ? std::optional(dayOf(*mention.date)) : std::nullopt;
    const auto weekdayOf = [&](const DayKey& day) { return texts.weekdayWord(day); };
    if (const auto* relative = std::get_if<VerifiedMention::Relative>(&mention.verdict)) {
        QStringList lines{
            MentionListModel::tr("This depends on the day it was written, so it is not checked.")};
        // The second line appears only if the wording could be read from today. Several readings
        // become an or-list, a single one stands alone.
        if (!relative->readings.empty()) {
            QStringList dates;
            for (const DateCandidate& reading : relative->readings) {
                dates << texts.shortDateText(dayOf(reading.date));
            }
            // Both values go into one arg() call, which fills the places in a single pass, so a
            // percent sign inside a date text is not taken for a place.
            lines << MentionListModel::tr("Read from today (%1): %2")
                         .arg(
                             texts.dayMonthText(days.today()),
                             listText(dates, ULISTFMT_TYPE_OR, wordsLocaleID(calendar.localeID())));
        }
        return lines;
    }
    if (std::holds_alternative<VerifiedMention::Nonexistent>(mention.verdict)) {
        return {MentionListModel::tr("This date does not exist.")};
    }
    if (!date) {
        return {};
    }
    if (const auto* mismatch = std::get_if<VerifiedMention::Mismatch>(&mention.verdict)) {
        // The first line gives the written date's true weekday, the second keeps the stated
        // weekday and offers the date that fits it.
        return {
            MentionListModel::tr("%1 is a %2.").arg(texts.dayMonthText(*date), weekdayOf(*date)),
            MentionListModel::tr("If %1 is right, the date is %2.")
                .arg(statedWeekdayName(days, mismatch->statedWeekday, weekdayNames),
                     texts.dayMonthText(dayOf(mismatch->suggestion)))};
    }
    if (const auto* past = std::get_if<VerifiedMention::MatchesIfPast>(&mention.verdict)) {
        // Here the mention's own date is the coming one, while the verdict carries the past date
        // on which the weekday was right.
        return {MentionListModel::tr("As the past date %1, the weekday is correct.")
                    .arg(texts.fullDateText(dayOf(past->pastDate))),
                MentionListModel::tr("The next %1 is a %2.")
                    .arg(texts.dayMonthText(*date), weekdayOf(*date))};
    }
    if (std::holds_alternative<VerifiedMention::Match>(mention.verdict)) {
        return {
            MentionListModel::tr("The weekday is correct (%1).").arg(texts.relativeDayText(*date))};
    }
    // Whatever verdict is left after the checks above gets the line for a missing weekday.
    return {MentionListModel::tr("No weekday written. It is a %1 (%2).")
                .arg(weekdayOf(*date), texts.relativeDayText(*date))};
}

QString correctedTextOf(const DayTexts& texts, const VerifiedMention& mention, const DayKey& day) {
    // Only a wrong or a missing weekday has something to correct; other verdicts leave the text
    // empty.
    const bool corrects = std::holds_alternative<VerifiedMention::Mismatch>(mention.verdict) ||
                          std::holds_alternative<VerifiedMention::NoWeekday>(mention.verdict);
    return corrects ? texts.shortDateText(day) : QString();
}

MentionRow mentionRow(const DayContext& days, const DayTexts& texts, const VerifiedMention& mention,
                      QStringList& weekdayNames) {
    MentionRow row;
    row.text = QString::fromStdString(mention.text);
    row.mark = QString::fromUtf8(rawValue(markOf(mention.verdict)));
    row.lines = explanationLines(days, texts, mention, weekdayNames);
    // Without a date both the corrected text and the day key stay empty.
    if (mention.date) {
        const DayKey day(*mention.date, days.calendar());
        row.correctedText = correctedTextOf(texts, mention, day);
        row.dayKey = dayKeyText(day);
    }
    return row;
}

}  // namespace

std::vector<MentionRow> mentionRows(const DayContext& days, const DayTexts& texts,
                                    const Verification& verification) {
    std::vector<MentionRow> rows;
    rows.reserve(verification.mentions.size());
    // Shared by all rows of this call, so the weekday names are read at most once.
    QStringList weekdayNames;
    for (const VerifiedMention& mention : verification.mentions) {
        rows.push_back(mentionRow(days, texts, mention, weekdayNames));
    }
    return rows;
}

std::optional<QString> inferredYearsText(const DayContext& days, const DayTexts& texts,
                                         const Verification& verification) {
    const Calendar& calendar = days.calendar();
    // A set drops repeated years and sorts them: 2027, 2026, 2027 becomes 2026 and 2027.
    std::set<int64_t> years;
    for (const VerifiedMention& mention : verification.mentions) {
        // Dates written with their year do not count, nor do mentions that have no date.
        if (mention.inference != DateInference::none && mention.date) {
            years.insert(calendar.components(*mention.date).year);
        }
    }
    QStringList yearTexts;
    for (int64_t year : years) {
        // yearText takes a day, so the year is represented by its first one.
        yearTexts << texts.yearText(DayKey(year, 1, 1));
    }
    if (yearTexts.isEmpty()) {
        return std::nullopt;
    }
    return listText(yearTexts, ULISTFMT_TYPE_AND, wordsLocaleID(calendar.localeID()));
}

void MentionListModel::setMentions(const DayContext* days, const DayTexts* texts,
                                   std::vector<VerifiedMention> mentions) {
    if (days == days_ && texts == texts_ && mentions == mentions_) {
        // Another day, calendar or format: the rows made are made again when next read.
        rows_.assign(rows_.size(), std::nullopt);
        // The names belong to the calendar's locale, which may be what changed.
        weekdayNames_.clear();
        // An empty list has no last row to name in the signal. Otherwise dataChanged is enough,
        // since the number of rows is the same and a reset would rebuild the whole view.
        if (!rows_.empty()) {
            Q_EMIT dataChanged(index(0), index(rowCount() - 1));
        }
        return;
    }
    beginResetModel();
    days_ = days;
    texts_ = texts;
    mentions_ = std::move(mentions);
    // One empty place per mention: row() uses the same index for both lists.
    rows_.assign(mentions_.size(), std::nullopt);
    weekdayNames_.clear();
    endResetModel();
}

int MentionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(mentions_.size());
}

// Needs both parts and an index within the mentions; data() checks this first. The reference holds
// until setMentions replaces the rows.
const MentionRow& MentionListModel::row(int index) const {
    std::optional<MentionRow>& made = rows_[static_cast<size_t>(index)];
    if (!made) {
        made = mentionRow(*days_, *texts_, mentions_[static_cast<size_t>(index)], weekdayNames_);
    }
    return *made;
}

QVariant MentionListModel::data(const QModelIndex& index, int role) const {
    // The parts are weak pointers, so they can be null again after having been set.
    if (!days_ || !texts_ || !index.isValid() || index.row() < 0 || index.row() >= rowCount()) {
        return {};
    }
    const MentionRow& row = this->row(index.row());
    switch (role) {
        case TextRole:
            return row.text;
        case MarkRole:
            return row.mark;
        case LinesRole:
            return row.lines;
        case CorrectedTextRole:
            return row.correctedText;
        case DayKeyRole:
            return row.dayKey;
        default:
            return {};
    }
}

QHash<int, QByteArray> MentionListModel::roleNames() const {
    return {{TextRole, "text"},
            {MarkRole, "mark"},
            {LinesRole, "lines"},
            {CorrectedTextRole, "correctedText"},
            {DayKeyRole, "dayKey"}};
}

}  // namespace daybrook
