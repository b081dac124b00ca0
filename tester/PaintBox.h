// SPDX-License-Identifier: MIT
// A paint box: a rectangle of its parent's client area without a native
// window of its own. Its canvas is an image exactly as large as the box, shown
// one to one; the paint handler draws into that canvas.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace tester {

class TPaintBox : public QWidget {
public:
    explicit TPaintBox(QWidget* Parent);

    // Runs at every paint event of the box, before the canvas is shown.
    std::function<void()> OnPaint;

    // Copies Image unscaled into the canvas with its top-left pixel at the
    // box's top-left corner; whatever lies outside the box is cut off. Asks for
    // the box to be shown again, except inside its own paint event, which
    // shows the canvas anyway.
    void Draw(const QImage& Image);

    // The canvas as it will next be shown.
    const QImage& Canvas();

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    // Keeps the canvas as large as the box. New canvas pixels start as the
    // window's background, as a platform paint box shows its parent until it
    // is drawn on.
    void FitCanvas();

    QImage FCanvas;
    bool FPainting = false;
};

}  // namespace tester
