#pragma once

#include <set>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QStringList>

#include "editors/SearchSource.h"

namespace daybrook {

class CopyTexts;
class DayContext;
class SchedulingPanel;

// Every locale with a two-letter region and no variant that the display locale can name:
// titled in the display locale, its own name below when that differs, searchable by both, by
// its English name and by its identifier. Ordered by title.
std::vector<SearchItem> languageItems(const std::string& displayLocale);
// The locale identifier a preferred-language tag stands for ("en-US" → "en_US",
// "zh-Hans-CN" → "zh_Hans_CN"); empty without a language or a region.
QString localeIDOfLanguageTag(const QString& tag);
// The user's preferred languages that have an item, then the fixed suggestions, each once.
std::vector<SearchItem> languageSuggestions(const std::vector<SearchItem>& items,
                                            const QStringList& preferredLanguages);

// The "Add Language" page: a search over the languages, each pick added to the copy
// languages before the page returns to the copy settings.
// The base is named in full: Qt 6.4's type registration finds a base class only by its full
// name, and the page could not hand this model to its list as a search source.
class LanguageSearchModel : public daybrook::SearchSource {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/CopyTexts.h")
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/SchedulingPanel.h")
    Q_PROPERTY(
        daybrook::CopyTexts* copyTexts READ copyTexts WRITE setCopyTexts NOTIFY copyTextsChanged)
    // The languages are named in the calendar's locale.
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(daybrook::SchedulingPanel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    // The user's preferred languages as tags; the system's unless set.
    Q_PROPERTY(QStringList preferredLanguages READ preferredLanguages WRITE setPreferredLanguages
                   NOTIFY changed)

public:
    explicit LanguageSearchModel(QObject* parent = nullptr);

    CopyTexts* copyTexts() const;
    void setCopyTexts(CopyTexts* copyTexts);
    DayContext* days() const;
    void setDays(DayContext* days);
    SchedulingPanel* panel() const;
    void setPanel(SchedulingPanel* panel);
    const QStringList& preferredLanguages() const { return preferredLanguages_; }
    void setPreferredLanguages(const QStringList& tags);

    const std::vector<SearchItem>& all() const override { return items_; }
    std::vector<SearchItem> suggested() const override;
    std::set<QString> added() const override;
    QString limitNote() const override;
    bool isBuilt() const override { return built_; }
    void build() override;
    void pick(const QString& id) override;

Q_SIGNALS:
    void copyTextsChanged();
    void daysChanged();
    void panelChanged();

private:
    QPointer<CopyTexts> copyTexts_;
    QPointer<DayContext> days_;
    QPointer<SchedulingPanel> panel_;
    QStringList preferredLanguages_;
    std::vector<SearchItem> items_;
    bool built_ = false;
};

}  // namespace daybrook
