/*
 * Tests the picture viewer and its scrollable picture area the way a user meets them: zoom by
 * slider, buttons and fit mode, scroll bars, hover navigation, the information and loading labels,
 * and handing files and links to the desktop. Pictures are built in memory, or written by hand as
 * BMP, icon-wrapped PNG and PPM files, so that refusing oversized or hostile files and showing
 * extreme shapes can both be checked. Helpers in the anonymous namespace find the area's labels,
 * measure what it paints by grabbing it and scanning pixels, and write the file formats byte by
 * byte. Each test builds its own widgets, and init() empties the caught links before each test.
 */
#include "HangBound.h"
#include "ChildRun.h"
#include "TestApp.h"
#include "ChildRun.h"
#include "HostileFile.h"
#include "LinkCatcher.h"
#include "WidgetPaint.h"

#include "MTools/FileReading.h"
#include "QMWidgets/app/App.h"
#include "QMWidgets/annotation/ImageArea.h"
#include "QMWidgets/desktop/ImageViewer.h"
#include "resources/Resources.h"

#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>

using QMWidgets::ImageArea;
using QMWidgets::ImageViewer;

// Registers the policy enum with the meta-type system so that addColumn and QFETCH can carry it in
// data rows.
Q_DECLARE_METATYPE(Qt::ScrollBarPolicy)

