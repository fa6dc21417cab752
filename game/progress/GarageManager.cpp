/*
 * Lets the player browse six bikes, buy them with garage coins, choose one to ride and set the two
 * volumes. onCreate loads the saved volumes into the sliders, onStart picks the starting bike, and
 * left and right swap the shown model before check redraws the bars, price and buttons.
 * currentindex is the state they share and must stay within 0 to kBikes - 1, because pr is indexed
 * with it directly. Browsing changes only the screen; the choice is saved by nextbutonclick.
 */
#include "progress/GarageManager.h"

#include "audio/SoundController.h"
#include "core/BikeOwnership.h"
#include "core/Show.h"
#include "platform/text.h"
#include "platform/world.h"
#include "progress/CoinManager.h"
#include "core/SaveKeys.h"

namespace brio {

namespace {
void fill(const Ref<Image>& image, float amount) {
  if (image) image->fillAmount = amount;
}
}  // namespace

// Ignores an index without an entry, since bikes is filled by the scene and may be shorter than
// kBikes.
void GarageManager::showBike(int32_t i, bool on) {
  if (i >= 0 && static_cast<size_t>(i) < bikes.size()) show(bikes[static_cast<size_t>(i)], on);
}

void GarageManager::onCreate() {
  const Settings& store = world().settings();
  const float s = SaveKeys::sound.read(store);
  fill(soundimg, s);
  // Set without notifying, so that showing the stored volume is not taken for a move of the
  // slider.
  if (slidersound) slidersound->setValueWithoutNotify(s);
  const float m = SaveKeys::music.read(store);
  fill(musicimg, m);
  if (slidermusic) slidermusic->setValueWithoutNotify(m);
  if (audiosc) audiosc->setVolume(m);
  check();
}

void GarageManager::onStart() {
  Settings& store = world().settings();
  currentindex = 0;
  if (SaveKeys::PlayerIndex.exists(store)) {
    currentindex = SaveKeys::PlayerIndex.read(store);
  } else {
    // With no choice saved yet, bike 0 is stored as the choice and gets its buy marker, in keeping
    // with its price of 0.
    SaveKeys::PlayerIndex.write(store, 0);
    SaveKeys::buy(0).setMarker(store);
  }
  // A chosen bike from the six-bike ring of the other menu, or a hand-edited store: the garage
  // has only its six.
  if (currentindex < 0 || currentindex >= kBikes) currentindex = 0;
  // Only the chosen model is turned on; nothing here turns the others off, so the scene has to
  // start with them hidden.
  showBike(currentindex, true);
  // The bars, price and buttons of the bike shown, not of the first one.
  check();
}

void GarageManager::check() {
  const auto i = static_cast<size_t>(currentindex);
  auto at = [i](const std::vector<float>& stat) { return i < stat.size() ? stat[i] : 0.0f; };
  const float values[3] = {at(speed), at(agility), at(score)};
  for (size_t k = 0; k < 3; ++k) {
    if (k < garagebars.size()) fill(garagebars[k], values[k]);
    if (k < garagetexts.size()) write(garagetexts[k], text::fromFloat(values[k] * 100) + "/100");
  }
  if (BikeOwnership::owned(world().settings(), currentindex)) {
    show(next, true);
    show(prbtn, false);
  } else {
    write(price, text::fromInt(pr[i]));
    show(next, false);
    show(prbtn, true);
  }
}

// Stops at bike 0 instead of wrapping round. The old model is hidden before the index moves, since
// afterwards its index would be lost.
void GarageManager::left() {
  if (currentindex == 0) return;
  showBike(currentindex, false);
  --currentindex;
  showBike(currentindex, true);
  check();
}

void GarageManager::right() {
  if (currentindex == kBikes - 1) return;
  showBike(currentindex, false);
  ++currentindex;
  showBike(currentindex, true);
  check();
}

void GarageManager::buy() {
  Settings& store = world().settings();
  const int32_t coins = SaveKeys::coinzombies.read(store);
  const int32_t p = pr[static_cast<size_t>(currentindex)];
  // A balance equal to the price is enough: 500 coins buy the bike that costs 500.
  if (coins < p) {
    show(nocoins, true);
    return;
  }
  if (CoinManager::instance) {
    CoinManager::instance->removecoins(p);
  } else {
    // With no live wallet the store is written directly, from the balance read above: 800 coins
    // less a price of 500 leaves 300.
    SaveKeys::coinzombies.write(store, coins - p);
  }
  BikeOwnership::markOwned(store, currentindex);
  // Redrawn after the bike is marked, so that the buy button gives way to the next button.
  check();
}

void GarageManager::nextbutonclick() { SaveKeys::PlayerIndex.write(world().settings(), currentindex); }

void GarageManager::valuechangesound() {
  if (!slidersound) return;
  fill(soundimg, slidersound->value);
  SaveKeys::sound.write(world().settings(), slidersound->value);
}

// Unlike the sound slider, this one also passes the new level on to audio sources at once, besides
// saving it.
void GarageManager::valuechangemusic() {
  if (!slidermusic) return;
  fill(musicimg, slidermusic->value);
  SaveKeys::music.write(world().settings(), slidermusic->value);
  if (audiosc) audiosc->setVolume(slidermusic->value);
  // The menu's music plays on the sound controller's loops, not on this panel's source.
  if (auto* sounds = object().scene().findObjectOfType<SoundController>()) sounds->setMusicVolume(slidermusic->value);
}

void GarageManager::describe(Describe<GarageManager>& d) {
  d.field("bikes", &GarageManager::bikes)
      .field("price", &GarageManager::price)
      .field("next", &GarageManager::next)
      .field("prbtn", &GarageManager::prbtn)
      .field("nocoins", &GarageManager::nocoins)
      .field("currentindex", &GarageManager::currentindex)
      .field("speed", &GarageManager::speed)
      .field("agility", &GarageManager::agility)
      .field("score", &GarageManager::score)
      .field("garagebars", &GarageManager::garagebars)
      .field("garagetexts", &GarageManager::garagetexts)
      .field("slidersound", &GarageManager::slidersound)
      .field("slidermusic", &GarageManager::slidermusic)
      .field("soundimg", &GarageManager::soundimg)
      .field("musicimg", &GarageManager::musicimg)
      .field("audiosc", &GarageManager::audiosc)
      .method("left", &GarageManager::left)
      .method("right", &GarageManager::right)
      .method("buy", &GarageManager::buy)
      .method("nextbutonclick", &GarageManager::nextbutonclick)
      .method("valuechangesound", &GarageManager::valuechangesound)
      .method("valuechangemusic", &GarageManager::valuechangemusic)
      .method("check", &GarageManager::check)
      .method("btnClicks", &GarageManager::btnClicks);
}

}  // namespace brio
