/*
 * Enters the sound controller and the background music component in the registry, each under its
 * class name.
 */
#include "audio/register.h"
#include "audio/BgMusicHandler.h"
#include "audio/SoundController.h"
#include "platform/describe.h"

namespace brio {

void registerAudioTypes(Registry& r) {
  r.add<SoundController>("SoundController");
  r.add<BgMusicHandler>("BgMusicHandler");
}

}  // namespace brio
