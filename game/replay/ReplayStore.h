#pragma once
// Where the runs are kept in the data folder: replays/<Level>.last, the latest run of a level
// that ended (finished or lost), and replays/<Level>.best, its fastest finished run, replaced
// only by a faster finished one.
#include <optional>
#include <string>

#include "platform/storage.h"
#include "replay/ReplayFile.h"

namespace brio::ReplayStore {

std::string lastName(const std::string& level);
std::string bestName(const std::string& level);

// The file, or why it was refused (missing, unreadable, truncated, damaged, too new).
DecodedReplay load(const Storage& files, const std::string& name);
// The level's best run; none when there is none or it was refused (the reason is logged).
std::optional<Replay> best(const Storage& files, const std::string& level);

struct Kept {
  bool last = false;
  bool best = false;
  std::string error;  // a write that failed
};
// Writes `run` as its level's last run, and as its best when the rules above say so.
Kept keep(Storage& files, const Replay& run);

}  // namespace brio::ReplayStore
