#pragma once

#include <QTest>
#include <memory>

namespace platform::testing {

// The application object of a test of windows: a widget application with the program's fonts.
class TestApplication
{
public:
    TestApplication(int& argc, char** argv);
    ~TestApplication();

private:
    struct Desktop;
    std::unique_ptr<Desktop> desktop;
};

} // namespace platform::testing

// QTEST_MAIN for tests that open the program's windows, which need a widget application.
#define POKOPERI_TEST_MAIN(TestClass)                                                                        \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        platform::testing::TestApplication application(argc, argv);                                          \
        TestClass test;                                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
