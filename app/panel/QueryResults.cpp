/*
 * Supplies the panel's two kinds of results for typed text. CandidateListModel lists the possible
 * readings of a date and passes the accepted one back to the panel. VerificationResults takes a
 * checked message from the panel, hands its mentions to a MentionListModel, writes the message
 * with coloured mentions into a text document and offers the dates for copying and flagging. Both
 * keep copies of the panel's content and renew them in refresh(), which runs when a part is set
 * that they read and when a followed signal arrives.
 */
#include "panel/QueryResults.h"

#include <algorithm>
#include <memory>
#include <set>

#include <QQuickTextDocument>
#include <QTextCursor>
#include <QTextDocument>

#include <unicode/listformatter.h>
#include <unicode/unistr.h>

// For the translation context of the explanation lines.
#include "model/AppModel.h"
#include "model/CopyTexts.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/PanelContent.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"
#include "model/TextConversion.h"
#include "model/WeekdayNames.h"

namespace daybrook {

namespace {

// Joins texts with the locale's own and-list or or-list through ICU, and falls back to commas when
// ICU reports a failure.
QString listText(const QStringList& items, UListFormatterType type, const std::string& localeID) {
    // An empty list gives an empty text, a single item is returned unchanged.
    if (items.size() < 2) {
        return items.value(0);
    }
    // An empty locale identifier means Qt's default locale.
    const std::string locale = localeID.empty() ? QLocale().name().toStdString() : localeID;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::ListFormatter> formatter(icu::ListFormatter::createInstance(
        icu::Locale(locale.c_str()), type, ULISTFMT_WIDTH_WIDE, status));
    if (U_FAILURE(status) || !formatter) {
        return items.join(QStringLiteral(", "));
    }
    std::vector<icu::UnicodeString> parts;
    for (const QString& item : items) {
        // The length is given explicitly in UTF-16 units, the unit both QString and ICU count in.
        parts.emplace_back(reinterpret_cast<const char16_t*>(item.utf16()),
                           static_cast<int32_t>(item.size()));
    }
    icu::UnicodeString joined;
    formatter->format(parts.data(), static_cast<int32_t>(parts.size()), joined, status);
    if (U_FAILURE(status)) {
        return items.join(QStringLiteral(", "));
    }
    return QString(reinterpret_cast<const QChar*>(joined.getBuffer()), joined.length());
}

// The full name of a stated weekday (1 Sunday to 7 Saturday). The names are read from the
// locale at most once per list of rows: a message with many wrong weekdays would otherwise
// load the locale's date symbols for every one of them.
QString statedWeekdayName(const DayContext& days, int weekday, QStringList& names) {
    // Other numbers have no name, and an empty text is returned before the locale is read.
    if (weekday < 1 || weekday > 7) {
        return QString();
    }
    // The list belongs to the caller and is empty only before the first use, so later rows find
    // the names ready.
    if (names.isEmpty()) {
        for (const WeekdayName& name :
             weekdayNames(days.calendar().localeID(), {1, 2, 3, 4, 5, 6, 7})) {
            names << name.fullName;
        }
    }
    // Weekday numbers start at 1 and the list at 0: a stated 2 reads index 1, Monday.
    return names.value(weekday - 1);
}

// Picks the sentences for a verdict. Verdicts that can do without a date come first; after the
// check for a missing date, each remaining branch may dereference it.
QStringList explanationLines(const DayContext& days, const DayTexts& texts,
                             const VerifiedMention& mention, QStringList& weekdayNames) {
    const std::optional<Instant> date = mention.date;
    const auto weekdayOf = [&](Instant day) { return texts.weekdayText(day); };
    if (const auto* relative = std::get_if<VerifiedMention::Relative>(&mention.verdict)) {
        QStringList lines{
            AppModel::tr("This depends on the day it was written, so it is not checked.")};
        // A wording that cannot be read from today keeps just the first line.
        if (!relative->readings.empty()) {
            QStringList dates;
            for (const DateCandidate& reading : relative->readings) {
                dates << texts.shortDateText(reading.date);
            }
            lines << AppModel::tr("Read from today (%1): %2")
                         .arg(texts.dayMonthText(days.today()),
                              listText(dates, ULISTFMT_TYPE_OR, days.calendar().localeID()));
        }
        return lines;
    }
    if (std::holds_alternative<VerifiedMention::Nonexistent>(mention.verdict)) {
        return {AppModel::tr("This date does not exist.")};
    }
    if (!date) {
        return {};
    }
    if (const auto* mismatch = std::get_if<VerifiedMention::Mismatch>(&mention.verdict)) {
        // Two ways to resolve the conflict: the true weekday of the written date, and the date to
        // which the stated weekday would lead.
        return {AppModel::tr("%1 is a %2.").arg(texts.dayMonthText(*date), weekdayOf(*date)),
                AppModel::tr("If %1 is right, the date is %2.")
                    .arg(statedWeekdayName(days, mismatch->statedWeekday, weekdayNames),
                         texts.dayMonthText(mismatch->suggestion))};
    }
    if (const auto* past = std::get_if<VerifiedMention::MatchesIfPast>(&mention.verdict)) {
        // The weekday fits the past date held in the verdict, while the mention's own date is the
        // coming one and falls on the weekday named in the second line.
        return {
            AppModel::tr("As the past date %1, the weekday is correct.")
                .arg(texts.fullDateText(past->pastDate)),
            AppModel::tr("The next %1 is a %2.").arg(texts.dayMonthText(*date), weekdayOf(*date))};
    }
    if (std::holds_alternative<VerifiedMention::Match>(mention.verdict)) {
        return {AppModel::tr("The weekday is correct (%1).").arg(texts.relativeDayText(*date))};
    }
    // Reached by any verdict not handled above, which is then described as lacking a weekday.
    return {AppModel::tr("No weekday written. It is a %1 (%2).")
                .arg(weekdayOf(*date), texts.relativeDayText(*date))};
}

QString correctedTextOf(const DayTexts& texts, const VerifiedMention& mention) {
    // A copyable correction exists only for a wrong or missing weekday, and only with a date;
    // otherwise the text is empty.
    const bool corrects = std::holds_alternative<VerifiedMention::Mismatch>(mention.verdict) ||
                          std::holds_alternative<VerifiedMention::NoWeekday>(mention.verdict);
    return corrects && mention.date ? texts.shortDateText(*mention.date) : QString();
}

MentionRow mentionRow(const DayContext& days, const DayTexts& texts, const VerifiedMention& mention,
                      QStringList& weekdayNames) {
    MentionRow row;
    row.text = QString::fromStdString(mention.text);
    row.mark = QString::fromUtf8(rawValue(markOf(mention.verdict)));
    row.lines = explanationLines(days, texts, mention, weekdayNames);
    row.correctedText = correctedTextOf(texts, mention);
    // An empty key marks a row without a date.
    row.dayKey = mention.date ? dayKeyText(*mention.date, days.calendar()) : QString();
    return row;
}

// Turns points in time into day keys of the current calendar, in the same order and without
// removing repeats.
QStringList dayKeysOf(const DayContext& days, const std::vector<Instant>& dates) {
    QStringList keys;
    for (Instant date : dates) {
        keys << dayKeyText(date, days.calendar());
    }
    return keys;
}

}  // namespace

std::vector<CandidateRow> candidateRows(const DayContext& days, const DayTexts& texts,
                                        const std::vector<DateCandidate>& candidates) {
    std::vector<CandidateRow> rows;
    rows.reserve(candidates.size());
    for (const DateCandidate& candidate : candidates) {
        CandidateRow row;
        row.reading = texts.readingText(candidate);
        row.dateText = texts.shortDateText(candidate.date);
        row.relativeText = texts.relativeDayText(candidate.date);
        // A missing note becomes an empty text, so the role always holds a string.
        row.note = texts.noteText(candidate).value_or(QString());
        row.dayKey = panelItem(candidate, days.calendar()).dayKey;
        // Asked before the row is added: the list is still empty for the first candidate only.
        row.isFirst = rows.empty();
        rows.push_back(std::move(row));
    }
    return rows;
}

CandidateListModel::CandidateListModel(QObject* parent) : QAbstractListModel(parent) {}

void CandidateListModel::setPanel(SchedulingPanel* panel) {
    if (!rebindPart(this, panel_, panel)) {
        return;
    }
    if (panel_) {
        // The content is read anew on each panel change; refresh() empties the list when the panel
        // shows no candidates.
        connect(panel_, &SchedulingPanel::panelChanged, this, &CandidateListModel::refresh);
    }
    partChanged();
}

void CandidateListModel::setDays(DayContext* days) {
    if (!rebindPart(this, days_, days)) {
        return;
    }
    if (days_) {
        // Both signals have the same member type, so one loop can connect them. Either can change
        // the texts of rows whose candidates stay the same.
        for (auto changed : {&DayContext::todayChanged, &DayContext::calendarChanged}) {
            connect(days_, changed, this, &CandidateListModel::refresh);
        }
    }
    partChanged();
}

void CandidateListModel::setTexts(DayTexts* texts) {
    // No signal of the texts is connected, so the rows are renewed only on the exchange of the
    // part itself.
    if (rebindPart(this, texts_, texts)) {
        partChanged();
    }
}

void CandidateListModel::setNavigation(Navigation* navigation) {
    if (!rebindPart(this, navigation_, navigation)) {
        return;
    }
    if (navigation_) {
        // Moving the focus also rebuilds the rows, but the comparison in refresh() keeps the list
        // still if nothing in them differs.
        connect(navigation_, &Navigation::focusDateChanged, this, &CandidateListModel::refresh);
    }
    partChanged();
}

void CandidateListModel::partChanged() {
    // Rows first, signal second: whoever reacts to partsChanged finds the list up to date.
    refresh();
    Q_EMIT partsChanged();
}

// Builds candidates and rows aside and swaps them in together, so that index n means the same
// candidate in both lists. With the panel, days or texts missing, both become empty.
void CandidateListModel::refresh() {
    const bool readsRows = panel_ && days_ && texts_;
    const std::vector<DateCandidate>* shown =
        readsRows ? panel_->content().asCandidates() : nullptr;
    std::vector<DateCandidate> candidates = shown ? *shown : std::vector<DateCandidate>();
    std::vector<CandidateRow> rows =
        readsRows ? candidateRows(*days_, *texts_, candidates) : std::vector<CandidateRow>();
    // The candidates are compared as well as the rows, because accept() passes on the candidate
    // itself and two different ones could read the same.
    if (rows == rows_ && candidates == candidates_) {
        return;
    }
    // Must be determined before the move below, after which the old size is gone.
    const bool countChanges = rows.size() != rows_.size();
    beginResetModel();
    candidates_ = std::move(candidates);
    rows_ = std::move(rows);
    endResetModel();
    // Sent after the reset is complete, so a listener reads the new count.
    if (countChanges) {
        Q_EMIT countChanged();
    }
}

int CandidateListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant CandidateListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return {};
    }
    const CandidateRow& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
        case ReadingRole:
            return row.reading;
        case DateTextRole:
            return row.dateText;
        case RelativeTextRole:
            return row.relativeText;
        case NoteRole:
            return row.note;
        case DayKeyRole:
            return row.dayKey;
        case IsFirstRole:
            return row.isFirst;
        default:
            return {};
    }
}

