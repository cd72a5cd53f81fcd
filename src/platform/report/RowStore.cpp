/*
 * Encodes each row's values into a growing byte buffer, each value as a one-byte tag followed by a
 * fixed-size number or by a base-128 length and its bytes. At every kBlockRows rows the buffer is
 * cut into a block, which stays in kept_ until the memory limit is passed; spill() then moves
 * every kept block to a temporary file, and later blocks are written there, with offsets_
 * recording where each one starts. blockBytes() returns the partly filled block, a kept block or
 * bytes read back from the file. indexed() caches where each value starts for two blocks, for
 * value() and keptRow(). Reader walks the rows in order, finding each value with skip(); decode()
 * builds a QVariant, while keptAt() gives a light Kept view.
 */
#include "platform/report/RowStore.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqliteValues.h"
#include "platform/report/Template.h"
#include "platform/vb/AppError.h"

#include <QDataStream>
#include <QDateTime>
#include <QTemporaryFile>
#include <cstring>

namespace report {

namespace {

// What a kept value starts with.
enum Tag : quint8 {
    // These values are the tag bytes that encode(), appendRow(), decode(), skip() and keptAt() all
    // switch on, so a new tag needs a case in each of them.
    Invalid,       // no value (SQL NULL)
    TypedNull,     // a null of a type: its type id follows
    False,
    True,
    Int,           // 4 bytes
    LongLong,      // 8 bytes
    Double,        // 8 bytes
    Text,          // length, then UTF-8
    LocalDateTime, // the date's Julian day (8 bytes) and the time's milliseconds (4 bytes)
    Streamed,      // length, then the value as QDataStream writes it
};

// Shared by every store built with a negative limit: 8 << 20 is 8 MiB of encoded blocks.
qint64 defaultLimit = 8 << 20;

// Writes n seven bits a byte, low bits first, with the high bit set on every byte but the last;
// for example 300 gives 0xac (0x2c | 0x80), then 0x02. The do-while makes zero take one byte.
char* putCount(char* p, quint64 n)
{
    do {
        const quint8 low = n & 0x7f;
        n >>= 7;
        *p++ = char(n ? low | 0x80 : low);
    } while (n);
    return p;
}

// ceil(64 / 7) = 10, so asking room() for 1 + kMostCountBytes + payload covers a tag, any count
// and the payload.
constexpr qsizetype kMostCountBytes = 10; // of a 64-bit count, seven bits a byte

// memcpy writes through a pointer that may sit anywhere in the block, with no alignment needed;
// the bytes keep the machine's own order, and only this store reads them back.
template <typename T>
char* putFixed(char* p, T value)
{
    std::memcpy(p, &value, sizeof value);
    return p + sizeof value;
}

// Reads what putCount() wrote and moves p past it, stopping at the first byte whose high bit is
// clear.
quint64 getCount(const char*& p)
{
    quint64 n = 0;
    for (int shift = 0;; shift += 7) {
        const quint8 b = quint8(*p++);
        n |= quint64(b & 0x7f) << shift;
        if (!(b & 0x80)) return n;
    }
}

// The counterpart of putFixed(): memcpy into a local makes an unaligned read well defined, and p
// moves past the value.
template <typename T>
T getFixed(const char*& p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    p += sizeof value;
    return value;
}

// Every failure to open, write, seek or read the file ends here, with the file's own error text.
[[noreturn]] void fileFailed(const QFile& file)
{
    throw vb::AppError(err::RowsNotKept,
                       QStringLiteral("The report's rows could not be kept in a temporary file: %1")
                           .arg(file.errorString()),
                       QStringLiteral("Report"));
}

} // namespace

// Returns the old limit so that a caller can restore it; stores already built keep the limit they
// were given.
qint64 RowStore::setDefaultMemoryLimit(qint64 bytes)
{
    return std::exchange(defaultLimit, bytes);
}

// A negative column count becomes zero, so the row loops do nothing; a limit of zero is kept, so
// the first whole block already goes to the file.
RowStore::RowStore(int columns, qint64 memoryLimit)
    : columns_(std::max(0, columns))
    , memoryLimit_(memoryLimit < 0 ? defaultLimit : memoryLimit)
    , dates_(std::make_unique<db::LocalDateTimes>())
{
}

RowStore::~RowStore() = default;

// Grows to at least 256 bytes, otherwise doubles, and never to less than the value needs: with 300
// bytes filled of 512 and 400 needed, it grows to max(256, 1024, 700) = 1024. resize keeps the
// filled bytes.
void RowStore::grow(qsizetype bytes)
{
    current_.resize(std::max({qsizetype(256), 2 * current_.size(), filled_ + bytes}));
}

// Each branch asks room() for the most bytes its value can take, writes there and records the end
// with filledTo(); a branch that breaks falls through to the QDataStream form at the end.
void RowStore::encode(const QVariant& v)
{
    char* p = nullptr;
    if (!v.isValid()) {
        p = room(1);
        *p++ = char(Invalid);
        return filledTo(p);
    }
    // A null of a type, such as a null QDate, keeps its type id, so that decode() builds a null of
    // the same type.
    if (v.isNull()) {
        p = room(1 + kMostCountBytes);
        *p++ = char(TypedNull);
        return filledTo(putCount(p, quint64(v.typeId())));
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        p = room(1);
        *p++ = char(v.toBool() ? True : False);
        return filledTo(p);
    case QMetaType::Int:
        p = room(1 + 4);
        *p++ = char(Int);
        return filledTo(putFixed(p, qint32(v.toInt())));
    case QMetaType::LongLong:
        p = room(1 + 8);
        *p++ = char(LongLong);
        return filledTo(putFixed(p, qint64(v.toLongLong())));
    case QMetaType::Double:
        p = room(1 + 8);
        *p++ = char(Double);
        return filledTo(putFixed(p, v.toDouble()));
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(v.constData());
        // ASCII text is its own UTF-8, so its code units are narrowed byte by byte without calling
        // toUtf8(). A null QString differs from an empty one, and a lone surrogate would not
        // survive UTF-8, so both are streamed.
        const bool ascii = QtPrivate::isAscii(QStringView(s));
        if (s.isNull() || (!ascii && !QStringView(s).isValidUtf16())) break; // as streamed, exactly
        if (ascii) {
            p = room(1 + kMostCountBytes + s.size());
            *p++ = char(Text);
            p = putCount(p, quint64(s.size()));
            for (const QChar c : s) *p++ = char(c.unicode());
            return filledTo(p);
        }
        const QByteArray utf8 = s.toUtf8();
        p = room(1 + kMostCountBytes + utf8.size());
        *p++ = char(Text);
        p = putCount(p, quint64(utf8.size()));
        std::memcpy(p, utf8.constData(), size_t(utf8.size()));
        return filledTo(p + utf8.size());
    }
    case QMetaType::QDateTime: {
        const QDateTime& d = *static_cast<const QDateTime*>(v.constData());
        // Only a valid datetime in local time is split into its day and milliseconds; datetimes
        // with UTC, an offset or a zone are streamed.
        if (!d.isValid() || d.timeSpec() != Qt::LocalTime) break;
        p = room(1 + 8 + 4);
        *p++ = char(LocalDateTime);
        p = putFixed(p, qint64(d.date().toJulianDay()));
        return filledTo(putFixed(p, qint32(d.time().msecsSinceStartOfDay())));
    }
    default:
        break;
    }
    // The stream lives in its own scope, so it is finished before streamed's size is read.
    QByteArray streamed;
    {
        QDataStream s(&streamed, QIODevice::WriteOnly);
        s << v;
    }
    p = room(1 + kMostCountBytes + streamed.size());
    *p++ = char(Streamed);
    p = putCount(p, quint64(streamed.size()));
    std::memcpy(p, streamed.constData(), size_t(streamed.size()));
    filledTo(p + streamed.size());
}

