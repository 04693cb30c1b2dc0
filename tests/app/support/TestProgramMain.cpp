/*
 * Passes the arguments on and exits with the runner's result.
 */
#include "TestRegistration.h"

int main(int argc, char** argv) {
    return daybrook::testing::runRegisteredTests(argc, argv);
}
