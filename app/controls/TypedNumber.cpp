#include "controls/TypedNumber.h"

namespace daybrook {

namespace {

// More digits than any field's limit needs; a longer run is out of range without counting.
constexpr int kMostDigits = 9;

}  // namespace

TypedNumber::TypedNumber(QObject* parent) : QObject(parent) {}

std::optional<int> TypedNumber::parse(const QString& text, int from, int to) {
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > kMostDigits) {
        return std::nullopt;
    }
    int value = 0;
    for (const QChar c : digits) {
        if (!c.isDigit()) {
            return std::nullopt;
        }
        value = value * 10 + c.digitValue();
    }
    if (value < from || value > to) {
        return std::nullopt;
    }
    return value;
}

QVariant TypedNumber::read(const QString& text, int from, int to) {
    const std::optional<int> value = parse(text, from, to);
    return value ? QVariant(*value) : QVariant();
}

}  // namespace daybrook
