#include "platform/db/TsqlCollation.h"

#include "platform/db/TsqlValues.h"

#include <QString>
#include <array>
#include <atomic>
#include <cstring>

namespace db::tsql {

using quick::foldedAscii;
using quick::isDigitByte;
using quick::mayBeDate;
using quick::sharedBeginning;

namespace {

constexpr char32_t kLastCodePoint = 0x10ffff;

// ---- the rule ---------------------------------------------------------------

// Case-folded text without its accents.
QString baseLetters(QStringView text)
{
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    }
    return out.toCaseFolded();
}

// Texts whose base letters are equal: accents, then letter case, as written.
int tieBreak(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

int generalCompare(const char* a, int aLength, const char* b, int bLength)
{
    return compareText(QString::fromUtf8(a, aLength), QString::fromUtf8(b, bLength));
}

// ---- folding one character at a time ------------------------------------

// What one character contributes to baseLetters(): its canonical
// decomposition without non-spacing marks, case-folded; at most four UTF-16
// units (a Hangul syllable gives its two or three letters). Decided per
// character, this equals the whole text's folding as long as no character
// that stays has a combining class (the decomposition reorders those): such
// characters are marked general and leave the comparison to the rule. The
// rule drops marks one UTF-16 unit at a time, so marks beyond the Basic
// Multilingual Plane stay, as they do there.
struct Folding {
    static constexpr quint8 kGeneral = 0xff;
    static constexpr int kMaxUnits = 4;
    quint8 count = kGeneral;
    char16_t unit[kMaxUnits] = {};
};

Folding foldingOf(char32_t c)
{
    Folding f;
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
    for (const char32_t d : decomposed.toUcs4()) {
        const bool dropped = d <= 0xffff && QChar::category(d) == QChar::Mark_NonSpacing;
        if (QChar::combiningClass(d) != 0 && !dropped)
            return f;
    }
    QString kept;
    for (const QChar d : decomposed) {
        if (d.category() != QChar::Mark_NonSpacing)
            kept += d;
    }
    kept = kept.toCaseFolded();
    if (kept.size() > Folding::kMaxUnits)
        return f;
    f.count = quint8(kept.size());
    for (int i = 0; i < kept.size(); ++i)
        f.unit[i] = kept.at(i).unicode();
    return f;
}

// The foldings of every code point, made a page of 256 at a time when a text
// first needs one: a script costs only the pages its texts use. Pages are
// never freed; two threads that make the same page at once keep one.
class FoldingTable {
public:
    const Folding& operator[](char32_t c)
    {
        std::atomic<const Page*>& slot = pages_[c >> kPageBits];
        const Page* page = slot.load(std::memory_order_acquire);
        if (!page)
            page = make(slot, c & ~char32_t(kPageSize - 1));
        return (*page)[c & (kPageSize - 1)];
    }

private:
    static constexpr int kPageBits = 8;
    static constexpr char32_t kPageSize = 1u << kPageBits;
    using Page = std::array<Folding, kPageSize>;

    static const Page* make(std::atomic<const Page*>& slot, char32_t first)
    {
        auto* page = new Page;
        for (char32_t k = 0; k < kPageSize; ++k)
            (*page)[k] = foldingOf(first + k);
        const Page* expected = nullptr;
        if (slot.compare_exchange_strong(expected, page, std::memory_order_acq_rel))
            return page;
        delete page;
        return expected;
    }

    static constexpr size_t kPages = (kLastCodePoint + 1) >> kPageBits;
    std::array<std::atomic<const Page*>, kPages> pages_{};
};

FoldingTable& foldingTable()
{
    static FoldingTable table;
    return table;
}

// Reads a UTF-8 text as folded UTF-16 units, one at a time.
class FoldedReader {
public:
    static constexpr int kEnd = -1;
    static constexpr int kGeneral = -2; // a character the table cannot fold, or invalid UTF-8

    FoldedReader(const unsigned char* s, int length, int from, FoldingTable& table)
        : s_(s)
        , n_(length)
        , i_(from)
        , table_(table)
    {
    }

    int next()
    {
        for (;;) {
            if (pending_ < held_.count)
                return held_.unit[pending_++];
            if (i_ >= n_)
                return kEnd;
            const char32_t c = decode();
            if (c > kLastCodePoint)
                return kGeneral;
            const Folding& f = table_[c];
            if (f.count == Folding::kGeneral)
                return kGeneral;
            if (f.count == 0)
                continue; // a non-spacing mark on its own
            held_ = f;
            pending_ = 1;
            return f.unit[0];
        }
    }

private:
    static constexpr char32_t kInvalid = 0xffffffff;

    bool continuation(int at) const { return at < n_ && (s_[at] & 0xc0) == 0x80; }

    // The next code point; kInvalid for malformed bytes, which QString reads
    // as replacement characters: the rule decides those texts.
    char32_t decode()
    {
        const unsigned char b0 = s_[i_];
        if (b0 < 0x80) {
            ++i_;
            return b0;
        }
        if (b0 >= 0xc2 && b0 < 0xe0 && continuation(i_ + 1)) {
            const char32_t c = (char32_t(b0 & 0x1f) << 6) | (s_[i_ + 1] & 0x3f);
            i_ += 2;
            return c;
        }
        if (b0 >= 0xe0 && b0 < 0xf0 && continuation(i_ + 1) && continuation(i_ + 2)) {
            const char32_t c = (char32_t(b0 & 0x0f) << 12) | (char32_t(s_[i_ + 1] & 0x3f) << 6) | (s_[i_ + 2] & 0x3f);
            i_ += 3;
            return c < 0x800 || (c >= 0xd800 && c <= 0xdfff) ? kInvalid : c; // overlong, or a surrogate
        }
        if (b0 >= 0xf0 && b0 < 0xf5 && continuation(i_ + 1) && continuation(i_ + 2) && continuation(i_ + 3)) {
            const char32_t c = (char32_t(b0 & 0x07) << 18) | (char32_t(s_[i_ + 1] & 0x3f) << 12)
                | (char32_t(s_[i_ + 2] & 0x3f) << 6) | (s_[i_ + 3] & 0x3f);
            i_ += 4;
            return c < 0x10000 || c > kLastCodePoint ? kInvalid : c;
        }
        i_ = n_;
        return kInvalid;
    }

    const unsigned char* s_;
    int n_;
    int i_;
    FoldingTable& table_;
    Folding held_{0, {}}; // the units of the last character read
    int pending_ = 0;
};

// ---- dates ------------------------------------------------------------------

bool isAscii(const char* s, int n)
{
    for (int i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(s[i]) & 0x80)
            return false;
    }
    return true;
}

// "2024-07-03 10:15:00" or "2024-07-03 10:15:00.123": the form datetimes are
// stored in, where byte order is date order.
bool hasStoredDateShape(const char* s, int n)
{
    if ((n != 19 && n != 23) || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':'
        || (n == 23 && s[19] != '.'))
        return false;
    static constexpr int kDigits[] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 22};
    for (int k = 0, count = n == 23 ? 17 : 14; k < count; ++k) {
        if (!isDigitByte(static_cast<unsigned char>(s[kDigits[k]])))
            return false;
    }
    return true;
}

