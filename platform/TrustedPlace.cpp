// Following the links in place of a file one at a time, each judged on its own status and
// read from the link that was judged.
#include "platform/TrustedPlace.h"

#include <cerrno>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int MaxLinks = 40;

// A folder is opened to be named in *at calls only; where the system can, without asking to
// read it, so that a folder one may only pass through serves as before.
#ifdef O_PATH
constexpr int FolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// The folder part ("." for none) and the last name of a path ("." for none: a path that ends
// in '/' names a folder, which then shows itself as one).
std::pair<std::string, std::string> Split(std::string_view path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {".", std::string(path.empty() ? "." : path)};
    std::string_view name = path.substr(slash + 1);
    std::string_view folder = path.substr(0, slash);
    if (folder.empty())
        folder = "/";
    return {std::string(folder), std::string(name.empty() ? "." : name)};
}

// The target of the link name in folder, read from the link whose status is in info: from a
// descriptor of the link itself where the system has them, so that a link put there after the
// status was taken is not the one read.
bool ReadLink(int folder, const std::string& name, struct stat& info, std::string& target)
{
    std::vector<char> buffer(4096);
#ifdef O_PATH
    const int fd = ::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fstat(fd, &info) == 0 && S_ISLNK(info.st_mode);
    const ssize_t n = ok ? ::readlinkat(fd, "", buffer.data(), buffer.size()) : -1;
    ::close(fd);
#else
    const bool ok =
        ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
    const ssize_t n = ok ? ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size()) : -1;
#endif
    if (n <= 0 || static_cast<size_t>(n) >= buffer.size())
        return false;
    target.assign(buffer.data(), static_cast<size_t>(n));
    return true;
}

} // namespace

bool MayFollowLink(const struct stat& link, const struct stat& folder, uid_t user)
{
    if (link.st_uid != user && link.st_uid != 0)
        return false;
    const bool sharedSticky = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !sharedSticky || link.st_uid == user || link.st_uid == folder.st_uid;
}

TTrustedPlace::TTrustedPlace(const std::string& path)
{
    auto [folder, name] = Split(path);
    int folderFd = ::open(folder.c_str(), FolderFlags);
    const auto fail = [&](TFileProblem problem, int error) {
        if (folderFd >= 0)
            ::close(folderFd);
        Problem = problem;
        SystemError = error;
    };
    for (int links = 0;; ++links) {
        if (folderFd < 0) {
            fail(FileProblemOfError(errno), errno);
            return;
        }
        struct stat here = {};
        if (::fstatat(folderFd, name.c_str(), &here, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(here.st_mode)) {
            DirFd = folderFd; // missing, or no link: the file itself
            Name = name;
            return;
        }
        struct stat folderInfo = {};
        if (links == MaxLinks || ::fstat(folderFd, &folderInfo) != 0) {
            fail(TFileProblem::fpOpenFailed, ELOOP);
            return;
        }
        std::string target;
        if (!ReadLink(folderFd, name, here, target))
            continue; // replaced since it was looked at: looked at again
        if (!MayFollowLink(here, folderInfo, ::geteuid())) {
            fail(TFileProblem::fpLinkRefused, 0);
            return;
        }
        std::string targetFolder;
        std::tie(targetFolder, name) = Split(target);
        // A relative target counts from the link's folder.
        const int next = ::openat(folderFd, targetFolder.c_str(), FolderFlags);
        const int error = errno;
        ::close(folderFd);
        folderFd = next;
        errno = error;
    }
}

TTrustedPlace::~TTrustedPlace()
{
    if (DirFd >= 0)
        ::close(DirFd);
}
