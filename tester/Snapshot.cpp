// pendril-tester-snapshot PATH: renders the tester window off screen, as it
// looks when started, and writes it to the PNG file PATH. For machines without
// a display, where the window itself cannot be shown.
#include <QApplication>
#include <QImage>

#include <cstdio>

#include "Unit1.h"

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
    const bool Saved = Window.grab().toImage().save(QString::fromLocal8Bit(argv[1]), "PNG");
    Form1 = nullptr;
    if (!Saved) {
        std::fprintf(stderr, "pendril-tester-snapshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