namespace {

// Finds the area's picture label by object name; callers use the result directly, so it must
// exist.
QLabel *previewLabel(QWidget *area)
{
    return area->findChild<QLabel *>("PreviewLabel");
}

// The size of what the preview label paints of a picture filled with darkCyan: the box of those pixels.
QSize shownSize(QWidget *area)
{
    // Converting to RGB32 makes every pixel a plain QRgb with full alpha, so it can be compared
    // with QColor::rgb() by equality.
    const QImage painted = previewLabel(area)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb cyan = QColor(Qt::darkCyan).rgb();
    // The bounds start inverted so that the first cyan pixel sets all four; right stays -1 only if
    // no cyan pixel is found.
    int left = painted.width(), top = painted.height(), right = -1, bottom = -1;
    for (int y = 0; y < painted.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(painted.constScanLine(y));
        for (int x = 0; x < painted.width(); ++x) {
            if (line[x] == cyan) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    // With no cyan pixel the result is an invalid QSize, which fails any comparison with a real
    // size. With cyan from x 10 to 409, the width is 409 - 10 + 1 = 400.
    return right < 0 ? QSize() : QSize(right - left + 1, bottom - top + 1);
}

// The area's information label: the only label it holds without an object name.
QLabel *infoLabel(QWidget *area)
{
    // Takes the first label with an empty object name, and returns null if every label is named.
    for (QLabel *label : area->findChildren<QLabel *>()) {
        if (label->objectName().isEmpty())
            return label;
    }
    return nullptr;
}

// Uses darkCyan because shownSize looks for exactly that colour.
QPixmap filled(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::darkCyan);
    return pixmap;
}

// The reflected CRC-32 that PNG stores after each chunk: start with all ones, fold in each byte
// bit by bit, then invert.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 value)
{
    // Four bytes, most significant first, as PNG lengths and CRCs are stored; for example 13
    // becomes 00 00 00 0d.
    return QByteArray(1, char(value >> 24)) + char(value >> 16) + char(value >> 8) + char(value);
}

QByteArray littleEndian(quint32 value, int length)
{
    QByteArray bytes;
    // Writes length bytes, least significant first, as BMP and ICO fields are stored; bits above
    // length * 8 are dropped.
    for (int i = 0; i < length; ++i)
        bytes += char(value >> (8 * i));
    return bytes;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    // A PNG chunk is its data length, its type, the data, then a CRC taken over type and data
    // only, without the length.
    return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A valid one-bit grey PNG of the size, all black: its rows of zeros compress to almost nothing. It sits in
// an icon whose directory says 256 x 256, as the format allows no more.
bool writeIconHoldingPng(const QString &path, const QSize &size)
{
    const int rowLength = 1 + (size.width() + 7) / 8; // filter byte, then the packed pixels
    // qCompress puts the uncompressed length in four bytes before the zlib stream; mid(4) strips
    // them so only the stream goes into IDAT. For 22000 x 22000, each row is 1 + 2750 = 2751
    // bytes, so 60,522,000 zero bytes are compressed.
    const QByteArray zlibStream = qCompress(QByteArray(rowLength * size.height(), '\0'), 9).mid(4);
    // IHDR holds width and height, then bit depth 1, grey colour type, and default compression,
    // filter and interlace.
    const QByteArray header = bigEndian(quint32(size.width())) + bigEndian(quint32(size.height()))
                              + QByteArray("\x01\x00\x00\x00\x00", 5);
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", header) + pngChunk("IDAT", zlibStream)
                           + pngChunk("IEND", QByteArray());
    // Icon header (reserved, type icon, one image), then one 16-byte entry whose zero width and
    // height bytes mean 256. The image offset is 22, that is 6 header bytes plus 16 entry bytes,
    // so the PNG follows right after.
    const QByteArray directory = littleEndian(0, 2) + littleEndian(1, 2) + littleEndian(1, 2)
                                 + QByteArray(4, '\0') + littleEndian(1, 2) + littleEndian(32, 2)
                                 + littleEndian(quint32(png.size()), 4) + littleEndian(22, 4);
    QFile file(path);
    // Succeeds only if the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(directory + png) == directory.size() + png.size();
}

// A run-length coded 8-bit bitmap of the size whose only code ends the picture at once: 64 bytes.
QByteArray thinBitmap(const QSize &size)
{
    const QByteArray palette = QByteArray("\x80\x80\x00\x00\xff\xff\xff\x00", 8);
    const QByteArray codes("\x00\x01", 2);
    // Pixel data starts after the 14-byte file header, the 40-byte info header and the 8-byte
    // palette: at byte 62. The two code bytes then bring the file to 64.
    const int offset = 14 + 40 + palette.size();
    // Info header: its own size 40, width, height, one plane, 8 bits a pixel, compression 1
    // (run-length 8-bit), the code size as the image size, the resolutions, and two palette
    // colours.
    const QByteArray info = littleEndian(40, 4) + littleEndian(quint32(size.width()), 4)
                            + littleEndian(quint32(size.height()), 4) + littleEndian(1, 2) + littleEndian(8, 2)
                            + littleEndian(1, 4) + littleEndian(quint32(codes.size()), 4) + littleEndian(2835, 4)
                            + littleEndian(2835, 4) + littleEndian(2, 4) + littleEndian(0, 4);
    // The file header records the total size (64) and where the codes begin (62).
    const QByteArray head = QByteArray("BM") + littleEndian(quint32(offset + codes.size()), 4) + QByteArray(4, '\0')
                            + littleEndian(quint32(offset), 4);
    return head + info + palette + codes;
}

// Whether the widget, as it paints now, shows a pixel of the colour.
bool shows(QWidget *widget, const QColor &colour)
{
    // Grabs what the widget paints right now. The scan stops at the first pixel whose RGB matches,
    // and alpha is the same on both sides after the RGB32 conversion.
    const QImage painted = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < painted.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(painted.constScanLine(y));
        for (int x = 0; x < painted.width(); ++x) {
            if (line[x] == colour.rgb())
                return true;
        }
    }
    return false;
}

} // namespace

// Qt Test runs each private slot as a test function; slots ending in _data supply the rows for the
// test of the same name.
class tst_ImageViewer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void ownerMayDeleteItOnNext();
    void areaSizesTheLabelAndScrollBars_data();
    void areaSizesTheLabelAndScrollBars();
    void resizeInFitModeRescales();
    void zoomShowsThePartScrolledTo();
    void smallZoomAveragesFineDetail();
    void zoomControls_data();
    void zoomControls();
    void pressingTheSliderShowsTheZoom();
    void hoverShowsTheNavigation_data();
    void hoverShowsTheNavigation();
    void emptyInformationStaysHidden();
    void nextShowsLoadingUntilThePictureComes();
    void buttonsShowTheirPictures_data();
    void buttonsShowTheirPictures();
    void pictureDeclaringTooManyPixelsIsNotDecoded();
    void topDownBitmapOpens();
    void thinPicturesShow_data();
    void thinPicturesShow();
    void pictureLongerThanAWidgetShowsEveryPart_data();
    void pictureLongerThanAWidgetShowsEveryPart();
    void hostileFilesAreRefused_data();
    void hostileFilesAreRefused();
    void openWithPreviewHandsTheFileToTheDesktop();
    void openWithPreviewOpensNothingWhenTheSaveFails_data();
    void openWithPreviewOpensNothingWhenTheSaveFails();
    void openWithDesktopTakesFilesAndLinks();

private:
    // Built with the schemes "file" and "https"; the tests expect links() to list, in order, the
    // URLs handed to the desktop since the last clear.
    LinkCatcher m_links{{"file", "https"}};
};

void tst_ImageViewer::init()
{
    // Qt Test calls init() before each test function, so each test sees only the links that it
    // caused.
    m_links.clear();
}

