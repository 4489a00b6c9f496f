#pragma once

// What the evaluator computes when it reduces by a rule of its grammar: the operators, the
// unary minus and the ten functions, each carried out in long double and stored as a double.

#include "ExprScanner.h"

#include <optional>
#include <span>

namespace expr {

// An entry of the parser's stack: its state, and its value, a number or, in the entry of a
// function name, the function.
struct Entry
{
    int state = 0;
    double value = 0;
    Function function = Function::Abs;
};

// The value of the left side of rule 1 to 13 (numbered as in the grammar of ExprParser.cpp),
// computed from the entries popped for its right side, in the order in which they stood in the
// text; nothing for a math error: a zero divisor, an argument outside its function's domain, or
// a result beyond the range of a double.
std::optional<double> ruleValue(int rule, std::span<const Entry> popped);

} // namespace expr
