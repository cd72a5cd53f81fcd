#pragma once
// The objects of a PDF file written in order, as they are made, with the
// cross-reference table at the end. Page contents are compressed (Flate)
// either as they come or, when asked, on a second thread a few pages at a
// time while the next pages are laid out; the objects still reach the file in
// the order they were given.
// The file is written through the device given: a QSaveFile, so that a write
// that fails or is abandoned leaves no file behind.
#include <QByteArray>
#include <QIODevice>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace report {

// Writes a number as a PDF operand at `at`, which has room for kMaxNumber
// bytes: at most two decimals, no trailing zeros. Returns where it ends.
constexpr int kMaxNumber = 24;
char* writeNumber(char* at, double x);

// Whole numbers rounded as std::llround and std::round round them (halves
// away from zero) without their library calls: every place on a page is
// rounded. Below kExactWhole a double's fraction is exact.
constexpr double kExactWhole = 0x1p52;
// For |x| < kExactWhole.
inline long long roundHalfAway(double x)
{
    const long long whole = static_cast<long long>(x); // towards zero
    const double rest = x - double(whole);             // exact
    return whole + (rest >= 0.5) - (rest <= -0.5);
}
// std::round(x), the sign of a zero kept.
inline double roundToWhole(double x)
{
    return std::abs(x) < kExactWhole ? std::copysign(double(roundHalfAway(x)), x) : x;
}

// The file could not be written (a full disk, a failed device).
class PdfWriteFailed : public std::runtime_error {
public:
    PdfWriteFailed() : std::runtime_error("the PDF file could not be written") {}
};

class PdfObjects {
public:
    // Compression level 1 (fastest) .. 9; `aside`: compress on a second thread.
    PdfObjects(QIODevice& out, int level, bool aside);
    ~PdfObjects(); // an unfinished file is abandoned: the second thread stops
    PdfObjects(const PdfObjects&) = delete;
    PdfObjects& operator=(const PdfObjects&) = delete;

    // A number for an object written later.
    int reserve();
    // "n 0 obj <body> endobj".
    void object(int number, QByteArray body);
    // A stream object: `dictionary` holds the entries besides /Length and
    // /Filter ("/Length1 1234" for a font program); `data` is compressed.
    void stream(int number, QByteArray dictionary, QByteArray data);
    // Writes the cross-reference table and trailer. Raises PdfWriteFailed
    // (here or at any object before) when the file could not be written.
    void finish(int catalog, int info);

private:
    class Writer;
    std::unique_ptr<Writer> writer_;
    int next_ = 1;
};

} // namespace report
