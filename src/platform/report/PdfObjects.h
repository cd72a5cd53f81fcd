#pragma once
// The objects of a PDF file written in order, as they are made, with the
// cross-reference table at the end. Page contents are compressed (Flate)
// either as they come or, when asked, on a second thread while the next page
// is laid out; the objects still reach the file in the order they were given.
// The file is written through the device given: a QSaveFile, so that a write
// that fails or is abandoned leaves no file behind.
#include <QByteArray>
#include <QIODevice>
#include <memory>
#include <stdexcept>

namespace report {

// Appends a number as a PDF operand: at most two decimals, no trailing zeros.
void appendNumber(QByteArray& out, double x);
// The same number written at `at`, which has room for kMaxNumber bytes;
// returns where it ends.
constexpr int kMaxNumber = 24;
char* writeNumber(char* at, double x);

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
