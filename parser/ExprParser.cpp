#include "ExprParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace {

enum Kind : std::uint8_t {
    Plus,
    Minus,
    Times,
    Divide,
    Power,
    LeftParen,
    RightParen,
    Number,
    Name,
    End,
    Bad,
    KindCount
};

enum Function : std::uint8_t { Abs, Atan, Cos, Exp, Ln, Round, Sin, Sqrt, Sqr, Trunc };

struct FunctionName
{
    std::string_view text;
    Function function;
};

// Tried in this order, so SQRT wins over SQR. There is no FIX.
constexpr FunctionName functionNames[] = {
    {"ABS", Abs},     {"ATAN", Atan}, {"COS", Cos},   {"EXP", Exp},   {"LN", Ln},
    {"ROUND", Round}, {"SIN", Sin},   {"SQRT", Sqrt}, {"SQR", Sqr},   {"TRUNC", Trunc},
};

constexpr int MaxText = 79;
constexpr int MaxStack = 20;
constexpr long double DegreeFactor = 57.2957795131L;

// Every character outside ASCII of a UTF-16 text becomes this one, which forms no token.
constexpr char OutsideAscii = '\x80';

// Actions: a positive entry shifts to that state, a negative one reduces by that rule.
constexpr std::int8_t Err = 0;
constexpr std::int8_t Acc = 100;
constexpr std::int8_t R1 = -1, R2 = -2, R3 = -3, R4 = -4, R5 = -5, R6 = -6, R7 = -7, R8 = -8,
                      R9 = -9, R10 = -10, R11 = -11, R12 = -12, R13 = -13;

constexpr std::int8_t actionTable[26][KindCount] = {
    //  +    -    *    /    ^    (    )   num  name end  bad
    {Err,   5, Err, Err, Err,   7, Err,   8,   9, Err, Err},  // 0 start of the text
    { 10,  11, Err, Err, Err, Err, Err, Err, Err, Acc, Err},  // 1 expression at the outer level
    { R3,  R3,  12,  13,  R3,  R3,  R3,  R3,  R3,  R3,  R3},  // 2 term
    { R6,  R6,  R6,  R6,  R6,  R6,  R6,  R6,  R6,  R6,  R6},  // 3 factor
    { R8,  R8,  R8,  R8,  14,  R8,  R8,  R8,  R8,  R8,  R8},  // 4 signed
    {Err, Err, Err, Err, Err,   7, Err,   8,   9, Err, Err},  // 5 after a unary minus
    {R10, R10, R10, R10, R10, R10, R10, R10, R10, R10, R10},  // 6 primary
    {Err,   5, Err, Err, Err,   7, Err,   8,   9, Err, Err},  // 7 after (
    {R12, R12, R12, R12, R12, R12, R12, R12, R12, R12, R12},  // 8 number
    {Err, Err, Err, Err, Err,  17, Err, Err, Err, Err, Err},  // 9 function name
    {Err,   5, Err, Err, Err,   7, Err,   8,   9, Err, Err},  // 10 after infix +
    {Err,   5, Err, Err, Err,   7, Err,   8,   9, Err, Err},  // 11 after infix -
    {Err,   5, Err, Err, Err,   7, Err,   8,   9, Err, Err},  // 12 after *
    {Err,   5, Err, Err, Err,   7, Err,   8,   9, Err, Err},  // 13 after /
    {Err,   5, Err, Err, Err,   7, Err,   8,   9, Err, Err},  // 14 after ^
    { R9,  R9,  R9,  R9,  R9,  R9,  R9,  R9,  R9,  R9,  R9},  // 15 unary minus, primary
    { 10,  11, Err, Err, Err, Err,  23, Err, Err, Err, Err},  // 16 ( expression
    {Err,   5, Err, Err, Err,   7, Err,   8,   9, Err, Err},  // 17 function name (
    { R1,  R1,  12,  13,  R1,  R1,  R1,  R1,  R1,  R1,  R1},  // 18 expression + term
    { R2,  R2,  12,  13,  R2,  R2,  R2,  R2,  R2,  R2,  R2},  // 19 expression - term
    { R4,  R4,  R4,  R4,  R4,  R4,  R4,  R4,  R4,  R4,  R4},  // 20 term * factor
    { R5,  R5,  R5,  R5,  R5,  R5,  R5,  R5,  R5,  R5,  R5},  // 21 term / factor
    { R7,  R7,  R7,  R7,  R7,  R7,  R7,  R7,  R7,  R7,  R7},  // 22 signed ^ factor
    {R11, R11, R11, R11, R11, R11, R11, R11, R11, R11, R11},  // 23 ( expression )
    { 10,  11, Err, Err, Err, Err,  25, Err, Err, Err, Err},  // 24 name ( expression
    {R13, R13, R13, R13, R13, R13, R13, R13, R13, R13, R13},  // 25 name ( expression )
};

