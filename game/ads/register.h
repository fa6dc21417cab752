#pragma once

namespace brio {

class Registry;

// The types of ads/ that data files may name.
void registerAdsTypes(Registry& registry);

}  // namespace brio
