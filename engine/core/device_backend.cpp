/*
 * Passes the game's requests to open a page or to rumble on to the hooks a window backend
 * installs, and keeps a record of them. setProductPages supplies the addresses openUrl compares
 * with.
 */
#include "engine/core/device_backend.h"

#include "platform/log.h"

namespace brio {

bool DeviceBackend::openUrl(const std::string& url) {
  // The whole address has to match, so a product page with an extra query string is refused and is
  // not recorded.
  bool known = url == makerStorePage_ || url == makerSocialPage_ || url == gameStorePage_ ||
               (!packageIdentifier_.empty() && url == reviewPage());
  if (!known || url.rfind("https://", 0) != 0) {
    log::error("open URL refused, not one of the product's https pages: " + url);
    return false;
  }
  openedUrls_.push_back(url);
  if (urlOpener_) urlOpener_(url);
  return true;
}

void DeviceBackend::setProductPages(std::string makerStore, std::string makerSocial, std::string gameStore,
                             std::string storeDetails, std::string packageIdentifier) {
  makerStorePage_ = std::move(makerStore);
  makerSocialPage_ = std::move(makerSocial);
  gameStorePage_ = std::move(gameStore);
  storeDetailsPage_ = std::move(storeDetails);
  packageIdentifier_ = std::move(packageIdentifier);
}

void DeviceBackend::vibrate(int64_t milliseconds) {
  vibrations_.push_back(milliseconds);
  // The request is already recorded, so tests see it without a controller; a missing hook and one
  // answering false both end in the log line.
  if (rumble_ && rumble_(milliseconds)) return;
  log::debug(milliseconds == 0 ? std::string("vibration cancelled (no controller connected)")
                               : "vibrate " + std::to_string(milliseconds) + " ms (no controller connected)");
}

}  // namespace brio
