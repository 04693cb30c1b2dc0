#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include "model/PanelContent.h"

namespace daybrook {

class AppModel;

// The first line of a checked message that holds characters. Line feeds, CR LF and lone CRs
// all break lines, since text pasted into the field keeps the line breaks it came with.
QString messageFirstLine(const QString& text);
// A checked message of several lines gives way to its first line as a caption.
bool showsMessageLine(const PanelContent& panel, const QString& input);
// The field's clear button: there is a text, or the panel shows something other than the day.
bool showsClearButton(const PanelContent& panel, const QString& input);

// What the scheduling column shows and which of its variants: the editor, the search or the
// column itself; the day block counted from the focused day when the agenda under the
// calendar already shows that day, the full summary otherwise.
class DetailPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    // A panel with a close action of its own never counts on the agenda.
    Q_PROPERTY(bool hasClose READ hasClose WRITE setHasClose NOTIFY changed)
    // "editor", "search" or "column".
    Q_PROPERTY(QString route READ route NOTIFY changed)
    // The panel content's case name: "day", "candidates", "verification", "weekday", …
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(bool agendaShowsDay READ agendaShowsDay NOTIFY changed)
    // The day block's part of the day section: "labels" or "summary"; empty off the day.
    Q_PROPERTY(QString dayBlockPart READ dayBlockPart NOTIFY changed)
    // "Count from Dec 15" or "Move and Count"; empty off the day.
    Q_PROPERTY(QString dayBlockTitle READ dayBlockTitle NOTIFY changed)
    Q_PROPERTY(bool showsHistoryInHeader READ showsHistoryInHeader NOTIFY changed)
    Q_PROPERTY(bool showsMessageLine READ showsMessageLine NOTIFY changed)
    Q_PROPERTY(QString messageFirstLine READ messageFirstLine NOTIFY changed)
    Q_PROPERTY(bool showsClearButton READ showsClearButton NOTIFY changed)
    // The UTF-16 units the field holds at most.
    Q_PROPERTY(int fieldLengthLimit READ fieldLengthLimit CONSTANT)
    // Under the field while its reading is shown and only its first characters were read;
    // empty otherwise.
    Q_PROPERTY(QString readLimitNote READ readLimitNote NOTIFY changed)

public:
    explicit DetailPanelModel(QObject* parent = nullptr);

    QObject* model() const;
    void setModel(QObject* model);
    bool hasClose() const { return hasClose_; }
    void setHasClose(bool hasClose);
    QString route() const;
    QString content() const;
    bool agendaShowsDay() const;
    QString dayBlockPart() const;
    QString dayBlockTitle() const;
    bool showsHistoryInHeader() const;
    bool showsMessageLine() const;
    QString messageFirstLine() const;
    bool showsClearButton() const;
    QString readLimitNote() const;
    static int fieldLengthLimit();

    // The field's clear button: the text empties (read again only when it was not empty) and
    // the day comes back.
    Q_INVOKABLE void clearInput();
    // The search panel's close: the search text empties; a panel still on the search returns
    // to the day.
    Q_INVOKABLE void closeSearch();

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    bool isDay() const;

    QPointer<AppModel> model_;
    bool hasClose_ = false;
};

}  // namespace daybrook
