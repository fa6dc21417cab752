/*
 * Drives a DeviceBackend through callbacks that stand in for the browser and the controller, then
 * compares what they received with the backend's own record and the captured log. Each test builds
 * its own device, and its steps build on each other: the records keep growing from call to call,
 * so the order of calls decides the expected lists.
 */
#include "engine/core/device_backend.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace brio {
namespace {

TEST(Device, OpensOnlyTheProductsHttpsPages) {
  DeviceBackend device;
  std::vector<std::string> handedOn;
  device.setUrlOpener([&](const std::string& url) { handedOn.push_back(url); });
  device.setProductPages("https://maker.example/store", "https://maker.example/social", "https://maker.example/game",
                         "https://store.example/details?id=", "org.example.game");
  log::Capture logged;
  // The store page opens when the id prefix is followed by the configured package, as in
  // "details?id=" plus "org.example.game"; the bare prefix is refused.
  const std::pair<std::string, bool> cases[] = {
      {"https://maker.example/store", true},
      {"https://maker.example/social", true},
      {"https://maker.example/game", true},
      {"https://store.example/details?id=org.example.game", true},
      {"https://store.example/details?id=", false},
      {"https://maker.example/store/../../etc", false},
      {"https://evil.example/", false},
      {"file:///etc/passwd", false},
      {"", false},
  };
  for (const auto& [url, opens] : cases) EXPECT_EQ(device.openUrl(url), opens) << url;
  EXPECT_EQ(handedOn, (std::vector<std::string>{"https://maker.example/store", "https://maker.example/social",
                                                "https://maker.example/game",
                                                "https://store.example/details?id=org.example.game"}));
  EXPECT_EQ(device.openedUrls(), handedOn);
  EXPECT_TRUE(logged.contains("open URL refused, not one of the product's https pages: https://evil.example/"));

  // A configured page that is not https is refused too.
  device.setProductPages("http://maker.example/store", "", "", "", "");
  // The address equals the configured page, so its scheme is what gets it refused.
  EXPECT_FALSE(device.openUrl("http://maker.example/store"));
  // An empty address must not match the pages left empty above.
  EXPECT_FALSE(device.openUrl(""));
}

TEST(Device, VibratesAControllerOrLogsWithoutOne) {
  DeviceBackend device;
  log::Capture logged;
  log::setLevel(log::Level::Debug);
  device.vibrate(5);
  EXPECT_TRUE(logged.contains("vibrate 5 ms (no controller connected)"));

  std::vector<int64_t> rumbled;
  device.setRumble([&](int64_t ms) {
    rumbled.push_back(ms);
    return true;
  });
  device.vibrate(7);
  device.cancelVibration();
  // Cancelling reaches the controller as a rumble of 0 ms.
  EXPECT_EQ(rumbled, (std::vector<int64_t>{7, 0}));
  // The 5 from before the controller was set is recorded too.
  EXPECT_EQ(device.vibrations(), (std::vector<int64_t>{5, 7, 0}));
  EXPECT_FALSE(logged.contains("vibrate 7 ms"));
}

}  // namespace
}  // namespace brio