enum Symbol : std::uint8_t { Expression, Term, Factor, Signed, Primary };

// The state pushed after a reduction, by left side and the state then on top; -1 never occurs.
constexpr std::int8_t No = -1;
constexpr std::int8_t gotoTable[5][26] = {
    // 0   1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18..25
    {  1, No, No, No, No, No, No, 16, No, No, No, No, No, No, No, No, No, 24, No, No, No, No, No, No, No, No},
    {  2, No, No, No, No, No, No,  2, No, No, 18, 19, No, No, No, No, No,  2, No, No, No, No, No, No, No, No},
    {  3, No, No, No, No, No, No,  3, No, No,  3,  3, 20, 21, 22, No, No,  3, No, No, No, No, No, No, No, No},
    {  4, No, No, No, No, No, No,  4, No, No,  4,  4,  4,  4,  4, No, No,  4, No, No, No, No, No, No, No, No},
    {  6, No, No, No, No, 15, No,  6, No, No,  6,  6,  6,  6,  6, No, No,  6, No, No, No, No, No, No, No, No},
};

struct Rule
{
    Symbol left;
    std::uint8_t length;
};

constexpr Rule rules[14] = {
    {Expression, 0}, // unused: rules count from 1
    {Expression, 3}, {Expression, 3}, {Expression, 1}, {Term, 3},    {Term, 3},
    {Term, 1},       {Factor, 3},     {Factor, 1},     {Signed, 2},  {Signed, 1},
    {Primary, 3},    {Primary, 1},    {Primary, 4},
};

struct Token
{
    Kind kind = End;
    Function function = Abs;
    double value = 0;
};

struct Entry
{
    std::uint8_t state = 0;
    Function function = Abs;
    double value = 0;
};

struct WorkingState
{
    // The remaining text is text[begin, end). It is loaded at text[1], so that the leading-point
    // rule always has the slot before it free for its "0".
    char text[MaxText + 1];
    int begin;
    int end;
    Token lookahead;
    Entry stack[MaxStack];
    int depth;
    bool syntaxError;
    bool mathError;
};

WorkingState work;

double mathError()
{
    work.mathError = true;
    return 0;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isNameLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t wholePowersOfTen[] = {1,
                                              10,
                                              100,
                                              1000,
                                              10000,
                                              100000,
                                              1000000,
                                              10000000,
                                              100000000,
                                              1000000000,
                                              10000000000,
                                              100000000000,
                                              1000000000000,
                                              10000000000000,
                                              100000000000000,
                                              1000000000000000};
constexpr std::uint64_t ExactLimit = std::uint64_t(1) << 53;

// Converts the number text [first, last): digits with at most one point up to mantissaEnd, then
// the exponent already read. Correctly rounded: when the digits fit an exact double and the power
// of ten is exact too, one multiplication or division rounds once; anything else goes to
// std::from_chars. A value beyond the range of a double is a math error; one too small to tell
// from zero is zero.
double convertNumber(const char *first, const char *mantissaEnd, const char *last, int exponent)
{
    std::uint64_t mantissa = 0;
    int digits = 0;
    int scale = exponent;
    int integerDigits = 0;
    int leadingZeros = 0;
    bool fraction = false;
    bool tooLong = false;
    for (const char *p = first; p != mantissaEnd; ++p) {
        if (*p == '.') {
            fraction = true;
            continue;
        }
        const int digit = *p - '0';
        if (digits == 0 && digit == 0) {
            leadingZeros += fraction;
            scale -= fraction;
            continue;
        }
        integerDigits += !fraction;
        if (digits < 19) {
            mantissa = mantissa * 10 + digit;
            ++digits;
            scale -= fraction;
        } else {
            tooLong = true;
        }
    }
    if (digits == 0)
        return 0;
    if (!tooLong && mantissa <= ExactLimit) {
        if (scale >= 0 && scale <= 22)
            return double(mantissa) * powersOfTen[scale];
        if (scale < 0 && scale >= -22)
            return double(mantissa) / powersOfTen[-scale];
        if (scale > 22 && scale - 22 < 16 && mantissa <= ExactLimit / wholePowersOfTen[scale - 22])
            return double(mantissa * wholePowersOfTen[scale - 22]) * 1e22;
    }
    double value = 0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range) {
        const int magnitude = integerDigits > 0 ? integerDigits - 1 + exponent
                                                : exponent - leadingZeros - 1;
        return magnitude > 0 ? mathError() : 0;
    }
    if (result.ec != std::errc() || result.ptr != last)
        return mathError();
    return value;
}

