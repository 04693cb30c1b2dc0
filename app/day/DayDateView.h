#pragma once

#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "days/Instant.h"

namespace daybrook {

class AppModel;
class DayTextFormats;

// The focused day written out large: its weekday, month and day, how far it lies from today,
// its holiday and day-off names, and the strip of its week's seven days.
class DayDateModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString focusKey READ focusKey NOTIFY textsChanged)
    Q_PROPERTY(QString weekdayText READ weekdayText NOTIFY textsChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY textsChanged)
    Q_PROPERTY(QString relativeText READ relativeText NOTIFY textsChanged)
    // Empty without a holiday or a day off.
    Q_PROPERTY(QString labelText READ labelText NOTIFY textsChanged)
    Q_PROPERTY(bool isFlagged READ isFlagged NOTIFY textsChanged)
    // Seven cells: {key, weekday, number, focused, today, quiet, marked, flagged, dots,
    // accessibleName}.
    Q_PROPERTY(QVariantList strip READ strip NOTIFY textsChanged)

public:
    explicit DayDateModel(QObject* parent = nullptr);
    ~DayDateModel() override;

    QObject* model() const;
    void setModel(QObject* model);
    const QString& focusKey() const { return focusKey_; }
    const QString& weekdayText() const { return weekdayText_; }
    const QString& dateText() const { return dateText_; }
    const QString& relativeText() const { return relativeText_; }
    const QString& labelText() const { return labelText_; }
    bool isFlagged() const { return isFlagged_; }
    const QVariantList& strip() const { return strip_; }

    // "today" for today itself; otherwise the length in days before or after today, with
    // today's date, so that tomorrow reads as one day after today.
    static QString relativeText(const AppModel& model, DayTextFormats& formats, Instant day);
    // The colours of the first four events of the day for its dots.
    static QStringList dotColors(const AppModel& model, Instant day);

Q_SIGNALS:
    void modelChanged();
    void textsChanged();

private:
    void refresh();

    QPointer<AppModel> model_;
    std::unique_ptr<DayTextFormats> formats_;
    QString focusKey_;
    QString weekdayText_;
    QString dateText_;
    QString relativeText_;
    QString labelText_;
    bool isFlagged_ = false;
    QVariantList strip_;
};

}  // namespace daybrook
