#pragma once

class QEvent;
class QObject;

namespace QMMistlark {

// The window system gives a pop-up that is up every click and key of the application: a click beside it only closes
// it (X11 gives the click to no other widget), and a key goes to it. A script's input is delivered the same way, or a
// click on the button of an open menu would reach the button and open the menu a second time, inside the first. GUI
// thread only.
class PopupInput
{
public:
    // Sends the event to the receiver, or, while a pop-up that does not hold the receiver is up, to that pop-up.
    static void deliver(QObject *receiver, QEvent *event);
};

} // namespace QMMistlark
