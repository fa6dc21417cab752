#pragma once
// One theme's level list: level i is open while the marker under `key` followed by i exists;
// pressing it loads build index sceneIndex + i and fills a bar with the progress.
#include <string>
#include <vector>

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace brio {

class LevelHandler : public Behaviour {
 public:
  std::string key;
  std::vector<Ref<Button>> levels;
  int32_t sceneIndex = 0;
  Ref<SceneObject> loading;
  Ref<Image> loadingbike;

  void loadlevel(int32_t i);

  static void describe(Describe<LevelHandler>& d);

 protected:
  void onCreate() override;

 private:
  Routine load(int buildIndex);
  bool built(int32_t i) const;
  bool openInAreas(int32_t i) const;
};

}  // namespace brio
