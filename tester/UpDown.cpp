// SPDX-License-Identifier: MIT
#include "UpDown.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>

namespace tester {

// FMax and FPosition build on the members initialised before them, so the declaration order in the
// class matters. A Max below Min collapses the range: Min 5 and Max 2 give 5 to 5.
TUpDown::TUpDown(QWidget* Parent, int Min, int Max, int Position)
    : QWidget(Parent), FMin(Min), FMax(std::max(Min, Max)), FPosition(std::clamp(Position, FMin, FMax))
{
    // Without a focus policy the control would get no key events.
    setFocusPolicy(Qt::StrongFocus);
}

void TUpDown::SetPosition(int Value)
{
    // Runs neither callback; the event handlers do that, so setting a position from code triggers
    // no redraw of the picture.
    FPosition = std::clamp(Value, FMin, FMax);
    if (FAssociate) FAssociate->setText(QString::number(FPosition));
    update();
}

void TUpDown::SetAssociate(QLabel* Associate)
{
    FAssociate = Associate;
    // Setting the unchanged position again fills the new label.
    SetPosition(FPosition);
}

TUpDown::TArrow TUpDown::ArrowAt(int Y) const
{
    if (Y < 0 || Y >= height()) return TArrow::None;
    // Rounding up gives the middle row to the upper arrow: at height 25 rows 0 to 12 are up, 13 to
    // 24 down.
    return Y < (height() + 1) / 2 ? TArrow::Up : TArrow::Down;
}

bool TUpDown::Step(int64_t Delta)
{
    const int Old = FPosition;
    // Both terms fit in 64 bits, and the clamped sum fits the range's int.
    SetPosition(static_cast<int>(std::clamp<int64_t>(Old + Delta, FMin, FMax)));
    // A step against an end of the range reports false, so key and wheel handlers skip their
    // callback.
    return FPosition != Old;
}

void TUpDown::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    // Has to split the height as ArrowAt does, or the drawn buttons would not match the areas that
    // react.
    const int UpHeight = (height() + 1) / 2;
    const QRect Halves[2] = {QRect(0, 0, width(), UpHeight),
                             QRect(0, UpHeight, width(), height() - UpHeight)};
    const TArrow Arrows[2] = {TArrow::Up, TArrow::Down};
    for (int I = 0; I < 2; ++I) {
        QStyleOptionButton Option;
        Option.initFrom(this);
        Option.rect = Halves[I];
        Option.state |= FPressed == Arrows[I] ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &Option, &Painter, this);
        Option.rect = Halves[I].adjusted(3, 2, -3, -2);
        style()->drawPrimitive(I == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &Option, &Painter, this);
    }
}

void TUpDown::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton) return;
    FPressed = ArrowAt(Event->position().toPoint().y());
    // The position and its label change on the press; the owner hears of it only through OnMouseUp
    // on release.
    if (FPressed != TArrow::None) Step(FPressed == TArrow::Up ? 1 : -1);
    update();
}

void TUpDown::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton) FPressed = TArrow::None;
    update();
    if (OnMouseUp) OnMouseUp();
}

void TUpDown::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() != Qt::Key_Up && Event->key() != Qt::Key_Down) {
        // The base class ignores the event, which passes other keys on to the parent.
        QWidget::keyPressEvent(Event);
        return;
    }
    if (Step(Event->key() == Qt::Key_Up ? 1 : -1) && OnKeyOrWheelChange) OnKeyOrWheelChange();
}

void TUpDown::wheelEvent(QWheelEvent* Event)
{
    // One step per notch of 120 eighths of a degree; finer wheels add up to a
    // notch first. The remainder stays below one notch, so the sum never
    // overflows 64 bits.
    const int64_t Total = FWheelRemainder + int64_t(Event->angleDelta().y());
    // Three turns of 50 give totals of 50, 100 and 150: the third makes one step and leaves 30.
    // Division and remainder both truncate toward zero, so -150 steps down once and leaves -30.
    FWheelRemainder = static_cast<int>(Total % 120);
    Event->accept();
    if (Step(Total / 120) && OnKeyOrWheelChange) OnKeyOrWheelChange();
}

}  // namespace tester
