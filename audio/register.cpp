/*
 * Registers the sound controller type under the name SoundController.
 */
#include "core/register.h"
#include "audio/SoundController.h"

namespace brio {

void registerAudioTypes(Registry& r) { r.add<SoundController>("SoundController"); }

}  // namespace brio
