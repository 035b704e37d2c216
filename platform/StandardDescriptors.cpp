// Filling closed standard descriptors with /dev/null.
#include "platform/StandardDescriptors.h"

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

TClosedDescriptors FillClosedStandardDescriptors()
{
    TClosedDescriptors closed;
#ifndef _WIN32
    bool* const flags[] = {&closed.Input, &closed.Output, &closed.Error};
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        *flags[fd] = true;
        // The lowest free descriptor is the one closed, since those below it are open by now.
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened > fd) {
            dup2(opened, fd);
            close(opened);
        }
        // Without /dev/null (a bare chroot) there is nothing to put there.
    }
#endif
    return closed;
}