// looksLikeDate() on ASCII bytes.
bool asciiLooksLikeDate(const char* s, int n)
{
    if (n < 8 || n > 40 || !isDigitByte(static_cast<unsigned char>(s[0])))
        return false;
    if (n >= 10 && s[4] == '-' && s[7] == '-')
        return true;
    const char* slash = static_cast<const char*>(std::memchr(s, '/', size_t(n)));
    if (!slash || (slash - s != 1 && slash - s != 2))
        return false;
    return std::memchr(slash + 1, '/', size_t(n - (slash + 1 - s))) != nullptr;
}

// Parses an ASCII text without building a QString.
std::optional<DateParts> asciiDate(const char* s, int n)
{
    char16_t buffer[40];
    for (int i = 0; i < n; ++i)
        buffer[i] = char16_t(static_cast<unsigned char>(s[i]));
    return parseDateParts(QStringView(buffer, n));
}

// True when both texts read as dates, with their order as dates in result.
// The rule's quick test asks for 8 to 40 characters starting with a digit and
// a date's punctuation, so admission numbers, codes and names leave here at
// once.
bool compareAsDates(const char* a, int aLength, const char* b, int bLength, int& result)
{
    if (!mayBeDate(a, aLength) || !mayBeDate(b, bLength) || aLength > 40 || bLength > 40)
        return false;
    if (aLength == bLength && hasStoredDateShape(a, aLength) && hasStoredDateShape(b, bLength)) {
        result = std::memcmp(a, b, size_t(aLength));
        return true;
    }
    if (!isAscii(a, aLength) || !isAscii(b, bLength) || !asciiLooksLikeDate(a, aLength)
        || !asciiLooksLikeDate(b, bLength))
        return false;
    const auto da = asciiDate(a, aLength);
    const auto db = asciiDate(b, bLength);
    if (!da || !db)
        return false;
    if (da->date != db->date)
        result = da->date < db->date ? -1 : 1;
    else
        result = da->time < db->time ? -1 : (db->time < da->time ? 1 : 0);
    return true;
}

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

} // namespace

