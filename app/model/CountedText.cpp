/*
 * Asks the installed translators for a counted phrase and, when they have none, takes the plural
 * form from the English file in the resources.
 */
#include "model/CountedText.h"

#include <memory>

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace daybrook {

namespace {

// The program's own English plural forms, shipped in the resources.
const QTranslator* englishForms() {
    static const std::unique_ptr<QTranslator> english = [] {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(QStringLiteral(":/i18n/daybrook_en.qm"))) {
            translator.reset();
        }
        return translator;
    }();
    return english.get();
}

}  // namespace

QString countedText(const char* context, const char* key, int count) {
    const QString source = QString::fromUtf8(key);
    const QString translated = QCoreApplication::translate(context, key, nullptr, count);
    // Without a translation Qt returns the source with %n filled in, so "%n events" and 3 give "3
    // events"; equality with that text means nothing was found.
    if (translated != QString(source).replace(QStringLiteral("%n"), QString::number(count))) {
        return translated;
    }
    if (const QTranslator* english = englishForms()) {
        const QString form = english->translate(context, key, nullptr, count);
        if (!form.isEmpty()) {
            // QTranslator picks the plural form but leaves %n in place, so the count is inserted
            // here.
            return QString(form).replace(QStringLiteral("%n"), QLocale().toString(count));
        }
    }
    return translated;
}

}  // namespace daybrook
