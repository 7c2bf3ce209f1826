/*
 * Replaces a file's contents by writing a temporary beside it, then flushing, closing and renaming
 * it over the target. A target that exists but is not a regular file is opened and written
 * directly instead, since a rename would put a regular file in its place. Both ways share one
 * write loop and one checked close, and they report the first failure as text in the caller's
 * error string.
 */
#include "engine/core/file_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

// A later call may overwrite errno, so this has to run straight after the call that failed.
std::string reason() { return std::strerror(errno); }

// Every byte, through short writes and interrupted ones.
bool write_all(int fd, std::string_view bytes, std::string& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 counts as a failure, since retrying it could loop without end.
        if (n <= 0) {
            error = n < 0 ? reason() : "nothing was written";
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool close_checked(int fd, std::string& error) {
    if (::close(fd) == 0) return true;
    error = reason();
    return false;
}

bool write_in_place(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        error = reason();
        return false;
    }
    const bool written = write_all(fd, bytes, error);
    std::string close_error;
    // The descriptor is closed even after a failed write, and the write's error is then the one
    // kept.
    const bool closed = close_checked(fd, close_error);
    if (written && !closed) error = close_error;
    return written && closed;
}

// A free name beside `file`, created and opened for writing; -1 when none can be made.
int create_temporary(const std::filesystem::path& file, std::filesystem::path& temporary,
                     std::string& error) {
    for (int n = 0; n < 100; ++n) {
        temporary = file;
        temporary += cat(".tmp-", ::getpid(), "-", n);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        // Only a taken name is worth another try; an error such as a missing directory would hit
        // the next name too.
        if (errno != EEXIST) break;
    }
    error = reason();
    return -1;
}

bool write_and_rename(const std::filesystem::path& file, std::string_view bytes,
                      std::string& error) {
    std::filesystem::path temporary;
    const int fd = create_temporary(file, temporary, error);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes, error);
    // Flushed before the rename, so that the final name does not reach the disk ahead of the bytes
    // it stands for.
    if (ok && ::fsync(fd) != 0) {
        error = reason();
        ok = false;
    }
    std::string close_error;
    if (!close_checked(fd, close_error) && ok) {
        error = close_error;
        ok = false;
    }
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(temporary, file, ec);
        if (ec) {
            error = ec.message();
            ok = false;
        }
    }
    if (!ok) std::filesystem::remove(temporary, ec);
    return ok;
}

}  // namespace

bool write_whole_file(const std::filesystem::path& file, std::string_view bytes,
                      std::string& error) {
    std::error_code ec;
    // A link is followed, so the file it names is replaced and the link stays.
    std::filesystem::path target = file;
    if (std::filesystem::is_symlink(file, ec)) {
        target = std::filesystem::weakly_canonical(file, ec);
        if (ec) target = file;
    }
    const auto status = std::filesystem::status(target, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return write_in_place(target, bytes, error);
    return write_and_rename(target, bytes, error);
}

}  // namespace engine
