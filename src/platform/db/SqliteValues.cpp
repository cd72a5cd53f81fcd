#include "platform/db/SqliteValues.h"

#include "platform/db/BoundKind.h"
#include "platform/db/TsqlValues.h"
#include "platform/vb/AppError.h"

#include <bit>
#include <sqlite3.h>

namespace db {

namespace {

// n digits at p; -1 when one is not a digit.
int digits(const char* p, int n)
{
    int value = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned d = unsigned(static_cast<unsigned char>(p[i])) - '0';
        if (d > 9)
            return -1;
        value = value * 10 + int(d);
    }
    return value;
}

// The forms datetimes are stored in: "yyyy-MM-dd HH:mm:ss", with ".zzz" when
// there are milliseconds, or a bare "yyyy-MM-dd". Only the shape is checked
// here; other texts take the full parser, which reads these the same way.
bool readStoredParts(const char* p, int n, DateTimeParts& t)
{
    if ((n != 10 && n != 19 && n != 23) || p[4] != '-' || p[7] != '-')
        return false;
    t = DateTimeParts{digits(p, 4), digits(p + 5, 2), digits(p + 8, 2)};
    if (t.year < 0 || t.month < 0 || t.day < 0)
        return false;
    if (n > 10) {
        if (p[10] != ' ' || p[13] != ':' || p[16] != ':')
            return false;
        t.hour = digits(p + 11, 2);
        t.minute = digits(p + 14, 2);
        t.second = digits(p + 17, 2);
        if (n == 23) {
            if (p[19] != '.')
                return false;
            t.msec = digits(p + 20, 3);
        }
        if (t.hour < 0 || t.minute < 0 || t.second < 0 || t.msec < 0)
            return false;
    }
    return true;
}

// A stored text as a QString: ASCII (nearly every text) widened in one pass,
// anything else decoded.
QString textFromUtf8(const char* p, int n)
{
    if (n == 0)
        return QString::fromUtf8(p, 0); // empty, not null
    QString s(n, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(s.data());
    unsigned char all = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        all |= c;
        out[i] = c;
    }
    if (all < 0x80)
        return s;
    return QString::fromUtf8(p, n);
}

// A QVariant taking over a text or bytes: QVariant's own constructors copy
// them, which costs two atomic reference counts a field.
template <typename T>
QVariant variantTaking(T&& value)
{
    QVariant v{QMetaType::fromType<T>()};
    *static_cast<T*>(v.data()) = std::move(value);
    return v;
}

// The text the general date test of a computed column looks at first.
bool isStoredDateTimeShape(const QString& s)
{
    return (s.size() == 19 || s.size() == 23) && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-')
        && s.at(10) == QLatin1Char(' ') && s.at(13) == QLatin1Char(':');
}


} // namespace

BoundValues::BoundValues(sqlite3_stmt* stmt, const QVariantList& params, int first, int count)
    : stmt_(stmt)
{
    for (int i = 0; i < count; ++i)
        bind(i + 1, params.at(first + i));
}

BoundValues::~BoundValues()
{
    // The bindings themselves may stay behind: nothing reads them until the
    // next run, which binds every marker again first.
    sqlite3_reset(stmt_);
}

void BoundValues::bind(int index, const QVariant& v)
{
    const BoundKind kind = boundKind(v);
    if (kind.null) { // an invalid QVariant is null too
        sqlite3_bind_null(stmt_, index);
        return;
    }
    // The common types are read in place, without QVariant's conversion.
    switch (kind.type) {
    case QMetaType::QString: bindText(index, boundAs<QString>(v)); return;
    case QMetaType::Int: sqlite3_bind_int64(stmt_, index, boundAs<int>(v)); return;
    case QMetaType::LongLong: sqlite3_bind_int64(stmt_, index, boundAs<qlonglong>(v)); return;
    case QMetaType::Double: sqlite3_bind_double(stmt_, index, boundAs<double>(v)); return;
    case QMetaType::Bool: sqlite3_bind_int(stmt_, index, boundAs<bool>(v) ? 1 : 0); return;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULongLong: sqlite3_bind_int64(stmt_, index, v.toLongLong()); return;
    case QMetaType::Float: sqlite3_bind_double(stmt_, index, v.toDouble()); return;
    case QMetaType::QDateTime: bindText(index, tsql::isoText(v.toDateTime())); return;
    case QMetaType::QDate: bindText(index, tsql::isoText(QDateTime(v.toDate(), QTime(0, 0)))); return;
    case QMetaType::QByteArray: bindBytes(index, v.toByteArray(), true); return;
    default:
        // A type without a text of its own would go in as empty text: the
        // value would be lost without a word.
        if (kind.type >= QMetaType::User && !v.canConvert<QString>())
            throw vb::AppError(-2147467259, QStringLiteral("A value of type %1 cannot be sent to the database.")
                                                .arg(QString::fromLatin1(v.typeName())));
        bindText(index, v.toString());
    }
}

