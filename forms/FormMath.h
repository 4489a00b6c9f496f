#pragma once

#include <QString>
#include <QStringView>

// The arithmetic of the main window, free of widgets: number formats, reading a limit pair
// from its two texts, the true position, and the geometry of scaling and printing. All
// arithmetic is carried in long double and every stored quantity is rounded once to double.

// The evaluator applied to a field's text: its value, or 0 when it cannot be read.
double EvaluateField(QStringView text);

// "0.0000": fixed point, four decimals, no grouping, halves away from zero after taking the
// value to 18 significant digits; no minus sign before a value that rounds to zero.
QString FormatResult(double value, const QString &decimalPoint);
// The same in parentheses, as the mid values are shown.
QString FormatMidValue(double value, const QString &decimalPoint);

// Removes every blank, "/" and backslash.
QString CleanDimensionText(const QString &text);

// A limit pair read from the (cleaned) texts of a max field and its min field. The max field
// takes either a plain value or the plus/minus form of drawings; in that form the min text
// plays no part and the min field is to be emptied.
struct LimitPair
{
    double upper = 0;
    double lower = 0;
    bool plusMinus = false;
};
LimitPair ReadLimitTexts(const QString &maxText, const QString &minText);

// Complete when both limits are greater than zero.
bool IsComplete(double upper, double lower);
// (U - L) / 2 + L for a complete pair, else 0.
double MidValue(double upper, double lower);
// mid - actual for a complete pair, else the actual value itself.
double Deviation(double upper, double lower, double actual);
// sqrt(dx^2 + dy^2), formed in long double.
double RadialPosition(double dx, double dy);
// The bonus A - Ld, clamped to 0 unless it is at least 0.
double ClampedBonus(double actualDiameter, double lowerDiameter);
// The position at MMC: d - b (diametral) or r - b / 2 (radial), clamped like the bonus.
double PositionAtMmc(double position, double bonus, bool diametral);

// The main window's resize rule: the client area is kept at least minSize; the layout
// fills the client width at its design proportions, or the client height when that is too
// low, in which case an empty band remains at the right.
struct ScaledFit
{
    int clientWidth;
    int clientHeight;
    float layoutWidth;
    float layoutHeight;
};
ScaledFit FitToClient(int clientWidth, int clientHeight, float originalWidth, float originalHeight,
                      int minWidth, int minHeight);

// The printed picture: W x H the layout rounded half to even, C five sixths of the shorter
// printable side (rounded up), D = C x H / W, where the ratio is single precision.
struct PrintGeometry
{
    int W;
    int H;
    float ratio;
    int C;
    int D;
};
PrintGeometry ComputePrintGeometry(float layoutWidth, float layoutHeight, int pageWidth,
                                   int pageHeight);
