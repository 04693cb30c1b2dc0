/*
 * Presents the copy languages and copy formats as rows for a settings page, with one sample line
 * per format. The rows are a cached snapshot: refresh rebuilds it from the model's copy texts when
 * the model is set and when the zone texts change. Moves and removals go straight to the copy
 * texts without touching the snapshot, so the page shows the result only after the next refresh.
 * Adding or opening an entry goes through the panel's editor.
 */
#include "editors/CopySettings.h"

#include "controls/RowMove.h"
#include "model/AppModel.h"
#include "model/ModelBinding.h"

namespace daybrook {

CopySettingsModel::CopySettingsModel(QObject* parent) : QObject(parent) {}

QObject* CopySettingsModel::model() const {
    return model_;
}

void CopySettingsModel::setModel(QObject* model) {
    if (!rebindModel(this, model_, model)) {
        return;
    }
    if (model_) {
        // The zone texts follow the copy lists, the calendar, the focus day and the clock,
        // which is all the samples read.
        connect(model_->places(), &Places::zoneTextsChanged, this, &CopySettingsModel::refresh);
    }
    // Runs before modelChanged, so that a handler of that signal already finds the new model's
    // rows. A null model leaves the lists empty.
    refresh();
    Q_EMIT modelChanged();
}

bool CopySettingsModel::canAddLanguage() const {
    // Counts the cached rows, so the answer is as recent as the last refresh.
    return static_cast<std::size_t>(languages_.size()) < CopyLocaleList::limit;
}

QVariantMap CopySettingsModel::formatRow(const CopyFormat& format) const {
    const std::optional<std::string> pattern = format.pattern();
    // Needs a model, as the sample comes from its copy texts; refresh calls this only inside its
    // check.
    return {{"id", QString::fromStdString(format.id())},
            {"sample", model_->copyTexts()->previewLine(format)},
            {"pattern", QString::fromStdString(pattern.value_or(std::string()))},
            {"isPreset", !pattern.has_value()}};
}

void CopySettingsModel::refresh() {
    // Clearing comes before the check, so that a lost model leaves no old rows and no way to add a
    // format.
    languages_.clear();
    dateFormats_.clear();
    timedFormats_.clear();
    canAddFormat_ = false;
    if (model_) {
        for (const QVariant& entry : model_->copyTexts()->copyLanguageItems()) {
            const QVariantMap map = entry.toMap();
            languages_.push_back(QVariantMap{{"id", map.value("id")}, {"name", map.value("name")}});
        }
        const CopyFormatStore& formats = model_->copyTexts()->copyFormats();
        for (const CopyFormat& format : formats.dateFormats()) {
            dateFormats_.push_back(formatRow(format));
        }
        for (const CopyFormat& format : formats.timedFormats()) {
            timedFormats_.push_back(formatRow(format));
        }
        canAddFormat_ = formats.canAddCustom();
    }
    Q_EMIT rowsChanged();
}

void CopySettingsModel::moveLanguage(int from, int to) {
    if (!model_) {
        return;
    }
    // The positions refer to the cached rows. An empty result from rowMove means there is nothing
    // to move, and the store is left alone.
    if (const std::optional<RowMove> move =
            rowMove(from, to, static_cast<int>(languages_.size()))) {
        model_->copyTexts()->moveCopyLocales(move->fromOffsets, move->toOffset);
    }
}

void CopySettingsModel::moveFormat(bool timed, int from, int to) {
    if (!model_) {
        return;
    }
    // Positions count within one list, so the bound must come from the list that timed selects.
    const qsizetype count = timed ? timedFormats_.size() : dateFormats_.size();
    if (const std::optional<RowMove> move = rowMove(from, to, static_cast<int>(count))) {
        model_->copyTexts()->moveCopyFormats(timed, move->fromOffsets, move->toOffset);
    }
}

void CopySettingsModel::removeLanguage(const QString& id) {
    if (model_ && canRemoveLanguage()) {
        model_->copyTexts()->removeCopyLocale(id);
    }
}

void CopySettingsModel::addLanguage() {
    if (model_) {
        model_->panel()->openEditor(EditorPage::plain(EditorPage::Plain::languageSearch));
    }
}

void CopySettingsModel::addFormat() {
    if (model_) {
        model_->panel()->openEditor(EditorPage::format(std::nullopt));
    }
}

void CopySettingsModel::openFormat(const QString& id) {
    if (!model_) {
        return;
    }
    const std::optional<CopyFormat> format =
        model_->copyTexts()->copyFormats().format(id.toStdString());
    // A preset has no pattern to edit and opens nothing, and neither does an id that no longer
    // names a format.
    if (format && format->pattern()) {
        model_->panel()->openEditor(EditorPage::format(format->id()));
    }
}

}  // namespace daybrook
