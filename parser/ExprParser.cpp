#include "ExprParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cfloat>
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

#if (defined(__x86_64__) || (defined(__i386__) && defined(__SSE2_MATH__))) && LDBL_MANT_DIG == 64
// Fast paths for the power, SIN and COS in the x87 extended type (with doubles in SSE registers,
// so that a double is rounded where it is stored). The library's logl, expl, sinl and cosl cost
// more than a whole evaluation; these use tables and short polynomials instead, with plain
// multiplications and additions. Each computes its result y in long double and knows how
// far y may be from the long double that the library path would give. A double is the long double
// rounded at the 11th bit below its last; when every value that close to y rounds to the same
// double as y, that double is the library path's result too, and it is taken. Otherwise (a few
// inputs in a thousand, more for large powers) the library path runs. So the fast paths change no
// result, only the time.
#define VORNIK_FAST_PATHS 1

struct SplitValue
{
    long double high;
    double low;
};

struct LogStep
{
    double reciprocal;
    long double minusLog2;
};

// sin(j pi/128) as a long double, and as a double the small rest that the long double leaves out.
constexpr SplitValue quarterSines[65] = {
    {0.0L, 0.0}, {0xc90aafbd1b33efcap-69L, -0x1.d63091a012f98p-72},
    {0xc8fb2f886ec09f37p-68L, 0x1.a85e552cadf14p-70}, {0x96a9049670cfae66p-67L, -0x1.11517ed658794p-72},
    {0xc8bd35e14da15f0fp-67L, -0x1.c6349bb5a2046p-70}, {0xfab272b54b9871a2p-67L, 0x1.c11ca6b95b5e3p-69},
    {0x964083747309d113p-66L, 0x1.513423c0f83fdp-79}, {0xaf10a22459fe32a6p-66L, 0x1.ff779ddac58f9p-69},
    {0xc7c5c1e34d3055b2p-66L, 0x1.732300393f336p-68}, {0xe05c1353f27b17e5p-66L, 0x1.d78c35bcd9508p-71},
    {0xf8cfcbd90af8d57ap-66L, 0x1.0887712e9dc96p-68}, {0x888e93158fb3bb05p-65L, -0x1.9efaa42ab32efp-67},
    {0x94a03176acf82d46p-65L, -0x1.46d1623096502p-67}, {0xa09ae4a0bb300a19p-65L, 0x1.7c4afa25181e6p-68},
    {0xac7cd3ad58fee7f1p-65L, -0x1.fb81ab19ec402p-67}, {0xb8442987d22cf577p-65L, -0x1.8cf043262e487p-67},
    {0xc3ef1535754b168dp-65L, 0x1.8916152cf7eeep-68}, {0xcf7bca1d476c516ep-65L, -0x1.5fb5bd09154a7p-67},
    {0xdae8804f0ae6015bp-65L, 0x1.b165cba0c1718p-68}, {0xe63374c98e22f0b4p-65L, 0x1.439670dfe3d69p-68},
    {0xf15ae9c037b1d8f0p-65L, 0x1.b123a78d082c4p-67}, {0xfc5d26dfc4d5cfdap-65L, 0x1.3e03e4889485cp-68},
    {0x839c3cc917ff6cb5p-64L, -0x1.00a1a3a035dfdp-66}, {0x88f59aa0da591422p-64L, -0x1.1db4d5f2789cep-66},
    {0x8e39d9cd73464365p-64L, -0x1.116cc04d002aep-66}, {0x93682a66e896f545p-64L, -0x1.3a1f79bb8639p-66},
    {0x987fbfe70b81a708p-64L, 0x1.9cec845ac87a6p-68}, {0x9d7fd1490285c9e4p-64L, -0x1.da1c6ab69c752p-68},
    {0xa267992848eeb0c0p-64L, 0x1.da8b3f71acd12p-67}, {0xa73655df1f2f489ep-64L, 0x1.49f6e75993469p-68},
    {0xabeb49a46764fd15p-64L, 0x1.becda8089c1a9p-68}, {0xb085baa8e966f6dbp-64L, -0x1.b352ff2a36b43p-68},
    {0xb504f333f9de6484p-64L, 0x1.65f626cdd52bp-66}, {0xb96841bf7ffcb21bp-64L, -0x1.8878713751d03p-66},
    {0xbdaef913557d76f1p-64L, -0x1.4deb37c2b5ca5p-66}, {0xc1d8705ffcbb6e91p-64L, -0x1.083e3a8d1d37dp-66},
    {0xc5e40358a8ba05a7p-64L, 0x1.0f689766499cdp-66}, {0xc9d1124c931fda7bp-64L, -0x1.f32b6f907a5b3p-66},
    {0xcd9f023f9c3a059ep-64L, 0x1.1d798edb8bcd2p-67}, {0xd14d3d02313c0eedp-64L, 0x1.d13fa883a2afcp-66},
    {0xd4db3148750d181ap-64L, -0x1.39e2e924a6f83p-69}, {0xd84852c0a80ffcdbp-64L, 0x1.25cff00331abap-67},
    {0xdb941a28cb71ec87p-64L, 0x1.60cdb1929ed22p-67}, {0xdebe05637ca94cfbp-64L, 0x1.2c66a9c7fb0ecp-66},
    {0xe1c5978c05ed8692p-64L, -0x1.62eaf91a0e75p-69}, {0xe4aa5909a08fa7b4p-64L, 0x1.22785ae67f551p-68},
    {0xe76bd7a1e63b9786p-64L, 0x1.25129529d48a9p-68}, {0xea09a68a6e49cd62p-64L, 0x1.5ad45b4a1b5e8p-68},
    {0xec835e79946a3145p-64L, 0x1.f98408c6b0758p-66}, {0xeed89db66611e308p-64L, -0x1.e41cf7c1266d4p-66},
    {0xf1090827b43725fdp-64L, 0x1.9c49f6cd6ca1dp-66}, {0xf314476247088f75p-64L, -0x1.6ade508eea8aap-66},
    {0xf4fa0ab6316ed2ecp-64L, 0x1.63c5c7f03b719p-68}, {0xf6ba073b424b19e8p-64L, 0x1.63c8face60ffep-67},
    {0xf853f7dc9186b953p-64L, -0x1.c291ca5b3bbb7p-67}, {0xf9c79d63272c4628p-64L, 0x1.1412b823466cap-66},
    {0xfb14be7fbae58156p-64L, 0x1.0b951b0fe9539p-67}, {0xfc3b27d38a5d49abp-64L, 0x1.2b3bc7fe5ae0cp-67},
    {0xfd3aabf84528b50cp-64L, -0x1.519426ae3e254p-68}, {0xfe1323870cfe9a3ep-64L, -0x1.bccb89a989263p-66},
    {0xfec46d1e89292cf0p-64L, 0x1.04e43bf71c9bap-66}, {0xff4e6d680c41d0a9p-64L, 0x1.ecd0c67e3570bp-69},
    {0xffb10f1bcb6bef1dp-64L, 0x1.087a3b6abd651p-66}, {0xffec4304266865d9p-64L, 0x1.595d548d9a586p-66},
    {0x8000000000000000p-63L, 0.0},
};

