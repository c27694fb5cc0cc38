#include "ButtonLookup.h"
#include "ChildRun.h"
#include "DesktopStandIn.h"
#include "ModalAnswer.h"
#include "TestApp.h"

#include "QMWidgets/desktop/ScreenMeasurer.h"

#include <QPointer>
#include <QPushButton>
#include <QScreen>

using QMWidgets::ScreenCropper;
using QMWidgets::ScreenMeasurer;

class tst_ScreenMeasurer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void measuresTheDraggedRectangle_data();
    void measuresTheDraggedRectangle();
    void grabReportsDoneWithoutShowing();
    void ownerMayDeleteItOnDone();
    void closingReportsQuit_data();
    void closingReportsQuit();
    void secondGrabShowsTheNewDesktop();
    void cursorFollowsThePointer();
    void keyAShowsTheAboutBox();

private:
    // Shown as a normal window smaller than the screen, so the stand-in stays the desktop that is grabbed.
    void showSmall(ScreenMeasurer &measurer);

    DesktopStandIn *m_desktop = nullptr;
};

void tst_ScreenMeasurer::initTestCase()
{
    // The measurer grabs the screen and takes the cursor: never on a desktop that someone is using.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QFAIL("this test runs only on the offscreen platform");
}

void tst_ScreenMeasurer::init()
{
    m_desktop = new DesktopStandIn;
    m_desktop->setPicture(DesktopStandIn::pattern(1));
    m_desktop->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_desktop));
}

void tst_ScreenMeasurer::cleanup()
{
    delete m_desktop;
    m_desktop = nullptr;
    // Pops override cursors one at a time until the stack is empty, so a cursor left by one test
    // does not carry into the next.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void tst_ScreenMeasurer::showSmall(ScreenMeasurer &measurer)
{
    measurer.setGeometry(100, 100, 400, 300);
    measurer.show();
    QVERIFY(QTest::qWaitForWindowActive(&measurer));
}

void tst_ScreenMeasurer::measuresTheDraggedRectangle_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("size");
    // Both end pixels count: 299 - 100 + 1 = 200 wide and 149 - 100 + 1 = 50 high.
    QTest::newRow("down and to the right") << QPoint(100, 100) << QPoint(299, 149) << "200x50";
    QTest::newRow("up and to the left measures the same") << QPoint(299, 149) << QPoint(100, 100) << "200x50";
    // Only the vertical direction is reversed here; the size is still 200x50.
    QTest::newRow("up and to the right") << QPoint(100, 149) << QPoint(299, 100) << "200x50";
    QTest::newRow("a plain click is one pixel") << QPoint(40, 30) << QPoint(40, 30) << "1x1";
    // Rows 50, 51 and 52 make a height of 3.
    QTest::newRow("a few pixels high") << QPoint(10, 50) << QPoint(309, 52) << "300x3";
}

void tst_ScreenMeasurer::measuresTheDraggedRectangle()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, size);
    ScreenMeasurer measurer;
    measurer.grabScreen();
    showSmall(measurer);

    QTest::mousePress(&measurer, Qt::LeftButton, Qt::NoModifier, from);
    // Sent directly with the left button in the buttons state, so the measurer treats it as a drag
    // in progress and measures before any release.
    QMouseEvent move(QEvent::MouseMove, to, measurer.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&measurer, &move);
    QCOMPARE(measurer.sizeText(), size);
    // The label is painted while measuring, whichever place it takes.
    QVERIFY(!measurer.grab().isNull());
    QTest::mouseRelease(&measurer, Qt::LeftButton, Qt::NoModifier, to);
    QCOMPARE(measurer.sizeText(), size);
}

void tst_ScreenMeasurer::grabReportsDoneWithoutShowing()
{
    ScreenMeasurer measurer;
    // String-based signals are used so each spy watches exactly one of the two done overloads.
    QSignalSpy done(&measurer, SIGNAL(done()));
    QSignalSpy doneWithPiece(&measurer, SIGNAL(done(QPixmap)));
    measurer.grabScreen();
    // done() has already fired once, synchronously, by the time grabScreen returns, and the
    // measurer stays hidden.
    QCOMPARE(done.count(), 1);
    QVERIFY(measurer.isHidden());

    showSmall(measurer);
    dragSelection(&measurer, QPoint(10, 10), QPoint(50, 50));
    // A finished drag emits neither done() again nor done(QPixmap), and the measurer stays on
    // screen.
    QCOMPARE(done.count(), 1);
    QCOMPARE(doneWithPiece.count(), 0);
    QVERIFY(measurer.isVisible());
}

