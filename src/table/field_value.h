// What a field holds as the work areas hand it out and take it in: a Number
// for a numeric field, text for a character field.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

#include "base/number.h"

namespace coword {

class FieldValue {
 public:
  FieldValue(Number number) : value_(std::move(number)) {}  // NOLINT: a value is either
  FieldValue(std::string text) : value_(std::move(text)) {}  // NOLINT
  FieldValue(const char* text) : value_(std::string(text)) {}  // NOLINT

  bool isNumber() const { return std::holds_alternative<Number>(value_); }
  bool isText() const { return !isNumber(); }
  const Number& number() const {
    assert(isNumber());
    return std::get<Number>(value_);
  }
  const std::string& text() const {
    assert(isText());
    return std::get<std::string>(value_);
  }

 private:
  std::variant<Number, std::string> value_;
};

}  // namespace coword
