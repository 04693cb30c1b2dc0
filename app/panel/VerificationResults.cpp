/*
 * Presents the result of checking a message: the highlighted text, the list of mentions, the
 * corrected line and the actions on the dates found. refresh() copies the verification out of the
 * panel, then rebuilds the rows and the years note, and rewrites the document only if the text or
 * its mentions differ. The getters work from that copy, so they stay valid when the panel moves on
 * to other content. Colours are written into the document, which is why a change of look rewrites
 * it as well. Flagging and moving the focus are passed on to the selection and the navigation.
 */
#include "panel/VerificationResults.h"

#include <algorithm>

#include <QQuickTextDocument>
#include <QTextCursor>
#include <QTextDocument>

#include "model/CopyTexts.h"
#include "model/DayContext.h"
#include "model/DayTexts.h"
#include "model/ModelBinding.h"
#include "model/Navigation.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

// The days of the checked text's dates, which the check gives as their first instants.
std::vector<DayKey> daysOf(const Calendar& calendar, const std::vector<Instant>& dates) {
    // Keeps the order and number of the dates; two instants on the same day give that day twice.
    std::vector<DayKey> days;
    days.reserve(dates.size());
    for (Instant date : dates) {
        days.push_back(DayKey(date, calendar));
    }
    return days;
}

// Gives the days as text keys, the form in which the selection takes them for flagging.
QStringList dayKeysOf(const DayContext& days, const std::vector<Instant>& dates) {
    QStringList keys;
    for (const DayKey& day : daysOf(days.calendar(), dates)) {
        keys << dayKeyText(day);
    }
    return keys;
}

}  // namespace

QColor highlightColor(const VerifiedMention::Verdict& verdict, bool dark) {
    if (std::holds_alternative<VerifiedMention::Match>(verdict)) {
        return dark ? QColor(0x30, 0xd1, 0x58) : QColor(0x28, 0xa7, 0x45);
    }
    // A wrong weekday and a date that does not exist share the red; whatever is neither these nor
    // a match falls through to grey.
    if (std::holds_alternative<VerifiedMention::Mismatch>(verdict) ||
        std::holds_alternative<VerifiedMention::Nonexistent>(verdict)) {
        return dark ? QColor(0xff, 0x45, 0x3a) : QColor(0xff, 0x3b, 0x30);
    }
    return dark ? QColor(0x98, 0x98, 0x9d) : QColor(0x8e, 0x8e, 0x93);
}

void writeHighlightedText(QTextDocument& document, const Verification& verification, bool dark) {
    const QString text = QString::fromStdString(verification.text);
    // Positions outside the text are pulled to its nearest end, so the slices below stay within
    // it.
    const auto clamped = [&](qsizetype at) { return std::clamp<qsizetype>(at, 0, text.size()); };
    // The document is rebuilt from empty, so repeated calls replace the text instead of adding to
    // it.
    document.clear();
    QTextCursor cursor(&document);
    // Groups the insertions into one edit, so the document is not laid out and announced piece by
    // piece. It must be closed by endEditBlock.
    cursor.beginEditBlock();
    // Passed explicitly to each plain piece; otherwise text inserted after a mention would take
    // over its highlight.
    const QTextCharFormat plain;
    qsizetype written = 0;
    for (const VerifiedMention& mention : verification.mentions) {
        const qsizetype start = clamped(mention.range.start);
        // The start is widened before the addition so that a large start plus length cannot
        // overflow an int, and a negative length counts as 0. In a text of 10 units, start 8 with
        // length 5 gives 8 to 10.
        const qsizetype end = clamped(static_cast<qsizetype>(mention.range.start) +
                                      std::max(0, mention.range.length));
        // Here written is the end of the text already inserted. After a mention at 2 to 6, one at
        // 4 to 8 is skipped and its units 6 to 8 come out plain with the next piece. Mentions must
        // be in text order to be coloured.
        if (start < written) {
            continue;
        }
        cursor.insertText(text.mid(written, start - written), plain);
        QColor background = highlightColor(mention.verdict, dark);
        background.setAlphaF(0.22f);
        QTextCharFormat highlighted;
        highlighted.setBackground(background);
        highlighted.setFontWeight(QFont::DemiBold);
        cursor.insertText(text.mid(start, end - start), highlighted);
        written = end;
    }
    // Adds what follows the last mention, or the whole text if there was none.
    cursor.insertText(text.mid(written), plain);
    cursor.endEditBlock();
}

VerificationResults::VerificationResults(QObject* parent) : QObject(parent) {}

void VerificationResults::setPanel(SchedulingPanel* panel) {
    // The panel is followed with refresh rather than with a bare signal, because the verification,
    // rows and note are stored and have to be rebuilt.
    if (!followPart(this, &VerificationResults::refresh, panel_, panel,
                    &SchedulingPanel::panelChanged)) {
        return;
    }
    partChanged();
}

void VerificationResults::setDays(DayContext* days) {
    if (!followPart(this, &VerificationResults::refresh, days_, days, &DayContext::todayChanged,
                    &DayContext::calendarChanged)) {
        return;
    }
    partChanged();
}