// The grab went on with the measurer after done(): an owner that deleted it there made it read freed memory
// (in a process of its own: that aborts the sanitizer build).
void tst_ScreenMeasurer::ownerMayDeleteItOnDone()
{
    if (ranRowInChild())
        return;
    QPointer<ScreenMeasurer> measurer = new ScreenMeasurer;
    int done = 0;
    connect(measurer, &ScreenMeasurer::done, [&] {
        ++done;
        // Deleting from the slot makes the rest of grabScreen run after its object is gone;
        // QPointer turns null so the checks below stay valid.
        delete measurer;
    });
    measurer->grabScreen();
    QCOMPARE(done, 1);
    QVERIFY(measurer.isNull());
    // The cross cursor must be gone even though the measurer was deleted in the middle of
    // grabScreen.
    QVERIFY2(!QGuiApplication::overrideCursor(), "a cursor of the measurer stayed on the application's stack");
}

void tst_ScreenMeasurer::closingReportsQuit_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("slotClose") << false;
    QTest::newRow("Escape") << true;
}

void tst_ScreenMeasurer::closingReportsQuit()
{
    QFETCH(bool, byEscape);
    ScreenMeasurer measurer;
    measurer.grabScreen();
    showSmall(measurer);
    QStringList events;
    connect(&measurer, &ScreenMeasurer::doQuit, [&] { events << "doQuit"; });
    connect(&measurer, &ScreenCropper::closed, [&] { events << "closed"; });
    connect(&measurer, &ScreenCropper::escaped, [&] { events << "escaped"; });
    if (byEscape)
        QTest::keyClick(&measurer, Qt::Key_Escape);
    else
        measurer.slotClose();
    // Escape gives doQuit and then escaped; slotClose gives only doQuit, and neither ending emits
    // closed.
    QCOMPARE(events, byEscape ? QStringList({"doQuit", "escaped"}) : QStringList({"doQuit"}));
    QVERIFY(measurer.isHidden());
    QVERIFY2(!QGuiApplication::overrideCursor(), "a cursor of the measurer stayed on the application's stack");
}

void tst_ScreenMeasurer::secondGrabShowsTheNewDesktop()
{
    ScreenMeasurer measurer;
    measurer.grabScreen();
    showSmall(measurer);
    // The 800 x 600 desktop is centred in the 400 x 300 window; its top-left corner stays clear of the help
    // box, which grows to two thirds of the window's height to hold its text.
    const QRect corner(0, 0, 100, 40);
    // (800 - 400) / 2 = 200 and (600 - 300) / 2 = 150, so window pixel 0,0 shows desktop pixel
    // 200,150.
    const QRect shownPart = corner.translated(200, 150);
    QImage shown = measurer.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(shown.copy(corner) == m_desktop->picture().copy(shownPart));

    m_desktop->setPicture(DesktopStandIn::pattern(2));
    // The pattern changes before the second grab, so a stale picture would fail the comparison
    // below.
    measurer.grabScreen();
    shown = measurer.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(shown.copy(corner) == m_desktop->picture().copy(shownPart), "the previous desktop is still shown");
}

void tst_ScreenMeasurer::cursorFollowsThePointer()
{
    ScreenMeasurer measurer;
    measurer.grabScreen();
    showSmall(measurer);
    QVERIFY(QGuiApplication::overrideCursor());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&measurer, &leave);
    // Leaving the window takes the cross cursor off the stack.
    QVERIFY2(!QGuiApplication::overrideCursor(), "a cursor of the measurer stayed after the pointer left");

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&measurer, &enter);
    // Two enters in a row still push only one cursor: the single leave below empties the stack.
    QApplication::sendEvent(&measurer, &enter);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QApplication::sendEvent(&measurer, &leave);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_ScreenMeasurer::keyAShowsTheAboutBox()
{
    ScreenMeasurer measurer;
    measurer.grabScreen();
    showSmall(measurer);
    QString shown;
    answerNextModal(this, [&shown](QWidget *box) {
        shown = box->objectName();
        buttonWithText(box, "&Ok")->click();
    });
    QTest::keyClick(&measurer, Qt::Key_A);
    QCOMPARE(shown, QString("AboutDialog"));
    // Closing the about box leaves the measurer showing.
    QVERIFY(measurer.isVisible());
}

TARSEL_APP_TEST_MAIN(tst_ScreenMeasurer)
#include "tst_ScreenMeasurer.moc"
