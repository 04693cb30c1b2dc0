#pragma once

#include <functional>
#include <memory>

#include <QObject>

// The test classes of an area are one program: each file registers its class here instead of
// giving the program a main of its own, and the program runs the class its first argument
// names (every class when it names none).
namespace daybrook::testing {

// What a test class needs of the process: a GUI application (windows, fonts, Qt Quick), or
// only an event loop.
enum class TestApplication { gui, guiless };

struct RegisteredTest {
    const char* className;
    const char* sourceFile;  // where QFINDTESTDATA looks
    TestApplication application;
    std::function<std::unique_ptr<QObject>()> make;
};

// Adds a class to the program's list; true, so that a file-level constant can call it.
bool registerTest(RegisteredTest test);

// The program's main: `program [ClassName] [QtTest options]`.
int runRegisteredTests(int argc, char** argv);

}  // namespace daybrook::testing

#define DAYBROOK_REGISTER_TEST(TestObject, kind)                                        \
    namespace {                                                                         \
    const bool registered##TestObject = ::daybrook::testing::registerTest(              \
        {#TestObject, __FILE__, ::daybrook::testing::TestApplication::kind,             \
         []() -> std::unique_ptr<QObject> { return std::make_unique<TestObject>(); }}); \
    }

// In place of QTEST_MAIN: the class runs under a GUI application.
#define DAYBROOK_TEST(TestObject) DAYBROOK_REGISTER_TEST(TestObject, gui)
// In place of QTEST_GUILESS_MAIN: the class needs only an event loop.
#define DAYBROOK_GUILESS_TEST(TestObject) DAYBROOK_REGISTER_TEST(TestObject, guiless)
