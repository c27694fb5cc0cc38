#include "QMWidgets/annotation/ZoomedPicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSemaphore>
#include <QStyle>
#include <QThread>
#include <QThreadPool>

namespace QMWidgets {

namespace {

// The mean of four pixels, channel by channel: two channels at a time, each in a lane of 16 bits.
inline quint32 meanOfFour(quint32 a, quint32 b, quint32 c, quint32 d)
{
    const quint32 lanes = 0x00ff00ffu;
    const quint32 rounding = 0x00020002u;
    const quint32 even = (((a & lanes) + (b & lanes) + (c & lanes) + (d & lanes) + rounding) >> 2) & lanes;
    const quint32 odd = ((((a >> 8) & lanes) + ((b >> 8) & lanes) + ((c >> 8) & lanes) + ((d >> 8) & lanes) + rounding)
                         >> 2)
        & lanes;
    return even | (odd << 8);
}

// Rows from..to-1 of the half: each pixel the mean of the two by two of the picture it stands for (of those there
// are, at an odd edge).
void halveRows(const QImage &picture, uchar *half, qsizetype halfLineBytes, int from, int to)
{
    const int width = picture.width();
    const int pairs = width / 2;
    for (int y = from; y < to; ++y) {
        const auto *top = reinterpret_cast<const quint32 *>(picture.constScanLine(2 * y));
        const auto *bottom =
            reinterpret_cast<const quint32 *>(picture.constScanLine(qMin(2 * y + 1, picture.height() - 1)));
        auto *out = reinterpret_cast<quint32 *>(half + y * halfLineBytes);
        for (int x = 0; x < pairs; ++x)
            out[x] = meanOfFour(top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]);
        if (width % 2)
            out[pairs] = meanOfFour(top[width - 1], top[width - 1], bottom[width - 1], bottom[width - 1]);
    }
}

// The picture at half its size. Qt's smooth scaling is not used: on a picture millions of pixels long and one pixel
// high it reads past its buffer. The picture is in a 32-bit format whose channels may be averaged: RGB32 or
// premultiplied ARGB32. A large picture is halved in strips of rows on the pool's threads, as Qt's scaling does; a
// strip that finds no free thread is halved here.
QImage halved(const QImage &picture)
{
    QImage half((picture.width() + 1) / 2, (picture.height() + 1) / 2, picture.format());
    if (half.isNull())
        return half;
    // Taken once: scanLine() of each strip would write to the image's detach count from several threads.
    uchar *bits = half.bits();
    const qsizetype lineBytes = half.bytesPerLine();
    const int rows = half.height();
    const int strips = qint64(half.width()) * rows < 256 * 1024 ? 1 : qBound(1, QThread::idealThreadCount(), rows);
    QSemaphore done;
    for (int strip = 1; strip < strips; ++strip) {
        const int from = int(qint64(rows) * strip / strips);
        const int to = int(qint64(rows) * (strip + 1) / strips);
        const auto work = [&picture, bits, lineBytes, from, to, &done] {
            halveRows(picture, bits, lineBytes, from, to);
            done.release();
        };
        if (!QThreadPool::globalInstance()->tryStart(work))
            work();
    }
    halveRows(picture, bits, lineBytes, 0, rows / strips);
    done.acquire(strips - 1);
    return half;
}

// Where the picture begins along one side of the label, when it is longer than the label: no widget is longer than
// QWIDGETSIZE_MAX. The part that shows moves with the part of the label that shows, so that scrolling the label from
// one end to the other runs through the whole picture.
int offsetStart(int shown, int label, int visibleStart, int visibleLength)
{
    const qint64 labelTravel = qint64(label) - visibleLength;
    const qint64 pictureTravel = qint64(shown) - visibleLength;
    const qint64 offset = labelTravel > 0 ? visibleStart * pictureTravel / labelTravel : 0;
    return int(visibleStart - offset);
}

} // namespace

ZoomedPicture::ZoomedPicture(QWidget *parent)
    : QLabel(parent)
{
}

void ZoomedPicture::setPicture(const QPixmap &picture)
{
    // Shares the pixmap's pixels.
    m_picture = picture.toImage();
    m_halves.clear();
    // Made here, once, so that no zoom step pays for them. A halving averages the pixels it joins: a copy drawn
    // at down to half its size shows no moiré.
    QImage averaged = m_picture;
    if (averaged.format() != QImage::Format_RGB32 && averaged.format() != QImage::Format_ARGB32_Premultiplied)
        averaged = averaged.convertToFormat(averaged.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                       : QImage::Format_RGB32);
    for (const QImage *last = &averaged; !last->isNull() && last->size() != QSize(1, 1);) {
        const QImage made = halved(*last);
        if (made.isNull())
            break;
        m_halves.append(made);
        last = &m_halves.last();
    }
    update();
}

void ZoomedPicture::setShownSize(const QSize &size)
{
    if (size == m_shown)
        return;
    m_shown = size;
    update();
}

const QImage &ZoomedPicture::source() const
{
    const QImage *best = &m_picture;
    for (const QImage &half : m_halves) {
        if (half.width() < m_shown.width() || half.height() < m_shown.height())
            break;
        best = &half;
    }
    return *best;
}

void ZoomedPicture::moveEvent(QMoveEvent *event)
{
    // Scrolled by more than the label moved: what was drawn before does not just shift.
    if (m_shown.width() > width() || m_shown.height() > height())
        update();
    QLabel::moveEvent(event);
}

void ZoomedPicture::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (m_picture.isNull() || m_shown.isEmpty())
        return;
    const QRect contents = contentsRect();
    QRect placed = QStyle::alignedRect(layoutDirection(), alignment(), m_shown, contents);
    if (m_shown.width() > width() || m_shown.height() > height()) {
        const QWidget *parent = parentWidget();
        const QRect visible = parent ? contents & QRect(mapFrom(parent, QPoint(0, 0)), parent->size()) : contents;
        if (m_shown.width() > width())
            placed.moveLeft(offsetStart(m_shown.width(), contents.width(), visible.left() - contents.left(),
                                        visible.width())
                            + contents.left());
        if (m_shown.height() > height())
            placed.moveTop(offsetStart(m_shown.height(), contents.height(), visible.top() - contents.top(),
                                       visible.height())
                           + contents.top());
    }
    const QRect target = placed & event->rect();
    if (target.isEmpty())
        return;
    const QImage &from = source();
    const double scaleX = double(from.width()) / m_shown.width();
    const double scaleY = double(from.height()) / m_shown.height();
    const QRectF area((target.left() - placed.left()) * scaleX, (target.top() - placed.top()) * scaleY,
                      target.width() * scaleX, target.height() * scaleY);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(target), from, area);
}

} // namespace QMWidgets