// 2^(j/32).
constexpr long double twoToFractions[32] = {
    0x8000000000000000p-63L, 0x82cd8698ac2ba1d7p-63L, 0x85aac367cc487b15p-63L,
    0x88980e8092da8527p-63L, 0x8b95c1e3ea8bd6e7p-63L, 0x8ea4398b45cd53c0p-63L,
    0x91c3d373ab11c336p-63L, 0x94f4efa8fef70961p-63L, 0x9837f0518db8a96fp-63L,
    0x9b8d39b9d54e5539p-63L, 0x9ef5326091a111aep-63L, 0xa27043030c496819p-63L,
    0xa5fed6a9b15138eap-63L, 0xa9a15ab4ea7c0ef8p-63L, 0xad583eea42a14ac6p-63L,
    0xb123f581d2ac2590p-63L, 0xb504f333f9de6484p-63L, 0xb8fbaf4762fb9ee9p-63L,
    0xbd08a39f580c36bfp-63L, 0xc12c4cca66709456p-63L, 0xc5672a115506daddp-63L,
    0xc9b9bd866e2f27a3p-63L, 0xce248c151f8480e4p-63L, 0xd2a81d91f12ae45ap-63L,
    0xd744fccad69d6af4p-63L, 0xdbfbb797daf23755p-63L, 0xe0ccdeec2a94e111p-63L,
    0xe5b906e77c8348a8p-63L, 0xeac0c6e7dd24392fp-63L, 0xefe4b99bdcdaf5cbp-63L,
    0xf5257d152486cc2cp-63L, 0xfa83b2db722a033ap-63L,
};

