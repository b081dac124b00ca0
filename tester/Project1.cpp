// SPDX-License-Identifier: MIT
// Project1: the tester's program start. It takes no command line, reads and
// writes no files and ends with status 0 when its window is closed.
#include <QApplication>

#include "Unit1.h"

int main(int, char** argv)
{
    // Qt sees the program name alone: the tester has no options.
    int ArgumentCount = 1;
    // The layout is in device pixels at 96 per inch and the drawing area
    // shows the surface one to one: no scaling on high-density screens.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication Application(ArgumentCount, argv);
    TForm1 Window;
    Form1 = &Window;
    Window.show();
    const int Status = QApplication::exec();
    Form1 = nullptr;
    return Status;
}
