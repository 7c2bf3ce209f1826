#pragma once
// Writing a whole file so that a full disk or a failed write is noticed, and a reader never finds
// half a file where a whole one stood.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Writes `bytes` to `file`. A regular file (or a new one) is written beside itself under a
/// temporary name, flushed to disk and renamed into place, so the old contents stay until the
/// new ones are whole; something else that already stands there (a device, a pipe) is written
/// in place. False, with the reason in `error`, when any write, the flush or the close fails;
/// the temporary file is then removed.
bool write_whole_file(const std::filesystem::path& file, std::string_view bytes,
                      std::string& error);

}  // namespace engine
