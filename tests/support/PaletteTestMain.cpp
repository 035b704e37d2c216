// Runs the drawing tests (the controls', the canvas's) inside one offscreen application with a
// palette whose system colours all differ, so that a colour taken from the wrong role shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "tests/support/TestPalette.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setPalette(TestPalette());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
