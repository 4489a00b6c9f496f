#include "ExprParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>
#include <type_traits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
    // 0   1   2   3   4   5   6   7   8   9  10  11  12
    // 13 14  15  16  17  18  19  20  21  22  23  24  25
    {  1, No, No, No, No, No, No, 16, No, No, No, No, No,
      No, No, No, No, 24, No, No, No, No, No, No, No, No}, // expression
    {  2, No, No, No, No, No, No,  2, No, No, 18, 19, No,
      No, No, No, No,  2, No, No, No, No, No, No, No, No}, // term
    {  3, No, No, No, No, No, No,  3, No, No,  3,  3, 20,
      21, 22, No, No,  3, No, No, No, No, No, No, No, No}, // factor
    {  4, No, No, No, No, No, No,  4, No, No,  4,  4,  4,
       4,  4, No, No,  4, No, No, No, No, No, No, No, No}, // signed
    {  6, No, No, No, No, 15, No,  6, No, No,  6,  6,  6,
       6,  6, No, No,  6, No, No, No, No, No, No, No, No}, // primary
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

constexpr unsigned unitRules = [] {
    unsigned mask = 0;
    for (int rule = 1; rule < 14; ++rule)
        mask |= rules[rule].length == 1 ? 1u << rule : 0u;
    return mask;
}();

constexpr bool isUnitReduction(std::int8_t action)
{
    return action < 0 && ((unitRules >> -action) & 1) != 0;
}

// Rules 3, 6, 8, 10 and 12 have one symbol on each side and pass the value on; a run of them
// changes only the state of the top entry, and the state below it stays. This table, derived from
// the two above, gives the state at the end of such a run by the state below, the state on top
// and the lookahead kind, so that the engine takes the run in one step.
constexpr auto unitRuns = [] {
    std::array<std::array<std::array<std::int8_t, KindCount>, 26>, 26> runs{};
    for (int below = 0; below < 26; ++below) {
        for (int top = 0; top < 26; ++top) {
            for (int kind = 0; kind < KindCount; ++kind) {
                int state = top;
                while (state >= 0 && isUnitReduction(actionTable[state][kind])) {
                    const Rule rule = rules[-actionTable[state][kind]];
                    state = gotoTable[rule.left][below];
                }
                runs[below][top][kind] = std::int8_t(state);
            }
        }
    }
    return runs;
}();

struct Token
{
    Kind kind = End;
    Function function = Abs;
    double value = 0;
};

struct Entry
{
    int state = 0;
    Function function = Abs;
    double value = 0;
};

struct WorkingState
{
    // The remaining text is text[begin, end), always followed by a NUL, so that the scanner's
    // loops stop at the end without counting; a NUL inside the text is a bad character all the
    // same. The text is loaded at text[1], so that the leading-point rule always has the slot
    // before it free for its "0".
    char text[1 + MaxText + 1] = {};
    int begin = 1;
    int end = 1;
    Entry stack[MaxStack];
    bool syntaxError = false;
    bool mathError = false;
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

// The kind of token that each character begins; blanks are skipped.
constexpr std::uint8_t Blank = KindCount;
constexpr auto charKinds = [] {
    std::array<std::uint8_t, 256> kinds{};
    kinds.fill(Bad);
    for (int c = '0'; c <= '9'; ++c)
        kinds[c] = Number;
    kinds['.'] = Number;
    for (int c = 'A'; c <= 'Z'; ++c) {
        kinds[c] = Name;
        kinds[c - 'A' + 'a'] = Name;
    }
    kinds['+'] = Plus;
    kinds['-'] = Minus;
    kinds['*'] = Times;
    kinds['/'] = Divide;
    kinds['^'] = Power;
    kinds['('] = LeftParen;
    kinds[')'] = RightParen;
    kinds[' '] = Blank;
    return kinds;
}();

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

// The general conversion of a number text [first, last) whose digits end at mantissaEnd. A value
// beyond the range of a double is a math error; one too small to tell from zero is zero.
double convertByLibrary(const char *first, const char *mantissaEnd, const char *last, int exponent)
{
    double value = 0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range) {
        // The decimal exponent of the leading digit tells an overflow from an underflow.
        int integerDigits = 0;
        int leadingZeros = 0;
        bool point = false;
        bool leading = true;
        for (const char *p = first; p != mantissaEnd; ++p) {
            if (*p == '.') {
                point = true;
                continue;
            }
            leading = leading && *p == '0';
            integerDigits += !point && !leading;
            leadingZeros += point && leading;
        }
        const int magnitude = integerDigits > 0 ? exponent + integerDigits - 1
                                                : exponent - leadingZeros - 1;
        return magnitude > 0 ? mathError() : 0;
    }
    if (result.ec != std::errc() || result.ptr != last)
        return mathError();
    return value;
}

