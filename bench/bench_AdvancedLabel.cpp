// Times the repaint of a 512 x 512 picture tile, plain and hovered (brightened through the image planes), beside
// the same brightening done the plainest fast way: one pass over the picture's pixels and a draw, in the same run.
// Prints "measure<TAB>value<TAB>unit<TAB>goal" rows.
#include "BenchRow.h"
#include "BenchTiming.h"

#include "QMWidgets/widgets/AdvancedLabel.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

// What the tile shows on entering, done directly: the picture brightened by 30 in each colour, its transparency
// kept, drawn once.
void brightenInOnePass(const QPixmap &pixmap, QImage *target)
{
    QImage picture = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = line[x];
            line[x] = qRgba(std::min(qRed(pixel) + 30, 255), std::min(qGreen(pixel) + 30, 255),
                            std::min(qBlue(pixel) + 30, 255), qAlpha(pixel));
        }
    }
    QPainter painter(target);
    painter.drawImage(0, 0, picture);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QImage picture(512, 512, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x / 2, y / 2, (x ^ y) & 255, 128 + ((x / 32 + y / 32) % 2) * 127));
    const QPixmap pixmap = QPixmap::fromImage(picture);

    QMWidgets::AdvancedLabel tile;
    tile.resize(512, 512);
    tile.setPixmap(pixmap);
    QImage target(512, 512, QImage::Format_ARGB32_Premultiplied);
    const auto repaint = [&] { tile.render(&target, QPoint(), QRegion(), QWidget::DrawChildren); };

    const double plain = bestMilliseconds(15, repaint);
    // The pointer enters anew each time: the tile brightens the picture through the image planes.
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    const double entering = bestMilliseconds(15, [&] {
        QApplication::sendEvent(&tile, &leave);
        QApplication::sendEvent(&tile, &enter);
        repaint();
    });
    // Further repaints while the pointer stays reuse the brightened picture.
    const double staying = bestMilliseconds(15, repaint);
    const double onePass = bestMilliseconds(15, [&] { brightenInOnePass(pixmap, &target); });

    printRow(QStringLiteral("plain repaint 512x512"), plain, "ms");
    printRow(QStringLiteral("brightening in one pass and a draw 512x512"), onePass, "ms");
    printRow(QStringLiteral("hovered repaint on entering 512x512"), entering, "ms", QStringLiteral("<= 16"));
    printRow(QStringLiteral("hovered repaint while staying 512x512"), staying, "ms", QStringLiteral("<= 16"));
    printRow(QStringLiteral("entering / one pass"), onePass > 0 ? entering / onePass : 0.0, "x", QStringLiteral("<= 3"));
    printRow(QStringLiteral("staying / plain"), plain > 0 ? staying / plain : 0.0, "x", QStringLiteral("<= 5"));
    return 0;
}
