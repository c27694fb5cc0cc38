// A benchmark that prints a row the way benchmarks do (stdio, to a file block-buffered unless the runner says
// otherwise) and then ends as its argument says: "met", "crash" (abort), "hang" (waits for a signal) or "stubborn"
// (ignores the polite signal and waits).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char **argv)
{
    const char *mode = argc > 1 ? argv[1] : "met";
    std::printf("rows before the end\t1.00\tms\t<= 2\tyes\n");
    if (std::strcmp(mode, "crash") == 0)
        std::abort();
    if (std::strcmp(mode, "stubborn") == 0)
        std::signal(SIGTERM, SIG_IGN);
    if (std::strcmp(mode, "hang") == 0 || std::strcmp(mode, "stubborn") == 0) {
        // Should the runner never end it, the stub still does not outlive the test.
        alarm(300);
        for (;;)
            pause();
    }
    return 0;
}
