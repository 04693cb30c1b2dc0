#include "Defaults.h"

#include <cmath>

#include <QElapsedTimer>
#include <QEvent>
#include <QSettings>
#include <QThread>
#include <QTimer>

namespace daybrook {

namespace {

// The text form keeps each value's kind: a one-element list would come back as a plain
// text and an empty list as nothing, so lists are tagged.
const QString kListTag = QStringLiteral("list");

bool isText(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QString:
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return true;
        default:
            return false;
    }
}

// "nan" converts, yet is no number: it would pass every limit a caller puts on the value.
double toNumber(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? 1 : 0;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && !std::isnan(number) ? number : 0;
}

// The file format reads a line with commas as a list; this program writes no such list (its
// own lists are tagged), so one found is a text written into the file by hand.
bool isHandWrittenText(const QVariant& value) {
    return value.typeId() == QMetaType::QStringList;
}

}  // namespace

// QSettings writes its file at the next turn of the event loop after a change: a view switch
// or a drag that changes a preference would wait for the disk before its frame. The changes
// are written together instead, once they have paused for a moment, and at the latest ten
// seconds after the first.
class DefaultsWriting : public QObject {
public:
    static constexpr int kPauseMs = 1500;
    static constexpr qint64 kLongestWaitMs = 10000;

    explicit DefaultsWriting(QSettings& settings) : settings_(settings) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { settings_.sync(); });
        settings.installEventFilter(this);
    }

    void changed() {
        if (QThread::currentThread() != thread()) {
            QMetaObject::invokeMethod(
                this, [this] { changed(); }, Qt::QueuedConnection);
            return;
        }
        if (!timer_.isActive()) {
            firstChange_.start();
        }
        timer_.start(firstChange_.elapsed() >= kLongestWaitMs ? 0 : kPauseMs);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::UpdateRequest;
    }

private:
    QSettings& settings_;
    QTimer timer_;
    QElapsedTimer firstChange_;
};

Defaults::Defaults()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("Daybrook"),
                                            QStringLiteral("Daybrook"))),
      writing_(std::make_unique<DefaultsWriting>(*settings_)) {}

Defaults::Defaults(const QString& filePath)
    : settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)),
      writing_(std::make_unique<DefaultsWriting>(*settings_)) {}

Defaults::~Defaults() = default;

bool Defaults::contains(const QString& key) const {
    return settings_->contains(key);
}

bool Defaults::boolValue(const QString& key) const {
    const QVariant value = settings_->value(key);
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("yes")) {
            return true;
        }
        return toNumber(value) != 0;
    }
    return isText(value) && toNumber(value) != 0;
}

qint64 Defaults::integer(const QString& key) const {
    const QVariant value = settings_->value(key);
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 whole = value.toString().trimmed().toLongLong(&ok);
        if (ok) {
            return whole;
        }
    }
    if (!isText(value)) {
        return 0;
    }
    const double number = toNumber(value);
    if (!(number > -9.2e18 && number < 9.2e18)) {
        return 0;
    }
    return static_cast<qint64>(number);
}

double Defaults::number(const QString& key) const {
    const QVariant value = settings_->value(key);
    return isText(value) ? toNumber(value) : 0;
}

std::optional<QString> Defaults::text(const QString& key) const {
    const QVariant value = settings_->value(key);
    if (isHandWrittenText(value)) {
        return value.toStringList().join(QLatin1Char(','));
    }
    if (!isText(value)) {
        return std::nullopt;
    }
    return value.toString();
}

std::optional<QStringList> Defaults::textList(const QString& key) const {
    const QVariant value = settings_->value(key);
    if (value.typeId() != QMetaType::QVariantMap) {
        return std::nullopt;
    }
    const QVariantMap tagged = value.toMap();
    if (tagged.size() != 1 || !tagged.contains(kListTag) ||
        tagged.value(kListTag).typeId() != QMetaType::QVariantList) {
        return std::nullopt;
    }
    QStringList texts;
    for (const QVariant& element : tagged.value(kListTag).toList()) {
        if (element.typeId() != QMetaType::QString) {
            return std::nullopt;
        }
        texts.append(element.toString());
    }
    return texts;
}

std::optional<QByteArray> Defaults::data(const QString& key) const {
    const QVariant value = settings_->value(key);
    if (value.typeId() != QMetaType::QByteArray) {
        return std::nullopt;
    }
    return value.toByteArray();
}

std::optional<std::map<QString, QString>> Defaults::textMap(const QString& key) const {
    const QVariant value = settings_->value(key);
    if (value.typeId() != QMetaType::QVariantMap || textList(key)) {
        return std::nullopt;
    }
    std::map<QString, QString> texts;
    const QVariantMap map = value.toMap();
    for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry) {
        if (entry.value().typeId() != QMetaType::QString) {
            return std::nullopt;
        }
        texts.emplace(entry.key(), entry.value().toString());
    }
    return texts;
}

void Defaults::setBool(const QString& key, bool value) {
    settings_->setValue(key, value);
    changed();
}

void Defaults::setInteger(const QString& key, qint64 value) {
    settings_->setValue(key, value);
    changed();
}

void Defaults::setNumber(const QString& key, double value) {
    settings_->setValue(key, value);
    changed();
}

void Defaults::setText(const QString& key, const QString& value) {
    settings_->setValue(key, value);
    changed();
}

void Defaults::setTextList(const QString& key, const QStringList& value) {
    QVariantList elements;
    for (const QString& text : value) {
        elements.append(text);
    }
    settings_->setValue(key, QVariantMap{{kListTag, elements}});
    changed();
}

void Defaults::setData(const QString& key, const QByteArray& value) {
    settings_->setValue(key, value);
    changed();
}

void Defaults::setTextMap(const QString& key, const std::map<QString, QString>& value) {
    QVariantMap map;
    for (const auto& [name, text] : value) {
        map.insert(name, text);
    }
    settings_->setValue(key, map);
    changed();
}

void Defaults::setValue(const QString& key, const QVariant& value) {
    settings_->setValue(key, value);
    changed();
}

void Defaults::remove(const QString& key) {
    settings_->remove(key);
    changed();
}

void Defaults::sync() {
    settings_->sync();
}

void Defaults::changed() {
    writing_->changed();
}

}  // namespace daybrook