// Reads one value and leaves p just past it, so successive calls walk a row; an unknown tag gives
// an invalid QVariant.
QVariant RowStore::decode(const char*& p) const
{
    switch (Tag(*p++)) {
    case Invalid: return {};
    // QVariant(QMetaType) is a null value of that type.
    case TypedNull: return QVariant(QMetaType(int(getCount(p))));
    case False: return false;
    case True: return true;
    case Int: return getFixed<qint32>(p);
    case LongLong: return qlonglong(getFixed<qint64>(p));
    case Double: return getFixed<double>(p);
    case Text: {
        const qsizetype n = qsizetype(getCount(p));
        const char* text = p;
        p += n;
        return QString::fromUtf8(text, n);
    }
    case LocalDateTime: {
        const QDate date = QDate::fromJulianDay(getFixed<qint64>(p));
        const QTime time = QTime::fromMSecsSinceStartOfDay(getFixed<qint32>(p));
        // Built through the store's own dates_ object, which is why decode() is a member and not
        // static.
        return dates_->get(date, time);
    }
    case Streamed: {
        const qsizetype n = qsizetype(getCount(p));
        // fromRawData wraps the block's bytes without copying them; the stream is read before this
        // call returns.
        QDataStream s(QByteArray::fromRawData(p, n));
        p += n;
        QVariant v;
        s >> v;
        return v;
    }
    }
    return {};
}

