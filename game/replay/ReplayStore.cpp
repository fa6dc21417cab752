/*
 * Maps a level to its two replay files and decides what to write. keep stores an ended run as the
 * last one first, then reads the present best through best and load to see whether a finished run
 * replaces it.
 */
#include "replay/ReplayStore.h"

#include "platform/log.h"

namespace brio::ReplayStore {

std::string lastName(const std::string& level) { return "replays/" + level + ".last"; }
std::string bestName(const std::string& level) { return "replays/" + level + ".best"; }

DecodedReplay load(const Storage& files, const std::string& name) {
  std::string bytes, error;
  if (!files.read(name, bytes, error)) return {std::nullopt, "replay " + error};
  return decodeReplay(bytes, "replay " + files.where(name));
}

std::optional<Replay> best(const Storage& files, const std::string& level) {
  const std::string name = bestName(level);
  if (!files.exists(name)) return std::nullopt;
  DecodedReplay kept = load(files, name);
  if (!kept.replay) log::error(kept.error);
  // Moved explicitly, because returning a member of a local would otherwise copy the whole run.
  return std::move(kept.replay);
}

Kept keep(Storage& files, const Replay& run) {
  Kept out;
  const std::string& level = run.run.level;
  // The level name becomes part of a file name, so it is checked before anything is written.
  if (!Storage::plainName(level)) {
    out.error = "a run of \"" + level + "\" cannot be kept: not a plain level name";
    return out;
  }
  const std::string bytes = encodeReplay(run);
  out.last = files.write(lastName(level), bytes, out.error);
  if (!run.run.finished()) return out;
  // Equal times keep the older best.
  std::optional<Replay> kept = best(files, level);
  // A kept best that cannot be read is no record to beat.
  if (kept && kept->run.finished() && kept->run.finishTime <= run.run.finishTime) return out;
  // Kept apart from out.error, so writing the best does not touch an error left by the last run's
  // write.
  std::string error;
  out.best = files.write(bestName(level), bytes, error);
  if (!out.best) out.error = error;
  return out;
}

}  // namespace brio::ReplayStore
