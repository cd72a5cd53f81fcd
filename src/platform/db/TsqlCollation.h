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
#include <QStringView>

namespace db::tsql {

// < 0, 0, > 0.
int compareText(QStringView a, QStringView b);

// The same on UTF-8 bytes: the collation's entry point. Never throws for
// ASCII texts; may throw std::bad_alloc on the general path.
int compareUtf8(const char* a, int aLength, const char* b, int bLength);

} // namespace db::tsql
