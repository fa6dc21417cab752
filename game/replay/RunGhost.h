#pragma once
// The ghost of the level's best run: a translucent puppet of the bike that rode it (BikePuppet,
// so no body and no collider) on a plane behind the player's, at the player's run time; the
// time against it at each checkpoint and the finish in the HUD's "GhostSplit" label ("-1.24"
// ahead, "+0.80" behind); and the pause menu's "GhostSwitch", which turns it off and on for
// every level (kept in the store). The level controller adds one to every level.
#include <memory>
#include <optional>

#include "core/Brio.h"
#include "platform/ui.h"
#include "replay/BikePuppet.h"
#include "replay/ReplayFile.h"

namespace brio {

class RunGhost : public Brio {
 public:
  static constexpr float kDepth = 1.6f;
  static constexpr float kAlpha = 0.45f;
  static constexpr float kSplitSeconds = 2.5f;

  bool on() const { return on_; }
  // Hidden while a replay plays over the level.
  void setSuspended(bool suspended) { suspended_ = suspended; }
  bool hasBest() const { return best_.has_value(); }
  const BikePuppet* puppet() const { return puppet_.get(); }
  // The split in the form the HUD shows it.
  static std::string splitText(float seconds);

  void OnButtonClick(const Sender& obj, const EventArgs& args) override;

  static void describe(Describe<RunGhost>& d);

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void showSplit(float player, float best);
  void caption();

  std::optional<Replay> best_;
  std::unique_ptr<BikePuppet> puppet_;
  Ref<Text> split_;
  Ref<Text> switchCaption_;
  float splitUntil_ = -1;
  size_t splits_ = 0;
  bool finishShown_ = false;
  bool on_ = true;
  bool suspended_ = false;
};

}  // namespace brio