void BoundValues::bindText(int index, const QString& s)
{
    const qsizetype n = s.size();
    if (n <= qsizetype(sizeof ascii_) - asciiUsed_) {
        // constData(), not utf16(): the latter copies a literal's text to end it.
        const QChar* in = s.constData();
        char* out = ascii_ + asciiUsed_;
        char16_t all = 0;
        for (qsizetype i = 0; i < n; ++i) {
            all |= in[i].unicode();
            out[i] = char(in[i].unicode());
        }
        if (all < 0x80) {
            asciiUsed_ += int(n);
            sqlite3_bind_text(stmt_, index, out, int(n), SQLITE_STATIC);
            return;
        }
    }
    bindBytes(index, s.toUtf8(), false);
}

void BoundValues::bindBytes(int index, QByteArray bytes, bool blob)
{
    held_.append(std::move(bytes));
    const QByteArray& b = held_.last();
    // Moving a byte array keeps its data where it is, so the pointer stays
    // good when held_ grows.
    if (blob)
        sqlite3_bind_blob(stmt_, index, b.constData(), int(b.size()), SQLITE_STATIC);
    else
        sqlite3_bind_text(stmt_, index, b.constData(), int(b.size()), SQLITE_STATIC);
}

QVariant textVariant(const char* utf8, int length)
{
    return variantTaking(textFromUtf8(utf8, length));
}

bool isDateDeclaration(const char* decl)
{
    if (!decl)
        return false;
    const QByteArray d = QByteArray(decl).toUpper();
    return d.contains("DATE") || d.contains("TIME");
}

void ResultColumns::describe(sqlite3_stmt* stmt)
{
    const int columns = sqlite3_column_count(stmt);
    if (names.size() == columns && columns != 0)
        return;
    names.clear();
    date.clear();
    computed.clear();
    for (int c = 0; c < columns; ++c) {
        names << QString::fromUtf8(sqlite3_column_name(stmt, c));
        const char* decl = sqlite3_column_decltype(stmt, c);
        date << isDateDeclaration(decl);
        computed << (decl == nullptr);
    }
}

std::optional<QDateTime> LocalDateTimes::get(const DateTimeParts& t)
{
    // The parts are the key, each within the bits of its field (a month of
    // 13 must not read as January of the next year): no calendar or
    // time-zone work for a datetime seen before.
    if (t.year < 0 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0
        || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59 || t.msec < 0 || t.msec > 999)
        return std::nullopt;
    const qint64 key = (((((qint64(t.year) * 16 + t.month) * 32 + t.day) * 32 + t.hour) * 64 + t.minute) * 64
                        + t.second) * 1024 + t.msec;
    constexpr int kBits = std::countr_zero(unsigned(kSlots));
    quint64 at = (quint64(key) * 0x9E3779B97F4A7C15ull) >> (64 - kBits);
    for (; slots_[at].key >= 0; at = (at + 1) & (kSlots - 1)) {
        if (slots_[at].key == key)
            return slots_[at].value;
    }
    const QDate date(t.year, t.month, t.day);
    const QTime time(t.hour, t.minute, t.second, t.msec);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    if (used_ >= kSlots / 4 * 3) {
        clear();
        at = (quint64(key) * 0x9E3779B97F4A7C15ull) >> (64 - kBits);
    }
    slots_[at] = Slot{key, QDateTime(date, time)};
    ++used_;
    return slots_[at].value;
}

QDateTime LocalDateTimes::get(QDate date, QTime time)
{
    if (date.year() < 0 || !time.isValid())
        return QDateTime(date, time);
    return get(DateTimeParts{date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                             time.msec()})
        .value_or(QDateTime(date, time));
}

void LocalDateTimes::clear()
{
    for (Slot& slot : slots_)
        slot = Slot();
    used_ = 0;
}

SqliteRows::SqliteRows(const ResultColumns& columns, std::shared_ptr<LocalDateTimes> dates)
    : columns_(columns.names.size()), kinds_(columns_), dates_(std::move(dates))
{
    for (int c = 0; c < columns_; ++c)
        kinds_[c] = quint8((columns.date.value(c) ? kDate : 0) | (columns.computed.value(c) ? kComputed : 0));
}

void SqliteRows::reserve(qsizetype cells, qsizetype bytes)
{
    cells_.reserve(cells);
    bytes_.reserve(bytes);
}

