#pragma once

#include <QObject>

namespace QMMistlark {

// A menu shown with exec() runs a loop of its own until it hides, and keeps track of one such loop only: opened again
// while it is up (a button's click(), showMenu() or pressed() from a script's handler), it runs a second loop inside
// the first, and once it hides, the first would run for ever, with every wait and Stop of the script below it. So
// every loop of a menu ends as it hides, and an opening of a menu that is already up closes it, as a click on its
// button does. GUI thread only.
class MenuLoops : public QObject
{
    Q_OBJECT

public:
    // Starts watching the application's menus; later calls do nothing.
    static void watch();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MenuLoops(QObject *parent);
    void openedAgain();
    void forget(QObject *menu);
};

} // namespace QMMistlark
