#pragma once

class QWidget;

namespace QMWidgets {

// Fits a window's size and, once it has been given one or has been shown, its place into the available area of
// the screen it opens on, frame included, down to the window's minimum size: a size saved on a larger screen, or
// at a smaller scale, would open the window partly off the screen. Before the window manager has framed the window,
// the frame of another shown window counts; the window is fitted once more as soon as its own frame is known.
void fitIntoScreen(QWidget *window);

} // namespace QMWidgets
