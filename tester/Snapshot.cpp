// SPDX-License-Identifier: MIT
// pendril-tester-snapshot PATH: renders the tester window off screen, as it
// looks when started, and writes it to the PNG file PATH. For machines without
// a display, where the window itself cannot be shown. The PNG comes from
// pendril::image, like every picture the project writes.
#include <QApplication>
#include <QImage>

#include <cstdio>

#include "SurfaceImage.h"
#include "Unit1.h"
#include "pendril/image.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pendril-tester-snapshot PATH.png\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int ArgumentCount = 1;
    QApplication Application(ArgumentCount, argv);
    TForm1 Window;
    Form1 = &Window;
    Window.show();
    QApplication::processEvents();
    pendril::TBitmap Shot;
    tester::ImageToSurface(Window.grab().toImage(), Shot);
    Form1 = nullptr;
    try {
        pendril::image::WritePng(Shot, argv[1]);
    } catch (const pendril::image::TImageError& Error) {
        std::fprintf(stderr, "pendril-tester-snapshot: %s\n", Error.what());
        return 1;
    }
    return 0;
}