QHash<int, QByteArray> CandidateListModel::roleNames() const {
    return {
        {ReadingRole, "reading"}, {DateTextRole, "dateText"}, {RelativeTextRole, "relativeText"},
        {NoteRole, "note"},       {DayKeyRole, "dayKey"},     {IsFirstRole, "isFirst"}};
}

void CandidateListModel::accept(int row) {
    if (panel_ && row >= 0 && row < count()) {
        // A copy: accepting changes the panel, which refills the rows while it runs.
        const DateCandidate chosen = candidates_[static_cast<size_t>(row)];
        panel_->accept(chosen);
    }
}

std::vector<MentionRow> mentionRows(const DayContext& days, const DayTexts& texts,
                                    const Verification& verification) {
    std::vector<MentionRow> rows;
    rows.reserve(verification.mentions.size());
    // One list of names for all rows of the call, filled by the first mention that needs it.
    QStringList weekdayNames;
    for (const VerifiedMention& mention : verification.mentions) {
        rows.push_back(mentionRow(days, texts, mention, weekdayNames));
    }
    return rows;
}

std::optional<QString> inferredYearsText(const DayContext& days, const DayTexts& texts,
                                         const Verification& verification) {
    const Calendar& calendar = days.calendar();
    // Ordered and without repeats, however often and in whatever order the message uses a year.
    std::set<int64_t> years;
    for (const VerifiedMention& mention : verification.mentions) {
        // Only years that were assumed belong in the note.
        if (mention.inference != DateInference::none && mention.date) {
            years.insert(calendar.components(*mention.date).year);
        }
    }
    QStringList yearTexts;
    for (int64_t year : years) {
        // The year is written through the date of its first day; a year for which the calendar
        // gives no such date is left out.
        if (const std::optional<Instant> newYear = DayKey(year, 1, 1).date(calendar)) {
            yearTexts << texts.yearText(*newYear);
        }
    }
    // Nothing was inferred, which the caller must be able to tell from an empty text.
    if (yearTexts.isEmpty()) {
        return std::nullopt;
    }
    return listText(yearTexts, ULISTFMT_TYPE_AND, calendar.localeID());
}

