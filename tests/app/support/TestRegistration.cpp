/*
 * Collects the test classes linked into a program and runs one or all of them in a single process.
 * Registration fills the list before main; the runner then picks the classes, makes one
 * application to suit them all and runs each on a fresh object, adding up the failures.
 */
#include "TestRegistration.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtTest>

namespace daybrook::testing {
namespace {

// Filled while the program's static objects are made, before main; read only after.
std::vector<RegisteredTest>& registeredTests() {
    // Made on the first call, so registrations from other source files work in whatever order
    // their static objects are made.
    static std::vector<RegisteredTest> tests;
    return tests;
}

const RegisteredTest* findTest(const char* className) {
    const auto& tests = registeredTests();
    const auto found = std::find_if(tests.begin(), tests.end(), [&](const RegisteredTest& test) {
        return std::strcmp(test.className, className) == 0;
    });
    return found == tests.end() ? nullptr : &*found;
}

// One GUI class among those chosen gives the whole run a GUI application; a guiless class named
// alone runs without one.
bool needsGui(const std::vector<const RegisteredTest*>& tests) {
    return std::any_of(tests.begin(), tests.end(), [](const RegisteredTest* test) {
        return test->application == TestApplication::gui;
    });
}

void listTests(std::FILE* stream) {
    for (const RegisteredTest& test : registeredTests()) {
        std::fprintf(stream, "  %s\n", test.className);
    }
}

// As QTEST_MAIN sets the application up.
std::unique_ptr<QCoreApplication> makeApplication(bool gui, int& argc, char** argv) {
    std::unique_ptr<QCoreApplication> application;
    if (gui) {
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    application->setAttribute(Qt::AA_Use96Dpi, true);
    return application;
}

int runTest(const RegisteredTest& test, int argc, char** argv) {
    std::unique_ptr<QObject> object = test.make();
    // Set anew for each class, as classes from different source files share the process.
    QTest::setMainSourcePath(test.sourceFile);
    return QTest::qExec(object.get(), argc, argv);
}

}  // namespace

bool registerTest(RegisteredTest test) {
    registeredTests().push_back(std::move(test));
    return true;
}

int runRegisteredTests(int argc, char** argv) {
    // The first argument names the class unless it is an option of QtTest's.
    std::vector<const RegisteredTest*> chosen;
    // The class name is left out, since QtTest would take it for a test function: `program Foo
    // -v2` passes on `program -v2`.
    std::vector<char*> testArguments{argv[0]};
    int firstOption = 1;
    if (argc > 1 && argv[1][0] != '-') {
        const RegisteredTest* test = findTest(argv[1]);
        if (!test) {
            std::fprintf(stderr, "%s: no test class %s; the classes are:\n", argv[0], argv[1]);
            listTests(stderr);
            return 2;
        }
        chosen.push_back(test);
        firstOption = 2;
    } else {
        for (const RegisteredTest& test : registeredTests()) {
            chosen.push_back(&test);
        }
    }
    testArguments.insert(testArguments.end(), argv + firstOption, argv + argc);

    // The application keeps a reference to this count and may take out options it handles itself,
    // so the count and the arguments must outlive it.
    int applicationArgc = static_cast<int>(testArguments.size());
    auto application = makeApplication(needsGui(chosen), applicationArgc, testArguments.data());
    int failures = 0;
    for (const RegisteredTest* test : chosen) {
        failures += runTest(*test, applicationArgc, testArguments.data());
    }
    // An exit status commonly keeps only eight bits, so 256 failures would read as 0, a pass.
    return std::min(failures, 127);
}

}  // namespace daybrook::testing
