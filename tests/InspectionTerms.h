#pragma once

// The inspector's terms as the test tables write them: the enums as columns of QTest tables, and
// short names for their values, so that a row reads like a line of an inspection sheet. A table
// function says `using namespace Terms;`.

#include "tolerance/Inspection.h"

#include <QMetaType>

Q_DECLARE_METATYPE(Feature)
Q_DECLARE_METATYPE(Modifier)
Q_DECLARE_METATYPE(SizeJudgement)
Q_DECLARE_METATYPE(Verdict)

namespace Terms {

inline constexpr Feature H = Feature::Hole;
inline constexpr Feature P = Feature::Pin;
inline constexpr Modifier MMC = Modifier::Mmc;
inline constexpr Modifier LMC = Modifier::Lmc;
inline constexpr Modifier RFS = Modifier::Rfs;
inline constexpr SizeJudgement in = SizeJudgement::Within;
inline constexpr SizeJudgement over = SizeJudgement::Oversize;
inline constexpr SizeJudgement under = SizeJudgement::Undersize;
inline constexpr SizeJudgement none = SizeJudgement::NotJudged;
inline constexpr Verdict accept = Verdict::Accept;
inline constexpr Verdict reject = Verdict::Reject;
inline constexpr Verdict noVerdict = Verdict::Incomplete;

} // namespace Terms
