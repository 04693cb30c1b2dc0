#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "model/PanelContent.h"

namespace daybrook {

class SchedulingPanel;

// The header title of an editor page: "Edit Format", "New Event", "Places", …
QString editorPageTitle(const EditorPage& page);
// The event editor's save button: "Add", "Save", or "Add %n Events" while duplicating onto
// chosen days; empty for every other page.
QString editorSaveTitle(const EditorPage& page, int duplicateTargetCount);
// The file name (without ".qml") of the view that shows the page.
QString editorPageView(const EditorPage& page);
// What the page view is given besides the model, under the names the pages declare:
// formatID, entryID, occurrenceID, target, calendarID or setID. Absent identifiers are
// empty texts. The event editor's target is a map of its kind ("new", "edit", "duplicate")
// and its id (the day key of a new event, else the occurrence id).
QVariantMap editorPageArguments(const EditorPage& page);
// What the editor panel shows of the open page: its title, the save button's title, which
// view with which arguments. `opened` rises each time another page opens (also going back to
// a page), so the host starts the page view afresh.
class EditorPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(QString pageKind READ pageKind NOTIFY pageChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY pageChanged)
    Q_PROPERTY(QString pageView READ pageView NOTIFY pageChanged)
    Q_PROPERTY(QVariantMap pageArguments READ pageArguments NOTIFY pageChanged)
    Q_PROPERTY(bool isEventEditor READ isEventEditor NOTIFY pageChanged)
    Q_PROPERTY(QString occurrenceID READ occurrenceID NOTIFY pageChanged)
    Q_PROPERTY(QString saveTitle READ saveTitle NOTIFY saveTitleChanged)
    Q_PROPERTY(int opened READ opened NOTIFY pageChanged)

public:
    explicit EditorPanelModel(QObject* parent = nullptr);

    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    QString pageKind() const;
    QString pageTitle() const;
    QString pageView() const;
    QVariantMap pageArguments() const;
    bool isEventEditor() const;
    // The occurrence of the "Event" page; empty on every other page.
    QString occurrenceID() const;
    QString saveTitle() const;
    int opened() const { return opened_; }

    // The back and cancel buttons: the model decides where to.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void panelChanged();
    void pageChanged();
    void saveTitleChanged();

private:
    void refresh();
    const EditorPage* page() const;

    QPointer<SchedulingPanel> panel_;
    std::optional<EditorPage> shown_;
    int opened_ = 0;
};

}  // namespace daybrook
