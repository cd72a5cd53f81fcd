#include "platform/report/Deflate.h"

#include <new>
#include <zlib.h>

namespace report {

struct Deflater::State {
    z_stream z{};
};

Deflater::Deflater(int level) : state_(std::make_unique<State>())
{
    if (deflateInit(&state_->z, level) != Z_OK) throw std::bad_alloc();
}

Deflater::~Deflater()
{
    deflateEnd(&state_->z);
}

bool Deflater::compress(QByteArrayView data, QByteArrayView& packed)
{
    z_stream& z = state_->z;
    deflateReset(&z);
    const qsizetype bound = qsizetype(deflateBound(&z, uLong(data.size())));
    if (out_.size() < bound) out_.resize(bound);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out_.data());
    z.avail_out = uInt(out_.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) return false;
    packed = QByteArrayView(out_.constData(), qsizetype(z.total_out));
    return true;
}

} // namespace report
