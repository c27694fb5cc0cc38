// Times the annotation history as it grows: one-tile changes at the 20,000th step beside the first 2,000, undo and
// redo at a depth of 20,000 beside 2,000, and one whole-picture change on a history full of 16,384 one-tile steps
// (whose oldest it must drop) beside the same change on an empty history; and the annotation surface's one-tile pen
// strokes at the 20,000th beside the first 2,000; prints "measure<TAB>value<TAB>unit<TAB>goal" rows.
#include "AnnotationPicture.h"
#include "BenchRow.h"
#include "BenchTiming.h"

#include "QMWidgets/annotation/ImageNoteWorkArea.h"
#include "QMWidgets/annotation/OverlayHistory.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using QMWidgets::OverlayHistory;

const int side = 4096;
// The surface's picture, as large as those on which its strokes were seen to slow down.
const int surfaceSide = 8000;
const int firstSteps = 2000;
const int manySteps = 20000;
const int repetitions = 3;
const double growthGoal = 1.5;

// The nth tile of the grid of a square picture of the side, in a scattered order.
QRect scatteredTile(int n, int pictureSide = side)
{
    const int tilesPerSide = pictureSide / OverlayHistory::tileSize;
    const int tile = int((qint64(n) * 2654435761u) % (tilesPerSide * tilesPerSide));
    return QRect((tile % tilesPerSide) * OverlayHistory::tileSize, (tile / tilesPerSide) * OverlayHistory::tileSize,
                 OverlayHistory::tileSize, OverlayHistory::tileSize);
}

// One step that paints one tile, the nth, in a colour of its own.
void tileStep(OverlayHistory &history, QPixmap &picture, int n)
{
    const QRect area = scatteredTile(n);
    history.openStep();
    history.aboutToChange(picture, {area});
    QPainter(&picture).fillRect(area.adjusted(8, 8, -8, -8), QColor::fromRgb(QRgb(0xff000000u | quint32(n * 7919))));
    history.changeDone(picture);
}

// One change over the whole picture.
void wholeStep(OverlayHistory &history, QPixmap &picture, const QColor &colour)
{
    history.openStep();
    history.aboutToChange(picture, OverlayHistory::tiles(picture.rect(), picture.size()));
    QPainter(&picture).fillRect(picture.rect(), colour);
    history.changeDone(picture);
}

double threadMs(const std::function<void()> &work)
{
    return bestThreadCpuMilliseconds(1, work);
}

