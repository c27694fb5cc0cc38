#pragma once

#include <sys/resource.h>

#include <csignal>

// Holds the process's file-size limit at a number of bytes while it lives, as a full disk or a quota
// would stop a writer half-way. SIGXFSZ is ignored meanwhile, so the write fails with EFBIG instead of
// ending the process, or left at its default action, which ends the process as it would end the program;
// both are restored afterwards. Only files are limited: the test's output, a pipe to CTest, is not.
class FileSizeLimit
{
public:
    enum class Signal { Ignored, Default };

    explicit FileSizeLimit(rlim_t bytes, Signal signal = Signal::Ignored);
    ~FileSizeLimit();

    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isActive() const;

private:
    struct rlimit m_previousLimit;
    struct sigaction m_previousAction;
    bool m_active = false;
};