void tst_ImageViewer::areaSizesTheLabelAndScrollBars_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<int>("zoom"); // 0 fits the picture to the area
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("label");
    QTest::addColumn<Qt::ScrollBarPolicy>("horizontal");
    QTest::addColumn<Qt::ScrollBarPolicy>("vertical");
    // Each row loads a darkCyan picture into an 800 x 600 area. At 50 % a 2000 x 1000 picture
    // shows as 1000 x 500, and the label keeps at least the area's size on each axis, so it
    // becomes 1000 x 600.
    const auto off = Qt::ScrollBarAlwaysOff;
    const auto asNeeded = Qt::ScrollBarAsNeeded;
    QTest::newRow("wider than the area, lower than it") << QSize(2000, 1000) << 50 << QSize(1000, 500)
                                                        << QSize(1000, 600) << asNeeded << off;
    QTest::newRow("fits both ways") << QSize(2000, 1000) << 30 << QSize(600, 300) << QSize(800, 600) << off << off;
    QTest::newRow("higher than the area, narrower than it") << QSize(1000, 2000) << 50 << QSize(500, 1000)
                                                            << QSize(800, 1000) << off << asNeeded;
    QTest::newRow("larger both ways") << QSize(2000, 1000) << 100 << QSize(2000, 1000) << QSize(2000, 1000)
                                      << asNeeded << asNeeded;
    // A picture exactly the area's size still gets scroll bars that appear as needed, on both
    // axes.
    QTest::newRow("exactly the area's size needs bars") << QSize(800, 600) << 100 << QSize(800, 600)
                                                        << QSize(800, 600) << asNeeded << asNeeded;
    QTest::newRow("one percent") << QSize(3000, 2000) << 1 << QSize(30, 20) << QSize(800, 600) << off << off;
    // Fitting 2000 x 1000 into 800 x 600 keeps the 2:1 aspect, which gives 800 x 400 inside a
    // label that fills the area.
    QTest::newRow("fitted keeps the aspect") << QSize(2000, 1000) << 0 << QSize(800, 400) << QSize(800, 600) << off
                                             << off;
}

void tst_ImageViewer::areaSizesTheLabelAndScrollBars()
{
    QFETCH(QSize, image);
    QFETCH(int, zoom);
    QFETCH(QSize, shown);
    QFETCH(QSize, label);
    QFETCH(Qt::ScrollBarPolicy, horizontal);
    QFETCH(Qt::ScrollBarPolicy, vertical);

    ImageArea area;
    area.resize(800, 600);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.setImage(filled(image));
    // Zoom 0 leaves the area in its default fit mode.
    if (zoom > 0)
        area.slotZoom(zoom);

    QCOMPARE(shownSize(&area), shown);
    QCOMPARE(previewLabel(&area)->size(), label);
    auto *scrollArea = area.findChild<QScrollArea *>();
    // However large the label grows, the scroll area itself stays exactly the area's size.
    QCOMPARE(scrollArea->geometry(), QRect(0, 0, 800, 600));
    QCOMPARE(scrollArea->horizontalScrollBarPolicy(), horizontal);
    QCOMPARE(scrollArea->verticalScrollBarPolicy(), vertical);
    // Zoom changes only what is shown; the stored pixmap keeps the picture's own size.
    QCOMPARE(area.pixmap().size(), image);
}

void tst_ImageViewer::resizeInFitModeRescales()
{
    ImageArea area;
    area.resize(800, 600);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.setImage(filled(QSize(2000, 1000)));
    area.resize(400, 300);
    // The rescale after a resize may not be finished when resize() returns, so the check retries
    // up to the hang bound. 2000 x 1000 fitted into 400 x 300 gives 400 x 200.
    QTRY_COMPARE_WITH_TIMEOUT(shownSize(&area), QSize(400, 200), HangBoundMs);
    QCOMPARE(previewLabel(&area)->size(), QSize(400, 300));
}

// Only the part of the picture that shows is drawn, and it is the part the scroll bars point at.
void tst_ImageViewer::zoomShowsThePartScrolledTo()
{
    ImageArea area;
    area.resize(800, 600);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QPixmap picture(4000, 3000);
    picture.fill(Qt::red);
    // The bottom-right quarter is blue; the rest is red.
    QPainter(&picture).fillRect(2000, 1500, 2000, 1500, Qt::blue);
    area.setImage(picture);
    area.slotZoom(50);
    auto *scrollArea = area.findChild<QScrollArea *>();
    // Samples the viewport's centre, which is where the scroll position decides which part of the
    // picture shows.
    const auto centreColour = [&] {
        QWidget *viewport = scrollArea->viewport();
        return viewport->grab().toImage().pixelColor(viewport->width() / 2, viewport->height() / 2);
    };
    // At 50 % the picture is 2000 x 1500 inside an 800 x 600 view. Scrolled to the top left, the
    // centre lies in the red part.
    QCOMPARE(centreColour(), QColor(Qt::red));
    // Scrolled to both maxima, the view shows the bottom-right 800 x 600, which lies wholly in the
    // blue quarter.
    scrollArea->horizontalScrollBar()->setValue(scrollArea->horizontalScrollBar()->maximum());
    scrollArea->verticalScrollBar()->setValue(scrollArea->verticalScrollBar()->maximum());
    QCOMPARE(centreColour(), QColor(Qt::blue));
    QCOMPARE(previewLabel(&area)->size(), QSize(2000, 1500));
}