int compareText(QStringView a, QStringView b)
{
    if (looksLikeDate(a) && looksLikeDate(b)) {
        // Compared on their parts: making local datetimes would ask the
        // system's time zone for every row compared.
        const auto da = parseDateParts(a);
        const auto dbv = parseDateParts(b);
        if (da && dbv) {
            if (da->date != dbv->date)
                return da->date < dbv->date ? -1 : 1;
            return da->time < dbv->time ? -1 : (dbv->time < da->time ? 1 : 0);
        }
    }
    const QStringView ta = rightTrimmed(a), tb = rightTrimmed(b);
    // Accented letters sort beside their base letter ("Ñ" with "N") but stay
    // distinct from it, as the server's default (accent-sensitive) collation does.
    const int primary = baseLetters(ta).compare(baseLetters(tb));
    if (primary != 0)
        return primary;
    return tieBreak(ta, tb);
}

int compareUtf8Fully(const char* a, int aLength, const char* b, int bLength)
{
    int result = 0;
    if (compareAsDates(a, aLength, b, bLength, result))
        return sign(result);
    while (aLength > 0 && a[aLength - 1] == ' ')
        --aLength;
    while (bLength > 0 && b[bLength - 1] == ' ')
        --bLength;
    // A beginning both share byte for byte folds alike in both: it is skipped,
    // back to the start of a character.
    const int n = std::min(aLength, bLength);
    int i = sharedBeginning(a, b, n);
    auto continuation = [](const char* s, int length, int at) {
        return at < length && (static_cast<unsigned char>(s[at]) & 0xc0) == 0x80;
    };
    while (i > 0 && (continuation(a, aLength, i) || continuation(b, bLength, i)))
        --i;
    // ASCII: letter case folded byte by byte.
    for (; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if ((x | y) & 0x80)
            break;
        x = foldedAscii(x);
        y = foldedAscii(y);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // One is the other's beginning: what follows in the longer one folds to
    // something or nothing, so the shorter sorts first (the rule's tie-break
    // orders it so too). A non-ASCII character there is read, though: it
    // could be a mark the rule reorders.
    const bool asciiNext = !(i < aLength && (static_cast<unsigned char>(a[i]) & 0x80))
        && !(i < bLength && (static_cast<unsigned char>(b[i]) & 0x80));
    if (i == n && asciiNext)
        return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
    // Beyond ASCII: the same folding one character at a time from here on
    // (the ASCII part before is equal).
    FoldingTable& table = foldingTable();
    FoldedReader ra(reinterpret_cast<const unsigned char*>(a), aLength, i, table);
    FoldedReader rb(reinterpret_cast<const unsigned char*>(b), bLength, i, table);
    for (;;) {
        const int x = ra.next();
        const int y = rb.next();
        if (x == FoldedReader::kGeneral || y == FoldedReader::kGeneral)
            return generalCompare(a, aLength, b, bLength);
        if (x == FoldedReader::kEnd && y == FoldedReader::kEnd)
            break;
        if (x != y)
            return x < y ? -1 : 1; // kEnd (-1) sorts first
    }
    // Equal base letters (the rule's first step, done): its tie-break decides.
    if (aLength == bLength && std::memcmp(a, b, size_t(aLength)) == 0)
        return 0;
    return tieBreak(QString::fromUtf8(a, aLength), QString::fromUtf8(b, bLength));
}

} // namespace db::tsql
