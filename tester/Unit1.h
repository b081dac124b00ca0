// SPDX-License-Identifier: MIT
// Unit1: the tester window Form1. A drawing area shows the test picture of
// the one surface TestSurface; two up-down controls choose the pen width
// (1 to 15) and the dash-dot pattern (0 to 15) of its test line.
#pragma once

#include <QLabel>
#include <QWidget>

#include "PaintBox.h"
#include "UpDown.h"
#include "pendril/pendril_unit.h"

class QPainter;

// Client size: the outer 588 x 192 less a sizeable frame of 8 pixels on each
// side and a caption bar of 31. It holds everything from (0, 0) to the
// frame's right column 570 and the lower static text's bottom edge 145.
inline constexpr int Form1ClientWidth = 572;
inline constexpr int Form1ClientHeight = 153;
inline constexpr int Form1OuterWidth = 588;
inline constexpr int Form1OuterHeight = 192;

class TForm1 : public QWidget {
public:
    // Builds the window and its controls, then runs FormCreate.
    TForm1();
    // Runs FormDestroy while the controls still exist.
    ~TForm1() override;

    tester::TPaintBox* PaintBox1;
    QLabel* StaticText1;
    QLabel* StaticText2;
    tester::TUpDown* UpDown1;
    tester::TUpDown* UpDown2;
    QLabel* Label1;
    QLabel* Label2;

    void FormCreate();
    void FormDestroy();
    void FormPaint(QPainter& Canvas);
    void PaintBox1Paint();
    void UpDown1MouseUp();
    void UpDown2MouseUp();

protected:
    void paintEvent(QPaintEvent* Event) override;
};

// The tester window, set by the program start.
extern TForm1* Form1;
// The tester's surface, from FormCreate to FormDestroy; null otherwise.
extern pendril::TPendril* TestSurface;

// Redraws the test picture on TestSurface from the positions of Form1's
// up-downs and copies it one to one onto PaintBox1.
void UpdateDrawing();
