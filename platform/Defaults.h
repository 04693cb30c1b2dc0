#pragma once

#include <map>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSettings;

namespace daybrook {

class DefaultsWriting;

// The user's preferences: one store of typed values by key, written to disk once changes
// have paused for a moment (and when the store closes). The program's
// store is the organisation and application "Daybrook" in the user's configuration folder;
// tests give it a file of their own.
//
// Reads follow the conversions a preferences store is expected to make: a Boolean, integer
// or number read of a value that cannot be converted gives false or zero; a text, list or
// data read of a value of another kind gives nothing. A text written into the file by hand
// with commas reads as that text, its pieces joined by commas without the spaces after them
// (quote it to keep them).
class Defaults {
public:
    Defaults();
    explicit Defaults(const QString& filePath);
    ~Defaults();
    Defaults(const Defaults&) = delete;
    Defaults& operator=(const Defaults&) = delete;

    bool contains(const QString& key) const;

    bool boolValue(const QString& key) const;
    qint64 integer(const QString& key) const;
    double number(const QString& key) const;
    std::optional<QString> text(const QString& key) const;
    std::optional<QStringList> textList(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;
    // A dictionary of texts; nothing when any of its values is not a text.
    std::optional<std::map<QString, QString>> textMap(const QString& key) const;

    void setBool(const QString& key, bool value);
    void setInteger(const QString& key, qint64 value);
    void setNumber(const QString& key, double value);
    void setText(const QString& key, const QString& value);
    void setTextList(const QString& key, const QStringList& value);
    void setData(const QString& key, const QByteArray& value);
    void setTextMap(const QString& key, const std::map<QString, QString>& value);
    // Any value as it stands; tests use it to store values of an unexpected kind.
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);

    // Writes pending changes to disk now (they are otherwise written soon after).
    void sync();

private:
    void changed();

    std::unique_ptr<QSettings> settings_;
    // Gathers the writes of changes made in quick succession; closed before the settings,
    // which write what is left as they close.
    std::unique_ptr<DefaultsWriting> writing_;
};

}  // namespace daybrook
