#pragma once

// The evaluator's table-driven engine alone, without the direct parser that takes most texts
// first. For the tests and the fuzzer that hold the two to the same status and value.

#include <cstdint>
#include <string_view>

double ParseExpressionByTable(std::string_view text, std::int16_t &status);