// Far below its size, a picture of one-pixel stripes shows as the grey they average to, not as a moiré of
// picked stripes.
void tst_ImageViewer::smallZoomAveragesFineDetail()
{
    ImageArea area;
    area.resize(800, 600);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Alternate columns are black and white, so any single sample is 0 or 255 unless neighbouring
    // pixels are averaged.
    QImage stripes(3000, 2000, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    area.setImage(QPixmap::fromImage(stripes));
    // At 7 %, about 14 source columns fall in each shown pixel.
    area.slotZoom(7);
    const QImage painted = previewLabel(&area)->grab().toImage();
    const QPoint centre(painted.width() / 2, painted.height() / 2);
    // Samples 15 points, 7 pixels apart, across the middle. Each must fall between 100 and 155,
    // around the mid-grey of 127.5, whereas picked stripes would give 0 or 255.
    for (int dx = -50; dx <= 50; dx += 7) {
        const int grey = qGray(painted.pixel(centre + QPoint(dx, 0)));
        QVERIFY2(grey > 100 && grey < 155, qPrintable(QString("%1 at %2").arg(grey).arg(dx)));
    }
}

void tst_ImageViewer::zoomControls_data()
{
    QTest::addColumn<int>("start"); // 0 leaves the new viewer as it is
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("fitChecked");
    QTest::addColumn<bool>("actualChecked");

    // "ZoomInButton" lowers the zoom and "ZoomOutButton" raises it.
    QTest::newRow("decrease at 100 gives 99") << 0 << "ZoomInButton" << 99 << false << false;
    QTest::newRow("increase at 100 does nothing") << 0 << "ZoomOutButton" << 100 << true << false;
    QTest::newRow("decrease at 1 does nothing") << 1 << "ZoomInButton" << 1 << false << false;
    QTest::newRow("increase at 99 reaches actual pixels") << 99 << "ZoomOutButton" << 100 << false << true;
    QTest::newRow("actual pixels from 40") << 40 << "ActualPixelsButton" << 100 << false << true;
    QTest::newRow("actual pixels at 100 leaves fit mode") << 0 << "ActualPixelsButton" << 100 << false << true;
    QTest::newRow("fit from 40") << 40 << "FitToScreenButton" << 40 << true << false;
    QTest::newRow("fit from actual pixels") << 100 << "FitToScreenButton" << 100 << true << false;
}

void tst_ImageViewer::zoomControls()
{
    QFETCH(int, start);
    QFETCH(QString, button);
    QFETCH(int, value);
    QFETCH(bool, fitChecked);
    QFETCH(bool, actualChecked);

    ImageViewer viewer;
    viewer.resize(900, 700);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.slotLoad(filled(QSize(1000, 500)).toImage());
    auto *slider = viewer.findChild<QSlider *>("ImageViewSlider");
    auto *fit = viewer.findChild<QPushButton *>("FitToScreenButton");
    auto *actual = viewer.findChild<QPushButton *>("ActualPixelsButton");
    QCOMPARE(slider->minimum(), 1);
    QCOMPARE(slider->maximum(), 100);
    // The new viewer starts at 100 in fit mode. Setting 100 directly would not change the value
    // and so would emit nothing, so the slider moves to 50 first so that reaching 100 registers as
    // a zoom.
    if (start == 100) {
        slider->setValue(50);
        slider->setValue(100);
    } else if (start > 0) {
        slider->setValue(start);
    }

    QTest::mouseClick(viewer.findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(slider->value(), value);
    QCOMPARE(fit->isChecked(), fitChecked);
    QCOMPARE(actual->isChecked(), actualChecked);

    auto *area = viewer.findChild<ImageArea *>();
    const QSize shown = shownSize(area);
    // In fit mode the picture fills the area with its aspect kept. Otherwise it is scaled by the
    // slider's percent: at 99, 1000 x 500 shows as 990 x 495.
    if (fitChecked)
        QCOMPARE(shown, QSize(1000, 500).scaled(area->size(), Qt::KeepAspectRatio));
    else if (start != 0 || button != "ZoomOutButton")
        QCOMPARE(shown, QSize(1000, 500) * value / 100.0);
}

void tst_ImageViewer::pressingTheSliderShowsTheZoom()
{
    ImageViewer viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    auto *slider = viewer.findChild<QSlider *>("ImageViewSlider");
    // The zoom is set before the label is hidden, so the pressed slider must show the value it
    // already holds.
    slider->setValue(37);
    QLabel *info = infoLabel(viewer.findChild<ImageArea *>());
    info->hide();

    // While the slider is held down the information label shows the zoom; releasing it hides the
    // label again.
    slider->setSliderDown(true);
    QVERIFY(info->isVisible());
    QCOMPARE(info->text(), QString("<H1>37%</H1>"));
    slider->setSliderDown(false);
    QVERIFY(!info->isVisible());
}

void tst_ImageViewer::hoverShowsTheNavigation_data()
{
    QTest::addColumn<bool>("navigationHidden");
    QTest::newRow("navigation shown") << false;
    QTest::newRow("navigation hidden shows only the information") << true;
}

void tst_ImageViewer::hoverShowsTheNavigation()
{
    QFETCH(bool, navigationHidden);
    ImageViewer viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.setInfoText("<H1>Picture 1</H1>");
    viewer.setNavigationHidden(navigationHidden);
    auto *area = viewer.findChild<ImageArea *>();
    auto *next = area->findChild<QPushButton *>("NextImageButton");
    auto *previous = area->findChild<QPushButton *>("PreviousImageButton");
    QLabel *info = infoLabel(area);

    // Sending the events directly simulates the pointer leaving and entering without moving the
    // real cursor.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(area, &leave);
    QVERIFY(!next->isVisible() && !previous->isVisible() && !info->isVisible());

    // On entering, the information label always shows; the previous and next buttons show only
    // when navigation is not hidden.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(area, &enter);
    QCOMPARE(next->isVisible(), !navigationHidden);
    QCOMPARE(previous->isVisible(), !navigationHidden);
    QVERIFY(info->isVisible());
    QCOMPARE(info->text(), QString("<H1>Picture 1</H1>"));
}

// An information label without text would still show its rounded backdrop over the picture: it stays hidden,
// from the start and on hover, until there is something to say.
void tst_ImageViewer::emptyInformationStaysHidden()
{
    ImageViewer viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    auto *area = viewer.findChild<ImageArea *>();
    QLabel *info = infoLabel(area);
    QVERIFY(!info->isVisible());

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(area, &enter);
    QVERIFY(!info->isVisible());
    // Even an explicit request to show the information keeps an empty label hidden.
    area->slotShowInfo();
    QVERIFY(!info->isVisible());

    viewer.setInfoText("<H1>Picture 1</H1>");
    // Setting text shows the label right away, without a new hover.
    QVERIFY(info->isVisible());
}

void tst_ImageViewer::nextShowsLoadingUntilThePictureComes()
{
    ImageViewer viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    auto *area = viewer.findChild<ImageArea *>();
    auto *loading = area->findChild<QLabel *>("ImageLoadingLabel");
    QVERIFY(!loading->isVisible());
    // Without its animation the label would be an empty box, left standing when the owner does not answer.
    QVERIFY(!loading->movie()->isValid());
    // Each handler records the signal, and next also records whether the loading label was visible
    // at that moment.
    QStringList events;
    connect(&viewer, &ImageViewer::next, [&] { events << QStringLiteral("next loading=%1").arg(loading->isVisible()); });
    connect(&viewer, &ImageViewer::previous, [&] { events << "previous"; });
    connect(&viewer, &ImageViewer::infoChanged, [&] { events << "infoChanged"; });

    // Next emits next(), during which the loading label is still hidden, and then infoChanged();
    // previous emits the same pair.
    QTest::mouseClick(area->findChild<QPushButton *>("NextImageButton"), Qt::LeftButton);
    QCOMPARE(events, QStringList({"next loading=0", "infoChanged"}));
    QTest::mouseClick(area->findChild<QPushButton *>("PreviousImageButton"), Qt::LeftButton);
    QCOMPARE(events.mid(2), QStringList({"previous", "infoChanged"}));
    QVERIFY(!loading->isVisible());

    // Loading a picture leaves the loading label hidden.
    viewer.slotLoad(filled(QSize(20, 10)).toImage());
    QVERIFY(!loading->isVisible());
    // The area owns the animation, so it goes with the area.
    QCOMPARE(loading->movie()->parent(), area);
}

// The buttons carry no text: only the style sheet's pictures make them visible.
void tst_ImageViewer::buttonsShowTheirPictures_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"ZoomInButton", "ZoomOutButton", "FitToScreenButton", "NextImageButton", "PreviousImageButton"})
        QTest::newRow(name) << QString(name);
}

