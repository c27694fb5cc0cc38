#include "MGraphX/PictureReading.h"

#include <QImage>
#include <QtTest>

namespace {

void put16(QByteArray &bytes, int at, quint16 value)
{
    bytes[at] = char(value & 0xff);
    bytes[at + 1] = char(value >> 8);
}

void put32(QByteArray &bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

// A run-length coded 8-bit bitmap of the given size with a grey palette and the given codes.
QByteArray rle8Bitmap(int width, int height, const QByteArray &codes)
{
    QByteArray palette;
    for (int i = 0; i < 256; ++i)
        palette += QByteArray(3, char(i)) + '\0';
    QByteArray info(40, '\0');
    put32(info, 0, 40);
    put32(info, 4, quint32(width));
    put32(info, 8, quint32(height));
    put16(info, 12, 1);
    put16(info, 14, 8);
    put32(info, 16, 1); // run-length coded, 8 bits
    put32(info, 20, quint32(codes.size()));
    put32(info, 32, 256);
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    const int offset = 14 + 40 + palette.size();
    put32(file, 2, quint32(offset + codes.size()));
    put32(file, 10, quint32(offset));
    return file + info + palette + codes;
}

} // namespace

class tst_PictureReading : public QObject
{
    Q_OBJECT

private slots:
    void pixelsTheCodesLeaveAreCleared_data();
    void pixelsTheCodesLeaveAreCleared();
};

void tst_PictureReading::pixelsTheCodesLeaveAreCleared_data()
{
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<int>("painted"); // pixels of the bottom line that the codes set to index 9
    QTest::newRow("codes that end at once") << QByteArray("\x00\x01", 2) << 0;
    QTest::newRow("a run on the bottom line, then the end") << QByteArray("\x05\x09\x00\x01", 4) << 5;
}

// The pixels that run-length codes do not reach were whatever memory held before, a different picture at every
// decode: they read as the palette's first colour.
void tst_PictureReading::pixelsTheCodesLeaveAreCleared()
{
    QFETCH(QByteArray, codes);
    QFETCH(int, painted);
    QImage image;
    QString error;
    QVERIFY2(MGraphX::decodePictureBounded(rle8Bitmap(64, 4, codes), MGraphX::MaximumPicturePixels, &image, &error),
             qPrintable(error));
    QCOMPARE(image.size(), QSize(64, 4));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The bitmap's rows go from the bottom up.
            const int expected = y == image.height() - 1 && x < painted ? 9 : 0;
            QVERIFY2(qGray(image.pixel(x, y)) == expected,
                     qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(qGray(image.pixel(x, y)))));
        }
    }
}

QTEST_GUILESS_MAIN(tst_PictureReading)

#include "tst_PictureReading.moc"
