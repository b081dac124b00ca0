// SPDX-License-Identifier: MIT
// Runs the tester's tests inside one QApplication, off screen unless the
// environment names another platform.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int ArgumentCount = 1;
    QApplication Application(ArgumentCount, argv);
    return RUN_ALL_TESTS();
}