// For a significand f near c = 1 + j/128: an 11-bit reciprocal r of c, with r = 1 at j = 0 and
// r = 1/2 at j = 128, so that f r - 1 is small and exact, and -log2(r), less 1 from j = 54 on,
// where f is counted in the binade above.
constexpr LogStep logSteps[129] = {
    {0x1p+0, 0.0L}, {0x1.fcp-1, 0xb963dd107b993adbp-70L},
    {0x1.f8p-1, 0xba1f7430f9aab1b3p-69L}, {0x1.f44p-1, 0x8931944a8bd7341fp-68L},
    {0x1.f08p-1, 0xb5a8714bd7e6702dp-68L}, {0x1.eccp-1, 0xe2759b1ae7503258p-68L},
    {0x1.e9p-1, 0x87cd31a331d6e65fp-67L}, {0x1.e58p-1, 0x9d067ab503625522p-67L},
    {0x1.e2p-1, 0xb2671360338ab5a2p-67L}, {0x1.de4p-1, 0xc97ad89c2caab6e2p-67L},
    {0x1.dbp-1, 0xdda0817c929c9e33p-67L}, {0x1.d78p-1, 0xf37a8616cfba9eeep-67L},
    {0x1.d4p-1, 0x84bf1c673032495dp-66L}, {0x1.d0cp-1, 0x8f0a9e6aef2c1cd0p-66L},
    {0x1.cd8p-1, 0x99689f234975b560p-66L}, {0x1.ca4p-1, 0xa3d9617c658aab65p-66L},
    {0x1.c7p-1, 0xae5d29d03b1769a9p-66L}, {0x1.c4p-1, 0xb823018e3cfc25f1p-66L},
    {0x1.c1p-1, 0xc1f98266e2d535c6p-66L}, {0x1.bdcp-1, 0xccb4f2b94e233365p-66L},
    {0x1.bacp-1, 0xd6aee23807f3d83fp-66L}, {0x1.b7cp-1, 0xe0ba2ee5ec03b720p-66L},
    {0x1.b5p-1, 0xe9feaa1d256ae3d2p-66L}, {0x1.b2p-1, 0xf42be9e9b09b3defp-66L},
    {0x1.af4p-1, 0xfd8fed83a5dfb6a8p-66L}, {0x1.ac4p-1, 0x83f0048103986784p-65L},
    {0x1.a98p-1, 0x88b2373bc8a34ab8p-65L}, {0x1.a6cp-1, 0x8d7c500cbbb9470fp-65L},
    {0x1.a4p-1, 0x924e69589e6b6268p-65L}, {0x1.a18p-1, 0x96b75a0a91927ae8p-65L},
    {0x1.9ecp-1, 0x9b990541e0d8538ep-65L}, {0x1.9c4p-1, 0xa0104b5f240f6680p-65L},
    {0x1.998p-1, 0xa501ee5e970dee48p-65L}, {0x1.97p-1, 0xa987e84794fd384fp-65L},
    {0x1.948p-1, 0xae1504b509aee1a6p-65L}, {0x1.92p-1, 0xb2a95a4cc313bb59p-65L},
    {0x1.8f8p-1, 0xb745002110d8f4cbp-65L}, {0x1.8d4p-1, 0xbb7103280ce84dc4p-65L},
    {0x1.8acp-1, 0xc01acf5cc8203706p-65L}, {0x1.888p-1, 0xc453b5bf2a4e2c95p-65L},
    {0x1.86p-1, 0xc90c004926e9dbfcp-65L}, {0x1.83cp-1, 0xcd521aa114019a93p-65L},
    {0x1.818p-1, 0xd19e92fe58fd61d7p-65L}, {0x1.7f4p-1, 0xd5f17c764b38ee63p-65L},
    {0x1.7dp-1, 0xda4aea748c2fba98p-65L}, {0x1.7acp-1, 0xdeaaf0bd14e70af0p-65L},
    {0x1.78cp-1, 0xe2941e21dc48d2b1p-65L}, {0x1.768p-1, 0xe700d097aec688fbp-65L},
    {0x1.744p-1, 0xeb74567546464342p-65L}, {0x1.724p-1, 0xef6f0b4e1aebb917p-65L},
    {0x1.704p-1, 0xf36f44b111098e22p-65L}, {0x1.6ep-1, 0xf7f630d808fc2adap-65L},
    {0x1.6cp-1, 0xfc02574686680cc7p-65L}, {0x1.6ap-1, 0x800a1995f0019519p-64L},
    {0x1.68p-1, -0xfbd42b4658367671p-65L}, {0x1.66p-1, -0xf7b6b399471103e9p-65L},
    {0x1.644p-1, -0xf4181414d305e7b2p-65L}, {0x1.624p-1, -0xefef7d94e78570dap-65L},
    {0x1.604p-1, -0xebc0e00fccee61b9p-65L}, {0x1.5e8p-1, -0xe81316aaa028df56p-65L},
    {0x1.5c8p-1, -0xe3d8fc627a8d1fb6p-65L}, {0x1.5acp-1, -0xe0210a24c5aef486p-65L},
    {0x1.59p-1, -0xdc6446dfc433ccbap-65L}, {0x1.57p-1, -0xd818df7f0321a333p-65L},
    {0x1.554p-1, -0xd4519f8bda215a6bp-65L}, {0x1.538p-1, -0xd08566804ad5a2edp-65L},
    {0x1.51cp-1, -0xccb42733b4fd97a9p-65L}, {0x1.5p-1, -0xc8ddd448f8b845a6p-65L},
    {0x1.4e4p-1, -0xc502602d5dcab6bep-65L}, {0x1.4ccp-1, -0xc1afdd04c5f167d6p-65L},
    {0x1.4bp-1, -0xbdcabd628d5622bbp-65L}, {0x1.494p-1, -0xb9e05496351317bep-65L},
    {0x1.47cp-1, -0xb680df6564f79d56p-65L}, {0x1.46p-1, -0xb28c7f233bdd3729p-65L},
    {0x1.448p-1, -0xaf24692fb155cb29p-65L}, {0x1.42cp-1, -0xab25de38a447ecd8p-65L},
    {0x1.414p-1, -0xa7b4faec1831e6dcp-65L}, {0x1.3fcp-1, -0xa43ff833f890dde8p-65L},
    {0x1.3e4p-1, -0xa0c6cc234edf5df6p-65L}, {0x1.3c8p-1, -0x9cb41e254e74cd91p-65L},
    {0x1.3bp-1, -0x9931cb1b5941acd7p-65L}, {0x1.398p-1, -0x95ab2e59989dafc0p-65L},
    {0x1.38p-1, -0x92203d587039cc12p-65L}, {0x1.368p-1, -0x8e90ed694ab19346p-65L},
    {0x1.354p-1, -0x8b962194c72da364p-65L}, {0x1.33cp-1, -0x87feb203f3d8e121p-65L},
    {0x1.324p-1, -0x8462c466d3cf1cb1p-65L}, {0x1.30cp-1, -0x80c24d72441fa1f6p-65L},
    {0x1.2f8p-1, -0xfb722b2b3ff2aac7p-66L}, {0x1.2ep-1, -0xf4205f3a7352663ep-66L},
    {0x1.2c8p-1, -0xecc53ec5302d3600p-66L}, {0x1.2b4p-1, -0xe69cc741f40afae7p-66L},
    {0x1.2ap-1, -0xe06db66eca6f7207p-66L}, {0x1.288p-1, -0xd8f93ebdebd3fc66p-66L},
    {0x1.274p-1, -0xd2bb772f97ec3b90p-66L}, {0x1.26p-1, -0xcc76e83bf386f818p-66L},
    {0x1.248p-1, -0xc4e86855a1866687p-66L}, {0x1.234p-1, -0xbe94bb309ae531c4p-66L},
    {0x1.22p-1, -0xb83a16a77813f94ep-66L}, {0x1.20cp-1, -0xb1d86b51f1ca2b14p-66L},
    {0x1.1f8p-1, -0xab6fa9946ac62ad9p-66L}, {0x1.1e4p-1, -0xa4ffc19f0abf0a0fp-66L},
    {0x1.1dp-1, -0x9e88a36cd4531f80p-66L}, {0x1.1bcp-1, -0x980a3ec2b5d1a78fp-66L},
    {0x1.1a8p-1, -0x9184832e94bc89f4p-66L}, {0x1.194p-1, -0x8af7600653de4cabp-66L},
    {0x1.18p-1, -0x8462c466d3cf1cb1p-66L}, {0x1.17p-1, -0xfe33507858052482p-67L},
    {0x1.15cp-1, -0xf0eeddc887801742p-67L}, {0x1.148p-1, -0xe39b19289dea74cbp-67L},
    {0x1.134p-1, -0xd637df0e17332d00p-67L}, {0x1.124p-1, -0xcb76dd64e32b14e7p-67L},
    {0x1.11p-1, -0xbdf774b5c51409e2p-67L}, {0x1.1p-1, -0xb31fb7d64898b3e6p-67L},
    {0x1.0ecp-1, -0xa583a8f02bb58172p-67L}, {0x1.0dcp-1, -0x9a94cff4a5bd79a2p-67L},
    {0x1.0c8p-1, -0x8cdba034faf84ca1p-67L}, {0x1.0b8p-1, -0x81d547c6e42a6244p-67L},
    {0x1.0a8p-1, -0xed88ba8b079d7c7bp-68L}, {0x1.094p-1, -0xd1c07767de0c748dp-68L},
    {0x1.084p-1, -0xbb6e7b91d5a34c2cp-68L}, {0x1.074p-1, -0xa506d5a2ba07ce7fp-68L},
    {0x1.064p-1, -0x8e895b6343f62c29p-68L}, {0x1.05p-1, -0xe49b1dd4287c3333p-69L},
    {0x1.04p-1, -0xb73cb42e16914c53p-69L}, {0x1.03p-1, -0x89b188bd4bd8625ep-69L},
    {0x1.02p-1, -0xb7f285b778428bfcp-70L}, {0x1.01p-1, -0xb84e236bd563ba57p-71L},
    {0x1p-1, 0.0L},
};

