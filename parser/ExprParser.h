#pragma once

#include <cstdint>
#include <string_view>

double ParseExpression(std::u16string_view text, std::int16_t &status);
double ParseExpression(std::string_view text, std::int16_t &status);
double EvaluateText(std::u16string_view text);
double EvaluateText(std::string_view text);