// A short pen stroke inside the nth tile, with the paint that commits it and whatever else the event loop would
// deliver after it.
void penStroke(QMWidgets::ImageNoteWorkArea &area, int n)
{
    const QPoint from = scatteredTile(n, surfaceSide).topLeft() + QPoint(20, 20);
    sendMouse(&area, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&area, QEvent::MouseMove, from + QPoint(10, 10), Qt::NoButton, Qt::LeftButton);
    sendMouse(&area, QEvent::MouseButtonRelease, from + QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    QCoreApplication::sendPostedEvents();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    // Each block's best run, so that a moment of load on a shared machine does not stand for the code.
    double firstMs = -1, lastMs = -1, shallowUndoMs = -1, deepUndoMs = -1;
    const auto keepBest = [](double &best, double ms) { best = best < 0 ? ms : std::min(best, ms); };
    const int undoRounds = 200;
    for (int run = 0; run < repetitions; ++run) {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        OverlayHistory history;
        int n = 0;
        const auto stepsTo = [&](int last) {
            return threadMs([&] {
                while (n < last)
                    tileStep(history, picture, n++);
            });
        };
        const auto undoAndRedo = [&] {
            return threadMs([&] {
                for (int i = 0; i < undoRounds; ++i) {
                    history.undo(picture);
                    history.redo(picture);
                }
            });
        };
        keepBest(firstMs, stepsTo(firstSteps));
        keepBest(shallowUndoMs, undoAndRedo());
        stepsTo(manySteps - firstSteps);
        keepBest(lastMs, stepsTo(manySteps));
        keepBest(deepUndoMs, undoAndRedo());
    }

    // 16,384 one-tile steps of 16 KB fill a 256 MB budget: the whole-picture change (64 MB) has to drop the oldest
    // quarter of them.
    const qint64 budget = qint64(256) * 1024 * 1024;
    const int fillingSteps = 16384;
    double emptyMs = -1, fullMs = -1;
    for (int run = 0; run < repetitions; ++run) {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        OverlayHistory history;
        history.setBudget(budget);
        keepBest(emptyMs, threadMs([&] { wholeStep(history, picture, Qt::red); }));
        history.clear();
        for (int n = 0; n < fillingSteps; ++n)
            tileStep(history, picture, n);
        keepBest(fullMs, threadMs([&] { wholeStep(history, picture, Qt::blue); }));
        if (history.bytes() > budget || !history.canUndo()) {
            std::fprintf(stderr, "bench_OverlayHistory: the history lost its budget or its last step\n");
            return 1;
        }
    }

    double firstStrokesMs = -1, lastStrokesMs = -1;
    for (int run = 0; run < repetitions; ++run) {
        QMWidgets::ImageNoteWorkArea area;
        area.slotSetPixmap(makeAnnotationPicture(QSize(surfaceSide, surfaceSide)));
        area.slotSetMode(QMWidgets::ImageNoteWorkArea::Pen);
        area.show();
        QCoreApplication::processEvents();
        int n = 0;
        keepBest(firstStrokesMs, threadMs([&] {
                     while (n < firstSteps)
                         penStroke(area, n++);
                 }));
        while (n < manySteps - firstSteps)
            penStroke(area, n++);
        keepBest(lastStrokesMs, threadMs([&] {
                     while (n < manySteps)
                         penStroke(area, n++);
                 }));
    }

    const double firstStepMs = firstMs / firstSteps;
    const double lastStepMs = lastMs / firstSteps;
    std::printf("OverlayHistory one-tile step on %dx%d, steps 1-2,000\t%.4f\tms\t-\n", side, side, firstStepMs);
    std::printf("OverlayHistory one-tile step on %dx%d, steps 18,001-20,000\t%.4f\tms\t-\n", side, side, lastStepMs);
    printRow(QStringLiteral("OverlayHistory step at 20,000 steps / first 2,000"), lastStepMs / firstStepMs, "ratio",
             QStringLiteral("<= %1").arg(growthGoal));
    std::printf("OverlayHistory undo and redo of one tile at 2,000 steps\t%.4f\tms\t-\n", shallowUndoMs / undoRounds);
    std::printf("OverlayHistory undo and redo of one tile at 20,000 steps\t%.4f\tms\t-\n", deepUndoMs / undoRounds);
    printRow(QStringLiteral("OverlayHistory undo and redo at 20,000 steps / at 2,000"), deepUndoMs / shallowUndoMs,
             "ratio", QStringLiteral("<= %1").arg(growthGoal));
    std::printf("OverlayHistory whole-picture change on %dx%d, empty history\t%.1f\tms\t-\n", side, side, emptyMs);
    std::printf("OverlayHistory whole-picture change on %dx%d after 16,384 one-tile steps\t%.1f\tms\t-\n", side, side,
                fullMs);
    printRow(QStringLiteral("OverlayHistory whole-picture change on a full history / on an empty one"),
             fullMs / emptyMs, "ratio", QStringLiteral("<= %1").arg(growthGoal));
    std::printf("annotation surface one-tile pen stroke on %dx%d, strokes 1-2,000\t%.4f\tms\t-\n", surfaceSide,
                surfaceSide, firstStrokesMs / firstSteps);
    std::printf("annotation surface one-tile pen stroke on %dx%d, strokes 18,001-20,000\t%.4f\tms\t-\n", surfaceSide,
                surfaceSide, lastStrokesMs / firstSteps);
    printRow(QStringLiteral("annotation surface stroke at 20,000 strokes / first 2,000"), lastStrokesMs / firstStrokesMs,
             "ratio", QStringLiteral("<= %1").arg(growthGoal));
    return 0;
}