// Green for a correct weekday, red for a wrong one or a date that does not exist, grey for all
// other verdicts. Each has a lighter or darker variant for the dark appearance.
QColor highlightColor(const VerifiedMention::Verdict& verdict, bool dark) {
    if (std::holds_alternative<VerifiedMention::Match>(verdict)) {
        return dark ? QColor(0x30, 0xd1, 0x58) : QColor(0x28, 0xa7, 0x45);
    }
    if (std::holds_alternative<VerifiedMention::Mismatch>(verdict) ||
        std::holds_alternative<VerifiedMention::Nonexistent>(verdict)) {
        return dark ? QColor(0xff, 0x45, 0x3a) : QColor(0xff, 0x3b, 0x30);
    }
    return dark ? QColor(0x98, 0x98, 0x9d) : QColor(0x8e, 0x8e, 0x93);
}

// Rewrites the whole document from the message, alternating plain stretches with highlighted
// mentions. It relies on the mentions coming in ascending order, because it moves through the text
// once and never goes back.
void writeHighlightedText(QTextDocument& document, const Verification& verification, bool dark) {
    const QString text = QString::fromStdString(verification.text);
    // Keeps positions inside the text, so a range reaching beyond it is cut off rather than read
    // past the end.
    const auto clamped = [&](qsizetype at) { return std::clamp<qsizetype>(at, 0, text.size()); };
    document.clear();
    QTextCursor cursor(&document);
    // Groups all insertions into one edit, so the document reports a single change.
    cursor.beginEditBlock();
    const QTextCharFormat plain;
    // The position up to which the message has been written; everything before it is already in
    // the document.
    qsizetype written = 0;
    for (const VerifiedMention& mention : verification.mentions) {
        const qsizetype start = clamped(mention.range.start);
        // The end is counted from the unclamped start, so a cut range keeps its true end: in a
        // text of 20 units, start 18 and length 5 give 18 to 20. A negative length counts as zero,
        // and the start is widened before the addition.
        const qsizetype end = clamped(static_cast<qsizetype>(mention.range.start) +
                                      std::max(0, mention.range.length));
        // A mention that begins inside the previous one is skipped, as its text would otherwise
        // appear twice. After a mention from 0 to 5, one starting at 3 is dropped, and whatever it
        // has beyond 5 is written as plain text.
        if (start < written) {
            continue;
        }
        cursor.insertText(text.mid(written, start - written), plain);
        QColor background = highlightColor(mention.verdict, dark);
        // Mostly transparent, so the background tints the words without hiding them.
        background.setAlphaF(0.22f);
        QTextCharFormat highlighted;
        highlighted.setBackground(background);
        highlighted.setFontWeight(QFont::DemiBold);
        cursor.insertText(text.mid(start, end - start), highlighted);
        written = end;
    }
    // The rest after the last mention, or the whole message when there are none.
    cursor.insertText(text.mid(written), plain);
    cursor.endEditBlock();
}

