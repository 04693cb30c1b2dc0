#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantList>

namespace daybrook {

class CopyFormat;
class CopyTexts;
class Places;
class SchedulingPanel;

// The copy settings page: the copy languages by name, the date formats and the formats with
// time, each format with a sample line of what it writes. Language rows are maps with "id"
// and "name"; format rows with "id", "sample", "pattern" (empty for a preset) and "isPreset".
class CopySettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/CopyTexts.h")
    Q_MOC_INCLUDE("model/Places.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(
        daybrook::CopyTexts* copyTexts READ copyTexts WRITE setCopyTexts NOTIFY copyTextsChanged)
    // Only for its signal: the zone texts follow everything the samples read.
    Q_PROPERTY(daybrook::Places* places READ places WRITE setPlaces NOTIFY placesChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(QVariantList languages READ languages NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList dateFormats READ dateFormats NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList timedFormats READ timedFormats NOTIFY rowsChanged)
    Q_PROPERTY(bool canRemoveLanguage READ canRemoveLanguage NOTIFY rowsChanged)
    Q_PROPERTY(bool canAddLanguage READ canAddLanguage NOTIFY rowsChanged)
    Q_PROPERTY(bool canAddFormat READ canAddFormat NOTIFY rowsChanged)

public:
    explicit CopySettingsModel(QObject* parent = nullptr);

    CopyTexts* copyTexts() const;
    void setCopyTexts(CopyTexts* copyTexts);
    Places* places() const;
    void setPlaces(Places* places);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    QVariantList languages() const { return languages_; }
    QVariantList dateFormats() const { return dateFormats_; }
    QVariantList timedFormats() const { return timedFormats_; }
    bool canRemoveLanguage() const { return languages_.size() > 1; }
    bool canAddLanguage() const;
    bool canAddFormat() const { return canAddFormat_; }

    // Rows dragged from one row to end at another, counted within their section.
    Q_INVOKABLE void moveLanguage(int from, int to);
    Q_INVOKABLE void moveFormat(bool timed, int from, int to);
    Q_INVOKABLE void removeLanguage(const QString& id);
    Q_INVOKABLE void addLanguage();
    Q_INVOKABLE void addFormat();
    // Opens one of the user's patterns; presets are not opened.
    Q_INVOKABLE void openFormat(const QString& id);

Q_SIGNALS:
    void copyTextsChanged();
    void placesChanged();
    void panelChanged();
    void rowsChanged();

private:
    void refresh();
    QVariantMap formatRow(const CopyFormat& format) const;

    QPointer<CopyTexts> copyTexts_;
    QPointer<Places> places_;
    QPointer<SchedulingPanel> panel_;
    QVariantList languages_;
    QVariantList dateFormats_;
    QVariantList timedFormats_;
    bool canAddFormat_ = false;
};

}  // namespace daybrook
