#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// One QApplication for every test executable, on the offscreen platform, so
// widget tests and event-driven code run without a display.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
