#pragma once
// The "TSQL" collation: text compared as SQL Server's default collation
// compares it. Letter case is ignored, trailing blanks are ignored, accented
// letters sort beside their base letter ("Ñ" with "N") but stay distinct from
// it, and two texts that both read as dates compare as dates.
//
// Indexes of the hospital database are ordered by it, so its order must never
// change: compareText is the rule, compareUtf8 the fast way to the same
// answer (no allocation for dates in stored form and texts of any script,
// but for rare combining marks and texts equal but for accents or case).
#include "platform/db/TsqlCollationQuick.h"

#include <QStringView>

namespace db::tsql {

// < 0, 0, > 0.
int compareText(QStringView a, QStringView b);

// The same on UTF-8 bytes, by the full comparison whatever the pair: for a
// caller that took quickCompareUtf8's answer itself. Never throws for ASCII
// texts; may throw std::bad_alloc on the general path.
int compareUtf8Fully(const char* a, int aLength, const char* b, int bLength);

// The same on UTF-8 bytes: the collation's entry point, its quick answer
// inlined. Throws as compareUtf8Fully does.
inline int compareUtf8(const char* a, int aLength, const char* b, int bLength)
{
    const int quick = quickCompareUtf8(a, aLength, b, bLength);
    return quick != kUndecided ? quick : compareUtf8Fully(a, aLength, b, bLength);
}

} // namespace db::tsql
