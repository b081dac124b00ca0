// SPDX-License-Identifier: MIT
// An up-down control: two stacked arrow buttons that step a position by 1
// within [Min, Max], stopping at either end and never wrapping. The position
// shows at once in the associated label as a decimal number.
#pragma once

#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace tester {

class TUpDown : public QWidget {
public:
    TUpDown(QWidget* Parent, int Min, int Max, int Position);

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Position() const { return FPosition; }

    // Clamps Value to [Min, Max]; the associate shows the new position.
    void SetPosition(int Value);

    // The label that shows the position; null for none.
    void SetAssociate(QLabel* Associate);

    // After every release of a mouse button that the control received, of any
    // button and wherever the pointer then is.
    std::function<void()> OnMouseUp;

    // After every change of the position by the keyboard (up and down keys)
    // or the mouse wheel.
    std::function<void()> OnKeyOrWheelChange;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;

private:
    enum class TArrow { None, Up, Down };

    // The upper arrow takes the upper half, the middle row included.
    TArrow ArrowAt(int Y) const;
    // Moves by Delta, stopping at either end; true when the position changed.
    bool Step(int64_t Delta);

    int FMin;
    int FMax;
    int FPosition;
    QLabel* FAssociate = nullptr;
    TArrow FPressed = TArrow::None;
    int FWheelRemainder = 0;
};

}  // namespace tester
