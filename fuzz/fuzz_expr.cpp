// Checks the evaluator's promises on arbitrary input: the status is 0, 1 or 5; the value is
// finite, and 0 unless the status is 1; EvaluateText is ParseExpression of the text without its
// spaces; and a text gives the same result in 8 bits and widened to UTF-16.
#include "ExprParser.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

template<typename Char>
double checkText(std::basic_string_view<Char> text, std::int16_t &status)
{
    status = -1;
    const double value = ParseExpression(text, status);
    check(status == 0 || status == 1 || status == 5);
    check(std::isfinite(value));
    check(status == 1 || sameBits(value, 0.0));

    std::basic_string<Char> withoutBlanks;
    for (const Char c : text) {
        if (c != Char(' '))
            withoutBlanks.push_back(c);
    }
    std::int16_t ignored = -1;
    const double expected = ParseExpression(std::basic_string_view<Char>(withoutBlanks), ignored);
    check(sameBits(EvaluateText(text), expected));
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::int16_t status8 = -1;
    const double value8 = checkText(bytes, status8);

    const std::u16string widened(data, data + size);
    std::int16_t status16 = -1;
    const double value16 = checkText(std::u16string_view(widened), status16);
    check(status8 == status16 && sameBits(value8, value16));

    // The bytes taken as UTF-16 code units, for surrogates and characters beyond Latin-1.
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    std::int16_t status = -1;
    checkText(std::u16string_view(units), status);
    return 0;
}
