// Runs a check as a user without special rights. Missing permissions mean nothing to the
// superuser, who reads and writes anything, and test runs in containers are often the
// superuser: then the check runs in a child process that has given up its rights (to the
// user and group "nobody"), otherwise right here. The check returns an empty text when it
// holds, and what went wrong when it does not.
#pragma once

#ifdef _WIN32
#error "POSIX only: tests that need it stay out of the Windows build"
#endif

#include <exception>
#include <functional>
#include <string>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

inline std::string AsUnprivilegedUser(const std::function<std::string()>& check)
{
    if (::geteuid() != 0)
        return check();
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string result;
        const gid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
            result = "cannot give up the superuser's rights";
        } else {
            try {
                result = check();
            } catch (const std::exception& e) {
                result = std::string("exception: ") + e.what();
            }
        }
        for (size_t done = 0; done < result.size();) {
            const ssize_t n = ::write(pipeFds[1], result.data() + done, result.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        ::_exit(0); // no test teardown in the child: the parent cleans up
    }
    ::close(pipeFds[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return "the unprivileged check did not finish: " + result;
    return result;
}
