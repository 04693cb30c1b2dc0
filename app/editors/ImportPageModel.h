#pragma once

#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "events/CalendarImport.h"

namespace daybrook {

class DayContext;
class DayTexts;
class EventHub;
class SchedulingPanel;

// One entry of the import page's destination picker.
struct ImportChoice {
    ImportDestination destination;
    QString title;
    bool operator==(const ImportChoice&) const = default;
};

// The import page: the staged calendar file summarised, the destination chosen and the
// import run, then its count reported; with nothing staged, the way to choose a file.
class ImportPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("events/EventHub.h")
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(daybrook::EventHub* events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY textsChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    // "reading" while a chosen file is read, "importing" while its events are imported,
    // "imported" after an import, "staged" with a file waiting, else "empty".
    Q_PROPERTY(QString state READ state NOTIFY changed)
    // How far the reading or the import is, from 0 to 1, and what it does.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString workText READ workText NOTIFY changed)
    Q_PROPERTY(QString resultText READ resultText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // Empty when the file gives no span or its days have no date.
    Q_PROPERTY(QString spanText READ spanText NOTIFY changed)
    // Empty when no event repeats.
    Q_PROPERTY(QString repeatText READ repeatText NOTIFY changed)
    Q_PROPERTY(QString unsupportedText READ unsupportedText NOTIFY changed)
    Q_PROPERTY(QString notUtf8Text READ notUtf8Text NOTIFY changed)
    Q_PROPERTY(QStringList destinationTitles READ destinationTitles NOTIFY changed)
    Q_PROPERTY(int destinationIndex READ destinationIndex WRITE setDestinationIndex NOTIFY changed)
    Q_PROPERTY(QString destinationNote READ destinationNote NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool canImport READ canImport NOTIFY changed)

public:
    explicit ImportPageModel(QObject* parent = nullptr);

    EventHub* events() const;
    void setEvents(EventHub* events);
    DayContext* days() const;
    void setDays(DayContext* days);
    DayTexts* texts() const;
    void setTexts(DayTexts* texts);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);

    QString state() const;
    double progress() const;
    QString workText() const;
    const std::optional<int>& result() const { return result_; }
    QString resultText() const;
    QString title() const;
    QString countText() const;
    QString spanText() const;
    QString repeatText() const;
    QString unsupportedText() const;
    // How many lines of the file were not UTF-8 and were read as Latin-1; empty when none.
    QString notUtf8Text() const;
    const std::vector<ImportChoice>& choices() const { return choices_; }
    QStringList destinationTitles() const;
    const ImportDestination& destination() const { return destination_; }
    int destinationIndex() const;
    void setDestinationIndex(int index);
    QString destinationNote() const;
    QString errorText() const;
    bool canImport() const;

    // "New Calendar", the application's calendars in the service's order, then the device
    // calendars events can be written to, as "Name (Account)".
    static std::vector<ImportChoice> destinationChoices(const EventHub& events);

    // Imports the staged file's events into the destination, on a worker for an
    // application calendar.
    Q_INVOKABLE void importEvents();
    // Stops the reading or the import; every calendar stays as it was.
    Q_INVOKABLE void stopWork();
    // Drops the staged file and returns to the calendars page.
    Q_INVOKABLE void cancel();
    // Shows the day in the panel.
    Q_INVOKABLE void done();
    Q_INVOKABLE void chooseFile();

Q_SIGNALS:
    void eventsChanged();
    void daysChanged();
    void textsChanged();
    void panelChanged();
    void changed();
    void progressChanged();

private:
    const PendingImport* pending() const;
    void refresh();
    void takeStagedFile();
    void takeImportEnd(int taken, bool ok);

    QPointer<EventHub> events_;
    QPointer<DayContext> days_;
    QPointer<DayTexts> texts_;
    QPointer<SchedulingPanel> panel_;
    std::optional<int> result_;
    ImportDestination destination_ = ImportDestination::newCalendar();
    std::vector<ImportChoice> choices_;
};

}  // namespace daybrook
