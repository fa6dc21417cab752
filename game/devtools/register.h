#pragma once

namespace brio {

class Registry;

// The types of devtools/ that data files may name.
void registerDevtoolsTypes(Registry& registry);

}  // namespace brio
