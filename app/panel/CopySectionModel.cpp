/*
 * Fetches the copy rows of one date and divides them between two lists of maps, announced together
 * by one signal. A new date, new copy texts or a change in them all lead to the same full rebuild,
 * and equal results leave the old lists in place.
 */
#include "panel/CopySectionModel.h"

#include "model/CopyTexts.h"
#include "model/ModelBinding.h"
#include "text/CopyFormat.h"

namespace daybrook {

// "a", an empty line and "b" give two lines; an empty text gives none.
QStringList copyRowLines(const QString& text) {
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

CopySectionModel::CopySectionModel(QObject* parent) : QObject(parent) {}

CopyTexts* CopySectionModel::copyTexts() const {
    return copyTexts_;
}

void CopySectionModel::setCopyTexts(CopyTexts* copyTexts) {
    if (!followPart(this, &CopySectionModel::refresh, copyTexts_, copyTexts,
                    &CopyTexts::copyTextsChanged)) {
        return;
    }
    refresh();
    Q_EMIT copyTextsChanged();
}

void CopySectionModel::setDate(double date) {
    if (date == date_) {
        return;
    }
    date_ = date;
    // Sent before the refresh, so a handler of dateChanged still reads the former date's rows.
    Q_EMIT dateChanged();
    refresh();
}

void CopySectionModel::refresh() {
    QVariantList shown;
    QVariantList more;
    if (copyTexts_) {
        for (const CopyRowContent& row :
             copyTexts_->copyRows(DayKey(date_, copyTexts_->calendar()))) {
            // Order is kept: the second list gets its first row only once the first holds
            // visibleCount.
            QVariantList& list =
                static_cast<std::size_t>(shown.size()) < CopyFormatStore::visibleCount ? shown
                                                                                       : more;
            list.push_back(QVariantMap{{"id", QString::fromStdString(row.id)},
                                       {"text", row.text},
                                       {"lines", copyRowLines(row.text)}});
        }
    }
    if (shown == shownRows_ && more == moreRows_) {
        return;
    }
    shownRows_ = std::move(shown);
    moreRows_ = std::move(more);
    Q_EMIT rowsChanged();
}

}  // namespace daybrook
