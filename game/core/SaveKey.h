#pragma once
// Typed keys of the settings store. A SaveKey reads with the value the game gives an absent key,
// so no caller repeats a default; the builders make the keys whose names carry a number or a name
// taken from the scene. The game's own keys are listed in core/SaveKeys.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/settings.h"

namespace brio {

// Stored counters and wallets stop at the ends of 32 bits instead of wrapping round.
constexpr int32_t saturatingAdd(int32_t a, int32_t b) {
  int64_t sum = int64_t{a} + int64_t{b};
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

constexpr int32_t saturatingSub(int32_t a, int32_t b) {
  int64_t difference = int64_t{a} - int64_t{b};
  if (difference > INT32_MAX) return INT32_MAX;
  if (difference < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(difference);
}

// The value type of a key whose presence is the whole information: written with 0, never read.
struct Marker {};

enum class SaveKind { Int, Float, Text, Marker, TextOrInt };

// How a key's name is made from its row's text.
enum class KeyForm {
  Fixed,          // the text itself
  Numbered,       // the text followed by a number in decimal
  Named,          // a name taken from the scene, followed by the text (often empty)
  NamedNumbered,  // a name taken from the scene, followed by a number in decimal
};

// What a read returns while the key is absent; markers have no value to return.
using AbsentValue = std::variant<std::monostate, int32_t, float, std::string_view>;

// One row of the key table: how the names are made, the kind stored, the absent value.
struct SaveKeyRow {
  std::string_view text;
  KeyForm form;
  SaveKind kind;
  AbsentValue absent;
};

namespace detail {

template <class T>
struct SaveValue;
template <>
struct SaveValue<int32_t> {
  using Absent = int32_t;
  using Param = int32_t;
  static constexpr SaveKind kind = SaveKind::Int;
  static constexpr int32_t absent = 0;
};
template <>
struct SaveValue<float> {
  using Absent = float;
  using Param = float;
  static constexpr SaveKind kind = SaveKind::Float;
  static constexpr float absent = 1.0f;
};
template <>
struct SaveValue<std::string> {
  using Absent = std::string_view;
  using Param = std::string_view;
  static constexpr SaveKind kind = SaveKind::Text;
  static constexpr std::string_view absent = "";
};
template <>
struct SaveValue<Marker> {
  using Absent = std::monostate;
  using Param = std::monostate;
  static constexpr SaveKind kind = SaveKind::Marker;
  static constexpr std::monostate absent{};
};

// Numbers are appended in plain decimal: no leading zeros, no separator.
std::string joinKey(std::string_view head, int32_t number);
std::string joinKey(std::string_view head, std::string_view tail);

}  // namespace detail

// One key by its full name: a string_view for the fixed keys, an owned string for built ones.
template <class T, class Name>
struct SaveKey {
  using Value = detail::SaveValue<T>;
  static constexpr bool isMarker = std::is_same_v<T, Marker>;

  Name name;
  typename Value::Absent absent = Value::absent;

  T read(const Settings& settings) const
    requires(!isMarker)
  {
    if constexpr (std::is_same_v<T, int32_t>) {
      return settings.getInt(name, absent);
    } else if constexpr (std::is_same_v<T, float>) {
      return settings.getFloat(name, absent);
    } else {
      return settings.getText(name, absent);
    }
  }

  void write(Settings& settings, typename Value::Param value) const
    requires(!isMarker)
  {
    if constexpr (std::is_same_v<T, int32_t>) {
      settings.setInt(name, value);
    } else if constexpr (std::is_same_v<T, float>) {
      settings.setFloat(name, value);
    } else {
      settings.setText(name, value);
    }
  }

  // Adds `delta` to the stored number (the absent value when there is none), saturating.
  int32_t add(Settings& settings, int32_t delta) const
    requires std::is_same_v<T, int32_t>
  {
    int32_t value = saturatingAdd(read(settings), delta);
    write(settings, value);
    return value;
  }

  // For the counters whose first step differs when nothing was stored yet.
  bool exists(const Settings& settings) const
    requires(!isMarker)
  {
    return settings.hasKey(name);
  }

  bool isMarked(const Settings& settings) const
    requires isMarker
  {
    return settings.hasKey(name);
  }
  void setMarker(Settings& settings) const
    requires isMarker
  {
    settings.setInt(name, 0);
  }

  constexpr SaveKeyRow row() const
    requires std::is_same_v<Name, std::string_view>
  {
    return {name, KeyForm::Fixed, Value::kind, AbsentValue(absent)};
  }
};

template <class T>
using FixedSaveKey = SaveKey<T, std::string_view>;
template <class T>
using BuiltSaveKey = SaveKey<T, std::string>;

// Keys named by a fixed prefix followed by a number.
template <class T>
struct NumberedSaveKeys {
  using Value = detail::SaveValue<T>;
  std::string_view prefix;
  typename Value::Absent absent = Value::absent;

  BuiltSaveKey<T> operator()(int32_t number) const {
    return {detail::joinKey(prefix, number), absent};
  }
  constexpr SaveKeyRow row() const {
    return {prefix, KeyForm::Numbered, Value::kind, AbsentValue(absent)};
  }
};

// Keys named by the scene (an object's name, the active scene's name), used exactly as given and
// followed by a fixed suffix when the row has one.
template <class T>
struct NamedSaveKeys {
  using Value = detail::SaveValue<T>;
  std::string_view suffix;
  typename Value::Absent absent = Value::absent;

  BuiltSaveKey<T> operator()(std::string_view name) const {
    return {detail::joinKey(name, suffix), absent};
  }
  constexpr SaveKeyRow row() const {
    return {suffix, KeyForm::Named, Value::kind, AbsentValue(absent)};
  }
};

// Keys named by a prefix taken from the scene followed by a number.
template <class T>
struct NamedNumberedSaveKeys {
  using Value = detail::SaveValue<T>;
  typename Value::Absent absent = Value::absent;

  BuiltSaveKey<T> operator()(std::string_view prefix, int32_t number) const {
    return {detail::joinKey(prefix, number), absent};
  }
  constexpr SaveKeyRow row() const {
    return {{}, KeyForm::NamedNumbered, Value::kind, AbsentValue(absent)};
  }
};

// A key named by the scene whose kind depends on the action that stores under it.
struct TextOrIntSaveKeys {
  BuiltSaveKey<std::string> text(std::string_view name) const { return {std::string(name)}; }
  BuiltSaveKey<int32_t> integer(std::string_view name) const { return {std::string(name)}; }
  constexpr SaveKeyRow row() const {
    return {{}, KeyForm::Named, SaveKind::TextOrInt,
            AbsentValue(detail::SaveValue<std::string>::absent)};
  }
};

}  // namespace brio
