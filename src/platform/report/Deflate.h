#pragma once
// zlib's deflate for PDF streams (/FlateDecode): the zlib format, header and
// checksum included, as PDF readers expect it. One Deflater compresses stream
// after stream with the same state and buffer, so a long report's pages
// allocate nothing each.
#include <QByteArray>
#include <QByteArrayView>
#include <memory>

namespace report {

class Deflater {
public:
    explicit Deflater(int level); // 1 fastest .. 9 smallest
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // The compressed form of `data`, valid until the next call; false when
    // zlib failed.
    bool compress(QByteArrayView data, QByteArrayView& packed);

private:
    struct State;
    std::unique_ptr<State> state_;
    QByteArray out_;
};

} // namespace report
