// Closed standard descriptors at the start: each gets /dev/null, open ones are left alone,
// and the answer names the closed ones.
#include "platform/StandardDescriptors.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In a child: closes the descriptors in Mask (bit n for descriptor n), fills them and
// returns through the exit status a bit per failed check.
int RunInChild(unsigned Mask)
{
    const pid_t pid = fork();
    if (pid == 0) {
        struct stat null {};
        stat("/dev/null", &null);
        struct stat before[3]{};
        for (int fd = 0; fd <= 2; ++fd)
            fstat(fd, &before[fd]);
        for (int fd = 0; fd <= 2; ++fd)
            if (Mask & (1u << fd))
                close(fd);
        const TClosedDescriptors closed = FillClosedStandardDescriptors();
        const bool flags[] = {closed.Input, closed.Output, closed.Error};
        int failed = 0;
        for (int fd = 0; fd <= 2; ++fd) {
            struct stat now {};
            const bool wasClosed = (Mask & (1u << fd)) != 0;
            const struct stat& expected = wasClosed ? null : before[fd];
            const int access = fcntl(fd, F_GETFL) & O_ACCMODE;
            if (fstat(fd, &now) != 0 || now.st_ino != expected.st_ino ||
                now.st_dev != expected.st_dev || flags[fd] != wasClosed ||
                (wasClosed && access != (fd == 0 ? O_RDONLY : O_WRONLY)) ||
                (fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0)
                failed |= 1 << fd;
        }
        // The next file opened takes a descriptor above the three.
        const int next = open("/dev/null", O_RDONLY);
        if (next <= 2)
            failed |= 8;
        _exit(failed);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandardDescriptors, ClosedOnesGetDevNullAndTheOthersStay)
{
    for (unsigned mask = 0; mask < 8; ++mask)
        EXPECT_EQ(RunInChild(mask), 0) << "closed mask " << mask;
}

} // namespace
