// SPDX-License-Identifier: MIT
#include "PaintBox.h"

#include <QPainter>

namespace tester {

TPaintBox::TPaintBox(QWidget* Parent) : QWidget(Parent)
{
    // The box paints every one of its pixels from the canvas.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const QImage& TPaintBox::Canvas()
{
    FitCanvas();
    return FCanvas;
}

void TPaintBox::Draw(const QImage& Image)
{
    FitCanvas();
    // A box without area has a null canvas, on which no painter can be opened.
    if (FCanvas.isNull()) return;
    QPainter Painter(&FCanvas);
    Painter.setCompositionMode(QPainter::CompositionMode_Source);
    Painter.drawImage(0, 0, Image);
    Painter.end();
    // An update() during paintEvent would queue another paint event, whose handler draws again,
    // and so repaint without end.
    if (!FPainting) update();
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    FPainting = true;
    if (OnPaint) OnPaint();
    FPainting = false;
    FitCanvas();
    QPainter Painter(this);
    Painter.drawImage(0, 0, FCanvas);
}

void TPaintBox::FitCanvas()
{
    if (FCanvas.size() == size()) return;
    QImage Canvas(size(), QImage::Format_RGB32);
    if (Canvas.isNull()) {
        FCanvas = Canvas;
        return;
    }
    Canvas.fill(palette().color(backgroundRole()));
    // The old picture keeps its place at the top left: a larger box gains background to the right
    // and below, a smaller one cuts it off.
    if (!FCanvas.isNull()) QPainter(&Canvas).drawImage(0, 0, FCanvas);
    FCanvas = Canvas;
}

}  // namespace tester
