#pragma once

namespace brio {

class Registry;

// The types of menus/ that data files may name.
void registerMenusTypes(Registry& registry);

}  // namespace brio