// Writes the backend's integers, reals, nulls and ASCII texts directly, without building a
// QVariant; an integer gets the LongLong tag, so it decodes as qlonglong.
void RowStore::appendRow(const db::StoredRows& rows, int row)
{
    for (int c = 0; c < columns_; ++c) {
        const db::StoredRows::Kept k = rows.kept(row, c);
        // Written in place: a tag, and a number or a text's length and bytes.
        char* p = nullptr;
        switch (k.kind) {
        case db::StoredRows::Kept::Integer:
            p = room(1 + 8);
            *p++ = char(LongLong);
            p = putFixed(p, qint64(k.integer));
            break;
        case db::StoredRows::Kept::Real:
            p = room(1 + 8);
            *p++ = char(Double);
            p = putFixed(p, k.real);
            break;
        case db::StoredRows::Kept::Null:
            p = room(1);
            *p++ = char(Invalid);
            break;
        case db::StoredRows::Kept::Text:
            // ASCII is kept as it came; other texts as their QString is.
            if (QtPrivate::isAscii(QLatin1StringView(k.utf8, k.size))) {
                p = room(1 + kMostCountBytes + k.size);
                *p++ = char(Text);
                p = putCount(p, quint64(k.size));
                std::memcpy(p, k.utf8, size_t(k.size));
                p += k.size;
                break;
            }
            // Non-ASCII text joins the default case and is encoded from the backend's QVariant.
            [[fallthrough]];
        default:
            encode(rows.value(row, c));
            // continue rather than break: encode() has already called filledTo(), and p is still
            // null here.
            continue;
        }
        filledTo(p);
    }
    endRow();
}

// Inline: it finds where each value of a block starts.
inline const char* RowStore::skip(const char* p)
{
    switch (Tag(*p++)) {
    case TypedNull: (void)getCount(p); break;
    case Int: p += 4; break;
    case LongLong:
    case Double: p += 8; break;
    case LocalDateTime: p += 12; break;
    case Text:
    case Streamed: {
        const qsizetype n = qsizetype(getCount(p));
        p += n;
        break;
    }
    default: break;
    }
    return p;
}

void RowStore::endRow()
{
    // rows_ counts every row, so the rows after the last multiple of kBlockRows form the partly
    // filled block.
    if (++rows_ % kBlockRows != 0) return;
    // A whole block: kept in memory while there is room, else written out.
    QByteArray block = std::exchange(current_, QByteArray());
    // current_ has spare room past filled_, so the block is cut to the bytes actually filled.
    block.resize(std::exchange(filled_, 0));
    // The next block takes about the room this one took, given at once
    // rather than grown step by step.
    current_.resize(block.size() + block.size() / 8);
    // For example, a 40000-byte block starts the next one with 45000 bytes.
    if (!file_) {
        keptBytes_ += block.size();
        kept_.append(std::move(block));
        // Passing the limit spills every kept block, this one included; from then on file_ is set,
        // and later blocks take the branch below.
        if (keptBytes_ > memoryLimit_) spill();
        return;
    }
    if (file_->write(block) != block.size()) fileFailed(*file_);
    // Block b then lies from offsets_[b] up to offsets_[b + 1].
    offsets_.append(offsets_.last() + block.size());
}

void RowStore::spill()
{
    auto file = std::make_unique<QTemporaryFile>();
    // Never asked for its name: on Linux the file has none, and goes with the process.
    if (!file->open()) fileFailed(*file);
    // offsets_ starts at 0 and gains one entry per block written, so its last entry is the file's
    // size.
    offsets_ = {0};
    for (const QByteArray& block : std::as_const(kept_)) {
        if (file->write(block) != block.size()) fileFailed(*file);
        offsets_.append(offsets_.last() + block.size());
    }
    kept_ = {};
    keptBytes_ = 0;
    file_ = std::move(file);
}

// An index at or past rows_ / kBlockRows means the partly filled block, returned as its filled
// bytes; it is empty right after a block closes.
QByteArray RowStore::blockBytes(int block) const
{
    const int whole = rows_ / kBlockRows;
    if (block >= whole) return current_.first(filled_);
    if (!file_) return kept_.at(block);
    const qint64 size = offsets_[block + 1] - offsets_[block];
    QByteArray bytes(size, Qt::Uninitialized);
    if (!file_->seek(offsets_[block]) || file_->read(bytes.data(), size) != size) fileFailed(*file_);
    return bytes;
}

