#pragma once

#include <optional>
#include <set>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

namespace daybrook {

class AppModel;

// The calendar sets page: each saved set with the number of calendars it shows and whether
// it is the one shown now; a click applies a set and the page stays.
class CalendarSetListModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CalendarSetListModel)
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    // {id, name, countText, isActive}, in stored order.
    Q_PROPERTY(QVariantList sets READ sets NOTIFY changed)
    // Without calendars a new set has nothing to choose from.
    Q_PROPERTY(bool hasCalendars READ hasCalendars NOTIFY changed)

public:
    explicit CalendarSetListModel(QObject* parent = nullptr);

    QObject* model() const;
    void setModel(QObject* model);
    QVariantList sets() const;
    bool hasCalendars() const;

    Q_INVOKABLE void apply(const QString& id);
    Q_INVOKABLE void edit(const QString& id);
    Q_INVOKABLE void addSet();

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    QPointer<AppModel> model_;
};

// The editor of one calendar set, or of a new one: its name and the calendars it hides,
// kept here until Save. It fills itself from the event service once; a set id that names no
// set any more starts like a new set from the calendars hidden now.
class CalendarSetEditorModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CalendarSetEditorModel)
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString setID READ setID WRITE setSetID NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    // Every calendar as {id, name, color, shown}, in the service's order.
    Q_PROPERTY(QVariantList calendars READ calendars NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool showsDelete READ showsDelete NOTIFY changed)

public:
    explicit CalendarSetEditorModel(QObject* parent = nullptr);

    QObject* model() const;
    void setModel(QObject* model);
    QString setID() const { return setID_.value_or(QString()); }
    // Empty means a new set.
    void setSetID(const QString& id);
    QString name() const { return name_; }
    void setName(const QString& name);
    const std::set<std::string>& hidden() const { return hidden_; }
    QVariantList calendars() const;
    bool canSave() const;
    bool showsDelete() const { return setID_.has_value(); }

    // Fills the name and the hidden calendars, the first time only, so that coming back to
    // the page keeps what was typed and toggled.
    Q_INVOKABLE void load();
    Q_INVOKABLE void toggle(const QString& calendarID);
    // Saves the trimmed name and the hidden calendars and closes; nothing with a blank name.
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel();
    // Deletes without asking and closes.
    Q_INVOKABLE void remove();

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    QString trimmedName() const { return name_.trimmed(); }

    QPointer<AppModel> model_;
    std::optional<QString> setID_;
    QString name_;
    std::set<std::string> hidden_;
    bool loaded_ = false;
};

}  // namespace daybrook
