#pragma once
// The TSQL collation's quick answer, inlined where SQLite calls the collation:
// an index search compares the key with ten or more of the index's keys, and
// most of those pairs are codes, numbers or names that differ at a byte which
// alone orders them. Those it answers in a few instructions, as the full
// comparison would (TsqlCollation.h); every other pair is left to that.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace db::tsql {

// The quick answer's "no answer": the full comparison decides.
inline constexpr int kUndecided = 2;

namespace quick {

inline std::uint64_t word(const char* s)
{
    std::uint64_t w;
    std::memcpy(&w, s, 8);
    return w;
}

inline std::uint32_t halfWord(const char* s)
{
    std::uint32_t w;
    std::memcpy(&w, s, 4);
    return w;
}

// The index (in memory) of the first byte that differs between two words,
// given their bits that differ, on a little-endian machine.
inline int firstDifferentByte(std::uint64_t difference) { return std::countr_zero(difference) / 8; }

// The length of the beginning two texts share byte for byte, within their
// first n bytes: eight at a time, then the eight (or four) ending at n, whose
// bytes before the point reached are known equal, so that their first
// difference is the texts' first. Keys are mostly 5 to 15 bytes: one or two
// reads of each.
inline int sharedBeginning(const char* a, const char* b, int n)
{
    if constexpr (std::endian::native == std::endian::little) {
        if (n >= 8) {
            for (int i = 0; n - i > 8; i += 8) {
                if (const std::uint64_t d = word(a + i) ^ word(b + i))
                    return i + firstDifferentByte(d);
            }
            const std::uint64_t d = word(a + n - 8) ^ word(b + n - 8);
            return d ? n - 8 + firstDifferentByte(d) : n;
        }
        if (n >= 4) {
            if (const std::uint32_t d = halfWord(a) ^ halfWord(b))
                return firstDifferentByte(d);
            const std::uint32_t d = halfWord(a + n - 4) ^ halfWord(b + n - 4);
            return d ? n - 4 + firstDifferentByte(d) : n;
        }
    }
    int i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

inline bool isDigitByte(unsigned char c) { return c >= '0' && c <= '9'; }

// A quick look at the characters the rule's date test looks at first: a
// digit, then '-' at 4 and 7 or a '/' at 1 or 2. False means "no date";
// true means "maybe". A text with a character beyond ASCII is never a date:
// the rule reads only digits, a date's punctuation, blanks and AM/PM.
inline bool mayBeDate(const char* s, int n)
{
    if (n < 8 || !isDigitByte(static_cast<unsigned char>(s[0])))
        return false;
    if (word(s) & 0x8080808080808080ull)
        return false;
    return (n >= 10 && s[4] == '-' && s[7] == '-') || s[1] == '/' || s[2] == '/';
}

// An ASCII byte with its letter case folded.
constexpr unsigned char foldedAscii(unsigned char c) { return unsigned(c - 'A') < 26u ? c + 32 : c; }

// Each byte as the quick answer orders it: ASCII with its letter case folded,
// kNoOrder for a blank and a byte beyond ASCII (the full comparison decides).
inline constexpr unsigned char kNoOrder = 0x80;
inline constexpr auto kQuickOrder = [] {
    std::array<unsigned char, 256> order{};
    for (int c = 0; c < 256; ++c)
        order[c] = c >= 0x80 || c == ' ' ? kNoOrder : foldedAscii(static_cast<unsigned char>(c));
    return order;
}();

} // namespace quick

// < 0, 0 or > 0 where the first byte the two texts differ at decides: it is
// neither a blank nor beyond ASCII in either, so the bytes before it fold
// alike, neither is cut off as a trailing blank, and folded it orders the two
// (unless it differs only in case, or both texts may be dates, which compare
// as dates). Byte for byte the same texts are equal. kUndecided otherwise.
[[gnu::always_inline]] inline int quickCompareUtf8(const char* a, int aLength, const char* b, int bLength)
{
    const int n = aLength < bLength ? aLength : bLength;
    const int i = quick::sharedBeginning(a, b, n);
    if (i == n)
        return aLength == bLength ? 0 : kUndecided;
    const unsigned char x = quick::kQuickOrder[static_cast<unsigned char>(a[i])];
    const unsigned char y = quick::kQuickOrder[static_cast<unsigned char>(b[i])];
    if (((x | y) & quick::kNoOrder) || x == y || (quick::mayBeDate(a, aLength) && quick::mayBeDate(b, bLength)))
        return kUndecided;
    return x < y ? -1 : 1;
}

} // namespace db::tsql