// sin(m pi/128) over a whole turn; cos(m pi/128) is the entry 64 steps on.
constexpr auto turnSines = [] {
    std::array<SplitValue, 256> sines{};
    for (int m = 0; m < 256; ++m) {
        const int inHalf = m & 127;
        const SplitValue s = quarterSines[inHalf <= 64 ? inHalf : 128 - inHalf];
        sines[m] = m < 128 ? s : SplitValue{-s.high, -s.low};
    }
    return sines;
}();

std::uint64_t significandOf(long double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

int binaryExponentOf(long double x)
{
    std::uint16_t bits;
    std::memcpy(&bits, reinterpret_cast<const char *>(&x) + 8, sizeof bits);
    return (bits & 0x7fff) - 16383;
}

long double powerOfTwo(int n)
{
    const std::uint64_t significand = std::uint64_t(1) << 63;
    const std::uint16_t exponent = std::uint16_t(16383 + n);
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, sizeof significand);
    std::memcpy(bytes + 8, &exponent, sizeof exponent);
    long double x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

// Whether every long double within margin units in the last place of y (a normal double's
// magnitude) rounds to the same double as y. Those rounding ties lie where the 11 bits below the
// double's last are 10000000000; a margin below 512 keeps the ties across a power of two too.
bool roundsClearly(long double y, unsigned margin)
{
    const unsigned below = unsigned(significandOf(y)) & 0x7ffu;
    return below - (0x400u - margin) > 2 * margin;
}

// The fast path and the library's sinl and cosl each stay within about half a unit of the exact
// sine of the same rest; the two have been seen one unit apart at most.
constexpr unsigned SineMargin = 3;

// sin(degrees / DegreeFactor), or the cosine, into value; false where the fast path cannot vouch
// for the library path's double. The quotient and the quarter-turn rest are formed exactly as the
// library path forms them, bit for bit, since at large angles they carry most of the error. The
// rest is then split into j steps of pi/128 and t: sin(j pi/128 + t) comes from the table and the
// series of sin t and cos t, |t| <= pi/256.
bool fastSineOrCosine(double degrees, bool cosine, double &value)
{
    if (!(std::fabs(degrees) <= 6e7)) // 2^20 radians and more go to the library
        return false;
    const long double radians = degrees / DegreeFactor;
    // The quarter turns and the steps, counted in double from the degrees while the division
    // runs. The library path counts the quarter turns from the quotient, to the nearest; the two
    // counts differ by far less than 1e-9 of a turn at these angles, so they agree unless the
    // count lies that close to a half.
    constexpr double Shift = 0x1.8p52; // adding it rounds to a whole number in the low bits
    constexpr double StepsPerDegree = 0x1.6c16c16c1645ep-1; // 128 / (pi DegreeFactor)
    const double turns = degrees * (StepsPerDegree / 64);
    const double quarters = turns + Shift;
    const double steps = degrees * StepsPerDegree + Shift;
    std::uint64_t stepBits, quarterBits;
    std::memcpy(&stepBits, &steps, sizeof stepBits);
    std::memcpy(&quarterBits, &quarters, sizeof quarterBits);
    const int q = int(quarterBits);
    const int j = int(stepBits) - 64 * q;
    if (!(std::fabs(turns - (quarters - Shift)) < 0.5 - 1e-9) || j < -33 || j > 33)
        return false;
    const long double rest = q == 0 ? radians : quarterRest(radians, quarters - Shift);
    const unsigned m = unsigned(64 * int(unsigned(q + cosine) & 3u) + j) & 255u;
    const SplitValue &sine = turnSines[m];
    const SplitValue &cosineOfStep = turnSines[(m + 64) & 255u];
    const long double a = sine.high;
    const long double b = cosineOfStep.high;
    // t = rest - j pi/128, with the rounding of its last subtraction kept in tError.
    constexpr double Step1 = 0x1.921fb5444p-6;
    constexpr double Step2 = 0x1.68c234c4c6629p-45;
    const long double jf = double(j);
    const long double t1 = rest - jf * Step1;
    const long double jStep2 = jf * Step2;
    const long double t = t1 - jStep2;
    const long double tError = (t1 - t) - jStep2;
    const long double u = t * t;
    const long double u2 = u * u;
    // sin t = t + t u ps, cos t = 1 + u pc
    const long double ps = (u * (1.0 / 120) - 1.0 / 6) + u2 * (-1.0 / 5040);
    const long double pc = (u * (1.0 / 24) - 0.5) + u2 * (u * (1.0 / 40320) - 1.0 / 720);
    const long double bt = b * t;
    const long double lows = sine.low + (cosineOfStep.low * t + b * tError);
    const long double y = (a + bt) + ((lows + (bt * u) * ps) + (a * u) * pc);
    if (binaryExponentOf(y) < -45 || !roundsClearly(y, SineMargin))
        return false;
    value = double(y);
    return true;
}

// Whether a fast power y rounds as the library path's e^p does. That path forms p = ln(base) *
// exponent from a logarithm and a product that each err in their last place, so its e^p errs by
// units in the last place in proportion to |p|; the fast paths err likewise. The two have been
// seen up to 3.4 units apart per unit of |p|; the margin allows 6.
bool powerRoundsClearly(long double y, double absP)
{
    const double margin = 16 + 6 * absP;
    return margin < 512 && roundsClearly(y, unsigned(margin));
}

// Beyond this |p| the margin reaches the ties, and the library path always decides.
constexpr double MaxFastP = (512 - 16) / 6.0;

// base^exponent for an exponent that is a whole number or a half, |exponent| <= 16, by squaring
// and a square root; the library path's e^(ln(base) * exponent) rounds to the same double
// whenever it is checked to, as for any fast result.
bool fastWholeOrHalfPower(double base, double exponent, double &value)
{
    const double twice = exponent * 2;
    if (!(std::fabs(twice) <= 32) || twice != double(int(twice)))
        return false;
    // |p| from the base's binary exponent e, |ln(base)| <= (|e| + 1) ln 2, known before y.
    std::uint64_t bits;
    std::memcpy(&bits, &base, sizeof bits);
    const int baseExponent = int((bits >> 52) & 0x7ff) - 1023;
    const double absP = std::fabs(exponent) * ((std::abs(baseExponent) + 1) * 0.7);
    if (!(absP < MaxFastP))
        return false;
    const int halves = int(twice);
    unsigned n = unsigned(halves < 0 ? -halves : halves) / 2;
    long double y = (halves & 1) != 0 ? std::sqrt((long double)base) : 1.0L;
    for (long double square = base; n != 0; n >>= 1, square *= square) {
        if ((n & 1) != 0)
            y *= square;
    }
    if (halves < 0)
        y = 1 / y;
    // Within 2^-126 and 2^126, ln(y) lies within -87.4 and 87.4.
    const int exponentOfY = binaryExponentOf(y);
    if (exponentOfY < -126 || exponentOfY > 125 || !powerRoundsClearly(y, absP))
        return false;
    value = double(y);
    return true;
}

// base^exponent as 2^(exponent log2(base)) in steps of 1/32: log2(base) from the base's binary
// exponent, a table at the nearest 1/128 of its significand and a series in the small remainder
// u; then a = 32 exponent log2(base) is split into a whole number k and r, |r| <= 1/2, and
// 2^(a/32) = 2^(k/32) 2^(r/32) comes from a table, a power of two and a series in r.
bool fastPower(double base, double exponent, double &value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &base, sizeof bits);
    const unsigned biased = unsigned(bits >> 52) & 0x7ffu;
    if (biased == 0 || biased == 0x7ff) // subnormal or not finite
        return false;
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    const unsigned nearest = unsigned((fraction + (std::uint64_t(1) << 44)) >> 45);
    const LogStep &step = logSteps[nearest];
    // From the nearest step past the square root of two up, the table counts one binade more.
    const int binade = int(biased) - 1023 + (nearest > 53 ? 1 : 0);
    const std::uint64_t significandBits = fraction | (std::uint64_t(1023) << 52);
    double significand;
    std::memcpy(&significand, &significandBits, sizeof significand);
    // Powers too large for the fast path are known from the table's logarithm, which is within
    // 0.0065 of log2(base): |a| beyond 46.2 MaxFastP.
    const long double a32 = (long double)exponent * 32;
    if (!(std::fabs(((long double)binade + step.minusLog2) * a32) - 0.0065L * std::fabs(a32)
          < 46.2L * MaxFastP))
        return false;
    // The reciprocal has 11 bits, so this product is exact; so is the subtraction.
    const long double u = (long double)significand * step.reciprocal - 1;
    const long double uu = u * u;
    // log2(1 + u) = (u - u^2/2 + u^3/3 - ... - u^8/8) / ln 2; from u^3 on, double coefficients
    // are close enough.
    constexpr long double C1 = 0xb8aa3b295c17f0bcp-63L; // 1 / ln 2
    constexpr long double C2 = -C1 / 2;
    constexpr double C3 = double(C1 / 3), C4 = double(-C1 / 4), C5 = double(C1 / 5),
                     C6 = double(-C1 / 6), C7 = double(C1 / 7), C8 = double(-C1 / 8);
    const long double log2OfStep
        = u * ((C1 + u * C2) + uu * ((C3 + u * C4) + uu * ((C5 + u * C6) + uu * (C7 + u * C8))));
    const long double a = (((long double)binade + step.minusLog2) + log2OfStep) * a32;
    // |a| <= 4058 keeps |p| = |a| ln(2) / 32 below 87.9.
    if (!(std::fabs(a) <= 4058))
        return false;
    constexpr long double Shift = 0x1.8p63L;
    const long double shifted = a + Shift;
    const long double k = shifted - Shift;
    const int whole = int(significandOf(shifted));
    const long double r = a - k;
    const long double rr = r * r;
    // 2^(r/32) - 1 = x + x^2/2! + ... + x^7/7!, x = r ln(2)/32, |x| <= 0.011; from x^3 on, double
    // coefficients are close enough.
    constexpr long double D1 = 0xb17217f7d1cf79acp-69L; // ln(2) / 32
    constexpr long double D2 = D1 * D1 / 2;
    constexpr double D3 = double(D2 * D1 / 3), D4 = double(D3 * D1 / 4), D5 = double(D4 * D1 / 5),
                     D6 = double(D5 * D1 / 6), D7 = double(D6 * D1 / 7);
    const long double expm1
        = r * ((D1 + r * D2) + rr * ((D3 + r * D4) + rr * ((D5 + r * D6) + rr * D7)));
    const long double scale = twoToFractions[whole & 31] * powerOfTwo(whole >> 5);
    const long double y = scale + scale * expm1;
    if (!powerRoundsClearly(y, std::fabs(double(a)) * (1.0 / 46)))
        return false;
    value = double(y);
    return true;
}
#endif

// Values arrive as doubles, to which a long double converts exactly; each computation is carried
// in long double and stores its result as a double in place, which spares the x87 result a trip
// through an SSE register.
void power(double base, double exponent, double &result)
{
    if (base <= 0) {
        result = mathError();
        return;
    }
#ifdef VORNIK_FAST_PATHS
    if (fastWholeOrHalfPower(base, exponent, result) || fastPower(base, exponent, result))
        return;
#endif
    result = libraryPower(base, exponent);
}

void sineOrCosine(double degrees, bool cosine, double &result)
{
#ifdef VORNIK_FAST_PATHS
    if (fastSineOrCosine(degrees, cosine, result))
        return;
#endif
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
