#pragma once
// Reading and writing whole files without trusting what sits at the path: a read takes only a
// regular file under a size cap and never waits on a pipe or device; a write never follows a
// symlink and goes through a temporary file unique to this process.
#include <cstddef>
#include <string>

namespace brio::files {

// The caps on what the game reads. A file above its cap is refused, not cut.
inline constexpr size_t kLargestJson = 64u << 20;        // scenes, templates
inline constexpr size_t kLargestLevel = 1u << 20;        // level descriptions
inline constexpr size_t kLargestReplay = 16u << 20;      // replays: well over an hour of riding
inline constexpr size_t kLargestInputScript = 4u << 20;  // scripted input: an hour of dense input is well under

// Why a copy of the game that does not hold the store's lock writes nothing.
inline constexpr const char* kFolderOfAnotherCopy = "the data folder belongs to the copy of the game started first";

// The bytes of the regular file at `path` when it holds at most `cap` bytes; false with `error`
// ("PATH: why") otherwise. The path is opened without blocking and checked on the open file, so
// a pipe, a device or a folder is refused without a single read.
bool readRegularFile(const std::string& path, size_t cap, std::string& bytes, std::string& error);

// Writes `bytes` to `name` (a relative path of plain parts) inside `folder`, making the folders
// it needs. No part below `folder` may be a symlink; the bytes go to a temporary file of this
// process, synced, then renamed over the old file, so a crash leaves the old file or the new
// one whole. False with `error` ("PATH: why") when anything fails; the old file is then kept.
bool writeInFolder(const std::string& folder, const std::string& name, const std::string& bytes,
                   std::string& error);

}  // namespace brio::files