void tst_ImageViewer::buttonsShowTheirPictures()
{
    QFETCH(QString, name);
    Resources::init();
    ImageViewer viewer;
    viewer.setStyleSheet(Resources::styleSheet());
    viewer.resize(600, 450);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // Previous and next show while the pointer is over the picture.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(viewer.findChild<ImageArea *>(), &enter);
    auto *button = viewer.findChild<QPushButton *>(name);
    QVERIFY(button->isVisible());
    // Without text, a button shows only as big as its style gives it; 24 pixels on each side is
    // the least accepted.
    QVERIFY(button->width() >= 24 && button->height() >= 24);
    const QImage look = paintWidget(*button);
    // Removing the style's image must change what the button paints; an unchanged look would mean
    // the image was never drawn.
    button->setStyleSheet("QPushButton{image: none;}");
    QVERIFY2(paintWidget(*button) != look, "only the background is drawn");
}

// A small file may declare a huge picture: it is refused before anything of that size is made.
void tst_ImageViewer::pictureDeclaringTooManyPixelsIsNotDecoded()
{
    const QString path = TestApp::homePath() + "/huge.ppm";
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    // The PPM header declares 16000 x 16000 RGB pixels, yet only 300 bytes of data follow.
    file.write("P6\n16000 16000\n255\n");
    file.write(QByteArray(300, '\x7f'));
    file.close();
    ImageViewer viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // A picture is loaded first so that the check below proves the refused file also clears it.
    viewer.slotLoad(filled(QSize(20, 10)).toImage());
    viewer.slotLoad(path);
    auto *area = viewer.findChild<ImageArea *>();
    // After the refusal the area holds no picture, and the information label names the declared
    // size.
    QVERIFY(area->pixmap().isNull());
    QLabel *info = infoLabel(area);
    QVERIFY(info->isVisible());
    QVERIFY2(info->text().contains("16000 x 16000"), qPrintable(info->text()));
}

