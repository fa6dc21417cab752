#pragma once
// The in-memory store, also used as the fallback when no file can be written.
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/settings.h"

namespace brio::settings {

class MemorySettings final : public Settings {
 public:
  MemorySettings() = default;
  // `notice` is what openNotice() reports, for a fallback the player must hear about.
  explicit MemorySettings(std::string notice) : notice_(std::move(notice)) {}

  int32_t getInt(std::string_view key, int32_t absent) const override;
  float getFloat(std::string_view key, float absent) const override;
  std::string getText(std::string_view key, std::string_view absent) const override;
  void setInt(std::string_view key, int32_t value) override;
  void setFloat(std::string_view key, float value) override;
  void setText(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override;
  std::string openNotice() const override { return notice_; }

 private:
  using Value = std::variant<int32_t, float, std::string>;

  template <typename T>
  const T* find(std::string_view key) const;
  void put(std::string_view key, Value value);

  std::map<std::string, Value, std::less<>> values_;
  std::string notice_;
};

}  // namespace brio::settings
