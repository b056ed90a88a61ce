#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "framework/util/BigInteger.h"

namespace OrvaneKit::Fw {

// One typed value of the save store. The alternatives' order is the kind number of the file format
// minus one, so it must not change.
using SaveValue = std::variant<bool, std::int32_t, float, std::string, BigInteger>;
using SaveEntries = std::map<std::string, SaveValue, std::less<>>;

// "bool", "int", "float", "string" or "big integer".
const char* SaveValueKindName(const SaveValue& value);

}  // namespace OrvaneKit::Fw