// A bitmap stored top down declares a negative height: its size is judged as the decoder reads it.
void tst_ImageViewer::topDownBitmapOpens()
{
    const int side = 4;
    const int rowBytes = side * 3; // 24 bits a pixel, already a multiple of 4
    // Width 4, height -4 (stored as its two's complement), one plane, 24 bits. The 24 zero bytes
    // cover compression, image size, resolutions and colour counts.
    const QByteArray info = littleEndian(40, 4) + littleEndian(side, 4) + littleEndian(quint32(-side), 4)
                            + littleEndian(1, 2) + littleEndian(24, 2) + QByteArray(24, '\0');
    QByteArray pixels;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pixels += QByteArray(1, char(x * 60)) + char(y * 60) + char(200); // blue, green, red
    // The header gives the total size, 14 + 40 + 48 = 102, and puts the pixels straight after the
    // two headers.
    const QByteArray head = QByteArray("BM") + littleEndian(quint32(14 + 40 + pixels.size()), 4)
                            + QByteArray(4, '\0') + littleEndian(14 + 40, 4);
    QCOMPARE(pixels.size(), side * rowBytes);
    const QString path = TestApp::homePath() + "/top-down.bmp";
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    file.write(head + info + pixels);
    file.close();

    ImageViewer viewer;
    viewer.slotLoad(path);
    const QImage shown = viewer.findChild<ImageArea *>()->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(side, side));
    // The first row of the file is the top row of the picture.
    QCOMPARE(shown.pixel(3, 0), qRgb(200, 0, 180));
    // Row y, column x was written as red 200, green y * 60, blue x * 60: so (3, 0) is (200, 0,
    // 180) and (0, 3) is (200, 180, 0).
    QCOMPARE(shown.pixel(0, 3), qRgb(200, 180, 0));
}

void tst_ImageViewer::thinPicturesShow_data()
{
    QTest::addColumn<QSize>("size");
    // Each of these 64-byte files ended the viewer in Qt's smooth scaling, which read past its buffer.
    QTest::newRow("20,000,000 x 1") << QSize(20000000, 1);
    QTest::newRow("1 x 20,000,000") << QSize(1, 20000000);
}

// A picture millions of pixels long and one high loads and shows, as a line, fitted and at every zoom.
void tst_ImageViewer::thinPicturesShow()
{
    QFETCH(QSize, size);
    RUN_ROW_IN_CHILD();
    const QString path = TestApp::homePath() + "/thin.bmp";
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    // thinBitmap always yields exactly 64 bytes, whatever the declared size.
    QCOMPARE(file.write(thinBitmap(size)), qint64(64));
    file.close();

    ImageViewer viewer;
    viewer.resize(800, 600);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.slotLoad(path);
    auto *area = viewer.findChild<ImageArea *>();
    // The area keeps the picture at its full declared size, not a reduced copy.
    QCOMPARE(area->pixmap().size(), size);
    // The codes end the bitmap at once: the pixels are those the decoder is given cleared, the palette's first colour.
    const QColor firstOfThePalette(0, 0x80, 0x80);
    QWidget *viewport = area->findChild<QScrollArea *>()->viewport();
    QVERIFY(shows(viewport, firstOfThePalette));
    // The zoom changes one step at a time, and after each step the line must still paint at least
    // one pixel in the viewport.
    for (const int percent : {1, 37, 50, 100}) {
        viewer.slotZoom(percent);
        QVERIFY2(shows(viewport, firstOfThePalette), qPrintable(QString::number(percent)));
    }
}