Token readNumber()
{
    const char *const first = work.text + work.begin;
    const char *const end = work.text + work.end;
    const char *p = first;
    bool point = false;
    while (p != end && (isDigit(*p) || (*p == '.' && !point))) {
        point = point || *p == '.';
        ++p;
    }
    if (p - first == 1 && *first == '.')
        return {Bad};

    const char *const mantissaEnd = p;
    int exponent = 0;
    bool convertible = true;
    if (p != end && *p == 'E') {
        ++p;
        bool negative = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negative = *p == '-';
            ++p;
        }
        int count = 0;
        for (; count < 3 && p != end && isDigit(*p); ++count, ++p)
            exponent = exponent * 10 + (*p - '0');
        if (negative)
            exponent = -exponent;
        convertible = count > 0;
    }
    work.begin = int(p - work.text);
    return {Number, Abs, convertible ? convertNumber(first, mantissaEnd, p, exponent) : mathError()};
}

Token readName()
{
    const std::string_view rest(work.text + work.begin, std::size_t(work.end - work.begin));
    for (const FunctionName &name : functionNames) {
        if (rest.starts_with(name.text)) {
            work.begin += int(name.text.size());
            return {Name, name.function};
        }
    }
    return {Bad};
}

Token nextToken()
{
    if (work.begin == work.end)
        return {End};
    if (work.text[work.begin] == '.') {
        // begin is at least 1 here: the text starts at 1, and after a "0" has been put in front,
        // the number read next takes that "0" and the point.
        work.text[--work.begin] = '0';
        work.end = std::min(work.end, work.begin + MaxText);
    }
    while (work.begin != work.end && work.text[work.begin] == ' ')
        ++work.begin;
    if (work.begin == work.end)
        return {End};

    const char c = work.text[work.begin];
    if (isDigit(c) || c == '.')
        return readNumber();
    if (isNameLetter(c))
        return readName();
    ++work.begin;
    switch (c) {
    case '+': return {Plus};
    case '-': return {Minus};
    case '*': return {Times};
    case '/': return {Divide};
    case '^': return {Power};
    case '(': return {LeftParen};
    case ')': return {RightParen};
    default: return {Bad};
    }
}

// Computed as e^(ln(base) * exponent), so only a positive base is accepted, and the result lies
// between e^-88 and e^88.
double power(long double base, long double exponent)
{
    if (base <= 0)
        return mathError();
    const long double p = std::log(base) * exponent;
    if (p < -88 || p > 88)
        return mathError();
    return double(std::exp(p));
}

double roundHalfToEven(long double x)
{
    const long double whole = std::trunc(x);
    const long double rest = x - whole;
    const bool odd = (static_cast<std::int64_t>(whole) & 1) != 0;
    if (rest > 0.5L || (rest == 0.5L && odd))
        return double(whole + 1);
    if (rest < -0.5L || (rest == -0.5L && odd))
        return double(whole - 1);
    return double(whole);
}

