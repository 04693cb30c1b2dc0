/*
 * Checks how typed text is read as a whole number within given bounds, and that anything else
 * gives no number instead of a corrected one.
 */
#include <optional>

#include <QtTest>

#include "TestRegistration.h"
#include "controls/TypedNumber.h"

using namespace daybrook;

class TypedNumberTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsWholeNumbersInRange_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("number");
        QTest::newRow("digits") << "13" << std::optional(13);
        QTest::newRow("spaces around") << " 7 " << std::optional(7);
        // The upper bound belongs to the range: 999 is accepted, while 1000 below is refused and
        // not cut down to 999.
        QTest::newRow("the range's ends") << "999" << std::optional(999);
        QTest::newRow("leading zero") << "007" << std::optional(7);
        // These are the Arabic-Indic digits one and two, read by their digit values as 12.
        QTest::newRow("another script's digits")
            << QStringLiteral("\u0661\u0662") << std::optional(12);
        QTest::newRow("empty") << "" << std::optional<int>();
        QTest::newRow("below the range") << "0" << std::optional<int>();
        QTest::newRow("above the range") << "1000" << std::optional<int>();
        // Too large for a 32-bit int, so it must be refused and not wrap round to a value that
        // might fall in the range.
        QTest::newRow("far above, past an int") << "99999999999999" << std::optional<int>();
        QTest::newRow("a sign") << "-3" << std::optional<int>();
        QTest::newRow("letters") << "3x" << std::optional<int>();
        QTest::newRow("two numbers") << "1 2" << std::optional<int>();
        QTest::newRow("a fraction") << "2.5" << std::optional<int>();
    }
    void readsWholeNumbersInRange() {
        QFETCH(QString, text);
        QFETCH(std::optional<int>, number);
        QCOMPARE(TypedNumber::parse(text, 1, 999), number);
        // read() must agree with parse(): its result is valid exactly when there is a number.
        QCOMPARE(TypedNumber::read(text, 1, 999).isValid(), number.has_value());
    }
};

DAYBROOK_TEST(TypedNumberTest)
#include "TypedNumberTest.moc"
