#pragma once
// DataNode over a parsed JSON document.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/describe.h"

namespace brio {

class JsonNode final : public DataNode {
 public:
  JsonNode(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* value)
      : document_(std::move(document)), value_(value) {}
  static JsonNode root(std::shared_ptr<const nlohmann::json> document) {
    const nlohmann::json* v = document.get();
    return JsonNode(std::move(document), v);
  }

  Kind kind() const override;
  bool asBool() const override;
  double asNumber() const override;
  bool isInteger() const override { return value_->is_number_integer(); }
  std::string asString() const override;
  size_t size() const override { return value_->size(); }
  std::unique_ptr<DataNode> at(size_t index) const override;
  std::unique_ptr<DataNode> member(std::string_view key) const override;
  std::vector<std::string> keys() const override;

  const nlohmann::json& json() const { return *value_; }

 private:
  std::shared_ptr<const nlohmann::json> document_;
  const nlohmann::json* value_;
};

// Reads and parses a JSON file; DataError names the file and, for syntax errors, the position.
std::shared_ptr<const nlohmann::json> readJsonFile(const std::string& path);

}  // namespace brio