void tst_ImageViewer::pictureLongerThanAWidgetShowsEveryPart_data()
{
    QTest::addColumn<bool>("horizontal");
    // A widget is at most 16,777,215 pixels long: the view stayed grey, and could not be scrolled.
    QTest::newRow("33,000,000 x 2") << true;
    QTest::newRow("2 x 33,000,000") << false;
}

// At 100 % a picture longer than a widget can be shows its first third at the start of the scroll bar, its middle in
// the middle and its last third at the end.
void tst_ImageViewer::pictureLongerThanAWidgetShowsEveryPart()
{
    QFETCH(bool, horizontal);
    RUN_ROW_IN_CHILD();
    // 33,000,000 is about twice the 16,777,215 limit on a widget's length, so one widget cannot
    // cover the whole picture.
    const int length = 33000000;
    ImageViewer viewer;
    {
        // Filled as memory, third by third: Qt's painter does not reach so far. RGB32 lines hold no padding, so
        // the pixels lie in order, line after line.
        QImage picture(horizontal ? QSize(length, 2) : QSize(2, length), QImage::Format_RGB32);
        // Writes through the raw buffer. Offsets are computed as qint64 so that line and pixel
        // positions are not computed in int.
        auto *pixels = reinterpret_cast<QRgb *>(picture.bits());
        const QRgb thirds[] = {QColor(Qt::red).rgb(), QColor(Qt::green).rgb(), QColor(Qt::blue).rgb()};
        // The three thirds are 0 to 11,000,000, 11,000,000 to 22,000,000 and 22,000,000 to
        // 33,000,000.
        const int bounds[] = {0, length / 3, 2 * (length / 3), length};
        for (int third = 0; third < 3; ++third) {
            if (horizontal) {
                for (int y = 0; y < 2; ++y) {
                    // Horizontally each of the two lines is length pixels long, so line y begins
                    // at y * length.
                    QRgb *line = pixels + qint64(y) * length;
                    std::fill(line + bounds[third], line + bounds[third + 1], thirds[third]);
                }
            } else {
                // Vertically each line is two pixels wide, so rows r0 to r1 cover pixels 2 * r0 to
                // 2 * r1 in one block.
                std::fill(pixels + 2 * qint64(bounds[third]), pixels + 2 * qint64(bounds[third + 1]), thirds[third]);
            }
        }
        // The block ends the local picture once it has been loaded, before the view is shown.
        viewer.slotLoad(picture);
    }
    viewer.resize(800, 600);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // The zoom moves away from 100 first, so that actual pixels is a real change back to 100 %.
    viewer.findChild<QSlider *>("ImageViewSlider")->setValue(50);
    QTest::mouseClick(viewer.findChild<QPushButton *>("ActualPixelsButton"), Qt::LeftButton);
    auto *scrollArea = viewer.findChild<QScrollArea *>();
    QScrollBar *bar = horizontal ? scrollArea->horizontalScrollBar() : scrollArea->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    const QColor expected[] = {Qt::red, Qt::green, Qt::blue};
    // The three scroll positions checked are the start, the middle and the end of the scroll bar.
    const int values[] = {bar->minimum(), (bar->minimum() + bar->maximum()) / 2, bar->maximum()};
    for (int i = 0; i < 3; ++i) {
        bar->setValue(values[i]);
        // Each position must show its third's colour and neither of the other two.
        QVERIFY2(shows(scrollArea->viewport(), expected[i]), qPrintable(QString::number(values[i])));
        for (const QColor &other : expected) {
            if (other != expected[i])
                QVERIFY2(!shows(scrollArea->viewport(), other), qPrintable(QString::number(values[i])));
        }
    }
}

void tst_ImageViewer::hostileFilesAreRefused_data()
{
    addHostileFileRows();
    // The icon's directory says 256 x 256; the PNG inside, 60 KB of it, decodes at its own size, gigabytes.
    QTest::newRow("icon holding a huge PNG") << "ico";
}

void tst_ImageViewer::hostileFilesAreRefused()
{
    RUN_ROW_IN_CHILD();
    QFETCH(QString, kind);
    HostileFile hostile;
    // The icon row is made here; every other row's file and expected reason come from
    // makeHostileFile with the picture file bound.
    if (kind == "ico") {
        hostile.path = TestApp::homePath() + "/huge.ico";
        QVERIFY(writeIconHoldingPng(hostile.path, QSize(22000, 22000)));
        hostile.reason = "This picture is too large to show: 22000 x 22000 pixels";
    } else {
        hostile = makeHostileFile(TestApp::homePath(), MTools::PictureFileBound);
    }
    ImageViewer viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // A picture is loaded first so that the refusal can be seen clearing it, and the reason must
    // show in the information label.
    viewer.slotLoad(filled(QSize(20, 10)).toImage());
    viewer.slotLoad(hostile.path);
    auto *area = viewer.findChild<ImageArea *>();
    QVERIFY(area->pixmap().isNull());
    QLabel *info = infoLabel(area);
    QVERIFY(info->isVisible());
    QVERIFY2(info->text().contains(hostile.reason), qPrintable(info->text()));
}

