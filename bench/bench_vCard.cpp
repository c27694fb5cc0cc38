// Writes 10,000 cards and reads them back, in each version; reads cards of 3.9 million parameters and of 3.9 million
// properties that fill most of the 16 MB the reader takes, a card of 1.99 million parameters that it reads, an address
// book of 15 MB, and a folded note of 15 MB beside one of 3.75 MB; prints "measure<TAB>value<TAB>unit<TAB>goal" rows.
#include "BenchRow.h"
#include "BenchTiming.h"

#include "vCard/vCard.h"

#include <QElapsedTimer>

#include <cstdio>

static const int cardCount = 10000;

static vCard sampleCard(int number)
{
    vCard card;
    const QString n = QString::number(number);
    card.addProperty(vCardProperty::createName("Ann " + n, "Lee", "", "Dr.", ""));
    card.addProperty(vCardProperty("FN", "Ann Lee " + n));
    card.addProperty(vCardProperty("TEL", "+41 44 555 " + n,
                                   {vCardParam(vCardParam::Type, "home"), vCardParam(vCardParam::Type, "voice")}));
    card.addProperty(vCardProperty("EMAIL", "ann" + n + "@example.org", {vCardParam(vCardParam::Type, "internet")}));
    card.addProperty(vCardProperty::createAddress("Hauptstrasse " + n, "Zurich", "ZH", "8000", "Switzerland"));
    card.addProperty(vCardProperty("NOTE", QString::fromUtf8("Met at the fair; likes tea, coffee\nand Grüße")));
    card.addProperty(vCardProperty::createGeographicPosition(47.376886, 8.541694));
    return card;
}

// A card whose note is folded into lines of 75 bytes, the whole of about the given size.
static QByteArray foldedNoteCard(int bytes, const QByteArray &lineEnd)
{
    QByteArray text = "BEGIN:VCARD" + lineEnd + "VERSION:3.0" + lineEnd + "FN:Ann Lee" + lineEnd + "NOTE:";
    const QByteArray line = " " + QByteArray(74, 'n') + lineEnd;
    text += QByteArray(74, 'n') + lineEnd;
    while (text.size() + line.size() < bytes)
        text += line;
    return text + "END:VCARD" + lineEnd;
}

// A card whose note carries the given number of parameters of four bytes each.
static QByteArray parameterCard(int parameters)
{
    QByteArray text = "BEGIN:VCARD\nVERSION:3.0\nFN:Ann Lee\nNOTE";
    text.reserve(parameters * 4 + 100);
    for (int i = 0; i < parameters; ++i)
        text += ";p" + QByteArray::number(i % 100).rightJustified(2, '0');
    return text + ":x\nEND:VCARD\n";
}

static bool readsOneCard(const QByteArray &text)
{
    return vCard::fromByteArray(text).size() == 1;
}

