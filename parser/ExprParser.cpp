#include "ExprParser.h"

double ParseExpression(std::u16string_view, std::int16_t &status) { status = 0; return 0; }
double ParseExpression(std::string_view, std::int16_t &status) { status = 0; return 0; }
double EvaluateText(std::u16string_view) { return 0; }
double EvaluateText(std::string_view) { return 0; }
