#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantList>

namespace daybrook {

class AppModel;

// The items of the calendar display menu: "Standard", "Don’t Show", then the saved sets (or
// "Other…" while there is none), with their checks and the menu's symbol. Choosing a checked
// item changes nothing, except "Don’t Show", which shows the events again.
class CalendarDisplayMenu : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CalendarDisplayItems)
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(bool standardChecked READ standardChecked NOTIFY changed)
    Q_PROPERTY(bool concealed READ concealed NOTIFY changed)
    // Each set as {id, name, checked}, in stored order; empty while there is none.
    Q_PROPERTY(QVariantList sets READ sets NOTIFY changed)

public:
    explicit CalendarDisplayMenu(QObject* parent = nullptr);

    QObject* model() const;
    void setModel(QObject* model);

    QString symbol() const;
    bool standardChecked() const;
    bool concealed() const;
    QVariantList sets() const;

    Q_INVOKABLE void chooseStandard();
    Q_INVOKABLE void toggleConcealed();
    Q_INVOKABLE void chooseSet(const QString& id);
    // "Other…": the editor of a new set.
    Q_INVOKABLE void makeSet();

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    QPointer<AppModel> model_;
};

}  // namespace daybrook
