// SPDX-License-Identifier: MIT
// The tester window on Qt's offscreen platform: layout, frame, and the
// drawing area after start, after clicks, keys and wheel, and after resizing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "TestPicture.h"
#include "Unit1.h"
#include "form_fixture.h"
#include "pixel_pictures.h"

namespace {

// Input is sent to the live controls of Form1 and the outcome is read in up to three places: the
// pixels of TestSurface, the paint box's canvas, and a grab of the window. ExpectedPicture
// supplies the reference for a pen width and pattern, and Spoil wipes the surface beforehand where
// a test must prove that a redraw took place. Form1 and TestSurface are globals shared by the
// tests and helpers. Grabbing the window repaints it, so checks for an immediate redraw have to
// read the surface or canvas before they grab.
constexpr int BoxLeft = 8;
constexpr int BoxTop = 8;
constexpr int BoxWidth = 561;
constexpr int BoxHeight = 61;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Grid = 0xF0F0FF;
constexpr uint32_t Black = 0x000000;
constexpr uint32_t Gray = 0x808080;

// Drops the alpha byte, so 0xFF808080 from the image compares equal to Gray.
uint32_t Rgb(const QImage& Image, int X, int Y) { return Image.pixel(X, Y) & 0xFFFFFFu; }

// The picture the drawing area must show: white, the grid on every 20th
// column and row, and the unit's test line drawn over it. The line's pixels
// are found on a separate surface filled with a marker value.
Pixels ExpectedPicture(uint8_t PenWidth, uint8_t Pattern)
{
    // The line comes from the same TPendril code that the window uses, so this reference checks
    // how the picture is put together; the tests that spell out the line's pixels by formula check
    // the stroke itself.
    pendril::TPendril Line;
    Line.SetWidth(BoxWidth);
    Line.SetHeight(BoxHeight);
    // The marker must differ from the pen colour, or painted pixels could not be told from
    // untouched ones.
    for (int32_t Y = 0; Y < BoxHeight; ++Y) Line.HorzSpan(0, Y, BoxWidth - 1, 0x123456);
    Line.SetPenColor(pendril::clBlack);
    Line.SetPenWidth(PenWidth);
    Line.SetLinePattern(Pattern);
    Line.Line(15, 30, 545, 30);

    Pixels Out;
    for (int32_t Y = 0; Y < BoxHeight; ++Y)
        for (int32_t X = 0; X < BoxWidth; ++X) {
            // Gaps of a pattern keep the marker, so the grid or white shows through them. Where
            // line and grid meet, as at (20, 30) with a solid line, the line wins.
            const bool OnLine = (Line.ScanLine(Y)[X] & 0xFFFFFFu) != 0x123456;
            Out.push_back(OnLine ? Black : (X % 20 == 0 || Y % 20 == 0) ? Grid : White);
        }
    return Out;
}

// Where two pictures of the drawing area first differ, for the message.
std::string FirstDifference(const Pixels& Actual, const Pixels& Expected)
{
    // Unequal sizes have to be caught first, since the loop indexes both pictures by the length of
    // the first.
    if (Actual.size() != Expected.size()) return "sizes differ";
    // Pictures are stored row by row, so index 1137 is x 1137 % 561 = 15 and y 1137 / 561 = 2.
    for (size_t I = 0; I < Actual.size(); ++I)
        if (Actual[I] != Expected[I])
            return "first difference at x " + std::to_string(I % BoxWidth) + ", y " + std::to_string(I / BoxWidth);
    return "equal";
}

// Each argument is evaluated once into a local copy, which matters because some of them grab the
// window. The do-while makes the macro a single statement, so it can stand under an if without
// braces. A failure reports the first differing position instead of the contents of the two
// vectors.
#define EXPECT_PICTURE(Actual, Expected)                                                           \
    do {                                                                                           \
        const Pixels A_ = (Actual);                                                                \
        const Pixels E_ = (Expected);                                                              \
        EXPECT_TRUE(A_ == E_) << FirstDifference(A_, E_);                                          \
    } while (0)

// Points inside the upper and the lower arrow of a 15 x 25 up-down.
const QPoint UpperArrow(7, 5);
// The halves of a 25-pixel-high control meet at row 13, so y 19 steps down and y 5 steps up.
const QPoint LowerArrow(7, 19);

// Each click is a full press and release, so the form has handled all of them when this returns.
void Click(tester::TUpDown* UpDown, const QPoint& Where, int Times)
{
    for (int I = 0; I < Times; ++I) QTest::mouseClick(UpDown, Qt::LeftButton, {}, Where);
}

void Wheel(QWidget* Target, int Delta)
{
    const QPointF Where(7, 12);
    // The empty QPoint is the pixel delta; the turn is given only as a vertical angle delta, where
    // 120 is one notch.
    QWheelEvent Event(Where, Target->mapToGlobal(Where), QPoint(), QPoint(0, Delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the event before it returns, so callers can check positions straight
    // away.
    QApplication::sendEvent(Target, &Event);
}

// Fills the surface with a colour the picture never has, so that a test
// sees whether a redraw happened.
void Spoil(pendril::TPendril& Surface)
{
    // Only the surface is overwritten; the positions and the paint box's canvas stay as they were.
    for (int32_t Y = 0; Y < Surface.Height(); ++Y) Surface.HorzSpan(0, Y, Surface.Width() - 1, 0xFF0000);
}

class TesterWindow : public WithShownForm1<::testing::Test> {
protected:

    // Grabbing renders the window and its children through their paint events, so it can itself
    // cause a redraw.
    static QImage Shown() { return Form1->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static Pixels ShownDrawingArea() { return PixelsOf(Shown(), QRect(BoxLeft, BoxTop, BoxWidth, BoxHeight)); }
    // Reads the canvas directly without a grab, so it shows what was there before any repaint.
    static Pixels PaintBoxCanvas() { return PixelsOf(Form1->PaintBox1->Canvas(), QRect(0, 0, BoxWidth, BoxHeight)); }
};

TEST_F(TesterWindow, CaptionClientSizeFontsAndBackground)
{
    EXPECT_EQ(Form1->windowTitle().toStdString(), "Pendril dash - dot tester");
    // Holds everything to the frame's right column 570 and row 145.
    EXPECT_EQ(Form1->size(), QSize(Form1ClientWidth, Form1ClientHeight));
    // Containing the point (570, 145) takes a client area of at least 571 x 146, since both
    // coordinates count from 0.
    EXPECT_TRUE(Form1->rect().contains(570, 145));
    EXPECT_LE(Form1ClientWidth, Form1OuterWidth);
    EXPECT_LE(Form1ClientHeight, Form1OuterHeight);
    // The outer size is centred on the screen.
    const QRect Area = Form1->screen()->availableGeometry();
    EXPECT_EQ(Form1->pos(), Area.topLeft() + QPoint((Area.width() - Form1OuterWidth) / 2,
                                                    (Area.height() - Form1OuterHeight) / 2));

    // QFontInfo describes the font actually found on the system, not the one requested, hence the
    // two accepted families.
    const QFontInfo WindowFont(Form1->font());
    EXPECT_EQ(WindowFont.pixelSize(), 13);
    EXPECT_FALSE(WindowFont.bold());
    EXPECT_TRUE(WindowFont.family() == "Arial" || WindowFont.family() == "Liberation Sans")
        << WindowFont.family().toStdString();
    for (const QLabel* Text : {Form1->StaticText1, Form1->StaticText2}) {
        const QFontInfo Font(Text->font());
        EXPECT_EQ(Font.pixelSize(), 16);
        EXPECT_TRUE(Font.bold());
        // The mask removes the vertical part of the alignment, which is not under test here.
        EXPECT_EQ(Text->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        EXPECT_EQ(Text->frameShadow(), QFrame::Sunken);
    }

    const QImage Image = Shown();
    const uint32_t Face = Form1->palette().color(QPalette::Button).rgb() & 0xFFFFFFu;
    // Both points lie outside the frame: one above and left of it, the other one column right of
    // its last column, 570, and well below it.
    EXPECT_EQ(Rgb(Image, 2, 2), Face);
    EXPECT_EQ(Rgb(Image, 571, 152), Face);
}

TEST_F(TesterWindow, ControlsAtTheirPlacesInCreationOrder)
{
    // StaticText1 ends at 256 + 57 = 313, where UpDown1 begins, while UpDown2 starts at 314 and
    // leaves a one-pixel gap. The order of the rows matters too, as it is compared with the
    // stacking order.
    const struct {
        const char* Name;
        QWidget* Control;
        QRect Bounds;
    } Layout[] = {
        {"PaintBox1", Form1->PaintBox1, {8, 8, 561, 61}},     {"Label1", Form1->Label1, {192, 88, 55, 16}},
        {"Label2", Form1->Label2, {184, 120, 64, 16}},        {"StaticText1", Form1->StaticText1, {256, 80, 57, 25}},
        {"StaticText2", Form1->StaticText2, {256, 120, 57, 25}}, {"UpDown1", Form1->UpDown1, {313, 80, 15, 25}},
        {"UpDown2", Form1->UpDown2, {314, 120, 15, 25}},
    };
    // Children are stacked in creation order, later ones on top.
    std::vector<QWidget*> Children;
    // The cast skips children that are not widgets. The count is asserted before the loop below
    // indexes Children by table row.
    for (QObject* Child : Form1->children())
        if (auto* Widget = qobject_cast<QWidget*>(Child)) Children.push_back(Widget);
    ASSERT_EQ(Children.size(), std::size(Layout));
    for (size_t I = 0; I < std::size(Layout); ++I) {
        EXPECT_EQ(Layout[I].Control->geometry(), Layout[I].Bounds) << Layout[I].Name;
        EXPECT_EQ(Children[I], Layout[I].Control) << Layout[I].Name;
    }
    // internalWinId only reads the handle; winId would create a native window and defeat the
    // check.
    EXPECT_EQ(Form1->PaintBox1->internalWinId(), WId(0)) << "the paint box has a native window";

    EXPECT_EQ(Form1->Label1->text().toStdString(), "pen width");
    EXPECT_EQ(Form1->Label2->text().toStdString(), "line pattern");
    EXPECT_EQ(Form1->StaticText1->text().toStdString(), "1");
    EXPECT_EQ(Form1->StaticText2->text().toStdString(), "0");
    EXPECT_EQ(Form1->UpDown1->Min(), 1);
    EXPECT_EQ(Form1->UpDown1->Max(), 15);
    EXPECT_EQ(Form1->UpDown1->Position(), 1);
    EXPECT_EQ(Form1->UpDown2->Min(), 0);
    EXPECT_EQ(Form1->UpDown2->Max(), 15);
    EXPECT_EQ(Form1->UpDown2->Position(), 0);
    // Asserted, not merely expected, because the next lines dereference the pointer.
    ASSERT_NE(TestSurface, nullptr);
    EXPECT_EQ(TestSurface->Width(), 561);
    EXPECT_EQ(TestSurface->Height(), 61);
}

// The frame as its rings' table gives it, every pixel from (4, 4) to
// (572, 72) checked: ring pixels, the drawing area, the background between.
void ExpectFrame(const QImage& Image, uint32_t Face)
{
    // Both ends of a run are included here. Runs overlap only at corners where they share a
    // colour, so their order does not affect the result: (570, 6) is black, and (6, 70) is gray
    // because the left side stops at row 69.
    const struct {
        uint32_t Colour;
        int X1, Y1, X2, Y2;
    } Runs[] = {
        {Black, 6, 6, 570, 6},  {Black, 6, 6, 6, 69},   {Gray, 6, 70, 570, 70}, {Gray, 570, 7, 570, 70},
        {Black, 7, 7, 569, 7},  {Black, 7, 7, 7, 68},   {Gray, 7, 69, 569, 69}, {Gray, 569, 8, 569, 69},
    };
    int Wrong = 0;
    // The scan starts two pixels outside the rings, so a ring that is too wide or misplaced fails
    // as well as one with gaps.
    for (int Y = 4; Y <= 72; ++Y)
        for (int X = 4; X <= 571; ++X) {
            // The drawing area is left to the callers, whose expected picture depends on the
            // positions.
            if (X >= BoxLeft && X < BoxLeft + BoxWidth && Y >= BoxTop && Y < BoxTop + BoxHeight) continue;
            uint32_t Want = Face;
            for (const auto& Run : Runs)
                if (X >= Run.X1 && X <= Run.X2 && Y >= Run.Y1 && Y <= Run.Y2) Want = Run.Colour;
            // Wrong goes up only on a mismatch, because && stops at the first false operand. The
            // first five are printed; the rest are merely counted.
            if (Rgb(Image, X, Y) != Want && Wrong++ < 5)
                ADD_FAILURE() << "frame pixel " << X << ", " << Y << " is " << std::hex << Rgb(Image, X, Y)
                              << ", want " << Want;
        }
    EXPECT_EQ(Wrong, 0);
}

TEST_F(TesterWindow, FrameIsTwoSunkenRingsTouchingTheDrawingArea)
{
    ExpectFrame(Shown(), Form1->palette().color(QPalette::Button).rgb() & 0xFFFFFFu);
}

TEST_F(TesterWindow, StartShowsGridAndSolidLineOfWidthOne)
{
    const Pixels Area = ShownDrawingArea();
    // This picture is written out without TPendril, so an error in its line drawing cannot appear
    // on both sides. The line runs from column 15 to 545 inclusive, on row 30.
    Pixels Want;
    for (int Y = 0; Y < BoxHeight; ++Y)
        for (int X = 0; X < BoxWidth; ++X)
            Want.push_back(Y == 30 && X >= 15 && X <= 545 ? Black : (X % 20 == 0 || Y % 20 == 0) ? Grid : White);
    EXPECT_PICTURE(Area, Want);
    EXPECT_PICTURE(Area, SurfacePixels(*TestSurface));
}

// Clicks on the arrows, from the start positions (1, 0). Each click's
// release redraws at once; the shown area then equals the surface.
TEST_F(TesterWindow, ArrowClicksRedrawWithTheChosenWidthAndPattern)
{
    // Up clicks come before down clicks, and positions stop at the ends of their ranges. So 17
    // clicks up from width 1 end at 15, and the last case gives 1 + 5 - 3 = 3 and 0 + 7 - 2 = 5.
    const struct {
        const char* Name;
        int WidthUp, WidthDown, PatternUp, PatternDown;
        int Width, Pattern;
    } Cases[] = {
        {"width 2", 1, 0, 0, 0, 2, 0},
        {"width 15", 14, 0, 0, 0, 15, 0},
        {"past the top of the width", 17, 0, 0, 0, 15, 0},
        {"below the bottom of both, no wrap", 0, 2, 0, 3, 1, 0},
        {"pattern 1", 0, 0, 1, 0, 1, 1},
        {"pattern 15", 0, 0, 15, 0, 1, 15},
        {"past the top of the pattern, no wrap", 0, 0, 19, 0, 1, 15},
        {"width 3 pattern 1", 2, 0, 1, 0, 3, 1},
        {"up and back down", 5, 3, 7, 2, 3, 5},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The cases share one form, so both positions are put back first. Each case then clicks at
        // least once, so the picture checked follows a mouse release.
        Form1->UpDown1->SetPosition(1);
        Form1->UpDown2->SetPosition(0);
        Click(Form1->UpDown1, UpperArrow, Case.WidthUp);
        Click(Form1->UpDown1, LowerArrow, Case.WidthDown);
        Click(Form1->UpDown2, UpperArrow, Case.PatternUp);
        Click(Form1->UpDown2, LowerArrow, Case.PatternDown);

        EXPECT_EQ(Form1->UpDown1->Position(), Case.Width);
        EXPECT_EQ(Form1->UpDown2->Position(), Case.Pattern);
        EXPECT_EQ(Form1->StaticText1->text(), QString::number(Case.Width));
        EXPECT_EQ(Form1->StaticText2->text(), QString::number(Case.Pattern));
        const Pixels Want = ExpectedPicture(uint8_t(Case.Width), uint8_t(Case.Pattern));
        // Drawn by the mouse-up itself, before any repaint.
        EXPECT_PICTURE(SurfacePixels(*TestSurface), Want);
        EXPECT_PICTURE(PaintBoxCanvas(), Want);
        // This has to come last: the grab repaints and would hide a missing redraw from the two
        // checks above.
        EXPECT_PICTURE(ShownDrawingArea(), Want);
    }
}

// The worked example: width 3 with pattern 1 gives 3 x 3 dots 3 pixels apart.
TEST_F(TesterWindow, WidthThreePatternOneShowsThreePixelDots)
{
    // Positions start at (1, 0), so two clicks give width 3 and one gives pattern 1.
    Click(Form1->UpDown1, UpperArrow, 2);
    Click(Form1->UpDown2, UpperArrow, 1);
    const QImage Image = Shown();
    for (int Y = 27; Y <= 33; ++Y)
        for (int X = 10; X <= 550; ++X) {
            // Columns 15 to 17 are painted, 18 to 20 are not, 21 to 23 are again, and the last dot
            // covers 543 to 545. The X >= 15 test is needed because integer division rounds
            // towards zero: columns 13 and 14 would otherwise give 0 and count as painted.
            const bool Painted = Y >= 29 && Y <= 31 && X >= 15 && X <= 545 && (X - 15) / 3 % 2 == 0;
            ASSERT_EQ(Rgb(Image, BoxLeft + X, BoxTop + Y) == Black, Painted) << X << ", " << Y;
        }
}

// The widest pen reaches 7 pixels past the end points and either side of
// row 30, and no further: nothing is clipped.
TEST_F(TesterWindow, WidthFifteenStaysInsideTheSurface)
{
    Click(Form1->UpDown1, UpperArrow, 14);
    const QImage Image = Shown();
    // This local hides the colour constant Black, so the loop compares with 0. Uniting a null
    // rectangle with a pixel gives just that pixel, so no special start is needed.
    QRect Black;
    for (int Y = 0; Y < BoxHeight; ++Y)
        for (int X = 0; X < BoxWidth; ++X)
            if (Rgb(Image, BoxLeft + X, BoxTop + Y) == 0) Black |= QRect(X, Y, 1, 1);
    // A QRect built from two points includes both: 15 - 7 = 8 to 545 + 7 = 552 across, and 30 - 7
    // = 23 to 30 + 7 = 37 down.
    EXPECT_EQ(Black, QRect(QPoint(8, 23), QPoint(552, 37)));
}

// A release redraws whatever the button and wherever the pointer ends up.
TEST_F(TesterWindow, EveryMouseReleaseRedraws)
{
    // Widths carry over from case to case, starting at 1, so the rows cannot be reordered without
    // new expected values.
    const struct {
        const char* Name;
        Qt::MouseButton Button;
        QPoint Press, Release;
        int Width;
    } Cases[] = {
        {"left on the upper arrow", Qt::LeftButton, UpperArrow, UpperArrow, 2},
        {"left, released far outside", Qt::LeftButton, UpperArrow, QPoint(-300, 90), 3},
        {"right, which does not step", Qt::RightButton, UpperArrow, UpperArrow, 3},
        {"middle on the lower arrow", Qt::MiddleButton, LowerArrow, LowerArrow, 3},
        {"left on the lower arrow", Qt::LeftButton, LowerArrow, LowerArrow, 2},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The right and middle buttons leave the width at 3, so without this an old picture would
        // pass for a redraw.
        Spoil(*TestSurface);
        // Press and release are sent separately so that they can happen at different points.
        QTest::mousePress(Form1->UpDown1, Case.Button, {}, Case.Press);
        QTest::mouseRelease(Form1->UpDown1, Case.Button, {}, Case.Release);
        EXPECT_EQ(Form1->UpDown1->Position(), Case.Width);
        EXPECT_PICTURE(SurfacePixels(*TestSurface), ExpectedPicture(uint8_t(Case.Width), 0));
    }
}

TEST_F(TesterWindow, KeysAndWheelRedrawAndStopAtTheEnds)
{
    tester::TUpDown* Width = Form1->UpDown1;
    tester::TUpDown* Pattern = Form1->UpDown2;
    // The steps build on one another. Half a notch moves nothing but is remembered, so the second
    // 60 completes 120 and moves the pattern from 1 to 2. The extreme turns amount to millions of
    // notches and must still stop at the end of the range; the width is already at its minimum of
    // 1 for the downward one.
    const struct {
        const char* Name;
        tester::TUpDown* Target;
        int Key;    // 0: a wheel turn instead
        int Delta;  // of the wheel, in eighths of a degree
        int Width, Pattern;
    } Steps[] = {
        {"key up", Width, Qt::Key_Up, 0, 2, 0},
        {"key down", Width, Qt::Key_Down, 0, 1, 0},
        {"key down at the bottom", Width, Qt::Key_Down, 0, 1, 0},
        {"one notch up", Pattern, 0, 120, 1, 1},
        {"half a notch", Pattern, 0, 60, 1, 1},
        {"the other half", Pattern, 0, 60, 1, 2},
        {"three notches down", Pattern, 0, -360, 1, 0},
        {"a huge turn up", Pattern, 0, INT_MAX, 1, 15},
        {"a huge turn down", Width, 0, INT_MIN, 1, 15},
        {"key up on the pattern at the top", Pattern, Qt::Key_Up, 0, 1, 15},
    };
    for (const auto& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        Spoil(*TestSurface);
        // The old positions tell whether the step moved anything. At the end of a range it does
        // not, and then the spoiled surface is not required to be redrawn until the grab.
        const int OldWidth = Width->Position();
        const int OldPattern = Pattern->Position();
        if (Step.Key != 0) {
            Step.Target->setFocus();
            QTest::keyClick(Step.Target, Qt::Key(Step.Key));
        } else {
            Wheel(Step.Target, Step.Delta);
        }
        EXPECT_EQ(Width->Position(), Step.Width);
        EXPECT_EQ(Pattern->Position(), Step.Pattern);
        EXPECT_EQ(Form1->StaticText2->text(), QString::number(Step.Pattern));
        // A step that moves a position redraws at once, before any repaint.
        if (Width->Position() != OldWidth || Pattern->Position() != OldPattern)
            EXPECT_PICTURE(SurfacePixels(*TestSurface), ExpectedPicture(uint8_t(Step.Width), uint8_t(Step.Pattern)));
        // Checked for every step, since the grab's paint event must restore the picture even when
        // no position changed.
        EXPECT_PICTURE(ShownDrawingArea(), ExpectedPicture(uint8_t(Step.Width), uint8_t(Step.Pattern)));
    }
}

// Uncovering the drawing area redraws it completely from the positions.
TEST_F(TesterWindow, RepaintRedrawsTheWholeDrawingArea)
{
    Click(Form1->UpDown2, UpperArrow, 4);
    // No input follows, so only the paint event run by the grab can bring the picture back.
    Spoil(*TestSurface);
    EXPECT_PICTURE(ShownDrawingArea(), ExpectedPicture(1, 4));
}

TEST_F(TesterWindow, ResizingChangesNeitherLayoutNorFrameNorSurface)
{
    // Three clicks from width 1 give 4, the width expected in the picture below.
    Click(Form1->UpDown1, UpperArrow, 3);
    std::vector<QRect> Before;
    for (QObject* Child : Form1->children())
        if (auto* Widget = qobject_cast<QWidget*>(Child)) Before.push_back(Widget->geometry());
    const uint32_t Face = Form1->palette().color(QPalette::Button).rgb() & 0xFFFFFFu;

    // The sizes go from larger than the layout to a single pixel and finally back to the starting
    // size, so lasting effects of shrinking would show.
    for (const QSize Size : {QSize(900, 500), QSize(200, 60), QSize(1, 1), QSize(Form1ClientWidth, Form1ClientHeight)}) {
        SCOPED_TRACE(std::to_string(Size.width()) + " x " + std::to_string(Size.height()));
        Form1->resize(Size);
        // Lets pending resize and layout events run before the geometry is read.
        QApplication::processEvents();
        std::vector<QRect> After;
        for (QObject* Child : Form1->children())
            if (auto* Widget = qobject_cast<QWidget*>(Child)) After.push_back(Widget->geometry());
        EXPECT_EQ(After, Before);
        EXPECT_EQ(TestSurface->Width(), 561);
        EXPECT_EQ(TestSurface->Height(), 61);
        EXPECT_EQ(Form1->PaintBox1->Canvas().size(), QSize(561, 61));
        // ExpectFrame reads up to column 571 and row 72, which takes a window of at least 572 x
        // 73. The window's actual size is asked, as it may differ from the requested one.
        if (Form1->width() >= 572 && Form1->height() >= 73) {
            const QImage Image = Shown();
            ExpectFrame(Image, Face);
            EXPECT_PICTURE(PixelsOf(Image, QRect(BoxLeft, BoxTop, BoxWidth, BoxHeight)), ExpectedPicture(4, 0));
        }
    }
}

// Uses no fixture, because it creates and deletes the form itself. It also relies on earlier tests
// having destroyed theirs, which the first assertion checks.
TEST(TesterWindowLifetime, SurfaceLivesFromCreateToDestroy)
{
    ASSERT_EQ(TestSurface, nullptr);
    Form1 = new TForm1();
    // The surface must exist as soon as the constructor returns, without the window being shown.
    ASSERT_NE(TestSurface, nullptr);
    EXPECT_EQ(TestSurface->Width(), 561);
    EXPECT_EQ(TestSurface->Height(), 61);
    delete Form1;
    // delete leaves the global pointing at freed memory, so it is cleared before UpdateDrawing is
    // called.
    Form1 = nullptr;
    EXPECT_EQ(TestSurface, nullptr);
    // Without a window the redraw routine has nothing to draw on.
    UpdateDrawing();
}

}  // namespace
