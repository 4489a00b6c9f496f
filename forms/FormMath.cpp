#include "FormMath.h"

#include "ExprParser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

double EvaluateField(const QString &text)
{
    return EvaluateText(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                            size_t(text.size())));
}

QString FormatResult(double value, const QString &decimalPoint)
{
    if (!std::isfinite(value))
        return QStringLiteral("---");

    // 18 significant digits, correctly rounded from the binary value: d.ddddd...e+XX
    char sci[40];
    std::snprintf(sci, sizeof sci, "%.17e", std::fabs(value));
    char digits[18];
    int count = 0;
    for (const char *p = sci; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits[count++] = *p;
    }
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);

    // Digit i of `digits` stands at the place 10^(exponent - i). Keep the places down to
    // 10^-4 and round by the first dropped digit, halves away from zero.
    const int highest = std::max(exponent, 0);
    QString fixed; // digits from 10^highest down to 10^-4
    fixed.reserve(highest + 6);
    for (int place = highest; place >= -4; --place) {
        const int i = exponent - place;
        fixed.append(QLatin1Char(i >= 0 && i < count ? digits[i] : '0'));
    }
    const int next = exponent + 5; // index of the digit at 10^-5
    if (next >= 0 && next < count && digits[next] >= '5') {
        int i = int(fixed.size()) - 1;
        while (i >= 0 && fixed[i] == QLatin1Char('9')) {
            fixed[i] = QLatin1Char('0');
            --i;
        }
        if (i >= 0)
            fixed[i] = QChar(fixed[i].unicode() + 1);
        else
            fixed.prepend(QLatin1Char('1'));
    }

    QString integer = fixed.left(fixed.size() - 4);
    const QString decimals = fixed.right(4);
    while (integer.size() > 1 && integer.front() == QLatin1Char('0'))
        integer.remove(0, 1);
    const bool zero = integer == QLatin1String("0") && decimals == QLatin1String("0000");
    QString text;
    if (value < 0 && !zero)
        text.append(QLatin1Char('-'));
    text.append(integer).append(decimalPoint).append(decimals);
    return text;
}

QString FormatMidValue(double value, const QString &decimalPoint)
{
    return QLatin1Char('(') + FormatResult(value, decimalPoint) + QLatin1Char(')');
}

QString CleanDimensionText(const QString &text)
{
    QString cleaned = text;
    cleaned.remove(QLatin1Char(' '));
    cleaned.remove(QLatin1Char('/'));
    cleaned.remove(QLatin1Char('\\'));
    return cleaned;
}

static double Sum(double a, double b)
{
    return double(static_cast<long double>(a) + b);
}

static double Difference(double a, double b)
{
    return double(static_cast<long double>(a) - b);
}

LimitPair ReadLimitTexts(const QString &maxText, const QString &minText)
{
    // 0-based indices of the first "+" and the first "-"; -1 when absent.
    const qsizetype p = maxText.indexOf(QLatin1Char('+'));
    const qsizetype m = maxText.indexOf(QLatin1Char('-'));

    if (p >= 0 && m == p + 1) { // nominal, "+-", tolerance
        const double n = EvaluateField(maxText.left(p));
        const double t = EvaluateField(maxText.mid(p + 2));
        return {Sum(n, t), Difference(n, t), true};
    }
    if (p >= 0 && m > p + 1) { // nominal, "+", plus part, "-", minus part
        const double n = EvaluateField(maxText.left(p));
        const double a = EvaluateField(maxText.mid(p + 1, m - p - 1));
        const double b = EvaluateField(maxText.mid(m + 1));
        return {Sum(n, a), Difference(n, b), true};
    }
    if (p >= 0) { // nominal, "+", plus part (a "-" before the "+" belongs to the nominal)
        const double n = EvaluateField(maxText.left(p));
        const double a = EvaluateField(maxText.mid(p + 1));
        return {Sum(n, a), n, true};
    }
    if (m >= 0) { // nominal, "-", minus part
        const double n = EvaluateField(maxText.left(m));
        const double b = EvaluateField(maxText.mid(m + 1));
        return {n, Difference(n, b), true};
    }
    return {EvaluateField(maxText), EvaluateField(minText), false};
}

bool IsComplete(double upper, double lower)
{
    return upper > 0 && lower > 0;
}

double MidValue(double upper, double lower)
{
    if (!IsComplete(upper, lower))
        return 0;
    return double((static_cast<long double>(upper) - lower) / 2 + lower);
}

double Deviation(double upper, double lower, double actual)
{
    if (!IsComplete(upper, lower))
        return actual;
    return Difference(MidValue(upper, lower), actual);
}

double RadialPosition(double dx, double dy)
{
    const long double x = dx;
    const long double y = dy;
    return double(std::sqrt(x * x + y * y));
}

double ClampedBonus(double actualDiameter, double lowerDiameter)
{
    const double b = Difference(actualDiameter, lowerDiameter);
    return b >= 0 ? b : 0;
}

double PositionAtMmc(double position, double bonus, bool diametral)
{
    const long double p = position;
    const double q = double(diametral ? p - bonus : p - static_cast<long double>(bonus) / 2);
    return q >= 0 ? q : 0;
}

ScaledFit FitToClient(int clientWidth, int clientHeight, float originalWidth, float originalHeight,
                      int minWidth, int minHeight)
{
    ScaledFit fit{std::max(clientWidth, minWidth), std::max(clientHeight, minHeight), 0, 0};
    const long double ow = originalWidth;
    const long double oh = originalHeight;
    fit.layoutWidth = float(fit.clientWidth);
    const float t = float(oh / (ow / fit.layoutWidth));
    if (fit.clientHeight >= t) {
        fit.layoutHeight = t;
    } else {
        fit.layoutHeight = float(fit.clientHeight);
        fit.layoutWidth = float(ow / (oh / fit.layoutHeight));
    }
    return fit;
}

static int RoundHalfEven(long double value)
{
    // nearbyint rounds in the current mode, which is to nearest with ties to even.
    return int(std::nearbyint(value));
}

PrintGeometry ComputePrintGeometry(float layoutWidth, float layoutHeight, int pageWidth,
                                   int pageHeight)
{
    PrintGeometry g{};
    g.W = RoundHalfEven(layoutWidth);
    g.H = RoundHalfEven(layoutHeight);
    g.ratio = g.W > 0 ? float(double(g.H) / g.W) : 0.0f;
    const int S = pageWidth > pageHeight ? pageHeight : pageWidth;
    g.C = S - S / 6;
    g.D = RoundHalfEven(static_cast<long double>(g.C) * g.ratio);
    return g;
}
