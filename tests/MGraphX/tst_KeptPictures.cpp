#include "MGraphX/KeptPictures.h"
#include "MGraphX/OutsideResources.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWidget>
#include <QtTest>

namespace KeptPictures = MGraphX::KeptPictures;

namespace {

const QByteArray First("first");
const QByteArray Second("second");

QHash<QByteArray, qint64> picture(const QByteArray &identity, qint64 pixels)
{
    return {{identity, pixels}};
}

} // namespace

class tst_KeptPictures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void aPictureCountsOnceForAllDocuments();
    void replacedContentLetsGo();
    void styleSheetsCountForEveryWidget();
    void textsCountWhileTheirObjectHoldsThem();
    void loadersDecodeAPictureOnce();
};

void tst_KeptPictures::init()
{
    QCOMPARE(KeptPictures::keptPixels(), qint64(0));
}

// Documents that show the same picture keep it once, and one more picture past the total is refused.
void tst_KeptPictures::aPictureCountsOnceForAllDocuments()
{
    QTextDocument pane;
    QTextDocument label;
    KeptPictures::keepInDocument(&pane, picture(First, 150 * 1000 * 1000));
    QCOMPARE(KeptPictures::refusalInDocument(&label, picture(First, 150 * 1000 * 1000)), QString());
    KeptPictures::keepInDocument(&label, picture(First, 150 * 1000 * 1000));
    QCOMPARE(KeptPictures::keptPixels(), qint64(150 * 1000 * 1000));
    const QString refused = KeptPictures::refusalInDocument(&pane, picture(Second, 60 * 1000 * 1000));
    QVERIFY2(refused.contains(QStringLiteral("more than 200 million pixels")), qPrintable(refused));
    QCOMPARE(KeptPictures::refusalInDocument(&pane, picture(Second, 50 * 1000 * 1000)), QString());
}

// A document whose content is replaced drops its resources, and what it kept goes with them; so does a deleted one.
void tst_KeptPictures::replacedContentLetsGo()
{
    QTextDocument pane;
    pane.setHtml(QStringLiteral("<p>a</p>"));
    KeptPictures::keepInDocument(&pane, picture(First, 150 * 1000 * 1000));
    pane.setHtml(QStringLiteral("<p>b</p>"));
    QCOMPARE(KeptPictures::keptPixels(), qint64(0));
    {
        QTextDocument label;
        KeptPictures::keepInDocument(&label, picture(Second, 150 * 1000 * 1000));
        QCOMPARE(KeptPictures::keptPixels(), qint64(150 * 1000 * 1000));
    }
    QCOMPARE(KeptPictures::keptPixels(), qint64(0));
}

// Qt decodes a style sheet's pictures for every widget the sheet reaches; a widget's next sheet takes the
// place of its last.
void tst_KeptPictures::styleSheetsCountForEveryWidget()
{
    QWidget first;
    QWidget second;
    KeptPictures::keepInStyleSheet(&first, picture(First, 60 * 1000 * 1000), 2);
    QCOMPARE(KeptPictures::keptPixels(), qint64(120 * 1000 * 1000));
    QCOMPARE(KeptPictures::refusalInStyleSheet(&second, picture(First, 60 * 1000 * 1000), 1), QString());
    QVERIFY(!KeptPictures::refusalInStyleSheet(&second, picture(First, 60 * 1000 * 1000), 2).isEmpty());
    // In place of the widget's own sheet, not besides it.
    QCOMPARE(KeptPictures::refusalInStyleSheet(&first, picture(Second, 100 * 1000 * 1000), 2), QString());
    KeptPictures::keepInStyleSheet(&first, {}, 2);
    QCOMPARE(KeptPictures::keptPixels(), qint64(0));
}

// What's This and a message box show a text in a document of their own: its pictures count while the object holds
// the text, once among the documents that show them too, and go with the member's next text or the object.
void tst_KeptPictures::textsCountWhileTheirObjectHoldsThem()
{
    QTextDocument pane;
    KeptPictures::keepInDocument(&pane, picture(First, 100 * 1000 * 1000));
    {
        QWidget widget;
        QCOMPARE(KeptPictures::refusalForText(&widget, QStringLiteral("whatsThis"), picture(First, 100 * 1000 * 1000)),
                 QString());
        KeptPictures::keepForText(&widget, QStringLiteral("whatsThis"), picture(Second, 90 * 1000 * 1000));
        QCOMPARE(KeptPictures::keptPixels(), qint64(190 * 1000 * 1000));
        QVERIFY(!KeptPictures::refusalForText(&widget, QStringLiteral("toolTip"), picture("third", 20 * 1000 * 1000))
                     .isEmpty());
        // In place of the member's last text, not besides it.
        QCOMPARE(KeptPictures::refusalForText(&widget, QStringLiteral("whatsThis"), picture("third", 90 * 1000 * 1000)),
                 QString());
        KeptPictures::keepForText(&widget, QStringLiteral("whatsThis"), picture(First, 100 * 1000 * 1000));
        QCOMPARE(KeptPictures::keptPixels(), qint64(100 * 1000 * 1000));
        KeptPictures::keepForText(&widget, QStringLiteral("toolTip"), picture(Second, 90 * 1000 * 1000));
        QCOMPARE(KeptPictures::keptPixels(), qint64(190 * 1000 * 1000));
    }
    QCOMPARE(KeptPictures::keptPixels(), qint64(100 * 1000 * 1000));
    pane.setHtml(QStringLiteral("<p>cleared</p>"));
}

// One picture named under two spellings in two documents is decoded once: both get the same pixels.
void tst_KeptPictures::loadersDecodeAPictureOnce()
{
    QTemporaryDir dir;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(dir.filePath(QStringLiteral("green.png"))));
    QTextDocument pane;
    QTextDocument label;
    const QVariant first = MGraphX::loadTextResource(QTextDocument::ImageResource,
                                                     QUrl::fromLocalFile(dir.filePath(QStringLiteral("green.png"))), &pane);
    const QVariant second = MGraphX::loadTextResource(
        QTextDocument::ImageResource, QUrl::fromLocalFile(dir.path() + QStringLiteral("/./green.png")), &label);
    QCOMPARE(first.value<QPixmap>().size(), QSize(40, 30));
    QCOMPARE(first.value<QPixmap>().cacheKey(), second.value<QPixmap>().cacheKey());
    QCOMPARE(KeptPictures::keptPixels(), qint64(40 * 30));
}

QTEST_MAIN(tst_KeptPictures)
#include "tst_KeptPictures.moc"
