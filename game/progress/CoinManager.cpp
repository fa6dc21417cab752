/*
 * Keeps the coin balance in the settings store rather than in a field: each change reads it,
 * adjusts it, writes it back and refreshes the label.
 */
#include "progress/CoinManager.h"

#include "core/PracticeRun.h"
#include "core/Show.h"
#include "platform/text.h"
#include "platform/world.h"

namespace brio {

void CoinManager::describe(Describe<CoinManager>& d) {
  d.field("cointext", &CoinManager::cointext).method("addcoins", &CoinManager::addcoins).method("removecoins", &CoinManager::removecoins);
}

void CoinManager::onCreate() {
  // The first manager created becomes the shared instance; later ones do not replace it while it
  // is set.
  if (!instance) instance = Ref<CoinManager>(this);
}

void CoinManager::onStart() {
  if (!cointext) return;
  // A practice run does not create the missing key.
  if (!PracticeRun::on && !SaveKeys::coinzombies.exists(world().settings())) SaveKeys::coinzombies.write(world().settings(), 0);
  cointext->text = text::fromInt(availCoins());
}

// Saturates instead of wrapping: 2147483647 plus 5 stays 2147483647.
void CoinManager::addcoins(int32_t coin) { store(saturatingAdd(availCoins(), coin)); }

void CoinManager::removecoins(int32_t coin) { store(saturatingSub(availCoins(), coin)); }

int32_t CoinManager::availCoins() const { return SaveKeys::coinzombies.read(world().settings()); }

void CoinManager::store(int32_t balance) {
  SaveKeys::coinzombies.write(world().settings(), balance);
  write(cointext, text::fromInt(balance));
}

}  // namespace brio