void tst_ImageViewer::openWithPreviewHandsTheFileToTheDesktop()
{
    ImageViewer viewer;
    // Red is x * 4 (at most 252) and green is y * 5 (at most 235), so the values stay in range and
    // the pixels differ from one another. Any change in the preview's pixels would fail the
    // comparison below.
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 5, 77));
    const QString picturePath = TestApp::homePath() + "/picture.png";
    QVERIFY(picture.save(picturePath));
    viewer.slotLoad(picturePath);
    QSignalSpy opened(&viewer, &ImageViewer::systemPreviewOpened);

    // The preview button writes preview.png in the work directory, hands its file URL to the
    // desktop and emits systemPreviewOpened once.
    QTest::mouseClick(viewer.findChild<QPushButton *>("SysPreviewButton"), Qt::LeftButton);
    const QString preview = QMWidgets::App::instance()->workDirectory() + "preview.png";
    QCOMPARE(m_links.links(), QList<QUrl>({QUrl::fromLocalFile(preview)}));
    QCOMPARE(opened.count(), 1);
    QVERIFY(QImage(preview).convertToFormat(QImage::Format_RGB32) == picture);
}

void tst_ImageViewer::openWithPreviewOpensNothingWhenTheSaveFails_data()
{
    QTest::addColumn<bool>("folderInTheWay");
    QTest::newRow("no readable picture") << false;
    QTest::newRow("a folder at the preview's name") << true;
}

void tst_ImageViewer::openWithPreviewOpensNothingWhenTheSaveFails()
{
    QFETCH(bool, folderInTheWay);
    // Any preview left from an earlier run is removed first, so that no stale file stands in.
    const QString preview = QMWidgets::App::instance()->workDirectory(true) + "preview.png";
    QFile::remove(preview);
    ImageViewer viewer;
    // A folder at the preview's path makes saving fail even though there is a picture; the other
    // row loads a path with no file, so there is nothing to save.
    if (folderInTheWay) {
        QVERIFY(QDir().mkpath(preview));
        viewer.slotLoad(filled(QSize(10, 10)).toImage());
    } else {
        viewer.slotLoad(TestApp::homePath() + "/no such picture.png");
    }
    QSignalSpy opened(&viewer, &ImageViewer::systemPreviewOpened);
    QTest::mouseClick(viewer.findChild<QPushButton *>("SysPreviewButton"), Qt::LeftButton);
    // When the save fails, no link reaches the desktop and the signal is not emitted.
    QVERIFY(m_links.links().isEmpty());
    QCOMPARE(opened.count(), 0);
    // Removes the folder made in the way, so it does not affect later tests.
    QDir(preview).removeRecursively();
}

void tst_ImageViewer::openWithDesktopTakesFilesAndLinks()
{
    // The space and '#' in the name must survive as part of a local file URL rather than being
    // read as a fragment.
    const QString path = TestApp::homePath() + "/a #1.txt";
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    file.close();
    QMWidgets::openWithDesktop(path);
    QMWidgets::openWithDesktop("https://example.org/a b");
    // The link's space comes out percent-encoded as %20.
    QCOMPARE(m_links.links(), QList<QUrl>({QUrl::fromLocalFile(path), QUrl("https://example.org/a%20b")}));
}

// A step to the next picture went on to infoChanged() after next(), on which an owner may delete the viewer
// (in a process of its own: freed memory aborts the sanitizer build).
void tst_ImageViewer::ownerMayDeleteItOnNext()
{
    if (ranRowInChild())
        return;
    // QPointer becomes null when the viewer is deleted, so the check below can tell that the
    // delete happened.
    QPointer<ImageViewer> viewer = new ImageViewer;
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    int infoChanged = 0;
    // The handler deletes the viewer while it is still emitting next().
    connect(viewer, &ImageViewer::next, [&] { delete viewer; });
    connect(viewer, &ImageViewer::infoChanged, [&] { ++infoChanged; });
    viewer->findChild<ImageArea *>()->findChild<QPushButton *>("NextImageButton")->click();
    QVERIFY(viewer.isNull());
    // No infoChanged() may follow next() once the viewer has been deleted.
    QCOMPARE(infoChanged, 0);
}

TARSEL_APP_TEST_MAIN(tst_ImageViewer)
#include "tst_ImageViewer.moc"