// Reads a number: digits with at most one point, then an optional exponent. The digits are
// gathered as they are read; when there are at most 19 of them (leading zeros aside), their value
// is an exact double (at most 2^53) and the power of ten is exact too, one multiplication or
// division gives the correctly rounded value. Anything else goes to std::from_chars.
Token readNumber(int begin)
{
    const char *const first = work.text + begin;
    const char *p = first;
    while (*p == '0')
        ++p;
    const char *digits = p;
    std::uint64_t mantissa = 0;
    for (; isDigit(*p); ++p)
        mantissa = mantissa * 10 + unsigned(*p - '0');
    int significant = int(p - digits);
    int fractionDigits = 0;
    const bool point = *p == '.';
    if (point) {
        const char *const fraction = ++p;
        if (significant == 0) {
            while (*p == '0')
                ++p;
        }
        digits = p;
        for (; isDigit(*p); ++p)
            mantissa = mantissa * 10 + unsigned(*p - '0');
        significant += int(p - digits);
        fractionDigits = int(p - fraction);
    }
    if (p - first == 1 && point) {
        work.begin = begin;
        return {Bad};
    }

    const char *const mantissaEnd = p;
    int exponent = 0;
    bool convertible = true;
    if (*p == 'E') {
        ++p;
        const bool negative = *p == '-';
        p += *p == '+' || *p == '-';
        int count = 0;
        for (; count < 3 && isDigit(*p); ++count, ++p)
            exponent = exponent * 10 + (*p - '0');
        if (negative)
            exponent = -exponent;
        convertible = count > 0;
    }
    work.begin = int(p - work.text);

    Token token{Number};
    const int scale = exponent - fractionDigits;
    if (!convertible)
        token.value = mathError();
    else if (significant == 0)
        token.value = 0;
    else if (significant <= 19 && mantissa <= ExactLimit && scale == 0)
        token.value = double(std::int64_t(mantissa));
    else if (significant <= 19 && mantissa <= ExactLimit && scale > 0 && scale <= 22)
        token.value = double(std::int64_t(mantissa)) * powersOfTen[scale];
    else if (significant <= 19 && mantissa <= ExactLimit && scale < 0 && scale >= -22)
        token.value = double(std::int64_t(mantissa)) / powersOfTen[-scale];
    else if (significant <= 19 && scale > 22 && scale - 22 < 16
             && mantissa <= ExactLimit / wholePowersOfTen[scale - 22])
        token.value = double(mantissa * wholePowersOfTen[scale - 22]) * 1e22;
    else
        token.value = convertByLibrary(first, mantissaEnd, p, exponent);
    return token;
}

// Where the names beginning with each capital start in the list; the names that share a first
// letter stand together, so trying them from there keeps the order.
constexpr auto firstNames = [] {
    std::array<std::uint8_t, 26> first{};
    for (int letter = 0; letter < 26; ++letter) {
        first[letter] = std::size(functionNames);
        for (std::size_t n = std::size(functionNames); n-- > 0;) {
            if (functionNames[n].text[0] == 'A' + letter)
                first[letter] = std::uint8_t(n);
        }
    }
    return first;
}();

constexpr bool namesGroupedByFirstLetter()
{
    for (std::size_t n = 1; n < std::size(functionNames); ++n) {
        if (functionNames[n].text[0] != functionNames[n - 1].text[0]
            && firstNames[functionNames[n].text[0] - 'A'] != n)
            return false;
    }
    return true;
}
static_assert(namesGroupedByFirstLetter());

Token readName(int begin)
{
    const char *const rest = work.text + begin;
    const unsigned letter = unsigned(rest[0] - 'A');
    const std::size_t from = letter < 26 ? firstNames[letter] : std::size(functionNames);
    for (std::size_t n = from; n < std::size(functionNames); ++n) {
        const FunctionName &name = functionNames[n];
        if (name.text[0] != rest[0])
            break;
        // The NUL after the remaining text matches no letter.
        std::size_t matched = 0;
        while (matched < name.text.size() && name.text[matched] == rest[matched])
            ++matched;
        if (matched == name.text.size()) {
            work.begin = begin + int(matched);
            return {Name, name.function};
        }
    }
    work.begin = begin;
    return {Bad};
}

