/*
 * Tests for AboutDialog: its information page, the legal page toggled by a button, how links
 * behave, legal notices added through addLegalNotice, and opening the dialog through
 * App::slotAbout. clickAnchorText and openLegalPage drive the legal QTextBrowser the way a user
 * would. Some tests run themselves again in a child process: one with QT_SCALE_FACTOR set to get a
 * short screen, one in a copy of the program with no licence file beside it, and the
 * hostile-resource rows. init turns links back on, because App is one shared instance that a test
 * may change.
 */
#include "QMWidgets/dialogs/AboutDialog.h"
#include "QMWidgets/app/App.h"
#include "ButtonLookup.h"
#include "ChildRun.h"
#include "HangBound.h"
#include "HostileResource.h"
#include "LinkCatcher.h"
#include "ModalAnswer.h"
#include "ScaledRun.h"
#include "TestApp.h"
#include "resources/Resources.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>

using QMWidgets::AboutDialog;
using QMWidgets::App;

namespace {

// Clicks the first anchor on the page whose visible text is the given one.
bool clickAnchorText(QTextBrowser *page, const QString &text)
{
    // find selects the first match; a null cursor means the text is not on the page.
    const QTextCursor found = page->document()->find(text);
    if (found.isNull())
        return false;
    QTextCursor inside(page->document());
    // One character into the match, so the click lands inside the anchor instead of on the
    // boundary before it.
    inside.setPosition(found.selectionStart() + 1);
    const QPoint point = page->cursorRect(inside).center();
    // Clicks go to the viewport, the widget of the scroll area that receives the mouse events.
    QTest::mouseClick(page->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    return true;
}

// Shows the box and turns to its legal page.
QTextBrowser *openLegalPage(AboutDialog &dialog)
{
    dialog.show();
    // Returns null when the dialog never gets exposed; each caller checks for that with QVERIFY.
    if (!QTest::qWaitForWindowExposed(&dialog))
        return nullptr;
    // The legal page is reached by clicking its button, the same way a user gets there.
    QTest::mouseClick(buttonWithText(&dialog, "&Legal Notices"), Qt::LeftButton);
    return dialog.findChild<QTextBrowser *>("AboutLegalInfo");
}

QString licencePath()
{
    // No separator is added: resourcesDirectory ends with a slash, as collectedNoticesAreAddedOnce
    // checks.
    return App::instance()->resourcesDirectory() + "LICENSE.LGPL";
}

// Set in the copy of this program that runs without a licence beside it.
const char s_licenceAway[] = "TARSEL_LICENCE_AWAY";

} // namespace

class tst_AboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void hostileResourcesShowNoPicture_data();
    void hostileResourcesShowNoPicture();
    void initTestCase();
    void init();

    void informationPage();
    void webAddressIsPlainWhenLinksAreDisabled();
    void legalNoticesToggleWithoutResizing();
    void shortScreenKeepsTheButtonsInView();
    void licenceLinkShowsThePlainText();
    void otherLinksOpenOutside();
    void missingLicenceLeavesThePage();
    void collectedNoticesAreAddedOnce();
    void slotAboutRunsOnTheMainWidget();
};

void tst_AboutDialog::initTestCase()
{
    Resources::init();
    QCoreApplication::setApplicationVersion("1.8.2");
    // The licence must exist exactly when the variable is not set; in the child copy, set up by
    // missingLicenceLeavesThePage, it must be missing.
    QVERIFY2(QFile::exists(licencePath()) != qEnvironmentVariableIsSet(s_licenceAway), qPrintable(licencePath()));
}

void tst_AboutDialog::init()
{
    // App is one instance shared by all tests, and webAddressIsPlainWhenLinksAreDisabled turns
    // links off, so each test starts with them on again.
    App::instance()->setLinksDisabled(false);
}

void tst_AboutDialog::informationPage()
{
    AboutDialog dialog;
    QCOMPARE(dialog.objectName(), QString("AboutDialog"));
    QCOMPARE(dialog.windowTitle(), QString("Tarsel Info"));
    auto *info = dialog.findChild<QLabel *>("AboutInfoLabel");
    QVERIFY(info);
    const QDate built = App::instance()->buildDate();
    const QString text = info->text();
    // The build date is shown as day.month.year, after the version set in initTestCase.
    QVERIFY2(text.contains("<CENTER>Tarsel v1.8.2 Build: " + built.toString("dd.MM.yyyy") + "<BR>"), qPrintable(text));
    QVERIFY2(text.contains(QString::number(built.year()) + " BORLUNE"), qPrintable(text));
    QVERIFY(text.contains("HREF=\"http://www.borlune.com\">www.borlune.com</A><BR>"));
    QVERIFY(text.contains("<IMG SRC=\":/pix/borlune.png\">"));
    QVERIFY(!QPixmap(":/pix/borlune.png").isNull());

    auto *logo = dialog.findChild<QLabel *>("LogoLabel");
    QVERIFY(logo);
    QCOMPARE(logo->size(), QSize(290, 290));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(logo->isVisible() && info->isVisible());
    QVERIFY(!dialog.findChild<QTextBrowser *>("AboutLegalInfo")->isVisible());
    // Ok takes focus when the dialog first shows.
    QCOMPARE(QApplication::focusWidget(), buttonWithText(&dialog, "&Ok"));
}