void SqliteRows::append(sqlite3_stmt* stmt)
{
    for (int c = 0; c < columns_; ++c) {
        // One locked call per cell; the value is then read directly (a
        // connection is only ever used from one thread).
        sqlite3_value* v = sqlite3_column_value(stmt, c);
        Cell cell;
        cell.type = quint8(sqlite3_value_type(v));
        switch (cell.type) {
        case SQLITE_INTEGER: cell.integer = sqlite3_value_int64(v); break;
        case SQLITE_FLOAT: cell.real = sqlite3_value_double(v); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const char* p = cell.type == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_value_text(v))
                                                     : static_cast<const char*>(sqlite3_value_blob(v));
            cell.size = quint32(sqlite3_value_bytes(v));
            cell.offset = quint64(bytes_.size());
            bytes_.append(p, qsizetype(cell.size));
            break;
        }
        default: cell.type = SQLITE_NULL; cell.integer = 0; break;
        }
        cells_.append(cell);
    }
}

const SqliteRows::Cell* SqliteRows::cell(int row, int column) const
{
    // No division by the column count (rowCount()): this runs for every field read.
    if (row < 0 || column < 0 || column >= columns_)
        return nullptr;
    const qsizetype at = qsizetype(row) * columns_ + column;
    return at < cells_.size() ? &cells_[at] : nullptr;
}

QVariant SqliteRows::value(int row, int column) const
{
    const Cell* c = cell(row, column);
    if (!c)
        return {};
    switch (c->type) {
    case SQLITE_INTEGER: return qlonglong(c->integer);
    case SQLITE_FLOAT: return c->real;
    case SQLITE_TEXT: return textValue(column, bytes_.data() + c->offset, int(c->size));
    case SQLITE_BLOB: return variantTaking(QByteArray(bytes_.data() + c->offset, qsizetype(c->size)));
    default: return {};
    }
}

// The typed reads take the common cells straight from what was stored; the
// rest go through the QVariant, so every read converts alike.

QString SqliteRows::text(int row, int column) const
{
    const Cell* c = cell(row, column);
    if (!c || c->type == SQLITE_NULL)
        return {};
    if (c->type == SQLITE_TEXT && kinds_[column] == 0)
        return textFromUtf8(bytes_.data() + c->offset, int(c->size));
    return value(row, column).toString();
}

double SqliteRows::number(int row, int column) const
{
    const Cell* c = cell(row, column);
    if (!c || c->type == SQLITE_NULL)
        return 0;
    if (c->type == SQLITE_FLOAT)
        return c->real;
    if (c->type == SQLITE_INTEGER)
        return double(c->integer);
    return value(row, column).toDouble();
}

QDateTime SqliteRows::dateTime(int row, int column) const
{
    const Cell* c = cell(row, column);
    if (!c || c->type == SQLITE_NULL)
        return {};
    DateTimeParts parts;
    if (c->type == SQLITE_TEXT && (kinds_[column] & kDate)
        && readStoredParts(bytes_.data() + c->offset, int(c->size), parts)) {
        if (auto stored = dates_->get(parts))
            return *stored;
    }
    return value(row, column).toDateTime();
}

int SqliteRows::typeId(int row, int column) const
{
    const Cell* c = cell(row, column);
    if (!c)
        return QMetaType::UnknownType;
    switch (c->type) {
    case SQLITE_INTEGER: return QMetaType::LongLong;
    case SQLITE_FLOAT: return QMetaType::Double;
    case SQLITE_BLOB: return QMetaType::QByteArray;
    case SQLITE_TEXT: return kinds_[column] == 0 ? int(QMetaType::QString) : value(row, column).typeId();
    default: return QMetaType::UnknownType;
    }
}

QVariant SqliteRows::textValue(int column, const char* p, int n) const
{
    const bool dateColumn = kinds_[column] & kDate;
    const bool computed = kinds_[column] & kComputed;
    if (!dateColumn && !computed)
        return textVariant(p, n);
    // Datetime columns, and datetimes computed (getdate()), read as QDateTime.
    if (dateColumn || (computed && (n == 19 || n == 23))) {
        DateTimeParts parts;
        if (readStoredParts(p, n, parts)) {
            if (auto value = dates_->get(parts))
                return *value;
        }
    }
    QString s = textFromUtf8(p, n);
    if (dateColumn || (computed && isStoredDateTimeShape(s))) {
        if (const auto parts = tsql::parseDateParts(s))
            return dates_->get(parts->date, parts->time);
    }
    return variantTaking(std::move(s));
}

} // namespace db
