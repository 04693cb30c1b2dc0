/*
 * Presents copy languages and formats as cached rows for a settings page, with its three
 * collaborators set one by one in no fixed order. The copy texts supply the rows and take the
 * moves and removals, the places only signal when samples may have changed, and the panel opens
 * editors. Setting the copy texts or the places runs refresh, which rebuilds the whole snapshot.
 * An edit does not change the snapshot itself, so it becomes visible through a later refresh.
 */
#include "editors/CopySettingsModel.h"

#include "controls/RowMove.h"
#include "model/CopyTexts.h"
#include "model/ModelBinding.h"
#include "model/Places.h"
#include "model/SchedulingPanel.h"

namespace daybrook {

CopySettingsModel::CopySettingsModel(QObject* parent) : QObject(parent) {}

CopyTexts* CopySettingsModel::copyTexts() const {
    return copyTexts_;
}

void CopySettingsModel::setCopyTexts(CopyTexts* copyTexts) {
    if (!rebindPart(this, copyTexts_, copyTexts)) {
        return;
    }
    // Fills the rows at once, before the change is announced. Later updates come by way of the
    // places' signal connected in setPlaces, so both parts are needed for a page that stays
    // current.
    refresh();
    Q_EMIT copyTextsChanged();
}

Places* CopySettingsModel::places() const {
    return places_;
}

void CopySettingsModel::setPlaces(Places* places) {
    // The zone texts follow the copy lists, the calendar, the focus day and the clock,
    // which is all the samples read.
    if (!followPart(this, &CopySettingsModel::refresh, places_, places,
                    &Places::zoneTextsChanged)) {
        return;
    }
    // The samples may have gone stale while no places were followed, so the rows are rebuilt here
    // and not only on the next signal.
    refresh();
    Q_EMIT placesChanged();
}

SchedulingPanel* CopySettingsModel::panel() const {
    return panel_;
}

void CopySettingsModel::setPanel(SchedulingPanel* panel) {
    // The rows do not depend on the panel, so no refresh is needed.
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

bool CopySettingsModel::canAddLanguage() const {
    // The cast matches the signed list size to the limit's unsigned comparison. The count is that
    // of the last refresh.
    return static_cast<std::size_t>(languages_.size()) < CopyLocaleList::limit;
}

QVariantMap CopySettingsModel::formatRow(const CopyFormat& format) const {
    const std::optional<std::string> pattern = format.pattern();
    return {{"id", QString::fromStdString(format.id())},
            {"sample", copyTexts_->previewLine(format)},
            {"pattern", QString::fromStdString(pattern.value_or(std::string()))},
            {"isPreset", !pattern.has_value()}};
}

void CopySettingsModel::refresh() {
    // Emptied before the check, so that taking the copy texts away also clears the page and turns
    // off adding formats.
    languages_.clear();
    dateFormats_.clear();
    timedFormats_.clear();
    canAddFormat_ = false;
    if (copyTexts_) {
        for (const QVariant& entry : copyTexts_->copyLanguageItems()) {
            const QVariantMap map = entry.toMap();
            // Only the id and the name are passed on to the page; other entries of the item are
            // dropped.
            languages_.push_back(QVariantMap{{"id", map.value("id")}, {"name", map.value("name")}});
        }
        const CopyFormatStore& formats = copyTexts_->copyFormats();
        for (const CopyFormat& format : formats.dateFormats()) {
            dateFormats_.push_back(formatRow(format));
        }
        for (const CopyFormat& format : formats.timedFormats()) {
            timedFormats_.push_back(formatRow(format));
        }
        canAddFormat_ = formats.canAddCustom();
    }
    // Sent once at the end, so the page never reads the lists half filled.
    Q_EMIT rowsChanged();
}

void CopySettingsModel::moveLanguage(int from, int to) {
    if (!copyTexts_) {
        return;
    }
    // Checked against the rows the user sees, which are the cached ones. When rowMove yields
    // nothing, the stored order stays.
    if (const std::optional<RowMove> move =
            rowMove(from, to, static_cast<int>(languages_.size()))) {
        copyTexts_->moveCopyLocales(move->fromOffsets, move->toOffset);
    }
}

void CopySettingsModel::moveFormat(bool timed, int from, int to) {
    if (!copyTexts_) {
        return;
    }
    // The dated and the timed formats are numbered separately. With two dated and five timed rows,
    // position 4 lies only within the timed list.
    const qsizetype count = timed ? timedFormats_.size() : dateFormats_.size();
    if (const std::optional<RowMove> move = rowMove(from, to, static_cast<int>(count))) {
        copyTexts_->moveCopyFormats(timed, move->fromOffsets, move->toOffset);
    }
}

void CopySettingsModel::removeLanguage(const QString& id) {
    // The test is repeated here, so a call that arrives when removal is not allowed has no effect.
    if (copyTexts_ && canRemoveLanguage()) {
        copyTexts_->removeCopyLocale(id);
    }
}

void CopySettingsModel::addLanguage() {
    if (panel_) {
        panel_->openEditor(EditorPage::plain(EditorPage::Plain::languageSearch));
    }
}

void CopySettingsModel::addFormat() {
    if (panel_) {
        panel_->openEditor(EditorPage::format(std::nullopt));
    }
}

void CopySettingsModel::openFormat(const QString& id) {
    // Needs both parts: the copy texts to look the format up and the panel to show it.
    if (!copyTexts_ || !panel_) {
        return;
    }
    const std::optional<CopyFormat> format = copyTexts_->copyFormats().format(id.toStdString());
    // Two cases stop here: the id names no format, or the format is a preset, which has no pattern
    // to edit.
    if (format && format->pattern()) {
        panel_->openEditor(EditorPage::format(format->id()));
    }
}

}  // namespace daybrook