// A cache of two slots: the slot used last is checked first, then the other, and a miss refills
// the other one. Reading blocks 3, 4, 3 therefore reads block 3 only once.
const RowStore::Indexed& RowStore::indexed(int block) const
{
    Indexed* slot = &indexed_[lastIndexed_];
    if (slot->block == block) return *slot;
    slot = &indexed_[lastIndexed_ ^ 1];
    if (slot->block != block) {
        // The slot read longer ago takes the block.
        slot->block = -1;
        slot->bytes = blockBytes(block);
        // The last block may hold fewer rows: with 600 rows, block 2 holds 600 - 512 = 88.
        const int rows = std::min(kBlockRows, rows_ - block * kBlockRows);
        slot->starts.resize(qsizetype(rows) * columns_);
        const char* base = slot->bytes.constData();
        const char* p = base;
        for (qsizetype& start : slot->starts) {
            start = p - base;
            p = skip(p);
        }
        slot->block = block;
    }
    lastIndexed_ = int(slot - indexed_.data());
    return *slot;
}

QVariant RowStore::value(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return {};
    // Decoded alone: a value read by number is mostly read once.
    const Indexed& slot = indexed(row / kBlockRows);
    // starts holds row after row of columns_ entries: for row 300 and column 2 of 5, that is block
    // 1, index (300 % 256) * 5 + 2 = 222.
    const char* p = slot.bytes.constData() + slot.starts[qsizetype(row % kBlockRows) * columns_ + column];
    return decode(p);
}

RowStore::KeptRow RowStore::keptRow(int row) const
{
    KeptRow kept;
    if (row < 0 || row >= rows_) return kept;
    // The pointers set below point into a cache slot, so they stay valid only until a later
    // indexed() call refills that slot.
    const Indexed& slot = indexed(row / kBlockRows);
    kept.bytes_ = slot.bytes.constData();
    kept.starts_ = slot.starts.constData() + qsizetype(row % kBlockRows) * columns_;
    kept.columns_ = columns_;
    return kept;
}

// Inline: it reads each value a page prints.
inline RowStore::Kept RowStore::keptAt(const char* p)
{
    // Both kinds of null give Null. Bool and streamed values give Other, for value() to read. A
    // text is a view into the block's bytes.
    Kept k;
    switch (Tag(*p++)) {
    case Invalid:
    case TypedNull: return k;
    case Int: k.kind = Kept::Number; k.number = getFixed<qint32>(p); return k;
    case LongLong: k.kind = Kept::Number; k.number = double(getFixed<qint64>(p)); return k;
    case Double: k.kind = Kept::Number; k.number = getFixed<double>(p); return k;
    case Text: {
        const qsizetype n = qsizetype(getCount(p));
        k.kind = Kept::Text;
        k.utf8 = QByteArrayView(p, n);
        return k;
    }
    case LocalDateTime:
        // Kept from a valid local datetime: built again, it has this date.
        k.kind = Kept::Date;
        k.date = QDate::fromJulianDay(getFixed<qint64>(p));
        return k;
    default: k.kind = Kept::Other; return k;
    }
}

RowStore::Kept RowStore::KeptRow::operator[](int column) const
{
    if (column < 0 || column >= columns_) return {};
    return keptAt(bytes_ + starts_[column]);
}

bool RowStore::Reader::next()
{
    // Past the last row, row_ stays at rowCount(), so later calls keep returning false.
    if (row_ + 1 >= store_.rowCount()) {
        row_ = store_.rowCount();
        return false;
    }
    ++row_;
    // Loads a block only when the row crosses into it; within a block, at_ carries on from where
    // the previous row ended.
    if (row_ / kBlockRows != block_) {
        block_ = row_ / kBlockRows;
        bytes_ = store_.blockBytes(block_);
        at_ = 0;
    }
    // One extra entry holds where the row ends, which raw() needs for the last column.
    starts_.resize(store_.columnCount() + 1);
    const char* base = bytes_.constData();
    const char* p = base + at_;
    for (int c = 0; c < store_.columnCount(); ++c) {
        starts_[c] = p - base;
        p = skip(p);
    }
    starts_[store_.columnCount()] = at_ = p - base;
    return true;
}

QByteArrayView RowStore::Reader::raw(int column) const
{
    return QByteArrayView(bytes_.constData() + starts_[column], starts_[column + 1] - starts_[column]);
}

QVariant RowStore::Reader::value(int column) const
{
    const char* p = bytes_.constData() + starts_[column];
    return store_.decode(p);
}

RowStore::Kept RowStore::Reader::kept(int column) const
{
    return keptAt(bytes_.constData() + starts_[column]);
}

bool RowStore::Reader::equals(int column, QByteArrayView otherRaw, const QVariant& other) const
{
    // A number that is not a number equals nothing, not even itself.
    const QByteArrayView mine = raw(column);
    if (mine == otherRaw && Tag(mine.front()) != Double) return true;
    // When the bytes differ, the decoded values are still compared, since different bytes can be
    // equal values, such as an Int and a LongLong of the same number.
    return value(column) == other;
}

} // namespace report
