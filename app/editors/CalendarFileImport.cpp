/*
 * Offers a file dialog's filters and start folder, and turns the chosen file into a pending import
 * in the event hub. Two paths lead there: fileChosen hands the path to the hub and learns the
 * result later through the importRead signal, while the static importFile reads and parses within
 * the call and returns an Outcome. Both end by choosing the panel's page, the import page for a
 * file that read and the calendars page for one that did not. Hub and panel are held as QPointers,
 * so the instance methods check them before use.
 */
#include "editors/CalendarFileImport.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include <QDir>

#include "days/FileAccess.h"
#include "events/EventHub.h"
#include "model/ModelBinding.h"
#include "model/SchedulingPanel.h"

namespace daybrook {

namespace {

// Access to a file the user chose. The desktop grants it with the choice itself, so there is
// nothing to open or close; the read stays inside the scope all the same.
class ChosenFileAccess {
public:
    explicit ChosenFileAccess(const QString& /*path*/) {}
};

// Builds the pattern list inside a filter's parentheses, all lower-case patterns before the
// upper-case ones: "ics" and "ifb" give "*.ics *.ifb *.ICS *.IFB".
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

CalendarFileImport::CalendarFileImport(QObject* parent) : QObject(parent) {}

EventHub* CalendarFileImport::events() const {
    return events_;
}

void CalendarFileImport::setEvents(EventHub* events) {
    // The connection below is made only after a real change; connecting the same hub twice would
    // run fileRead twice for each result.
    if (!rebindPart(this, events_, events)) {
        return;
    }
    if (events_) {
        connect(events_, &EventHub::importRead, this, &CalendarFileImport::fileRead);
    }
    Q_EMIT eventsChanged();
}

SchedulingPanel* CalendarFileImport::panel() const {
    return panel_;
}

void CalendarFileImport::setPanel(SchedulingPanel* panel) {
    if (rebindPart(this, panel_, panel)) {
        Q_EMIT panelChanged();
    }
}

QUrl CalendarFileImport::startFolder() {
    return QUrl::fromLocalFile(QDir::homePath());
}

QStringList CalendarFileImport::nameFilters() {
    return {
        tr("Calendar files (%1)").arg(bothCases({QStringLiteral("ics")})),
        tr("Calendar event files (%1)")
            .arg(bothCases({QStringLiteral("ics"), QStringLiteral("ifb"),
                            QStringLiteral("icalendar"), QStringLiteral("vcs")})),
    };
}

CalendarFileImport::Outcome CalendarFileImport::importFile(EventHub& events, SchedulingPanel& panel,
                                                           const QString& path) {
    const ChosenFileAccess access(path);
    const std::filesystem::path file(path.toStdString());
    std::optional<std::string> bytes = readWholeFile(file, kLargestCalendarFile);
    // No bytes means there is nothing to parse, so the failure is recorded here, before the
    // calendars page that shows it opens.
    if (!bytes) {
        events.setLastFailure(EventFailure::unreadableFile());
        panel.openEditor(EditorPage::plain(EditorPage::Plain::calendars));
        return Outcome::unreadable;
    }
    // The hub gets the bare file name without its folder, and takes over the bytes, so they must
    // not be used after this call.
    if (!events.preparseImport(file.filename().string(), std::move(*bytes))) {
        panel.openEditor(EditorPage::plain(EditorPage::Plain::calendars));
        return Outcome::unreadable;
    }
    // The note of an earlier failure would otherwise stand on the page of a file that read.
    if (events.lastFailure() == EventFailure::unreadableFile()) {
        // Only the unreadable-file note is cleared; a failure of another kind stays.
        events.setLastFailure(std::nullopt);
    }
    panel.openEditor(EditorPage::plain(EditorPage::Plain::importCalendar));
    return Outcome::staged;
}

void CalendarFileImport::fileChosen(const QUrl& file) {
    // A URL that is not a local file has no path to read, so it is ignored and the page stays as
    // it is.
    if (!events_ || !panel_ || !file.isLocalFile()) {
        return;
    }
    // The import page shows the reading's progress, which a large file makes long.
    const ChosenFileAccess access(file.toLocalFile());
    events_->readImportFile(file.toLocalFile().toStdString(), kLargestCalendarFile);
    panel_->openEditor(EditorPage::plain(EditorPage::Plain::importCalendar));
}

// A successful read needs no step here, because fileChosen has already opened the import page.
void CalendarFileImport::fileRead(bool read) {
    if (!read && panel_) {
        panel_->openEditor(EditorPage::plain(EditorPage::Plain::calendars));
    }
}

void CalendarFileImport::dialogClosed() {
    if (panel_) {
        panel_->setShowsImporter(false);
    }
}

}  // namespace daybrook
