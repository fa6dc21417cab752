#pragma once

namespace brio {

class Registry;

// The types of hud/ that data files may name.
void registerHudTypes(Registry& registry);

}  // namespace brio
