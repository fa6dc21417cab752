#pragma once

namespace brio {

class Registry;

// Each game folder registers the types its data may name.
void registerCoreTypes(Registry& registry);
void registerRidingTypes(Registry& registry);
void registerHudTypes(Registry& registry);
void registerAudioTypes(Registry& registry);
void registerProgressTypes(Registry& registry);
void registerAdsTypes(Registry& registry);
void registerHazardsTypes(Registry& registry);
// Engine and game types together: what a world's data files may use.
void registerAllTypes(Registry& registry);

}  // namespace brio
