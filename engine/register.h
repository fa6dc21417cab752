#pragma once

namespace brio {

class Registry;

// The engine's own component types (rigid bodies, colliders, renderers, UI widgets, ...).
void registerEngineTypes(Registry& registry);

}  // namespace brio
