// Where a file named by a path really lies, reached only through symbolic links that nobody
// else could have planted (POSIX). A portable copy may sit in a folder another user can write;
// a link he puts in place of its settings file must not make this program read or replace a
// file of his choice. The folder is held open, so that what is opened and renamed afterwards
// is in the folder that was judged, whatever happens to the names meanwhile.
#pragma once

#ifdef _WIN32
#error "POSIX only: Windows names its files without such links"
#endif

#include "platform/FileRead.h"

#include <string>

#include <sys/stat.h>

// Whether a symbolic link with the status link in a folder with the status folder may be
// followed by user: only a link of the user or of the superuser; in a folder that everybody
// may write to and that is sticky (/tmp), only as the kernel's protected-symlinks rule allows,
// a link of the user or of the folder's owner.
bool MayFollowLink(const struct stat& link, const struct stat& folder, uid_t user);

// The folder that holds the file at a path, open, and the file's name in it, after following
// each symbolic link in place of the file as MayFollowLink allows (forty at most, as the
// kernel). The name may be missing there; no link stands in its place when it was looked at.
class TTrustedPlace {
public:
    explicit TTrustedPlace(const std::string& path);
    ~TTrustedPlace();
    TTrustedPlace(const TTrustedPlace&) = delete;
    TTrustedPlace& operator=(const TTrustedPlace&) = delete;

    // fpNone when the place was found; fpLinkRefused for a link that may not be followed, the
    // problems of ReadWholeFile for a folder on the way that cannot be opened.
    TFileProblem Problem = TFileProblem::fpNone;
    int SystemError = 0;
    int DirFd = -1;   // the folder, open for *at calls only (not for reading or fsync)
    std::string Name; // the file's name in it, without '/'
};
