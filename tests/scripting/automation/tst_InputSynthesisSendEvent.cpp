#include "ChildRun.h"
#include "HangBound.h"
#include "ProgramWindows.h"
#include "TestApp.h"

#include "scripting/automation/InputSynthesis.h"

#include <QPointer>
#include <QtTest>

#include <memory>

using SupportTest::ProgramWindows;

class tst_InputSynthesisSendEvent : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { m_windows.reset(); }

    void sendEventDeliversEveryType_data();
    void sendEventDeliversEveryType();

private:
    // Made once per process: the rows of a child share it.
    std::unique_ptr<ProgramWindows> m_windows;
};

void tst_InputSynthesisSendEvent::sendEventDeliversEveryType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");
    const QStringList classes = ProgramWindows().classNames();
    for (const int type : {QEvent::Paint, QEvent::Show, QEvent::Hide, QEvent::Close}) {
        for (const QString &name : classes)
            QTest::newRow(qPrintable(QStringLiteral("%1 to %2").arg(type).arg(name))) << type << name;
    }
}

// Qt paints a widget only within its own paint cycle, and shows, hides and closes it through its own calls: an
// event that a script sends from outside them must not crash any widget of the program, shown or hidden.
void tst_InputSynthesisSendEvent::sendEventDeliversEveryType()
{
    QFETCH(int, type);
    QFETCH(QString, className);
    RUN_ROW_IN_SHARED_CHILD(HangBoundMs);
    if (!m_windows)
        m_windows = std::make_unique<ProgramWindows>();
    m_windows->show();
    QVector<QPointer<QWidget>> targets;
    for (QWidget *widget : m_windows->widgets()) {
        if (className == QLatin1String(widget->metaObject()->className()))
            targets << widget;
    }
    QVERIFY(!targets.isEmpty());
    for (const bool shown : {true, false}) {
        for (const QPointer<QWidget> &target : qAsConst(targets)) {
            if (!target)
                continue;
            if (!shown)
                target->hide();
            QMMistlark::InputSynthesis::sendEvent(target, type);
            QCoreApplication::processEvents();
        }
    }
}

TARSEL_APP_TEST_MAIN(tst_InputSynthesisSendEvent)
#include "tst_InputSynthesisSendEvent.moc"
