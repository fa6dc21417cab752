/*
 * Presents parsed JSON through the DataNode interface and loads it from disk. A node points at one
 * value inside a document, and at() and member() pass the document on with a pointer to the child,
 * which is valid only while that document lives. The typed readers throw DataError naming the kind
 * they found and do not convert between kinds. readJsonFile() repairs numbers too large for a
 * double in the text and parses again.
 */
#include "engine/data/json_node.h"

#include "engine/files/file_io.h"

#include <filesystem>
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
    // Null itself, and the library's binary and discarded types.
    default: return Kind::Null;
  }
}

bool JsonNode::asBool() const {
  if (!value_->is_boolean()) throw DataError(std::string("expected true or false, found ") + kindName(kind()));
  return value_->get<bool>();
}

double JsonNode::asNumber() const {
  if (!value_->is_number()) throw DataError(std::string("expected a number, found ") + kindName(kind()));
  // Integers come through here too, and beyond 2^53 they may be rounded.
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
  // A value that is not an object answers like a missing key, with nullptr, whereas at() throws
  // for a wrong kind or index.
  if (!value_->is_object()) return nullptr;
  auto it = value_->find(std::string(key));
  if (it == value_->end()) return nullptr;
  return std::make_unique<JsonNode>(document_, &*it);
}

std::vector<std::string> JsonNode::keys() const {
  std::vector<std::string> out;
  if (value_->is_object()) {
    // The library's default object is a sorted map, so the keys come in sorted order and not in
    // that of the file.
    for (auto it = value_->begin(); it != value_->end(); ++it) out.push_back(it.key());
  }
  return out;
}

namespace {
// Finds where the parser gave up, for a number too large for a double.
struct ErrorPosition : nlohmann::json_sax<nlohmann::json> {
  // end counts the characters read when the parser stopped, and length is the size of the token it
  // stopped on, so that token starts at end - length.
  size_t end = 0, length = 0;
  int id = 0;
  // Here and below, true tells the parser to go on; the values themselves are not needed.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::json::exception& ex) override {
    end = position;
    length = token.size();
    id = ex.id;
    return false;
  }
};

// Overflowing numbers (1e999) become the largest double, so that the reader of the field they
// sit in refuses them naming the file, object and field like any other number out of range.
constexpr int kNumberOverflow = 406;
bool clampOverflow(std::string& text) {
  ErrorPosition where;
  // The result is ignored: what counts is what parse_error() noted in where, and an id still 0
  // means that no error came.
  nlohmann::json::sax_parse(text, &where);
  if (where.id != kNumberOverflow || where.length == 0 || where.end < where.length || where.end > text.size()) {
    return false;
  }
  size_t start = where.end - where.length;
  bool negative = text[start] == '-';
  // The replacement is the largest finite double, so the next parse gets past this spot.
  text.replace(start, where.length, negative ? "-1.7976931348623157e308" : "1.7976931348623157e308");
  return true;
}
}  // namespace

std::shared_ptr<const nlohmann::json> readJsonFile(const std::string& path) {
  // Content files are a few hundred kilobytes; a device file or a huge file is not one.
  std::string text, error;
  if (!files::readRegularFile(path, files::kLargestJson, text, error)) throw DataError(error);
  // Each round clamps the one number that stopped the parse and starts over, because the parser
  // gives up at the first. Up to 64 numbers can be replaced this way; a 65th ends in a DataError.
  for (int attempt = 0;; ++attempt) {
    try {
      return std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::parse_error& e) {
      throw DataError(path + ": not valid JSON (" + e.what() + ")");
    } catch (const nlohmann::json::exception& e) {
      // The overflow is not a parse_error but an out_of_range exception, so it arrives in this
      // more general handler, which has to stand second.
      if (attempt < 64 && e.id == kNumberOverflow && clampOverflow(text)) continue;
      throw DataError(path + ": not usable JSON (" + e.what() + ")");
    }
  }
}

}  // namespace brio