void tst_AboutDialog::webAddressIsPlainWhenLinksAreDisabled()
{
    App::instance()->setLinksDisabled(true);
    AboutDialog dialog;
    const QString text = dialog.findChild<QLabel *>("AboutInfoLabel")->text();
    // With links disabled the address appears as plain text and the label holds no anchor at all.
    QVERIFY(text.contains(" <BR>www.borlune.com<BR>"));
    QVERIFY(!text.contains("<A HREF"));
}

void tst_AboutDialog::legalNoticesToggleWithoutResizing()
{
    AboutDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The size before any toggling; switching pages in either direction must keep it.
    const QSize size = dialog.size();
    auto *legal = dialog.findChild<QTextBrowser *>("AboutLegalInfo");
    auto *logo = dialog.findChild<QLabel *>("LogoLabel");
    QPushButton *toggle = buttonWithText(&dialog, "&Legal Notices");
    QVERIFY(toggle);

    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(legal->isVisible());
    QVERIFY(!logo->isVisible());
    QCOMPARE(toggle->text(), QString("&Back"));
    QVERIFY(legal->toPlainText().contains("This Application Uses:"));
    QCOMPARE(dialog.size(), size);

    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(!legal->isVisible());
    QVERIFY(logo->isVisible());
    QCOMPARE(toggle->text(), QString("&Legal Notices"));
    QCOMPARE(dialog.size(), size);

    // Ok closes and comes back on the information page.
    QTest::mouseClick(toggle, Qt::LeftButton);
    QTest::mouseClick(buttonWithText(&dialog, "&Ok"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // Ok was pressed while the legal page was showing, yet the button reads Legal Notices again,
    // so the next opening starts on the information page.
    QCOMPARE(toggle->text(), QString("&Legal Notices"));
}

// At ratio 2 the offscreen screen counts as 400 x 300, shorter than the box: the box fits it, its pages scroll
// and both buttons stay in view and work.
void tst_AboutDialog::shortScreenKeepsTheButtonsInView()
{
    // Unless QT_SCALE_FACTOR is set, only this function is run again in a process scaled by 2, and
    // its result is checked here.
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        const ScaledRun run = runScaled({"shortScreenKeepsTheButtonsInView"}, "2");
        QVERIFY2(run.passed, qPrintable(run.output));
        return;
    }
    AboutDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect available = dialog.screen()->availableGeometry();
    // The whole frame, title bar included, must fit on the available part of the screen.
    QVERIFY2(available.contains(dialog.frameGeometry()),
             qPrintable(QStringLiteral("%1 x %2 at %3,%4 on a screen of %5 x %6")
                            .arg(dialog.width()).arg(dialog.height()).arg(dialog.x()).arg(dialog.y())
                            .arg(available.width()).arg(available.height())));
    for (const char *caption : {"&Legal Notices", "&Ok"}) {
        QPushButton *button = buttonWithText(&dialog, caption);
        QVERIFY(button);
        // The button's rectangle in dialog coordinates has to lie inside the dialog.
        const QRect shown(button->mapTo(&dialog, QPoint()), button->size());
        QVERIFY2(dialog.rect().contains(shown), caption);
    }
    auto *legal = dialog.findChild<QTextBrowser *>("AboutLegalInfo");
    QTest::mouseClick(buttonWithText(&dialog, "&Legal Notices"), Qt::LeftButton);
    QVERIFY(legal->isVisible());
    QTest::mouseClick(buttonWithText(&dialog, "&Ok"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

void tst_AboutDialog::licenceLinkShowsThePlainText()
{
    LinkCatcher desktop;
    AboutDialog dialog;
    QTextBrowser *legal = openLegalPage(dialog);
    QVERIFY(legal);
    QVERIFY(clickAnchorText(legal, "(more)"));

    QFile licence(licencePath());
    QVERIFY(licence.open(QIODevice::ReadOnly));
    // Shown as it is written: markup would swallow the address in angle brackets and the line breaks.
    QCOMPARE(legal->toPlainText(), QString::fromLatin1(licence.readAll()));
    QVERIFY(legal->toPlainText().contains("<https://fsf.org/>"));
    // The licence link stays inside the browser: nothing is handed to the desktop.
    QVERIFY(desktop.links().isEmpty());
    // In the page's own format, not in that of the link just clicked.
    for (QTextBlock block = legal->document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            QVERIFY2(!format.isAnchor() && !format.fontUnderline() && !format.hasProperty(QTextFormat::ForegroundBrush),
                     qPrintable(fragment.fragment().text().left(40)));
        }
    }
}

void tst_AboutDialog::otherLinksOpenOutside()
{
    LinkCatcher desktop;
    AboutDialog dialog;
    QTextBrowser *legal = openLegalPage(dialog);
    QVERIFY(legal);
    const QString before = legal->toHtml();
    QVERIFY(clickAnchorText(legal, "https://download.qt.io"));
    // The link goes to the desktop, and the page itself is left as it was.
    QCOMPARE(desktop.links(), QList<QUrl>{QUrl("https://download.qt.io")});
    QCOMPARE(legal->toHtml(), before);
}

// The licence is taken away beside a copy of this program: the tests running beside this one read the original's.
void tst_AboutDialog::missingLicenceLeavesThePage()
{
    if (!qEnvironmentVariableIsSet(s_licenceAway)) {
        // The parent runs a copy of the program from a temporary folder with the variable set, and
        // only the child checks the page.
        const QTemporaryDir folder;
        QProcessEnvironment away;
        away.insert(s_licenceAway, "1");
        const ChildRun run = runCopyInChild(folder.path(), {"missingLicenceLeavesThePage"}, away, HangBoundMs);
        QVERIFY2(run.passed, qPrintable(run.output));
        return;
    }
    QVERIFY(!QFile::exists(licencePath()));
    AboutDialog dialog;
    QTextBrowser *legal = openLegalPage(dialog);
    QVERIFY(legal);
    const QString before = legal->toHtml();
    QVERIFY(clickAnchorText(legal, "(more)"));
    // With no licence file, clicking "(more)" leaves the page unchanged.
    QCOMPARE(legal->toHtml(), before);
}

void tst_AboutDialog::collectedNoticesAreAddedOnce()
{
    App *app = App::instance();
    // The <!bundlepath!> marker is replaced by the resources directory when the notice is
    // collected.
    AboutDialog::addLegalNotice("<P>Notice at <!bundlepath!>notes.txt</P>");
    const QString expected = "<P>Notice at " + app->resourcesDirectory() + "notes.txt</P>";
    QVERIFY(app->resourcesDirectory().endsWith("/Resources/"));
    { AboutDialog first; }
    { AboutDialog second; }
    // Two dialogs were built, yet the notice appears in the collected text once.
    QCOMPARE(app->legalNotice().count(expected), 1);

    AboutDialog::addLegalNotice("<P>Later</P>");
    { AboutDialog third; }
    QCOMPARE(app->legalNotice().count(expected), 1);
    // A notice added later is appended after the earlier one, and the earlier one is still not
    // repeated.
    QVERIFY(app->legalNotice().endsWith(expected + "<P>Later</P>"));
}

void tst_AboutDialog::slotAboutRunsOnTheMainWidget()
{
    App *app = App::instance();
    QWidget window;
    window.show();
    // Set as the main widget, so slotAbout shows the dialog as its child.
    app->setMainWidget(&window);
    QWidget *seenParent = nullptr;
    QString seenName;
    answerNextModal(this, [&](QWidget *modal) {
        seenParent = modal->parentWidget();
        seenName = modal->objectName();
        QTest::mouseClick(buttonWithText(modal, "&Ok"), Qt::LeftButton);
    });
    app->slotAbout();
    QCOMPARE(seenName, QString("AboutDialog"));
    QCOMPARE(seenParent, &window);
    // After Ok, the window has no AboutDialog child left.
    QVERIFY(!window.findChild<AboutDialog *>());
}

void tst_AboutDialog::hostileResourcesShowNoPicture_data()
{
    addHostileResourceRows();
}

// A legal notice that names a hostile file as a picture is shown without it, at once.
void tst_AboutDialog::hostileResourcesShowNoPicture()
{
    // The row runs in its own process, bounded by the hostile-row timeout.
    RUN_ROW_IN_CHILD(HostileRowTimeoutMs);
    const HostileResource hostile = makeHostileResource(TestApp::homePath());
    AboutDialog::addLegalNotice(richTextShowing(hostile.path));
    // Its excess() must come back empty; the text it returns otherwise is used as the failure
    // message.
    const RouteCost cost;
    AboutDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Turns to the legal page, which holds the notice naming the hostile file.
    dialog.showInfoPage(false);
    auto *page = dialog.findChild<QTextBrowser *>("AboutLegalInfo");
    // Text after the picture is still shown, so the page was laid out even though the picture was
    // left out.
    QVERIFY(page->toPlainText().contains("after"));
    // Grabbing forces a full paint of the dialog with the legal page showing.
    QVERIFY(!dialog.grab().isNull());
    QVERIFY2(cost.excess().isEmpty(), qPrintable(cost.excess()));
}

TARSEL_APP_TEST_MAIN(tst_AboutDialog)
#include "tst_AboutDialog.moc"
