#include "testmain.h"

int main(int argc, char** argv)
{
    return TestEnvironment::runTests(argc, argv);
}