void MentionListModel::setMentions(const DayContext* days, const DayTexts* texts,
                                   std::vector<VerifiedMention> mentions) {
    if (days == days_ && texts == texts_ && mentions == mentions_) {
        // Another day, calendar or format: the rows made are made again when next read.
        rows_.assign(rows_.size(), std::nullopt);
        // The names may come from the locale of the earlier calendar, so they are read again when
        // needed.
        weekdayNames_.clear();
        // Without rows, the last index would be invalid. With rows, the count is unchanged and
        // announcing new data spares the view a reset.
        if (!rows_.empty()) {
            Q_EMIT dataChanged(index(0), index(rowCount() - 1));
        }
        return;
    }
    beginResetModel();
    days_ = days;
    texts_ = texts;
    mentions_ = std::move(mentions);
    // Same length as the mentions, with nothing made yet; row() relies on the equal length.
    rows_.assign(mentions_.size(), std::nullopt);
    weekdayNames_.clear();
    endResetModel();
}

int MentionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(mentions_.size());
}

// Makes the row on first reading and keeps it. The caller must have checked the index and both
// parts, as data() does.
const MentionRow& MentionListModel::row(int index) const {
    std::optional<MentionRow>& made = rows_[static_cast<size_t>(index)];
    if (!made) {
        made = mentionRow(*days_, *texts_, mentions_[static_cast<size_t>(index)], weekdayNames_);
    }
    return *made;
}

