#pragma once
// The second coin wallet: the balance under `key` ("coinzombies"), filled by level results and
// rewarded videos and spent in the garage.
#include <cstdint>
#include <string>

#include "platform/scene.h"
#include "platform/ui.h"
#include "core/SaveKeys.h"

namespace brio {

class CoinManager : public Behaviour {
 public:
  // The first wallet that woke while no live one was registered.
  static inline Ref<CoinManager> instance;

  Ref<Text> cointext;
  const std::string key{SaveKeys::coinzombies.name};

  void addcoins(int32_t coin);
  void removecoins(int32_t coin);
  int32_t availCoins() const;

  static void describe(Describe<CoinManager>& d);

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void store(int32_t balance);
};

}  // namespace brio
