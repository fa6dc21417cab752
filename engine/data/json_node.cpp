#include "engine/data/json_node.h"

#include <fstream>
#include <sstream>

namespace brio {

DataNode::Kind JsonNode::kind() const {
  switch (value_->type()) {
    case nlohmann::json::value_t::boolean: return Kind::Bool;
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return Kind::Number;
    case nlohmann::json::value_t::string: return Kind::String;
    case nlohmann::json::value_t::array: return Kind::Array;
    case nlohmann::json::value_t::object: return Kind::Object;
    default: return Kind::Null;
  }
}

bool JsonNode::asBool() const {
  if (!value_->is_boolean()) throw DataError(std::string("expected true or false, found ") + kindName(kind()));
  return value_->get<bool>();
}

double JsonNode::asNumber() const {
  if (!value_->is_number()) throw DataError(std::string("expected a number, found ") + kindName(kind()));
  return value_->get<double>();
}

std::string JsonNode::asString() const {
  if (!value_->is_string()) throw DataError(std::string("expected a text, found ") + kindName(kind()));
  return value_->get<std::string>();
}

std::unique_ptr<DataNode> JsonNode::at(size_t index) const {
  if (!value_->is_array() || index >= value_->size()) throw DataError("index out of range");
  return std::make_unique<JsonNode>(document_, &(*value_)[index]);
}

std::unique_ptr<DataNode> JsonNode::member(std::string_view key) const {
  if (!value_->is_object()) return nullptr;
  auto it = value_->find(std::string(key));
  if (it == value_->end()) return nullptr;
  return std::make_unique<JsonNode>(document_, &*it);
}

std::vector<std::string> JsonNode::keys() const {
  std::vector<std::string> out;
  if (value_->is_object()) {
    for (auto it = value_->begin(); it != value_->end(); ++it) out.push_back(it.key());
  }
  return out;
}

std::shared_ptr<const nlohmann::json> readJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return std::make_shared<const nlohmann::json>(nlohmann::json::parse(text.str()));
  } catch (const nlohmann::json::parse_error& e) {
    throw DataError(path + ": not valid JSON (" + e.what() + ")");
  }
}

}  // namespace brio
