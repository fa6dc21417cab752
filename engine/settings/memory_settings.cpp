/*
 * Keeps settings in a map in memory, each key holding one value of one of several types. Setters
 * replace whatever the key held, and getters return the caller's fallback when the key is missing
 * or holds another type.
 */
#include "engine/settings/memory_settings.h"
#include "engine/settings/open_settings.h"

namespace brio::settings {

template <typename T>
const T* MemorySettings::find(std::string_view key) const {
  auto it = values_.find(key);
  // There is no conversion between types: after setInt with 3, getFloat on that key gives its
  // fallback.
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

void MemorySettings::put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    // The new value may be of another type than the old one.
    it->second = std::move(value);
  }
}

int32_t MemorySettings::getInt(std::string_view key, int32_t absent) const {
  const int32_t* v = find<int32_t>(key);
  return v ? *v : absent;
}

float MemorySettings::getFloat(std::string_view key, float absent) const {
  const float* v = find<float>(key);
  return v ? *v : absent;
}

std::string MemorySettings::getText(std::string_view key, std::string_view absent) const {
  const std::string* v = find<std::string>(key);
  return v ? *v : std::string(absent);
}

void MemorySettings::setInt(std::string_view key, int32_t value) { put(key, value); }
void MemorySettings::setFloat(std::string_view key, float value) { put(key, value); }
void MemorySettings::setText(std::string_view key, std::string_view value) {
  put(key, std::string(value));
}

// True for a value of whatever type, so a getter may still return its fallback for a key reported
// here.
bool MemorySettings::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

}  // namespace brio::settings

namespace brio {

std::unique_ptr<Settings> makeMemorySettings() {
  return std::make_unique<settings::MemorySettings>();
}

}  // namespace brio
