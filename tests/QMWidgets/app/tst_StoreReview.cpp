/*
 * Tests the rules that decide when the program prompts the user to rate it: a count of prompts per
 * window of about a year, a count of calls that sets the spacing between prompts, and a stored
 * date the window starts from. Each scenario that makes requests runs in a new process of this
 * same executable, started with childFlag, so state passes between runs only through the settings
 * store. The parent syncs its own settings object after each run and reads the counters back. init
 * clears all three counters and turns the reminder on again, so every test starts from an empty
 * window.
 */
#include "QMWidgets/app/App.h"
#include "QMWidgets/app/Os.h"
#include "ButtonLookup.h"
#include "ModalAnswer.h"
#include "TestApp.h"
#include "LinkCatcher.h"

#include <QProcess>
#include <QPushButton>
#include <QSettings>

#include <climits>
#include <cstdio>
#include <cstring>

using namespace QMWidgets;

namespace {

// run() passes this as argv[1], and main checks it. A process that sees it plays the reviewRun
// role instead of running the test slots.
const char childFlag[] = "--review-run";

// One run of a program that asks for a store review: a process of its own on the test's home.
// Arguments: force (0 or 1), interval, the text of the button that answers a prompt, the number of requests.
int reviewRun(int argc, char **argv)
{
    // Only the program name reaches App, so the flag and the run's arguments never reach Qt's
    // argument handling. appArgc must outlive app, because a Qt application keeps a reference to
    // its argc.
    int appArgc = 1;
    App app(appArgc, argv, QStringLiteral("Borlune"), QStringLiteral("Tarsel"));
    fillAppHandlers();
    // The check comes after App is built. Six entries are needed: the program, the flag, force,
    // interval, answer and requests. With fewer, the run exits with 2, and run() then reports
    // prompts as -1.
    if (argc < 6)
        return 2;
    // Only the exact text "1" counts as forced; run() sends "1" or "0".
    const bool force = std::strcmp(argv[2], "1") == 0;
    // atoi gives 0 for text that is not a number. intervalBelowOneCountsAsOne passes 0 on purpose.
    setStoreReviewInterval(std::atoi(argv[3]));
    const QString answer = QString::fromUtf8(argv[4]);
    const int requests = std::atoi(argv[5]);

    // Links for these schemes are gathered in catcher and printed below as link= lines.
    LinkCatcher catcher({"http", "https", "mailto", "ms-windows-store"});
    int prompts = 0;
    QObject context;
    // This is declared as std::function rather than auto so the lambda can pass itself by
    // reference. Each call counts the modal, clicks the button whose text matches answer if there
    // is one, and hands itself to answerNextModal again. That way a second prompt in the same run
    // would be counted as well.
    std::function<void(QWidget *)> answerPrompt = [&](QWidget *modal) {
        ++prompts;
        if (QPushButton *button = buttonWithText(modal, answer))
            button->click();
        answerNextModal(&context, answerPrompt);
    };
    answerNextModal(&context, answerPrompt);
    // All requests run in one process. This is how requestsOverSeveralRuns shows that a second
    // request in the same run brings no second prompt.
    for (int i = 0; i < requests; ++i)
        requestStoreReview(force);
    // Key=value lines on stdout are what run() parses, along with the exit code and the settings
    // store.
    std::printf("prompts=%d\n", prompts);
    for (const QString &link : catcher.linkTexts())
        std::printf("link=%s\n", qPrintable(link));
    return 0;
}

// prompts stays -1 when the child failed or printed no prompts= line. No test expects -1, so a
// failed run fails the comparison.
struct Run
{
    int prompts = -1;
    QStringList links;
};

} // namespace

class tst_StoreReview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void countAfter_data();
    void countAfter();
    void limit_data();
    void limit();
    void requestsOverSeveralRuns();
    void limitResetsAfterAYear();
    void declinedPromptsStillCount();
    void rateAnswerOpensTheRatePage();
    void intervalBelowOneCountsAsOne();

private:
    Run run(bool force, int interval, const QString &answer = "&Later", int requests = 1);
    int stored(const QString &key);
    void setDaysBack(int days);

    // This is taken from App::instance() when the test object is built, which main does after
    // making its TestApp.
    App *m_app = App::instance();
};

void tst_StoreReview::init()
{
    // The keys are removed through settings() with the group prefix written out. The tests' own
    // reads and writes go through App::value and setValue with bare keys.
    for (const char *key : {"RequestedReviewsCount", "RequestedReviewsCalls", "RequestedReviewsLastDate"})
        m_app->settings()->remove(QStringLiteral("Tarsel/") + key);
    m_app->setValue("AutoReminder", true);
}

