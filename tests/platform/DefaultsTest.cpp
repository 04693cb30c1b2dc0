#include <memory>

#include <QtTest>

#include "Defaults.h"
#include "TestSupport.h"
#include "TestRegistration.h"

using daybrook::Defaults;

class DefaultsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every kind of value must come back as the same kind after the file is read again,
    // lists of one or no element included (a plain settings file loses those).
    void valuesSurviveReopening() {
        daybrook::testing::Scratch scratch;
        {
            Defaults defaults(scratch.defaultsFile());
            defaults.setBool("flag", true);
            defaults.setInteger("count", 42);
            defaults.setNumber("height", 52.5);
            defaults.setText("mode", "week");
            defaults.setText("empty", "");
            defaults.setTextList("one", {"Asia/Tokyo"});
            defaults.setTextList("none", {});
            defaults.setTextList("two", {"a, b", "c"});
            defaults.setData("blob", QByteArray("{\"days\":[]}"));
            defaults.setTextMap("colors", {{"x", "red"}, {"y", "#00ff00"}});
        }
        Defaults defaults(scratch.defaultsFile());
        QCOMPARE(defaults.boolValue("flag"), true);
        QCOMPARE(defaults.integer("count"), 42);
        QCOMPARE(defaults.number("height"), 52.5);
        QCOMPARE(defaults.text("mode"), std::optional<QString>("week"));
        // An empty text is still a text: staging keys count by their presence.
        QCOMPARE(defaults.text("empty"), std::optional<QString>(""));
        QCOMPARE(defaults.textList("one"), std::optional<QStringList>(QStringList{"Asia/Tokyo"}));
        QCOMPARE(defaults.textList("none"), std::optional<QStringList>(QStringList{}));
        QCOMPARE(defaults.textList("two"), std::optional<QStringList>(QStringList{"a, b", "c"}));
        QCOMPARE(defaults.data("blob"), std::optional<QByteArray>("{\"days\":[]}"));
        const auto colors = defaults.textMap("colors");
        QVERIFY(colors);
        QCOMPARE(colors->size(), 2u);
        QCOMPARE(colors->at("y"), QString("#00ff00"));
        QVERIFY(defaults.contains("none"));
    }

    // A burst of changes waits for its pause to be written, and is then written without a
    // sync or a close: a preference changed mid-gesture costs no disk write in its frame, and
    // one the user made stays when the program is killed later.
    void changesAreWrittenOnceTheyPause() {
        daybrook::testing::Scratch scratch;
        const auto written = [&] {
            QFile file(scratch.defaultsFile());
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        Defaults defaults(scratch.defaultsFile());
        defaults.setText("mode", "week");
        QCoreApplication::processEvents();
        defaults.setText("mode", "month");
        QCoreApplication::processEvents();
        QVERIFY(!written().contains("mode"));
        QTRY_VERIFY_WITH_TIMEOUT(written().contains("mode=month"), 10000);
    }

    void readsOfAnotherKind_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("asBool");
        QTest::addColumn<qint64>("asInteger");
        QTest::addColumn<double>("asNumber");
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<bool>("hasData");
        QTest::newRow("text word")
            << QVariant("hello") << false << qint64(0) << 0.0 << true << false;
        QTest::newRow("text true") << QVariant("true") << true << qint64(0) << 0.0 << true << false;
        QTest::newRow("text number")
            << QVariant("300") << true << qint64(300) << 300.0 << true << false;
        QTest::newRow("text nan") << QVariant("nan") << false << qint64(0) << 0.0 << true << false;
        QTest::newRow("number") << QVariant(2.75) << true << qint64(2) << 2.75 << true << false;
        QTest::newRow("false") << QVariant(false) << false << qint64(0) << 0.0 << true << false;
        QTest::newRow("data") << QVariant(QByteArray("x")) << false << qint64(0) << 0.0 << false
                              << true;
    }

    // A read of the wrong kind gives false, zero or nothing, never a stray value.
    void readsOfAnotherKind() {
        QFETCH(QVariant, stored);
        daybrook::testing::Scratch scratch;
        {
            Defaults defaults(scratch.defaultsFile());
            defaults.setValue("key", stored);
        }
        Defaults defaults(scratch.defaultsFile());
        QFETCH(bool, asBool);
        QCOMPARE(defaults.boolValue("key"), asBool);
        QFETCH(qint64, asInteger);
        QCOMPARE(defaults.integer("key"), asInteger);
        QFETCH(double, asNumber);
        QCOMPARE(defaults.number("key"), asNumber);
        QFETCH(bool, hasText);
        QCOMPARE(defaults.text("key").has_value(), hasText);
        QFETCH(bool, hasData);
        QCOMPARE(defaults.data("key").has_value(), hasData);
        QVERIFY(!defaults.textList("key"));
        QVERIFY(!defaults.textMap("key"));
    }

    // The demonstration keys are set from outside, by writing the preferences file: a line
    // with commas comes back from the file format as a list, yet it is the text written.
    void textsWrittenIntoTheFileByHand_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("days") << QByteArray("key=2025-06-20,2025-06-23") << "2025-06-20,2025-06-23";
        QTest::newRow("empty piece") << QByteArray("key=2025-06-20,") << "2025-06-20,";
        QTest::newRow("one day") << QByteArray("key=2025-06-20") << "2025-06-20";
        QTest::newRow("quoted") << QByteArray("key=\"Friday, June 20\"") << "Friday, June 20";
    }

    void textsWrittenIntoTheFileByHand() {
        QFETCH(QByteArray, line);
        QFETCH(QString, text);
        daybrook::testing::Scratch scratch;
        QVERIFY(daybrook::testing::writeFile(scratch.defaultsFile(), "[General]\n" + line + "\n"));
        Defaults defaults(scratch.defaultsFile());
        QCOMPARE(defaults.text("key"), std::optional<QString>(text));
        QVERIFY(!defaults.textList("key"));
    }

    void absentKeys() {
        daybrook::testing::Scratch scratch;
        Defaults defaults(scratch.defaultsFile());
        QVERIFY(!defaults.contains("missing"));
        QCOMPARE(defaults.boolValue("missing"), false);
        QCOMPARE(defaults.number("missing"), 0.0);
        QVERIFY(!defaults.text("missing"));
        QVERIFY(!defaults.textList("missing"));
        QVERIFY(!defaults.data("missing"));
    }

    // One value that is not a text spoils the whole dictionary.
    void dictionaryWithANumberIsNoTextMap() {
        daybrook::testing::Scratch scratch;
        {
            Defaults defaults(scratch.defaultsFile());
            defaults.setValue("colors", QVariantMap{{"a", "red"}, {"b", 3}});
        }
        Defaults defaults(scratch.defaultsFile());
        QVERIFY(!defaults.textMap("colors"));
    }
};

DAYBROOK_GUILESS_TEST(DefaultsTest)
#include "DefaultsTest.moc"
