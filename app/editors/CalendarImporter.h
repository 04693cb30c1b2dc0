#pragma once

#include <cstddef>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace daybrook {

class AppModel;

// Turns the calendar file the user chose into the pending import and opens the import page,
// or leaves the one note "This file can’t be read as a calendar." on the calendars page. The
// view's file dialog is open while `isActive` and the model's `showsImporter` are both set;
// any close of the dialog clears the flag.
class CalendarImporter : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CalendarFileImport)
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
    Q_PROPERTY(QUrl startFolder READ startFolder CONSTANT)

public:
    // No calendar comes near this; a larger file is refused unread rather than held whole
    // in memory while the user waits.
    static constexpr std::size_t kLargestCalendarFile = std::size_t(50) << 20;

    enum class Outcome { staged, unreadable };

    explicit CalendarImporter(QObject* parent = nullptr);

    QObject* model() const;
    void setModel(QObject* model);

    // The dialog's filters: calendar files first, then every calendar-event file name.
    // Linux matches names case-sensitively, so each pattern comes in both cases.
    static QStringList nameFilters();
    // Where the dialog first opens: the user's home, whatever folder the program started in.
    static QUrl startFolder();
    // Reads, parses and stages the file at the local path, and opens the page that follows.
    static Outcome importFile(AppModel& model, const QString& path);

    // The dialog was accepted with this file.
    Q_INVOKABLE void fileChosen(const QUrl& file);
    // The dialog closed, whichever way.
    Q_INVOKABLE void dialogClosed();

Q_SIGNALS:
    void modelChanged();

private:
    QPointer<AppModel> model_;
};

}  // namespace daybrook
