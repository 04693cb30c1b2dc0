#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include "days/Instant.h"
#include "model/CopySupport.h"

namespace daybrook {

class CopyTexts;

// The lines a copy row shows: its text cut at every line feed, empty lines left out. The row
// still copies the whole text.
QStringList copyRowLines(const QString& text);

// The copy section's rows for one date: the first ones always shown, the rest under "More
// formats". Rows are maps with "id", "text" and "lines".
class CopySectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/CopyTexts.h")
    Q_PROPERTY(
        daybrook::CopyTexts* copyTexts READ copyTexts WRITE setCopyTexts NOTIFY copyTextsChanged)
    Q_PROPERTY(double date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(QVariantList shownRows READ shownRows NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList moreRows READ moreRows NOTIFY rowsChanged)

public:
    explicit CopySectionModel(QObject* parent = nullptr);

    CopyTexts* copyTexts() const;
    void setCopyTexts(CopyTexts* copyTexts);
    double date() const { return date_; }
    void setDate(double date);
    QVariantList shownRows() const { return shownRows_; }
    QVariantList moreRows() const { return moreRows_; }

Q_SIGNALS:
    void copyTextsChanged();
    void dateChanged();
    void rowsChanged();

private:
    void refresh();

    QPointer<CopyTexts> copyTexts_;
    Instant date_ = 0;
    QVariantList shownRows_;
    QVariantList moreRows_;
};

}  // namespace daybrook