// Inlined into the parser: a call per token would cost more than most tokens.
[[gnu::always_inline]] inline Token nextToken()
{
    int begin = work.begin;
    if (work.text[begin] == '.') {
        // begin is at least 1 here: the text starts at 1, and after a "0" has been put in front,
        // the number read next takes that "0" and the point.
        work.text[--begin] = '0';
        if (work.end - begin > MaxText) {
            work.end = begin + MaxText;
            work.text[work.end] = '\0';
        }
    }
    std::uint8_t kind;
    while ((kind = charKinds[static_cast<unsigned char>(work.text[begin])]) == Blank)
        ++begin;
    if (begin == work.end) {
        work.begin = begin;
        return {End};
    }
    if (kind == Number)
        return readNumber(begin);
    if (kind == Name)
        return readName(begin);
    work.begin = begin + 1;
    return {Kind(kind)};
}

// The library path of the power: e^(ln(base) * exponent), so only a positive base is accepted,
// and the result lies between e^-88 and e^88.
double libraryPower(long double base, long double exponent)
{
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

// The quarter-turn reduction of the library path of SIN and COS, up to 2^20 radians: the count of
// quarter turns, rounded from a double, and the rest, with k pi/2 subtracted in three parts, the
// first two short enough that k times them is exact.
constexpr long double TwoOverPi = 0x1.45f306dc9c882a54p-1L;
constexpr double HalfPi1 = 0x1.921fb544p+0;
constexpr double HalfPi2 = 0x1.0b4611a6p-34;
constexpr long double HalfPi3 = 0x1.3198a2e03707344ap-69L;

long long nearestQuarter(long double radians)
{
    const double turns = double(radians * TwoOverPi);
    return static_cast<long long>(turns + (turns < 0 ? -0.5 : 0.5));
}

long double quarterRest(long double radians, long double quarters)
{
    return radians - quarters * HalfPi1 - quarters * HalfPi2 - quarters * HalfPi3;
}

// sinl and cosl reduce an argument beyond pi/4 with a many-digit pi, which is slow; the rest of a
// quarter-turn reduction is just as accurate, and sinl or cosl of it is fast.
long double librarySineOrCosine(long double radians, bool cosine)
{
    if (!(std::fabs(radians) <= 0x1p20L))
        return cosine ? std::cos(radians) : std::sin(radians);
    const long long quarters = nearestQuarter(radians);
    const long double rest = quarterRest(radians, static_cast<long double>(quarters));
    switch ((quarters + cosine) & 3) {
    case 0: return std::sin(rest);
    case 1: return std::cos(rest);
    case 2: return -std::sin(rest);
    default: return -std::cos(rest);
    }
}

// Values arrive as doubles, to which a long double converts exactly; each computation is carried
// in long double and stores its result as a double in place, which spares the x87 result a trip
// through an SSE register.
void power(double base, double exponent, double &result)
{
    if (base <= 0) {
        result = mathError();
        return;
    }
    result = libraryPower(base, exponent);
}

void sineOrCosine(double degrees, bool cosine, double &result)
{
    result = double(librarySineOrCosine(degrees / DegreeFactor, cosine));
}

void callFunction(Function function, double argument, double &result)
{
    const long double x = argument;
    switch (function) {
    case Abs: result = std::fabs(argument); return;
    case Atan: result = double(std::atan(x) * DegreeFactor); return;
    case Cos:
    case Sin: sineOrCosine(argument, function == Cos, result); return;
    case Exp: result = x < -88 || x > 88 ? mathError() : double(std::exp(x)); return;
    case Ln: result = x <= 0 ? mathError() : double(std::log(x)); return;
    case Round: result = x < -1e9L || x > 1e9L ? mathError() : roundHalfToEven(x); return;
    case Sqrt: result = x < 0 ? mathError() : double(std::sqrt(x)); return;
    case Sqr: result = x < -1e18L || x > 1e18L ? mathError() : double(x * x); return;
    case Trunc: result = x < -1e9L || x > 1e9L ? mathError() : double(std::trunc(x)); return;
    }
    result = mathError();
}

// Stores the result of an operator; a sum, difference, product or quotient beyond the range of
// a double has no value to give. A long double rounds to a finite double exactly when it is
// below the midpoint between the largest double and 2^1024.
void storeChecked(long double value, double &result)
{
    constexpr long double Overflow = 0x1.fffffffffffffcp1023L;
    if (std::fabs(value) < Overflow)
        result = double(value);
    else
        result = mathError();
}

// Pops the right side of a rule with more than one symbol from the stack ending at top, pushes
// its left side with the value computed from the popped entries, and returns the new top.
Entry *reduce(Entry *top, int ruleNumber)
{
    const Rule rule = rules[ruleNumber];
    Entry *const popped = top - (rule.length - 1);
    double &result = popped->value;
    switch (ruleNumber) {
    case 1: storeChecked((long double)popped[0].value + popped[2].value, result); break;
    case 2: storeChecked((long double)popped[0].value - popped[2].value, result); break;
    case 4: storeChecked((long double)popped[0].value * popped[2].value, result); break;
    case 5:
        if (popped[2].value == 0)
            result = mathError();
        else
            storeChecked((long double)popped[0].value / popped[2].value, result);
        break;
    case 7: power(popped[0].value, popped[2].value, result); break;
    case 9: result = -popped[1].value; break;
    case 11: result = popped[1].value; break;
    case 13: callFunction(popped[0].function, popped[2].value, result); break;
    }
    popped->state = gotoTable[rule.left][popped[-1].state];
    return popped;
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
    std::size_t i = 0;
    while (i < text.size() && length < MaxText) {
        // A run of printable ASCII characters other than the blank, copied as they are.
        const std::size_t stop = std::min(text.size(), i + std::size_t(MaxText - length));
#ifdef __SSE2__
        constexpr std::size_t block = 16 / sizeof(Char);
        for (; i + block <= stop; i += block, length += int(block)) {
            const auto *const source = reinterpret_cast<const __m128i *>(text.data() + i);
            const __m128i chars = _mm_loadu_si128(source);
            if constexpr (sizeof(Char) == 1) {
                // Bytes from 0x80 up compare as negative.
                if (_mm_movemask_epi8(_mm_cmpgt_epi8(chars, _mm_set1_epi8(0x20))) != 0xFFFF)
                    break;
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + length), chars);
            } else {
                const __m128i plain = _mm_and_si128(_mm_cmpgt_epi16(chars, _mm_set1_epi16(0x20)),
                                                    _mm_cmplt_epi16(chars, _mm_set1_epi16(0x80)));
                if (_mm_movemask_epi8(plain) != 0xFFFF)
                    break;
                _mm_storel_epi64(reinterpret_cast<__m128i *>(out + length),
                                 _mm_packus_epi16(chars, chars));
            }
        }
#endif
        for (; i < stop && unsigned(text[i]) - 0x21u < 0x5Fu; ++i)
            out[length++] = char(text[i]);
        if (i == stop)
            continue;
        const unsigned c = static_cast<std::make_unsigned_t<Char>>(text[i++]);
        if (c == ' ') {
            if (!dropBlanks)
                out[length++] = ' ';
        } else if (sizeof(Char) == 1 || c < 0x80) {
            out[length++] = char(c);
        } else {
            if (isHighSurrogate(char16_t(c)) && i < text.size() && isLowSurrogate(text[i]))
                ++i;
            out[length++] = OutsideAscii;
        }
    }
    out[length] = '\0';
    work.begin = 1;
    work.end = 1 + length;
}

// Parses the loaded text; the only caller of reduce, which is inlined here.
double parse(std::int16_t &status)
{
    work.syntaxError = false;
    work.mathError = false;
    Entry *top = work.stack;
    *top = Entry{};
    int state = 0;
    Token lookahead;
    for (bool read = true;;) {
        if (read) {
            lookahead = nextToken();
            read = false;
        }
        std::int8_t action = actionTable[state][lookahead.kind];
        if (isUnitReduction(action)) {
            state = top->state = unitRuns[top[-1].state][state][lookahead.kind];
            action = actionTable[state][lookahead.kind];
        }
        if (action < 0) {
            top = reduce(top, -action);
            state = top->state;
            continue;
        }
        if (action == Acc)
            break;
        if (action == Err || top == work.stack + MaxStack - 1) {
            work.syntaxError = true;
            break;
        }
        *++top = {action, lookahead.function, lookahead.value};
        state = action;
        read = true;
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
    return top->value;
}

template<typename Char>
double evaluate(std::basic_string_view<Char> text, bool dropBlanks, std::int16_t &status)
{
    loadText(text, dropBlanks);
    return parse(status);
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