Run tst_StoreReview::run(bool force, int interval, const QString &answer, int requests)
{
    Run result;
    QProcess child;
    // The child's stderr reaches the test log, while stdout stays separate for parsing.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {childFlag, force ? "1" : "0", QString::number(interval), answer, QString::number(requests)});
    // The run may take up to 60 seconds. A timeout or a nonzero exit leaves result with prompts -1
    // and no links.
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
        qWarning("review run failed: %s", qPrintable(child.errorString()));
        return result;
    }
    // mid(8) and mid(5) skip the "prompts=" and "link=" prefixes.
    for (const QString &line : QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n')) {
        if (line.startsWith("prompts="))
            result.prompts = line.mid(8).toInt();
        else if (line.startsWith("link="))
            result.links << line.mid(5);
    }
    // The child wrote the counters through its own settings object. sync picks up those changes
    // from disk before stored() reads them.
    m_app->settings()->sync();
    return result;
}

int tst_StoreReview::stored(const QString &key)
{
    // -1 marks a key that was never written.
    return m_app->value(key, -1).toInt();
}

void tst_StoreReview::setDaysBack(int days)
{
    // The date is stored in yyyy-MM-dd form; limit_data's "garbage" row does not match that form.
    m_app->setValue("RequestedReviewsLastDate", QDate::currentDate().addDays(-days).toString("yyyy-MM-dd"));
}

void tst_StoreReview::countAfter_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("next");
    QTest::newRow("usual") << 5 << 6;
    QTest::newRow("from zero") << 0 << 1;
    // The count wraps to 1 instead of overflowing past INT_MAX, and a negative stored count such
    // as -5 also starts again at 1.
    QTest::newRow("largest starts again at 1") << INT_MAX << 1;
    QTest::newRow("negative starts again at 1") << -5 << 1;
}

void tst_StoreReview::countAfter()
{
    QFETCH(int, count);
    QFETCH(int, next);
    QCOMPARE(QMWidgets::countAfter(count), next);
}

void tst_StoreReview::limit_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("date"); // days back, or the stored text itself
    QTest::addColumn<bool>("reached");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("countAfter");
    // With no stored date, the window starts today, and all 3 prompts of the limit remain.
    QTest::newRow("fresh") << 0 << "" << false << 3 << 0;
    QTest::newRow("two within the year") << 2 << "365" << false << 1 << 2;
    // The last day of the window is still in it, for three requests and for fewer.
    QTest::newRow("two, last day of the window") << 2 << "366" << false << 1 << 2;
    // The window reaches 366 days back. A count of 3 dated 366 days ago is still at the limit. At
    // 367 days it resets to count 0, 3 remaining and calls 0.
    QTest::newRow("three, last day of the window") << 3 << "366" << true << 0 << 3;
    QTest::newRow("three today") << 3 << "0" << true << 0 << 3;
    // A date 5 days ahead does not reset the window, so the stored count stands.
    QTest::newRow("three, date in the future") << 3 << "-5" << true << 0 << 3;
    QTest::newRow("two, date in the future") << 2 << "-5" << false << 1 << 2;
    QTest::newRow("three, window over: reset") << 3 << "367" << false << 3 << 0;
    // A date that cannot be parsed is taken as today, so a count of 3 stays at the limit.
    QTest::newRow("unreadable date counts as today") << 3 << "garbage" << true << 0 << 3;
}

void tst_StoreReview::limit()
{
    QFETCH(int, count);
    QFETCH(QString, date);
    QFETCH(bool, reached);
    QFETCH(int, remaining);
    QFETCH(int, countAfter);
    m_app->setValue("RequestedReviewsCount", count);
    m_app->setValue("RequestedReviewsCalls", 7);
    // The date column holds a number of days back, an empty string for no stored date, or any
    // other text, which is stored exactly as written.
    bool isNumber = false;
    const int daysBack = date.toInt(&isNumber);
    if (isNumber)
        setDaysBack(daysBack);
    else if (!date.isEmpty())
        m_app->setValue("RequestedReviewsLastDate", date);

    QCOMPARE(isStoreReviewLimitReached(), reached);
    QCOMPARE(remainingStoreReviews(), remaining);
    QCOMPARE(requestedReviewsCount(), countAfter);
    // A reset shows as countAfter differing from count; for example, row "three, window over" goes
    // from 3 to 0. Then the calls, set to 7 above, fall to 0, and the date moves to today.
    const bool reset = countAfter != count;
    QCOMPARE(requestedReviewsCalls(), reset ? 0 : 7);
    // With no stored date, reading the limit also stores today.
    if (reset || date.isEmpty())
        QCOMPARE(lastReviewRequestDate(), QDate::currentDate());
}

