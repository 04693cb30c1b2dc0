#include "editors/CalendarImporter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include <QDir>

#include "days/FileAccess.h"
#include "events/EventHub.h"
#include "model/AppModel.h"
#include "model/ModelBinding.h"

namespace daybrook {

namespace {

// Access to a file the user chose. The desktop grants it with the choice itself, so there is
// nothing to open or close; the read stays inside the scope all the same.
class ChosenFileAccess {
public:
    explicit ChosenFileAccess(const QString& /*path*/) {}
};

QString bothCases(const QStringList& extensions) {
    QStringList patterns;
    for (const QString& extension : extensions) {
        patterns << QStringLiteral("*.") + extension.toLower();
    }
    for (const QString& extension : extensions) {
        patterns << QStringLiteral("*.") + extension.toUpper();
    }
    return patterns.join(QLatin1Char(' '));
}

}  // namespace

CalendarImporter::CalendarImporter(QObject* parent) : QObject(parent) {}

QObject* CalendarImporter::model() const {
    return model_;
}

void CalendarImporter::setModel(QObject* model) {
    if (rebindModel(this, model_, model)) {
        Q_EMIT modelChanged();
    }
}

QUrl CalendarImporter::startFolder() {
    return QUrl::fromLocalFile(QDir::homePath());
}

QStringList CalendarImporter::nameFilters() {
    return {
        tr("Calendar files (%1)").arg(bothCases({QStringLiteral("ics")})),
        tr("Calendar event files (%1)")
            .arg(bothCases({QStringLiteral("ics"), QStringLiteral("ifb"),
                            QStringLiteral("icalendar"), QStringLiteral("vcs")})),
    };
}

CalendarImporter::Outcome CalendarImporter::importFile(AppModel& model, const QString& path) {
    EventHub& events = *model.events();
    const ChosenFileAccess access(path);
    const std::filesystem::path file(path.toStdString());
    std::optional<std::string> bytes = readWholeFile(file, kLargestCalendarFile);
    if (!bytes) {
        events.setLastFailure(EventFailure::unreadableFile());
        model.panel()->openEditor(EditorPage::plain(EditorPage::Plain::calendars));
        return Outcome::unreadable;
    }
    if (!events.preparseImport(file.filename().string(), std::move(*bytes))) {
        model.panel()->openEditor(EditorPage::plain(EditorPage::Plain::calendars));
        return Outcome::unreadable;
    }
    // The note of an earlier failure would otherwise stand on the page of a file that read.
    if (events.lastFailure() == EventFailure::unreadableFile()) {
        events.setLastFailure(std::nullopt);
    }
    model.panel()->openEditor(EditorPage::plain(EditorPage::Plain::importCalendar));
    return Outcome::staged;
}

void CalendarImporter::fileChosen(const QUrl& file) {
    if (model_ && file.isLocalFile()) {
        importFile(*model_, file.toLocalFile());
    }
}

void CalendarImporter::dialogClosed() {
    if (model_) {
        model_->panel()->setShowsImporter(false);
    }
}

}  // namespace daybrook
