/*
 * Turns the page open in the scheduling panel into what a QML host needs: a title, a view name,
 * the view's arguments and a save label. The free functions are stateless mappings that visit the
 * page variant, and the model's getters apply them to shown_, its own copy of the panel's page.
 * That copy is replaced in refresh(), which runs when a panel is set and whenever the panel emits
 * panelChanged, and which stays silent if the page is equal to the one already held. With no page
 * open, the text and argument getters return empty values.
 */
#include "editors/EditorPanelModel.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "days/DayKey.h"
#include "events/EventHub.h"
#include "model/CountedText.h"
#include "model/ModelBinding.h"
#include "model/Overloaded.h"
#include "model/SchedulingPanel.h"
#include "model/TextConversion.h"

namespace daybrook {

namespace {

// Translation context for the texts in this file. It differs from the class name that tr() would
// use inside EditorPanelModel, so the translations have to be filed under this exact string;
// otherwise the lookup falls back to the English source text.
const char* const kEditorContext = "EditorPanel";

// Looks the key up at call time, so a returned text stays in the language that was installed then.
QString editorTr(const char* key) {
    return QCoreApplication::translate(kEditorContext, key);
}

// Tests whether an identifier is present, not whether it has characters: an optional holding an
// empty string still picks the wording for an existing item.
QString byID(const std::optional<std::string>& id, const char* existing, const char* fresh) {
    return editorTr(id ? existing : fresh);
}

// The switch has no default case, so a compiler that checks enum switches can report a page added
// without a title.
QString plainTitle(EditorPage::Plain page) {
    switch (page) {
        case EditorPage::Plain::copySettings:
            return editorTr("Copy Settings");
        case EditorPage::Plain::languageSearch:
            return editorTr("Add Language");
        case EditorPage::Plain::zones:
            return editorTr("Places");
        case EditorPage::Plain::zoneSearch:
            return editorTr("Add Place");
        case EditorPage::Plain::daysOff:
            return editorTr("Days Off");
        case EditorPage::Plain::calendars:
            return editorTr("Calendars");
        case EditorPage::Plain::importCalendar:
            return editorTr("Import Calendar");
        case EditorPage::Plain::settings:
            return editorTr("Settings");
        case EditorPage::Plain::calendarSets:
            return editorTr("Calendar Sets");
    }
    // Reached only by a value outside the cases above; the function needs a result on that path
    // too.
    return QString();
}

// These are QML file names rather than display texts, so they bypass translation and must match
// the files exactly. They don't always follow the enumerator: zones opens ZoneListPage and
// importCalendar opens ImportPage.
QString plainView(EditorPage::Plain page) {
    switch (page) {
        case EditorPage::Plain::copySettings:
            return QStringLiteral("CopySettingsPage");
        case EditorPage::Plain::languageSearch:
            return QStringLiteral("LanguageSearchPage");
        case EditorPage::Plain::zones:
            return QStringLiteral("ZoneListPage");
        case EditorPage::Plain::zoneSearch:
            return QStringLiteral("ZoneSearchPage");
        case EditorPage::Plain::daysOff:
            return QStringLiteral("DaysOffListPage");
        case EditorPage::Plain::calendars:
            return QStringLiteral("CalendarsPage");
        case EditorPage::Plain::importCalendar:
            return QStringLiteral("ImportPage");
        case EditorPage::Plain::settings:
            return QStringLiteral("SettingsPage");
        case EditorPage::Plain::calendarSets:
            return QStringLiteral("CalendarSetsPage");
    }
    return QString();
}

}  // namespace

// Overloaded joins the lambdas into one visitor. std::visit needs a match for every alternative,
// so a page type that no lambda accepts fails to compile instead of showing without a title.
QString editorPageTitle(const EditorPage& page) {
    return std::visit(
        Overloaded{[](const EditorPage::Format& format) {
                       return byID(format.id, "Edit Format", "New Format");
                   },
                   [](const EditorPage::DayOff& dayOff) {
                       return byID(dayOff.id, "Edit Day Off", "Add Day Off");
                   },
                   [](const EditorPage::Event&) { return editorTr("Event"); },
                   [](const EditorPage::DuplicateDates&) { return editorTr("Duplicate To"); },
                   [](const EditorPage::EventEditor& editor) {
                       // What the event editor is for sits in a second variant inside the page, so
                       // the title needs a nested visit.
                       return std::visit(Overloaded{[](const EventEditorTarget::New&) {
                                                        return editorTr("New Event");
                                                    },
                                                    [](const EventEditorTarget::Edit&) {
                                                        return editorTr("Edit Event");
                                                    },
                                                    [](const EventEditorTarget::Duplicate&) {
                                                        return editorTr("Duplicate Event");
                                                    }},
                                         editor.target.value);
                   },
                   [](const EditorPage::CalendarEditor& editor) {
                       return byID(editor.id, "Edit Calendar", "New Calendar");
                   },
                   [](const EditorPage::CalendarSetEditor& editor) {
                       return byID(editor.id, "Edit Calendar Set", "New Calendar Set");
                   },
                   [](EditorPage::Plain plain) { return plainTitle(plain); }},
        page.value);
}

QString editorSaveTitle(const EditorPage& page, int duplicateTargetCount) {
    // get_if gives null for every other kind of page, which leads to the empty title.
    const auto* editor = std::get_if<EditorPage::EventEditor>(&page.value);
    if (!editor) {
        return QString();
    }
    return std::visit(Overloaded{[](const EventEditorTarget::New&) { return editorTr("Add"); },
                                 [](const EventEditorTarget::Edit&) { return editorTr("Save"); },
                                 [&](const EventEditorTarget::Duplicate&) {
                                     // With three chosen days the count replaces %n and the label
                                     // reads "Add 3 Events" in English. With none chosen it is
                                     // plain "Add", as for a new event.
                                     return duplicateTargetCount > 0
                                                ? countedText(kEditorContext, "Add %n Events",
                                                              duplicateTargetCount)
                                                : editorTr("Add");
                                 }},
                      editor->target.value);
}

// The event editor has one view for new, edit and duplicate; the view tells them apart by its
// target argument, not by its name.
QString editorPageView(const EditorPage& page) {
    return std::visit(
        Overloaded{
            [](const EditorPage::Format&) { return QStringLiteral("FormatEditorPage"); },
            [](const EditorPage::DayOff&) { return QStringLiteral("DayOffEditorPage"); },
            [](const EditorPage::Event&) { return QStringLiteral("EventDetailPage"); },
            [](const EditorPage::DuplicateDates&) { return QStringLiteral("DuplicateDatesPage"); },
            [](const EditorPage::EventEditor&) { return QStringLiteral("EventEditorPage"); },
            [](const EditorPage::CalendarEditor&) { return QStringLiteral("CalendarEditorPage"); },
            [](const EditorPage::CalendarSetEditor&) {
                return QStringLiteral("CalendarSetEditorPage");
            },
            [](EditorPage::Plain plain) { return plainView(plain); }},
        page.value);
}

// The keys are a contract with the QML pages, so renaming one here means renaming it there as
// well. Plain pages take nothing and get an empty map.
QVariantMap editorPageArguments(const EditorPage& page) {
    return std::visit(
        Overloaded{
            [](const EditorPage::Format& format) {
                return QVariantMap{{QStringLiteral("formatID"), optionalText(format.id)}};
            },
            [](const EditorPage::DayOff& dayOff) {
                return QVariantMap{{QStringLiteral("entryID"), optionalText(dayOff.id)}};
            },
            [](const EditorPage::Event& event) {
                return QVariantMap{
                    {QStringLiteral("occurrenceID"), QString::fromStdString(event.occurrenceID)}};
            },
            [](const EditorPage::DuplicateDates& duplicate) {
                return QVariantMap{{QStringLiteral("occurrenceID"),
                                    QString::fromStdString(duplicate.occurrenceID)}};
            },
            [&](const EditorPage::EventEditor& editor) {
                // A new event has no occurrence yet, so its id carries the day instead. Edit and
                // Duplicate share the generic lambda, which relies on both having an occurrenceID.
                // New matches both lambdas, and overload resolution prefers the one that isn't a
                // template.
                const QString id =
                    std::visit(Overloaded{[&](const EventEditorTarget::New& target) {
                                              return dayKeyText(target.date);
                                          },
                                          [](const auto& target) {
                                              return QString::fromStdString(target.occurrenceID);
                                          }},
                               editor.target.value);
                // Duplicating occurrence "a1" gives {target: {kind: "duplicate", id: "a1"}}. The
                // length of the kind name is passed along so that the conversion doesn't depend on
                // a terminating null byte.
                const QVariantMap target{
                    {QStringLiteral("kind"),
                     QString::fromUtf8(editor.target.kindName().data(),
                                       static_cast<qsizetype>(editor.target.kindName().size()))},
                    {QStringLiteral("id"), id}};
                return QVariantMap{{QStringLiteral("target"), target}};
            },
            [](const EditorPage::CalendarEditor& editor) {
                return QVariantMap{{QStringLiteral("calendarID"), optionalText(editor.id)}};
            },
            [](const EditorPage::CalendarSetEditor& editor) {
                return QVariantMap{{QStringLiteral("setID"), optionalText(editor.id)}};
            },
            [](EditorPage::Plain) { return QVariantMap(); }},
        page.value);
}

EditorPanelModel::EditorPanelModel(QObject* parent) : QObject(parent) {}

SchedulingPanel* EditorPanelModel::panel() const {
    return panel_;
}

void EditorPanelModel::setPanel(SchedulingPanel* panel) {
    // A false result means there is nothing to take over, so no second set of connections is made
    // and nothing is announced.
    if (!rebindPart(this, panel_, panel)) {
        return;
    }
    // The panel may be set to null, which leaves nothing to connect to; refresh() below then
    // clears the page.
    if (panel_) {
        connect(panel_, &SchedulingPanel::panelChanged, this, &EditorPanelModel::refresh);
        // The number of chosen days changes the save label but not the page, so this goes straight
        // to the label's signal and leaves opened_ and the page view alone.
        connect(panel_, &SchedulingPanel::duplicateTargetsChanged, this,
                &EditorPanelModel::saveTitleChanged);
    }
    // Runs before panelChanged is emitted, so that whoever reacts to the new panel already reads
    // the page belonging to it.
    refresh();
    Q_EMIT panelChanged();
}

// The pointer leads into shown_, so it must not be kept across a refresh(), which replaces or
// clears that value.
const EditorPage* EditorPanelModel::page() const {
    return shown_ ? &*shown_ : nullptr;
}

void EditorPanelModel::refresh() {
    const EditorPage* current = panel_ ? panel_->content().asEditor() : nullptr;
    // Copies the page instead of keeping the panel's pointer, so the next refresh() can compare
    // old and new by value.
    std::optional<EditorPage> next = current ? std::optional<EditorPage>(*current) : std::nullopt;
    // The panel may signal for changes that leave the editor page as it was. Returning here keeps
    // the host from restarting the view and losing what was entered in it.
    if (next == shown_) {
        return;
    }
    shown_ = std::move(next);
    // Closing counts as a change too: opening a page, closing it and opening the same one again
    // takes the counter from 0 to 3. It is raised before the signal because opened is announced by
    // pageChanged as well.
    ++opened_;
    Q_EMIT pageChanged();
    // The label depends on the page as well as on the chosen days, so a page change has to
    // announce it too.
    Q_EMIT saveTitleChanged();
}

QString EditorPanelModel::pageKind() const {
    const EditorPage* shown = page();
    return shown ? QString::fromUtf8(shown->kindName().data(),
                                     static_cast<qsizetype>(shown->kindName().size()))
                 : QString();
}

QString EditorPanelModel::pageTitle() const {
    return page() ? editorPageTitle(*page()) : QString();
}

QString EditorPanelModel::pageView() const {
    return page() ? editorPageView(*page()) : QString();
}

QVariantMap EditorPanelModel::pageArguments() const {
    return page() ? editorPageArguments(*page()) : QVariantMap();
}

// True for new, edit and duplicate alike, since all three are the same page type with different
// targets.
bool EditorPanelModel::isEventEditor() const {
    return page() && std::holds_alternative<EditorPage::EventEditor>(page()->value);
}

// The "Duplicate To" page also carries an occurrence, but it gives an empty text here; its
// identifier travels through pageArguments().
QString EditorPanelModel::occurrenceID() const {
    const auto* event = page() ? std::get_if<EditorPage::Event>(&page()->value) : nullptr;
    return event ? QString::fromStdString(event->occurrenceID) : QString();
}

QString EditorPanelModel::saveTitle() const {
    // shown_ is a copy and can outlast the panel, whose QPointer turns null when the panel is
    // destroyed, so both are checked before the chosen days are counted.
    if (!page() || !panel_) {
        return QString();
    }
    return editorSaveTitle(*page(), static_cast<int>(panel_->duplicateTargets().size()));
}

// Leaves shown_ untouched. The page changes here once the panel emits panelChanged and refresh()
// reads its new content.
void EditorPanelModel::cancel() {
    if (panel_) {
        panel_->closeEditor();
    }
}

}  // namespace daybrook
