// Saves an ever-growing counter (with a float and a text that follow it) to the settings store
// in DIRECTORY, printing each counter value once all three sets have returned. Runs until
// killed; the settings kill test uses it.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/runtime/engine_world.h"
#include "engine/settings/open_settings.h"
#include "platform/settings.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: settings_writer DIRECTORY\n");
    return 2;
  }
  auto store = brio::openSqliteSettings(argv[1]);
  if (!store->openNotice().empty()) {
    std::fprintf(stderr, "settings_writer: %s\n", store->openNotice().c_str());
    return 1;
  }
  int32_t counter = store->getInt("counter", 0);
  while (counter < std::numeric_limits<int32_t>::max()) {
    ++counter;
    store->setInt("counter", counter);
    store->setFloat("distance", static_cast<float>(counter) * 0.5f);
    store->setText("rider", "lap " + std::to_string(counter));
    std::printf("%d\n", counter);
    std::fflush(stdout);
  }
  return 0;
}