double callFunction(Function function, long double x)
{
    switch (function) {
    case Abs: return double(std::fabs(x));
    case Atan: return double(std::atan(x) * DegreeFactor);
    case Cos: return double(std::cos(x / DegreeFactor));
    case Exp: return x < -88 || x > 88 ? mathError() : double(std::exp(x));
    case Ln: return x <= 0 ? mathError() : double(std::log(x));
    case Round: return x < -1e9L || x > 1e9L ? mathError() : roundHalfToEven(x);
    case Sin: return double(std::sin(x / DegreeFactor));
    case Sqrt: return x < 0 ? mathError() : double(std::sqrt(x));
    case Sqr: return x < -1e18L || x > 1e18L ? mathError() : double(x * x);
    case Trunc: return x < -1e9L || x > 1e9L ? mathError() : double(std::trunc(x));
    }
    return mathError();
}

void reduce(int ruleNumber)
{
    const Rule rule = rules[ruleNumber];
    work.depth -= rule.length;
    const Entry *const popped = work.stack + work.depth;
    const long double left = popped[0].value;
    const long double right = popped[rule.length - 1].value;
    double value;
    switch (ruleNumber) {
    case 1: value = double(left + right); break;
    case 2: value = double(left - right); break;
    case 4: value = double(left * right); break;
    case 5: value = right == 0 ? mathError() : double(left / right); break;
    case 7: value = power(left, right); break;
    case 9: value = double(-right); break;
    case 11: value = popped[1].value; break;
    case 13: value = callFunction(popped[0].function, popped[2].value); break;
    default: value = popped[0].value; break;
    }
    // A sum, difference, product or quotient beyond the range of a double has no value to give.
    if (!std::isfinite(value))
        value = mathError();
    const std::int8_t state = gotoTable[rule.left][work.stack[work.depth - 1].state];
    work.stack[work.depth++] = {std::uint8_t(state), Abs, value};
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

template<typename Char>
void loadText(std::basic_string_view<Char> text, bool dropBlanks)
{
    char *const out = work.text + 1;
    int length = 0;
    for (std::size_t i = 0; i < text.size() && length < MaxText; ++i) {
        const auto c = static_cast<std::make_unsigned_t<Char>>(text[i]);
        if (dropBlanks && c == ' ')
            continue;
        if constexpr (sizeof(Char) == 1) {
            out[length++] = char(c);
        } else if (c < 0x80) {
            out[length++] = char(c);
        } else {
            if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1]))
                ++i;
            out[length++] = OutsideAscii;
        }
    }
    work.begin = 1;
    work.end = 1 + length;
}

template<typename Char>
double evaluate(std::basic_string_view<Char> text, bool dropBlanks, std::int16_t &status)
{
    work = WorkingState{};
    loadText(text, dropBlanks);
    work.stack[0] = Entry{};
    work.depth = 1;
    work.lookahead = nextToken();
    for (;;) {
        const std::int8_t action = actionTable[work.stack[work.depth - 1].state][work.lookahead.kind];
        if (action == Acc)
            break;
        if (action == Err) {
            work.syntaxError = true;
            break;
        }
        if (action < 0) {
            reduce(-action);
            continue;
        }
        if (work.depth == MaxStack) {
            work.syntaxError = true;
            break;
        }
        work.stack[work.depth++] = {std::uint8_t(action), work.lookahead.function,
                                    work.lookahead.value};
        work.lookahead = nextToken();
    }
    if (work.syntaxError) {
        status = 0;
        return 0;
    }
    if (work.mathError) {
        status = 5;
        return 0;
    }
    status = 1;
    return work.stack[work.depth - 1].value;
}

} // namespace

double ParseExpression(std::u16string_view text, std::int16_t &status)
{
    return evaluate(text, false, status);
}

double ParseExpression(std::string_view text, std::int16_t &status)
{
    return evaluate(text, false, status);
}

double EvaluateText(std::u16string_view text)
{
    std::int16_t status;
    return evaluate(text, true, status);
}

double EvaluateText(std::string_view text)
{
    std::int16_t status;
    return evaluate(text, true, status);
}