QVariant MentionListModel::data(const QModelIndex& index, int role) const {
    // Also covers parts that have been destroyed since they were set, in which case the rows show
    // nothing.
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

VerificationResults::VerificationResults(QObject* parent) : QObject(parent) {}

void VerificationResults::setPanel(SchedulingPanel* panel) {
    if (!rebindPart(this, panel_, panel)) {
        return;
    }
    if (panel_) {
        connect(panel_, &SchedulingPanel::panelChanged, this, &VerificationResults::refresh);
    }
    partChanged();
}

void VerificationResults::setDays(DayContext* days) {
    if (!rebindPart(this, days_, days)) {
        return;
    }
    if (days_) {
        for (auto changed : {&DayContext::todayChanged, &DayContext::calendarChanged}) {
            connect(days_, changed, this, &VerificationResults::refresh);
        }
    }
    partChanged();
}

void VerificationResults::setTexts(DayTexts* texts) {
    if (rebindPart(this, texts_, texts)) {
        partChanged();
    }
}

void VerificationResults::setCopyTexts(CopyTexts* copyTexts) {
    if (!rebindPart(this, copyTexts_, copyTexts)) {
        return;
    }
    if (copyTexts_) {
        // The copy text is worked out when read, so refreshing mainly serves to send changed().
        connect(copyTexts_, &CopyTexts::copyTextsChanged, this, &VerificationResults::refresh);
    }
    partChanged();
}

void VerificationResults::setSelection(Selection* selection) {
    if (!rebindPart(this, selection_, selection)) {
        return;
    }
    if (selection_) {
        // Linked directly to the changed signal: flags affect only canFlag(), which asks the
        // selection anew each time, so nothing has to be rebuilt.
        connect(selection_, &Selection::flagsChanged, this, &VerificationResults::changed);
    }
    partChanged();
}

void VerificationResults::setNavigation(Navigation* navigation) {
    // Only selectRow() uses the navigation, so its exchange needs no refresh.
    if (rebindPart(this, navigation_, navigation)) {
        Q_EMIT partsChanged();
    }
}

void VerificationResults::partChanged() {
    refresh();
    Q_EMIT partsChanged();
}

bool VerificationResults::readsDates() const {
    // The parts without which no date can be put into words; the message text and its highlights
    // do not depend on them.
    return days_ && texts_;
}

void VerificationResults::setDocument(QQuickTextDocument* document) {
    if (document == document_) {
        return;
    }
    document_ = document;
    // A new document starts without the message, so it is filled at once instead of at the next
    // panel change.
    refreshDocument();
    Q_EMIT documentChanged();
}

void VerificationResults::setDark(bool dark) {
    if (dark == dark_) {
        return;
    }
    dark_ = dark;
    // The colours are written into the document, so another appearance means writing it again.
    refreshDocument();
    Q_EMIT darkChanged();
}

// Copies the panel's verification and derives rows, note and document from it. When the panel
// shows something else, an empty verification takes its place and clears all three.
void VerificationResults::refresh() {
    const Verification* shown = panel_ ? panel_->content().asVerification() : nullptr;
    // Compared before the copy below overwrites the old state. A new today or calendar often
    // leaves text and mentions equal, and then the document is not rewritten.
    const bool textChanges =
        !shown || shown->text != verification_.text || shown->mentions != verification_.mentions;
    verification_ = shown ? *shown : Verification();
    rows_.setMentions(days_, texts_, verification_.mentions);
    // Cleared first, so no earlier note remains when parts are missing or no year was assumed.
    yearsNote_.clear();
    if (readsDates()) {
        if (const std::optional<QString> years =
                inferredYearsText(*days_, *texts_, verification_)) {
            yearsNote_ =
                tr("Dates without a year were read as the nearest ones on or after today (%1).")
                    .arg(*years);
        }
    }
    if (textChanges) {
        refreshDocument();
    }
    Q_EMIT changed();
}

void VerificationResults::refreshDocument() {
    // Does nothing until a document is set and has its text document; setDocument() and later
    // refreshes try again.
    if (document_ && document_->textDocument()) {
        writeHighlightedText(*document_->textDocument(), verification_, dark_);
    }
}

QString VerificationResults::matchTitle() const {
    return tr("Correct: %1").arg(matchCount());
}

QString VerificationResults::mismatchTitle() const {
    return tr("Mismatch: %1").arg(mismatchCount());
}

QString VerificationResults::correctedLine() const {
    QStringList dates;
    if (texts_) {
        for (Instant date : verification_.correctedDates()) {
            dates << texts_->shortDateText(date);
        }
    }
    // Separated by U+3000, the ideographic space, which is wider than a normal one.
    return dates.join(QChar(0x3000));
}

QString VerificationResults::correctedCountText() const {
    // Counts the same dates that correctedLine() shows and correctedCopyText() copies.
    return texts_ ? texts_->daysDurationText(
                        static_cast<qint64>(verification_.correctedDates().size()))
                  : QString();
}

QString VerificationResults::correctedCopyText() const {
    return copyTexts_ ? copyTexts_->copyText(verification_.correctedDates()) : QString();
}

QString VerificationResults::flagTitle() const {
    if (!texts_) {
        return QString();
    }
    // The number covers all resolved dates, including those flagged already.
    return tr("Flag These Dates (%1)")
        .arg(texts_->daysDurationText(static_cast<qint64>(verification_.resolvedDates().size())));
}

bool VerificationResults::canFlag() const {
    if (!selection_ || !days_) {
        return false;
    }
    const std::vector<Instant> dates = verification_.resolvedDates();
    // True as soon as one resolved date lacks a flag, so false once all are flagged and also when
    // there are none. Flags are looked up by day key, not by point in time.
    return std::any_of(dates.begin(), dates.end(), [&](Instant date) {
        return !selection_->isFlagged(dayKeyText(date, days_->calendar()));
    });
}

void VerificationResults::flagResolvedDates() {
    if (selection_ && days_) {
        // Hands over every resolved date in one call, whether flagged before or not.
        selection_->flagDays(dayKeysOf(*days_, verification_.resolvedDates()));
    }
}

void VerificationResults::selectRow(int row) {
    // The row indexes the mentions directly, which works because the list model was given these
    // same mentions in the same order.
    if (!navigation_ || row < 0 || row >= static_cast<int>(verification_.mentions.size())) {
        return;
    }
    // A copy, so the date survives if moving the focus leads to a refresh that replaces the
    // verification.
    const std::optional<Instant> date = verification_.mentions[static_cast<size_t>(row)].date;
    // A mention without a date leads nowhere, in line with its empty day key.
    if (!date) {
        return;
    }
    navigation_->moveFocus(*date);
}

}  // namespace daybrook
