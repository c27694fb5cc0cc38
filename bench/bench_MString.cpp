// Times MString's appends and its search on text built to defeat a naive one, each beside the standard library's
// string doing the same in the same run, and checks the position the search gives for a match past 2 GB; times the
// save and load of that 2.2 GB string, which holds a zero byte, beside the system's own write and read of the same
// bytes, and checks that both keep every byte. Prints "measure<TAB>value<TAB>unit<TAB>goal" rows.
#include "BenchRow.h"
#include "BenchTiming.h"
#include "MString/MString.h"

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

static const int appendCount = 20000;
static const unsigned chunkSize = 64;
static const size_t haystackSize = 100 * 1024 * 1024;
static const size_t needleRun = 1000;
static const int repetitions = 3;

// The anchors of the save and the load: the bytes written with write() and made durable with fdatasync(), as the
// safe writer does, and read back with read(). False where the system failed.
static bool systemWrite(const QByteArray &path, const char *bytes, size_t size)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    for (size_t done = 0; done < size;) {
        const ssize_t written = ::write(fd, bytes + done, size - done);
        if (written <= 0) {
            ::close(fd);
            return false;
        }
        done += size_t(written);
    }
    const bool synced = ::fdatasync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

static bool systemRead(const QByteArray &path, char *bytes, size_t size)
{
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, bytes + done, size - done);
        if (got <= 0)
            break;
        done += size_t(got);
    }
    ::close(fd);
    return done == size;
}

int main()
{
    long long sink = 0;

    const MString chunk(std::string(chunkSize, 'x').c_str());
    const std::string stdChunk(chunkSize, 'x');
    const double appendMs = bestMilliseconds(repetitions, [&] {
        MString text("");
        for (int i = 0; i < appendCount; ++i)
            text.append(chunk);
        sink += text.length();
    });
    const double stdAppendMs = bestMilliseconds(repetitions, [&] {
        std::string text;
        for (int i = 0; i < appendCount; ++i)
            text.append(stdChunk);
        sink += text.size();
    });

    // 100 MB of "a" searched for 1,000 "a" and a "b": every position is a long partial match.
    const std::string stdHaystack(haystackSize, 'a');
    const std::string stdNeedle = std::string(needleRun, 'a') + 'b';
    const MString haystack(stdHaystack.data(), unsigned(stdHaystack.size()));
    const MString needle(stdNeedle.data(), unsigned(stdNeedle.size()));
    const double findMs = bestMilliseconds(repetitions, [&] { sink += haystack.find(needle, 0); });
    const double stdFindMs = bestMilliseconds(1, [&] { sink += static_cast<long long>(stdHaystack.find(stdNeedle)); });

    // A match at 2,150,000,000 in 2,200,000,000 bytes: past what an int holds.
    const unsigned longSize = 2200000000u;
    const long long matchAt = 2150000000LL;
    double longFindMs = 0;
    long long longFound = -1;
    bool usedWhereFound = false;
    // The string of 2.2 GB, with a zero byte at 1,000, saved and loaded again beside the system's write and read.
    QTemporaryDir dir;
    const QByteArray savedPath = QFile::encodeName(dir.filePath(QStringLiteral("long.bin")));
    const QByteArray anchorPath = QFile::encodeName(dir.filePath(QStringLiteral("anchor.bin")));
    const long long zeroAt = 1000;
    double saveMs = -1, loadMs = -1, writeMs = -1, readMs = -1;
    bool savedWhole = false, loadedWhole = false;
    {
        MString longText{MString::Size(longSize)};
        std::memset(longText.data(), 'x', longSize);
        longText[zeroAt] = '\0';
        const char needleText[] = "needle";
        std::memcpy(longText.data() + matchAt, needleText, sizeof needleText - 1);
        const MString longNeedle(needleText);
        longFindMs = bestMilliseconds(1, [&] { longFound = longText.find(longNeedle, 0); });
        const MString part = longText.mid(longFound, longFound + 6);
        usedWhereFound = longText[longFound] == 'n' && part.length() == 6
            && std::memcmp(part.constData(), needleText, 6) == 0;
        if (dir.isValid()) {
            bool written = false;
            writeMs = bestMilliseconds(1, [&] { written = systemWrite(anchorPath, longText.constData(), longSize); });
            QFile::remove(QFile::decodeName(anchorPath));
            saveMs = bestMilliseconds(1, [&] {
                try {
                    longText.save(savedPath.constData());
                } catch (const char *) {
                }
            });
            savedWhole = written && QFile(QFile::decodeName(savedPath)).size() == qint64(longSize);
        }
    }
    if (savedWhole) {
        {
            std::unique_ptr<char[]> buffer(new char[longSize]);
            bool read = false;
            readMs = bestMilliseconds(1, [&] { read = systemRead(savedPath, buffer.get(), longSize); });
            savedWhole = read;
        }
        MString loaded;
        loadMs = bestMilliseconds(1, [&] {
            try {
                loaded.load(savedPath.constData());
            } catch (const char *) {
            }
        });
        loadedWhole = loaded.length() == longSize && loaded[zeroAt] == '\0' && loaded[zeroAt + 1] == 'x'
            && loaded.find(MString("needle"), 0) == matchAt && loaded[longSize - 1] == 'x';
    }

    std::printf("MString 20,000 appends of 64 bytes\t%.2f\tms\t-\n", appendMs);
    std::printf("anchor: std::string 20,000 appends of 64 bytes\t%.2f\tms\t-\n", stdAppendMs);
    printRow(QStringLiteral("MString appends / std::string"), appendMs / stdAppendMs, "ratio", QStringLiteral("<= 2"));
    std::printf("MString find, 1,000 a and b in 100 MB of a\t%.1f\tms\t-\n", findMs);
    std::printf("anchor: std::string::find of the same\t%.1f\tms\t-\n", stdFindMs);
    printRow(QStringLiteral("MString find / std::string::find"), findMs / stdFindMs, "ratio", QStringLiteral("<= 1"));
    std::printf("MString find of a match at 2,150,000,000 in 2.2 GB\t%.1f\tms\t-\n", longFindMs);
    printWordRow(QStringLiteral("MString find gives the position 2,150,000,000 in 2.2 GB"),
                 longFound == matchAt ? "right" : "wrong", "right");
    printWordRow(QStringLiteral("MString mid and [] at that position"), usedWhereFound ? "right" : "wrong", "right");
    std::printf("MString save of 2.2 GB holding a zero byte\t%.0f\tms\t-\n", saveMs);
    std::printf("anchor: write() and fdatasync() of the same bytes\t%.0f\tms\t-\n", writeMs);
    std::printf("MString load of it\t%.0f\tms\t-\n", loadMs);
    std::printf("anchor: read() of the same file\t%.0f\tms\t-\n", readMs);
    printWordRow(QStringLiteral("MString save and load of 2.2 GB keep every byte"),
                 savedWhole && loadedWhole ? "whole" : "cut", "whole");
    if (savedWhole && loadedWhole) {
        printRow(QStringLiteral("MString save of 2.2 GB / write()"), saveMs / writeMs, "ratio", QStringLiteral("<= 2"));
        printRow(QStringLiteral("MString load of 2.2 GB / read()"), loadMs / readMs, "ratio", QStringLiteral("<= 2"));
    }
    return sink != 0 ? 0 : 1;
}