int main()
{
    QList<vCard> cards;
    for (int i = 0; i < cardCount; ++i)
        cards << sampleCard(i);

    for (const int version : {int(vCard::Version21), int(vCard::Version30)}) {
        const char *name = version == vCard::Version21 ? "2.1" : "3.0";
        QElapsedTimer timer;
        timer.start();
        QByteArray text;
        for (const vCard &card : cards) {
            text += card.toByteArray(version);
            text += '\n';
        }
        const double writeSeconds = timer.nsecsElapsed() / 1e9;
        timer.restart();
        const QList<vCard> read = vCard::fromByteArray(text);
        const double readSeconds = timer.nsecsElapsed() / 1e9;
        if (read.size() != cardCount || read.last().properties() != cards.last().properties()) {
            std::fprintf(stderr, "bench_vCard: %s round trip failed\n", name);
            return 1;
        }
        std::printf("vCard %s write 10,000 cards\t%.0f\tcards/s\t-\n", name, cardCount / writeSeconds);
        std::printf("vCard %s read 10,000 cards\t%.0f\tcards/s\t-\n", name, cardCount / readSeconds);
        std::printf("vCard %s write and read back\t%.0f\tcards/s\t-\n", name, cardCount / (writeSeconds + readSeconds));
    }

    // 3.9 million parameters of four bytes each on one line: 15.6 MB, within the reader's 16 MB, but more fields than
    // it reads.
    const int parameters = 3900000;
    const QByteArray manyParameters = parameterCard(parameters);
    // 3.9 million properties of four bytes each.
    QByteArray manyProperties = "BEGIN:VCARD\nVERSION:3.0\nFN:Ann Lee\n";
    manyProperties.reserve(parameters * 4 + 100);
    for (int i = 0; i < parameters; ++i)
        manyProperties += "A:b\n";
    manyProperties += "END:VCARD\n";
    // As many properties as the reader takes: each counts with its value.
    const int propertiesAtTheBound = int(vCard::MaxFields / 2) - 2;
    QByteArray boundProperties = "BEGIN:VCARD\nVERSION:3.0\nFN:Ann Lee\n";
    for (int i = 0; i < propertiesAtTheBound; ++i)
        boundProperties += "A:b\n";
    boundProperties += "END:VCARD\n";
    // 1.99 million parameters: with the card's other fields, just within the bound, and read.
    const int parametersRead = 1990000;
    const QByteArray readParameters = parameterCard(parametersRead);
    // An address book of 15 MB: the sample cards of the rows above, 3.0.
    QByteArray addressBook;
    for (int i = 0; addressBook.size() < 15000000; ++i)
        addressBook += sampleCard(i).toByteArray(vCard::Version30) + '\n';

    // The first read, before any other, pays for memory the process has not held yet, as opening a file in the program
    // does: it has a row of its own beside the best of three, and both must meet the goal.
    int parametersReadCount = 0;
    const auto readParametersOnce = [&] {
        parametersReadCount = vCard::fromByteArray(readParameters).value(0).property("NOTE").params().size();
    };
    const double parametersReadFirstMs = bestMilliseconds(1, readParametersOnce);
    const double parametersReadBestMs = bestMilliseconds(3, readParametersOnce);
    bool right = true;
    const auto refused = [&](const QByteArray &text) {
        QString error;
        right = right && vCard::fromByteArray(text, &error).isEmpty() && !error.isEmpty();
    };
    const double parametersMs = bestMilliseconds(3, [&] { refused(manyParameters); });
    const double propertiesMs = bestMilliseconds(3, [&] { refused(manyProperties); });
    int boundCount = 0;
    const double boundMs = bestMilliseconds(3, [&] { boundCount = vCard::fromByteArray(boundProperties).value(0).count(); });
    int addressCards = 0;
    const double addressBookMs = bestMilliseconds(3, [&] { addressCards = vCard::fromByteArray(addressBook).size(); });
    if (!right || addressCards < 50000 || boundCount != propertiesAtTheBound + 1
        || parametersReadCount != parametersRead) {
        std::fprintf(stderr, "bench_vCard: a card of millions of fields was read, or the address book was not\n");
        return 1;
    }
    printRow(QStringLiteral("vCard read of a %1 MB card of 3.9 million parameters, refused")
                 .arg(manyParameters.size() / 1e6, 0, 'f', 1),
             parametersMs, "ms", QStringLiteral("< 1000"), 0);
    printRow(QStringLiteral("vCard read of a %1 MB card of 3.9 million properties, refused")
                 .arg(manyProperties.size() / 1e6, 0, 'f', 1),
             propertiesMs, "ms", QStringLiteral("< 1000"), 0);
    printRow(QStringLiteral("vCard read of a card of %1 properties, the most the reader takes").arg(boundCount), boundMs,
             "ms", QStringLiteral("< 1000"), 0);
    const QString parametersReadMeasure = QStringLiteral("vCard read of a %1 MB card of 1.99 million parameters, %2")
                                              .arg(readParameters.size() / 1e6, 0, 'f', 1);
    printRow(parametersReadMeasure.arg(QStringLiteral("first read")), parametersReadFirstMs, "ms",
             QStringLiteral("< 1000"), 0);
    printRow(parametersReadMeasure.arg(QStringLiteral("best of 3")), parametersReadBestMs, "ms",
             QStringLiteral("< 1000"), 0);
    printRow(QStringLiteral("vCard read of a %1 MB address book of %2 cards")
                 .arg(addressBook.size() / 1e6, 0, 'f', 1)
                 .arg(addressCards),
             addressBookMs, "ms", QStringLiteral("< 1000"), 0);

    // Written on Windows, the lines end in CR LF.
    for (const QByteArray &lineEnd : {QByteArray("\n"), QByteArray("\r\n")}) {
        const QByteArray smallNote = foldedNoteCard(15000000 / 4, lineEnd);
        const QByteArray largeNote = foldedNoteCard(15000000, lineEnd);
        const double smallNoteMs = bestMilliseconds(3, [&] { right = right && readsOneCard(smallNote); });
        const double largeNoteMs = bestMilliseconds(3, [&] { right = right && readsOneCard(largeNote); });
        if (!right) {
            std::fprintf(stderr, "bench_vCard: a folded note was not read\n");
            return 1;
        }
        const QString ends = lineEnd == "\n" ? QStringLiteral("LF") : QStringLiteral("CR LF");
        std::printf("vCard read of a 3.75 MB folded note, %s\t%.0f\tms\t-\n", qPrintable(ends), smallNoteMs);
        std::printf("vCard read of a 15 MB folded note, %s\t%.0f\tms\t-\n", qPrintable(ends), largeNoteMs);
        printRow(QStringLiteral("vCard read of a 15 MB folded note / of a 3.75 MB one, %1").arg(ends),
                 largeNoteMs / smallNoteMs, "ratio", QStringLiteral("<= 4.5"));
    }
    return 0;
}