void VerificationResults::setTexts(DayTexts* texts) {
    // No signal of the texts is followed; only replacing the object rebuilds the stored rows and
    // note.
    if (rebindPart(this, texts_, texts)) {
        partChanged();
    }
}

void VerificationResults::setCopyTexts(CopyTexts* copyTexts) {
    if (!followPart(this, &VerificationResults::refresh, copyTexts_, copyTexts,
                    &CopyTexts::copyTextsChanged)) {
        return;
    }
    partChanged();
}

void VerificationResults::setSelection(Selection* selection) {
    // Flags affect canFlag() but nothing that refresh() stores, so no refresh is asked for here.
    if (!followPart(this, selection_, selection, &Selection::flagsChanged)) {
        return;
    }
    partChanged();
}

void VerificationResults::setNavigation(Navigation* navigation) {
    if (rebindPart(this, navigation_, navigation)) {
        // Navigation is used only when a row is selected, so nothing has to be rebuilt or read
        // again.
        Q_EMIT partsChanged();
    }
}

void VerificationResults::partChanged() {
    // Refreshing first means that listeners to partsChanged find the stored values already built
    // with the new part.
    refresh();
    Q_EMIT partsChanged();
}

bool VerificationResults::readsDates() const {
    return days_ && texts_;
}

void VerificationResults::setDocument(QQuickTextDocument* document) {
    if (document == document_) {
        return;
    }
    document_ = document;
    // The new document starts without the message, so it is filled before the change is announced.
    refreshDocument();
    Q_EMIT documentChanged();
}

void VerificationResults::setDark(bool dark) {
    if (dark == dark_) {
        return;
    }
    dark_ = dark;
    refreshDocument();
    Q_EMIT darkChanged();
}

void VerificationResults::refresh() {
    const Verification* shown = panel_ ? panel_->content().asVerification() : nullptr;
    // Has to be compared before verification_ is overwritten. If only today or the calendar
    // changed, the document is left alone, which keeps the reader's cursor and selection in it.
    // With nothing to show it counts as a change, so the document is emptied.
    const bool textChanges =
        !shown || shown->text != verification_.text || shown->mentions != verification_.mentions;
    verification_ = shown ? *shown : Verification();
    rows_.setMentions(days_, texts_, verification_.mentions);
    // Cleared first, so an old note cannot remain when the parts are missing or no year was
    // inferred.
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
    // Emitted even if the verification is the same, since texts computed on reading, such as the
    // copy text, may still differ.
    Q_EMIT changed();
}

void VerificationResults::refreshDocument() {
    // The wrapper may be gone or have no text document yet; then nothing is written.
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

// Dates written apart are set apart by an ideographic space; the end of a range follows its
// start after the dash as the message wrote it.
QString VerificationResults::correctedLine() const {
    QString line;
    if (!texts_) {
        return line;
    }
    for (const Verification::CorrectedDate& corrected : verification_.correctedNotation()) {
        // The first date gets no separator, so its joinBefore is not used.
        if (!line.isEmpty()) {
            line +=
                corrected.joinBefore.empty() ? QString(QChar(0x3000)) : utf8(corrected.joinBefore);
        }
        line += texts_->shortDateText(DayKey(corrected.date, texts_->calendar()));
    }
    return line;
}

QString VerificationResults::correctedCountText() const {
    return texts_ ? texts_->daysDurationText(
                        static_cast<qint64>(verification_.correctedDates().size()))
                  : QString();
}

// Reads the days in the calendar of the copy texts, so it needs neither days_ nor texts_.
QString VerificationResults::correctedCopyText() const {
    if (!copyTexts_) {
        return QString();
    }
    return copyTexts_->copyText(daysOf(copyTexts_->calendar(), verification_.correctedDates()));
}

QString VerificationResults::flagTitle() const {
    if (!texts_) {
        return QString();
    }
    // Counts all resolved dates, including those already flagged, so the number does not drop as
    // days are flagged.
    return tr("Flag These Dates (%1)")
        .arg(texts_->daysDurationText(static_cast<qint64>(verification_.resolvedDates().size())));
}

bool VerificationResults::canFlag() const {
    if (!selection_ || !days_) {
        return false;
    }
    const std::vector<Instant> dates = verification_.resolvedDates();
    // One unflagged date is enough: with two of three flagged this is true. An empty list gives
    // false.
    return std::any_of(dates.begin(), dates.end(), [&](Instant date) {
        return !selection_->isFlagged(dayKeyText(DayKey(date, days_->calendar())));
    });
}

void VerificationResults::flagResolvedDates() {
    if (selection_ && days_) {
        // Hands over every resolved date without filtering out those already flagged.
        selection_->flagDays(dayKeysOf(*days_, verification_.resolvedDates()));
    }
}

void VerificationResults::selectRow(int row) {
    // The row comes from QML and indexes the stored mentions, so it is checked at both ends before
    // the cast to an unsigned index.
    if (!navigation_ || !days_ || row < 0 ||
        row >= static_cast<int>(verification_.mentions.size())) {
        return;
    }
    const std::optional<Instant> date = verification_.mentions[static_cast<size_t>(row)].date;
    // A mention without a date has no day to go to, so the tap has no effect.
    if (!date) {
        return;
    }
    navigation_->moveFocus(DayKey(*date, days_->calendar()));
}

}  // namespace daybrook
