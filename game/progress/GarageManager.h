#pragma once
// The garage: six bikes with fixed prices, bought with the CoinManager wallet, and the sound and
// music volume sliders. Its stat bars are the scene's to set, so that they show what the
// bike-selection menu shows for the same bike.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace brio {

class GarageManager : public Behaviour {
 public:
  static constexpr int32_t kBikes = 6;

  std::vector<Ref<SceneObject>> bikes;
  Ref<Text> price;
  Ref<SceneObject> next;
  Ref<SceneObject> prbtn;
  Ref<SceneObject> nocoins;
  int32_t currentindex = 0;
  std::array<int32_t, kBikes> pr{0, 500, 1000, 1500, 2000, 3000};
  std::vector<float> speed{0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
  std::vector<float> agility{0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
  std::vector<float> score{0.45f, 0.55f, 0.66f, 0.77f, 0.88f, 0.89f};
  std::vector<Ref<Image>> garagebars;
  std::vector<Ref<Text>> garagetexts;
  Ref<Slider> slidersound;
  Ref<Slider> slidermusic;
  Ref<Image> soundimg;
  Ref<Image> musicimg;
  Ref<AudioSource> audiosc;

  void left();
  void right();
  void buy();
  void nextbutonclick();
  void valuechangesound();
  void valuechangemusic();
  void check();
  void btnClicks() {}

  static void describe(Describe<GarageManager>& d);

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void showBike(int32_t i, bool on);
};

}  // namespace brio
