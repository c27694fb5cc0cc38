/*
 * Checks that PopupInput::deliver hands a mouse or key press to the widget the window system would
 * pick while a pop-up may be up. Each row builds a window with one button, optionally pops a menu
 * up away from it, and watches both widgets with press counters. One press is then delivered to
 * the row's intended receiver, and the row checks which widget saw it and whether the menu is
 * still visible.
 */
#include "scripting/engine/PopupInput.h"

#include "TestApp.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

using QMMistlark::PopupInput;

namespace {

// Counts the presses of the mouse and the keyboard that reach the widget.
class PressCounter : public QObject
{
public:
    explicit PressCounter(QWidget *widget) { widget->installEventFilter(this); }

    int presses = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
            ++presses;
        // Counts without consuming: the base filter returns false, so the press still goes on to
        // the widget.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class tst_PopupInput : public QObject
{
    Q_OBJECT

private slots:
    void inputWhileAPopupIsUp_data();
    void inputWhileAPopupIsUp();
};

void tst_PopupInput::inputWhileAPopupIsUp_data()
{
    QTest::addColumn<bool>("popupUp");
    QTest::addColumn<bool>("mouse");
    QTest::addColumn<QString>("meantFor");
    QTest::addColumn<QString>("reaches");
    QTest::addColumn<bool>("popupStays");
    QTest::newRow("no pop-up: the click reaches its widget") << false << true << "button" << "button" << false;
    QTest::newRow("no pop-up: the key reaches its widget") << false << false << "button" << "button" << false;
    // As the window system does: the pop-up takes the click and closes, and the widget beside it gets nothing.
    QTest::newRow("a click beside the pop-up closes it") << true << true << "button" << "menu" << false;
    QTest::newRow("a key goes to the pop-up") << true << false << "button" << "menu" << true;
    QTest::newRow("a click on the pop-up reaches it") << true << true << "menu" << "menu" << true;
}

void tst_PopupInput::inputWhileAPopupIsUp()
{
    QFETCH(bool, popupUp);
    QFETCH(bool, mouse);
    QFETCH(QString, meantFor);
    QFETCH(QString, reaches);
    QFETCH(bool, popupStays);
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("beside"), &window);
    button->setGeometry(10, 10, 100, 30);
    window.resize(400, 300);
    window.show();
    QMenu menu;
    menu.addAction(QStringLiteral("one"));
    if (popupUp) {
        // Away from the button, so that the click on it lies beside the menu.
        menu.popup(window.mapToGlobal(QPoint(200, 150)));
        // The row starts only once the menu is the active pop-up, the state in which deliver must
        // redirect input.
        QTRY_VERIFY(QApplication::activePopupWidget() == &menu);
    }
    PressCounter onButton(button);
    PressCounter onMenu(&menu);

    QWidget *receiver = meantFor == QLatin1String("menu") ? static_cast<QWidget *>(&menu) : button;
    if (mouse) {
        // The position is in the receiver's own coordinates: on the button, (5,5) is window point
        // (15,15), well away from the menu at (200,150).
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        PopupInput::deliver(receiver, &press);
    } else {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        PopupInput::deliver(receiver, &key);
    }

    // Exactly one press on the named widget and none on the other, so a press delivered twice, or
    // to both, fails the row.
    QCOMPARE(onButton.presses, reaches == QLatin1String("button") ? 1 : 0);
    QCOMPARE(onMenu.presses, reaches == QLatin1String("menu") ? 1 : 0);
    // Rows without a pop-up expect false, since the menu was never shown.
    QCOMPARE(menu.isVisible(), popupStays);
}

TARSEL_APP_TEST_MAIN(tst_PopupInput)
#include "tst_PopupInput.moc"