void tst_StoreReview::requestsOverSeveralRuns()
{
    // First run: no request yet, so the prompt comes; a second request in the same run does nothing.
    QCOMPARE(run(false, 2, "&Later", 2).prompts, 1);
    QCOMPARE(stored("RequestedReviewsCount"), 1);
    QCOMPARE(stored("RequestedReviewsCalls"), 1);
    QCOMPARE(lastReviewRequestDate(), QDate::currentDate());

    // A prompt comes when the calls stored before the request, taken modulo the interval, give 0.
    // Here 1 % 2 gives no prompt, and then 2 % 2 gives one.
    QCOMPARE(run(false, 2).prompts, 0); // 1 % 2
    QCOMPARE(stored("RequestedReviewsCount"), 1);
    QCOMPARE(stored("RequestedReviewsCalls"), 2);
    QCOMPARE(run(false, 2).prompts, 1); // 2 % 2
    QCOMPARE(stored("RequestedReviewsCount"), 2);
    QCOMPARE(stored("RequestedReviewsCalls"), 3);
    QCOMPARE(run(true, 2).prompts, 1); // forced past the interval
    QCOMPARE(stored("RequestedReviewsCount"), 3);
    QCOMPARE(stored("RequestedReviewsCalls"), 4);
    // A count of 3 is the limit, so none remain.
    QCOMPARE(remainingStoreReviews(), 0);

    // Not even forced past the limit, and the calls stop counting.
    QCOMPARE(run(true, 2).prompts, 0);
    QCOMPARE(stored("RequestedReviewsCount"), 3);
    QCOMPARE(stored("RequestedReviewsCalls"), 4);
}

void tst_StoreReview::limitResetsAfterAYear()
{
    m_app->setValue("RequestedReviewsCount", 3);
    m_app->setValue("RequestedReviewsCalls", 9);
    // 367 days puts the date outside the window. The stored count 3 and calls 9 reset, and the
    // request counts as the first of a new window, with calls 0 % 2 giving a prompt.
    setDaysBack(367);
    QCOMPARE(run(false, 2).prompts, 1);
    QCOMPARE(stored("RequestedReviewsCount"), 1);
    QCOMPARE(stored("RequestedReviewsCalls"), 1);
    QCOMPARE(lastReviewRequestDate(), QDate::currentDate());
}

void tst_StoreReview::declinedPromptsStillCount()
{
    // With the reminder off, no prompt shows, yet count, calls and date each advance as if one
    // had.
    m_app->setValue("AutoReminder", false);
    QCOMPARE(run(false, 2).prompts, 0);
    QCOMPARE(stored("RequestedReviewsCount"), 1);
    QCOMPARE(stored("RequestedReviewsCalls"), 1);
    QCOMPARE(lastReviewRequestDate(), QDate::currentDate());

    // A count of calls that can go no higher starts again at 1.
    m_app->setValue("AutoReminder", true);
    m_app->setValue("RequestedReviewsCalls", INT_MAX);
    QCOMPARE(run(false, 2).prompts, 0);
    // After INT_MAX the calls read 1. INT_MAX % 2 is 1, so no prompt comes.
    QCOMPARE(stored("RequestedReviewsCalls"), 1);
}

void tst_StoreReview::rateAnswerOpensTheRatePage()
{
    // The answer texts keep the & mnemonic marker, as the button text does.
    const Run rated = run(false, 2, "&Rate It Now");
    QCOMPARE(rated.prompts, 1);
    QCOMPARE(rated.links, QStringList{"https://apps.borlune.com/rate.php?appname=tarsel"});
    // Either answer turns the reminder setting off; only the rate answer opens a link.
    QVERIFY(!m_app->value("AutoReminder", true).toBool());

    // init() runs again between the two runs, clearing the counters and turning the reminder back
    // on.
    init();
    const Run declined = run(false, 2, "&Don't ask me again");
    QCOMPARE(declined.prompts, 1);
    QCOMPARE(declined.links, QStringList());
    QVERIFY(!m_app->value("AutoReminder", true).toBool());
}

void tst_StoreReview::intervalBelowOneCountsAsOne()
{
    m_app->setValue("RequestedReviewsCount", 1);
    m_app->setValue("RequestedReviewsCalls", 1);
    // An interval of 0 is taken as 1. Calls 1 % 1 gives 0, so the prompt comes and the count goes
    // from 1 to 2.
    QCOMPARE(run(false, 0).prompts, 1);
    QCOMPARE(stored("RequestedReviewsCount"), 2);
}

int main(int argc, char **argv)
{
    // This check comes before TestApp is built. A child run therefore makes only its own App and
    // never runs the test slots.
    if (argc > 1 && std::strcmp(argv[1], childFlag) == 0)
        return reviewRun(argc, argv);
    TestApp app(argc, argv);
    tst_StoreReview test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_StoreReview.moc"
