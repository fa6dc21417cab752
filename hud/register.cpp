#include "core/register.h"
#include "hud/INGameUI.h"

namespace brio {

void registerHudTypes(Registry& r) { r.add<INGameUI>("INGameUI"); }

}  // namespace brio
