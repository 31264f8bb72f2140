#include "engine/scene/internal/json_reader.h"

#include <nlohmann/json.hpp>

namespace engine::internal {
namespace {

using Json = nlohmann::json;

// Builds the Value tree straight from the parser's events: no intermediate JSON document, and
// repeated keys can be noticed (a JSON document silently keeps the last one).
class ValueBuilder : public nlohmann::json_sax<Json> {
 public:
  explicit ValueBuilder(JsonReadResult& result) : _result(result) {}

  bool null() override { return Put(Value()); }
  bool boolean(bool v) override { return Put(Value(v)); }
  bool number_integer(number_integer_t v) override { return Put(Value(static_cast<double>(v))); }
  bool number_unsigned(number_unsigned_t v) override { return Put(Value(static_cast<double>(v))); }
  bool number_float(number_float_t v, const string_t&) override { return Put(Value(static_cast<double>(v))); }
  bool string(string_t& v) override { return Put(Value(std::move(v))); }
  bool binary(binary_t&) override { return Put(Value()); }

  bool start_object(std::size_t) override {
    Value* made = Place(Value(Value::Object{}));
    _stack.push_back({made, {}, 0});
    return true;
  }
  bool key(string_t& k) override {
    Frame& top = _stack.back();
    if (top.value->Find(k)) _result.RepeatedKeys.push_back({PointerOf(_stack.size()), k});
    top.key = std::move(k);
    return true;
  }
  bool end_object() override {
    _stack.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    Value* made = Place(Value(Value::Array{}));
    _stack.push_back({made, {}, 0});
    return true;
  }
  bool end_array() override {
    _stack.pop_back();
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    _errorPosition = position;
    _result.Error = ex.what();
    return false;
  }

  size_t ErrorPosition() const { return _errorPosition; }

 private:
  struct Frame {
    Value* value;
    std::string key;  // the member being read, for objects
    size_t index;     // elements placed so far, for arrays and for error paths
  };

  bool Put(Value v) {
    Place(std::move(v));
    return true;
  }

  // Stores a value where the parser is: the root, the next array element or the current key.
  // Pointers to containers on the stack stay valid: an array only grows after its open element closed.
  Value* Place(Value v) {
    if (_stack.empty()) {
      _result.Root = std::move(v);
      return &_result.Root;
    }
    Frame& top = _stack.back();
    ++top.index;
    if (top.value->IsArray()) {
      auto& array = top.value->MutableArray();
      array.push_back(std::move(v));
      return &array.back();
    }
    Value& slot = (*top.value)[top.key];
    slot = std::move(v);
    return &slot;
  }

  // A JSON pointer to the object at the given stack depth, for messages.
  std::string PointerOf(size_t depth) const {
    std::string pointer;
    for (size_t i = 1; i < depth; ++i) {
      const Frame& parent = _stack[i - 1];
      pointer += '/';
      pointer += parent.value->IsArray() ? std::to_string(parent.index - 1) : parent.key;
    }
    return pointer.empty() ? "/" : pointer;
  }

  JsonReadResult& _result;
  std::vector<Frame> _stack;
  size_t _errorPosition = 0;
};

// "[json.exception.parse_error.101] parse error at line 2, column 3: syntax error while parsing
// object - ..." → "syntax error while parsing object - ..."; the position is reported separately.
std::string PlainMessage(const std::string& what) {
  size_t syntax = what.find("syntax error");
  if (syntax != std::string::npos) return what.substr(syntax);
  size_t bracket = what.find("] ");
  return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

JsonReadResult ReadJson(std::string_view text) {
  JsonReadResult result;
  ValueBuilder builder(result);
  bool ok = Json::sax_parse(text.begin(), text.end(), &builder);
  if (ok) return result;
  if (result.Error.empty()) result.Error = "the file is not valid JSON";
  result.Error = PlainMessage(result.Error);
  result.Root = Value();
  // The parser counts bytes read, so the last one read is the offending character.
  size_t position = std::min(builder.ErrorPosition() > 0 ? builder.ErrorPosition() - 1 : 0, text.size());
  int line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < position; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  result.ErrorLine = line;
  result.ErrorColumn = static_cast<int>(position - lineStart) + 1;
  return result;
}

}  // namespace engine::internal
