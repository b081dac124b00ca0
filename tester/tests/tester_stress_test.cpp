// SPDX-License-Identifier: MIT
// The tester window under a long seeded stream of random input on its
// up-downs: clicks of every button on and beside the arrows, key presses,
// wheel turns of any size and window resizes. After every event the numbers
// shown are within their ranges and follow the clicks and keys, and the
// drawing area and the surface hold exactly what a fresh surface draws for
// the numbers shown: no state of an earlier redraw may leak into a later one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "TestPicture.h"
#include "Unit1.h"
#include "form_fixture.h"
#include "pixel_pictures.h"

namespace {

constexpr int SurfaceWidth = 561;
constexpr int SurfaceHeight = 61;
constexpr int Events = 2000;
// How often the drawing area is grabbed as shown, which also runs its paint
// event.
constexpr int GrabEvery = 97;

// The tester's picture as a fresh surface draws it. The drawing steps
// themselves are checked pixel by pixel against a written-out picture in the
// window tests; here they are the oracle for what every redraw must give.
const Pixels& FreshPicture(int PenWidth, int Pattern)
{
    static std::map<std::pair<int, int>, Pixels> Drawn;
    auto [Where, New] = Drawn.try_emplace({PenWidth, Pattern});
    if (!New) return Where->second;
    pendril::TPendril S;
    S.SetWidth(SurfaceWidth);
    S.SetHeight(SurfaceHeight);
    tester::DrawTestPicture(S, static_cast<uint8_t>(PenWidth), static_cast<uint8_t>(Pattern));
    Where->second = SurfacePixels(S);
    return Where->second;
}

void SendWheel(QWidget* Target, int Delta)
{
    const QPointF Where(7, 12);
    QWheelEvent Event(Where, Target->mapToGlobal(Where), QPoint(), QPoint(0, Delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Target, &Event);
}

struct Control {
    tester::TUpDown* UpDown;
    QLabel* Shown;
    int Expected;  // follows clicks and keys; wheel turns resynchronise it
};

class TesterStress : public WithShownForm1<::testing::TestWithParam<uint32_t>> {};

TEST_P(TesterStress, EveryEventLeavesTheFreshPictureOfTheShownNumbers)
{
    std::mt19937 Rng(GetParam());
    const auto Between = [&](int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(Rng); };
    std::array<Control, 2> Controls = {Control{Form1->UpDown1, Form1->StaticText1, 1},
                                       Control{Form1->UpDown2, Form1->StaticText2, 0}};
    static constexpr std::array<int, 12> WheelDeltas = {120, -120, 240, -360, 40, -40, 1, -1, 0, 1200, -1200, INT_MAX};
    static constexpr std::array<Qt::MouseButton, 3> Buttons = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};

    for (int Event = 0; Event < Events; ++Event) {
        Control& C = Controls[size_t(Between(0, 1))];
        const int H = C.UpDown->height();
        std::string What;
        switch (Between(0, 9)) {
        case 0:
        case 1:
        case 2:
        case 3: {  // a click on or beside the arrows, mostly with the left button
            const Qt::MouseButton Button = Between(0, 4) == 0 ? Buttons[size_t(Between(1, 2))] : Qt::LeftButton;
            const int Y = Between(0, 7) == 0 ? Between(-5, H + 5) : Between(0, H - 1);
            QTest::mouseClick(C.UpDown, Button, {}, QPoint(Between(0, C.UpDown->width() - 1), Y));
            if (Button == Qt::LeftButton && Y >= 0 && Y < H)
                C.Expected = std::clamp(C.Expected + (Y < (H + 1) / 2 ? 1 : -1), C.UpDown->Min(), C.UpDown->Max());
            What = "click at y " + std::to_string(Y);
            break;
        }
        case 4:
        case 5: {  // the arrow keys, now and then another key
            const int Pick = Between(0, 5);
            const Qt::Key Key = Pick < 2 ? Qt::Key_Up : Pick < 4 ? Qt::Key_Down : Pick == 4 ? Qt::Key_PageUp : Qt::Key_A;
            QTest::keyClick(C.UpDown, Key);
            if (Key == Qt::Key_Up || Key == Qt::Key_Down)
                C.Expected = std::clamp(C.Expected + (Key == Qt::Key_Up ? 1 : -1), C.UpDown->Min(), C.UpDown->Max());
            What = "key " + std::to_string(int(Key));
            break;
        }
        case 6:
        case 7: {  // a wheel turn: the position moves with the turn's sign, or not at all
            const int Delta = WheelDeltas[size_t(Between(0, int(WheelDeltas.size()) - 1))] * (Between(0, 1) ? 1 : -1);
            const int Before = C.UpDown->Position();
            SendWheel(C.UpDown, Delta);
            const int After = C.UpDown->Position();
            EXPECT_TRUE(Delta > 0 ? After >= Before : Delta < 0 ? After <= Before : After == Before)
                << "wheel " << Delta << " moved " << Before << " to " << After;
            C.Expected = After;
            What = "wheel " + std::to_string(Delta);
            break;
        }
        default: {  // a resize of the window, tiny to large
            Form1->resize(Between(1, 1200), Between(1, 600));
            QApplication::processEvents();
            What = "resize";
            break;
        }
        }

        for (const Control& Each : Controls) {
            const int Position = Each.UpDown->Position();
            ASSERT_EQ(Position, Each.Expected) << "event " << Event << ": " << What;
            ASSERT_EQ(Each.Shown->text().toInt(), Position) << "event " << Event << ": " << What;
        }
        const int ShownWidth = Form1->StaticText1->text().toInt();
        const int ShownPattern = Form1->StaticText2->text().toInt();
        const Pixels& Want = FreshPicture(ShownWidth, ShownPattern);
        ASSERT_TRUE(Form1->PaintBox1->Canvas().size() == QSize(SurfaceWidth, SurfaceHeight));
        ASSERT_TRUE(PixelsOf(Form1->PaintBox1->Canvas(), QRect(0, 0, SurfaceWidth, SurfaceHeight)) == Want)
            << "event " << Event << " (" << What << "): drawing area differs from width " << ShownWidth
            << ", pattern " << ShownPattern;
        ASSERT_TRUE(TestSurface && SurfacePixels(*TestSurface) == Want) << "event " << Event << ": surface";
        if (Event % GrabEvery == 0) {
            const QImage Shown = Form1->PaintBox1->grab().toImage();
            ASSERT_TRUE(PixelsOf(Shown, QRect(0, 0, SurfaceWidth, SurfaceHeight)) == Want)
                << "event " << Event << ": drawing area as shown";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TesterStress, ::testing::Values(20261222u, 7u));

}  // namespace
