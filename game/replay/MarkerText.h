#pragma once
// A practice marker as the text the settings store keeps: a version, then every number of the
// snapshot as the hex of its bits (so it reads back exactly), then the name of the checkpoint
// trigger whose respawn point was current ("" for the start). The wheels' ground contact is
// kept without its collider, which the next step finds again.
#include <string>
#include <string_view>

#include "riding/bikeController.h"

namespace brio::MarkerText {

std::string write(const bikeController::Marker& m, const std::string& checkpoint);
// False, with `error` saying what was wrong, for a text this version did not write.
bool read(std::string_view text, bikeController::Marker& m, std::string& checkpoint, std::string& error);

}  // namespace brio::MarkerText
