// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "SunkenFrame.h"
#include "SurfaceImage.h"
#include "TestPicture.h"

TForm1* Form1 = nullptr;
pendril::TPendril* TestSurface = nullptr;

namespace {

// Arial where installed; the metric-compatible Liberation Sans otherwise.
QFont ArialFont()
{
    QFont Font;
    Font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    // A size in pixels rather than points keeps the text the same whatever dots per inch the
    // screen reports.
    Font.setPixelSize(13);
    return Font;
}

QFont StaticTextFont()
{
    QFont Font;
    Font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    Font.setPixelSize(16);
    Font.setBold(true);
    return Font;
}

QLabel* MakeLabel(QWidget* Parent, const QString& Caption, const QRect& Bounds)
{
    auto* Label = new QLabel(Caption, Parent);
    Label->setGeometry(Bounds);
    return Label;
}

// Right-aligned text in a sunken border, showing an up-down's position.
QLabel* MakeStaticText(QWidget* Parent, const QRect& Bounds)
{
    auto* Text = new QLabel(Parent);
    Text->setGeometry(Bounds);
    Text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Text->setLineWidth(1);
    Text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text->setFont(StaticTextFont());
    return Text;
}

}  // namespace

TForm1::TForm1()
{
    setWindowTitle(QStringLiteral("Pendril dash - dot tester"));
    QPalette Colours = palette();
    // The paint box inherits this palette, so the new canvas pixels that FitCanvas fills match the
    // window around them.
    Colours.setColor(QPalette::Window, Colours.color(QPalette::Button));
    setPalette(Colours);
    setAutoFillBackground(true);
    setFont(ArialFont());
    resize(Form1ClientWidth, Form1ClientHeight);
    // Centre the outer size on the screen; move() places the frame.
    if (const QScreen* Screen = screen()) {
        const QRect Area = Screen->availableGeometry();
        // On an available area of 1920 x 1080 at (0, 0) the frame goes to ((1920 - 588) / 2, (1080
        // - 192) / 2) = (666, 444).
        move(Area.x() + (Area.width() - Form1OuterWidth) / 2,
             Area.y() + (Area.height() - Form1OuterHeight) / 2);
    }

    // Created in the order of the layout: later controls lie on top.
    PaintBox1 = new tester::TPaintBox(this);
    PaintBox1->setGeometry(8, 8, 561, 61);
    Label1 = MakeLabel(this, QStringLiteral("pen width"), QRect(192, 88, 55, 16));
    Label1->setFont(ArialFont());
    Label2 = MakeLabel(this, QStringLiteral("line pattern"), QRect(184, 120, 64, 16));
    StaticText1 = MakeStaticText(this, QRect(256, 80, 57, 25));
    StaticText2 = MakeStaticText(this, QRect(256, 120, 57, 25));
    UpDown1 = new tester::TUpDown(this, 1, 15, 1);
    UpDown1->setGeometry(313, 80, 15, 25);
    // Writes the starting position into the label at once, so no separate initial text is needed.
    UpDown1->SetAssociate(StaticText1);
    UpDown2 = new tester::TUpDown(this, 0, 15, 0);
    UpDown2->setGeometry(314, 120, 15, 25);
    UpDown2->SetAssociate(StaticText2);

    PaintBox1->OnPaint = [this] { PaintBox1Paint(); };
    UpDown1->OnMouseUp = [this] { UpDown1MouseUp(); };
    UpDown2->OnMouseUp = [this] { UpDown2MouseUp(); };
    // Keyboard and wheel change the position without a mouse-up: redraw then
    // too, so that the picture always matches the numbers.
    UpDown1->OnKeyOrWheelChange = [] { UpdateDrawing(); };
    UpDown2->OnKeyOrWheelChange = [] { UpdateDrawing(); };

    // Must follow the layout above: FormCreate takes the surface's size from PaintBox1's geometry.
    FormCreate();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::FormCreate()
{
    // A surface left by an earlier call is released first, so there is one at a time; on the first
    // call the pointer is null and delete does nothing.
    delete TestSurface;
    TestSurface = new pendril::TPendril();
    TestSurface->SetWidth(PaintBox1->width());
    TestSurface->SetHeight(PaintBox1->height());
}

void TForm1::FormDestroy()
{
    // The null pointer afterwards makes UpdateDrawing return early instead of drawing on a deleted
    // surface.
    delete TestSurface;
    TestSurface = nullptr;
}

void TForm1::FormPaint(QPainter& Canvas)
{
    const QRect Box = PaintBox1->geometry();
    // For the box (8, 8, 561, 61) the outer ring runs from column 6 to 570 and row 6 to 70, the
    // inner one from 7 to 569 and 7 to 69. Both lie outside the box, so the child does not cover
    // them.
    for (const tester::TFrameRun& Run : tester::SunkenFrameRuns(Box.x(), Box.y(), Box.width(), Box.height())) {
        if (Run.Empty()) continue;
        // A QRect built from two corner points includes both, just as a run includes both its
        // ends.
        Canvas.fillRect(QRect(QPoint(Run.Left, Run.Top), QPoint(Run.Right, Run.Bottom)),
                        tester::ColorToQColor(Run.Color));
    }
}

// Runs inside the box's paint event, where Draw fills the canvas without asking for another paint;
// the mouse-up handlers reach the same code outside it and do cause one.
void TForm1::PaintBox1Paint() { UpdateDrawing(); }
void TForm1::UpDown1MouseUp() { UpdateDrawing(); }
void TForm1::UpDown2MouseUp() { UpdateDrawing(); }

void TForm1::paintEvent(QPaintEvent*)
{
    QPainter Canvas(this);
    FormPaint(Canvas);
}

void UpdateDrawing()
{
    // Form1 is assigned only after the constructor has returned, and the surface is gone once
    // FormDestroy has run; a call outside that span does nothing.
    if (!Form1 || !TestSurface) return;
    // The up-downs' ranges keep both values within a byte.
    tester::DrawTestPicture(*TestSurface, static_cast<uint8_t>(Form1->UpDown1->Position()),
                            static_cast<uint8_t>(Form1->UpDown2->Position()));
    Form1->PaintBox1->Draw(tester::SurfaceToImage(*TestSurface));
}
