#include "platform/db/SqliteValues.h"

#include "platform/db/SqliteFunctionSupport.h"
#include "platform/db/StoredTypes.h"
#include "platform/db/TsqlValues.h"
#include "platform/vb/AppError.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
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

} // namespace

namespace {

// Whether the n bytes at p are all ASCII: a short text (most fields: a name,
// a code) in one or two reads of eight bytes, overlapping, none past its
// end; a longer one by Qt's own scan, whose setup costs more than the reads.
bool asciiBytes(const char* p, int n)
{
    constexpr quint64 high = 0x8080808080808080ULL;
    if (n >= 8 && n <= 16) {
        quint64 first, last;
        std::memcpy(&first, p, 8);
        std::memcpy(&last, p + n - 8, 8);
        return ((first | last) & high) == 0;
    }
    if (n < 8) {
        unsigned char all = 0;
        for (int i = 0; i < n; ++i)
            all |= static_cast<unsigned char>(p[i]);
        return all < 0x80;
    }
    return QtPrivate::isAscii(QLatin1StringView(p, n));
}

} // namespace

// A stored text as a QString: ASCII (nearly every text) widened in one pass,
// anything else decoded.
QString textFromUtf8(const char* p, int n)
{
    if (n == 0)
        return QString::fromUtf8(p, 0); // empty, not null
    // ASCII reads the same as Latin-1, which Qt widens many bytes at a time.
    if (asciiBytes(p, n))
        return QString::fromLatin1(p, n);
    return QString::fromUtf8(p, n);
}

namespace {

// The text the general date test of a computed column looks at first.
bool isStoredDateTimeShape(const QString& s)
{
    return (s.size() == 19 || s.size() == 23) && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-')
        && s.at(10) == QLatin1Char(' ') && s.at(13) == QLatin1Char(':');
}

// A whole number's value, of a type isWhole() holds.
qlonglong wholeValue(const QVariant& v, int type)
{
    switch (type) {
    case QMetaType::Int: return boundAs<int>(v);
    case QMetaType::LongLong: return boundAs<qlonglong>(v);
    case QMetaType::Short: return boundAs<short>(v);
    case QMetaType::UInt: return boundAs<uint>(v);
    default: return boundAs<bool>(v) ? 1 : 0;
    }
}

bool isWhole(int type)
{
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Short
        || type == QMetaType::UInt || type == QMetaType::Bool;
}

// What a column keeps as bound, by the kind of value: a text within a
// varchar's length, a whole number or a double within money's range (the
// double of four decimals at most), any finite number as a float, one within
// a real's range, a whole 0 or 1 as a bit. Anything else is converted.
bool textFits(const QString& s, int code, int length)
{
    const auto type = StoredType(code);
    return (type == StoredType::VarChar || type == StoredType::NVarChar) && s.size() <= length;
}

bool wholeFits(qlonglong w, int code)
{
    switch (StoredType(code)) {
    case StoredType::Money: return std::llabs(w) <= 922337203685477LL;
    case StoredType::SmallMoney: return std::llabs(w) <= 214748LL;
    case StoredType::Float:
    case StoredType::Real: return true;
    case StoredType::Bit: return w == 0 || w == 1;
    default: return false;
    }
}

bool doubleFits(double d, int code)
{
    const auto type = StoredType(code);
    switch (type) {
    case StoredType::Money:
    case StoredType::SmallMoney:
        return sqlfn::inMoneyRange(d, type == StoredType::SmallMoney) && std::round(d * 10000.0) / 10000.0 == d;
    case StoredType::Float: return std::isfinite(d);
    case StoredType::Real: return std::fabs(d) <= std::numeric_limits<float>::max();
    default: return false;
    }
}

} // namespace

bool fitsAsBound(const QVariant& v, BoundKind kind, int code, int length)
{
    if (kind.null)
        return true;
    if (kind.type == QMetaType::QString)
        return textFits(boundAs<QString>(v), code, length);
    if (kind.type == QMetaType::Double)
        return doubleFits(boundAs<double>(v), code);
    return isWhole(kind.type) && wholeFits(wholeValue(v, kind.type), code);
}

BindingPlan::BindingPlan(const Translation& translation, const QByteArray& integerTypes)
{
    const int count = translation.parameterCount;
    markers_.resize(count);
    if (translation.parameterTypesMatter) {
        for (int i = 0; i < count; ++i)
            markers_[i].integerType = i < integerTypes.size() ? integerTypes.at(i) : '-';
    }
    for (const StoredParameter& p : translation.storedParameters) {
        // Each marker goes into one column; anything else is bound value by
        // value, as it always can be.
        if (p.index < 0 || p.index >= count || markers_[p.index].code >= 0 || p.code < 0
            || p.code > std::numeric_limits<qint8>::max())
            return;
        markers_[p.index].code = qint8(p.code);
        markers_[p.index].length = p.length;
    }
    usable_ = true;
}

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

BoundValues::Planned BoundValues::bindPlanned(const QVariantList& params, const BindingPlan& plan)
{
    const qsizetype count = params.size();
    if (!plan.usable_ || count != plan.markers_.size())
        return Planned::Unsettled;
    const QVariant* value = params.constData();
    const BindingPlan::Marker* marker = plan.markers_.constData();
    for (int index = 1; index <= count; ++index, ++value, ++marker) {
        const BoundKind kind = boundKind(*value);
        if (marker->integerType && marker->integerType != integerTypeCode(kind))
            return Planned::OtherTypes;
        if (kind.null) {
            sqlite3_bind_null(stmt_, index);
            continue;
        }
        const bool stored = marker->code >= 0;
        // The usual types checked and bound on one reading; the rest as
        // fitsAsBound and bind() read them.
        switch (kind.type) {
        case QMetaType::QString: {
            const QString& text = boundAs<QString>(*value);
            if (stored && !textFits(text, marker->code, marker->length))
                return Planned::Unsettled;
            bindText(index, text);
            break;
        }
        case QMetaType::Int:
        case QMetaType::LongLong: {
            const qlonglong whole =
                kind.type == QMetaType::Int ? boundAs<int>(*value) : boundAs<qlonglong>(*value);
            if (stored && !wholeFits(whole, marker->code))
                return Planned::Unsettled;
            sqlite3_bind_int64(stmt_, index, whole);
            break;
        }
        case QMetaType::Double: {
            const double number = boundAs<double>(*value);
            if (stored && !doubleFits(number, marker->code))
                return Planned::Unsettled;
            sqlite3_bind_double(stmt_, index, number);
            break;
        }
        default:
            if (stored && !fitsAsBound(*value, kind, marker->code, marker->length))
                return Planned::Unsettled;
            if (!bindCommon(index, *value, kind.type))
                return Planned::Unsettled;
        }
    }
    return Planned::Bound;
}

void BoundValues::bind(int index, const QVariant& v)
{
    const BoundKind kind = boundKind(v);
    if (kind.null) // an invalid QVariant is null too
        sqlite3_bind_null(stmt_, index);
    else if (!bindCommon(index, v, kind.type))
        bindOther(index, v, kind.type);
}

// The common types are read in place, without QVariant's conversion.
bool BoundValues::bindCommon(int index, const QVariant& v, int type)
{
    switch (type) {
    case QMetaType::QString: bindText(index, boundAs<QString>(v)); return true;
    case QMetaType::Int: sqlite3_bind_int64(stmt_, index, boundAs<int>(v)); return true;
    case QMetaType::LongLong: sqlite3_bind_int64(stmt_, index, boundAs<qlonglong>(v)); return true;
    case QMetaType::Double: sqlite3_bind_double(stmt_, index, boundAs<double>(v)); return true;
    case QMetaType::Bool: sqlite3_bind_int(stmt_, index, boundAs<bool>(v) ? 1 : 0); return true;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULongLong: sqlite3_bind_int64(stmt_, index, v.toLongLong()); return true;
    case QMetaType::Float: sqlite3_bind_double(stmt_, index, v.toDouble()); return true;
    case QMetaType::QDateTime: bindText(index, tsql::isoText(v.toDateTime())); return true;
    case QMetaType::QDate: bindText(index, tsql::isoText(QDateTime(v.toDate(), QTime(0, 0)))); return true;
    case QMetaType::QByteArray: bindBytes(index, v.toByteArray(), true); return true;
    default: return false;
    }
}

void BoundValues::bindOther(int index, const QVariant& v, int type)
{
    // A type without a text of its own would go in as empty text: the value
    // would be lost without a word.
    if (type >= QMetaType::User && !v.canConvert<QString>())
        throw vb::AppError(vb::err::Unspecified, QStringLiteral("A value of type %1 cannot be sent to the database.")
                                            .arg(QString::fromLatin1(v.typeName())));
    bindText(index, v.toString());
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
    // Qt's own constructor shares the text (a reference counted up, and the
    // temporary's down): fewer steps than a QVariant made empty by its type
    // and the text moved into it, about 100 instructions a field.
    return QVariant(textFromUtf8(utf8, length));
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
    if (names.size() == columns)
        return; // known, or none to know
    names.clear();
    kinds.clear();
    for (int c = 0; c < columns; ++c) {
        names << QString::fromUtf8(sqlite3_column_name(stmt, c));
        const char* decl = sqlite3_column_decltype(stmt, c);
        kinds.append(quint8((isDateDeclaration(decl) ? kDate : 0) | (decl == nullptr ? kComputed : 0)));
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
    // Built only when the table has none: a local QDateTime costs a call of
    // the C library's mktime.
    if (auto kept = get(DateTimeParts{date.year(), date.month(), date.day(), time.hour(), time.minute(),
                                      time.second(), time.msec()}))
        return *std::move(kept);
    return QDateTime(date, time);
}

void LocalDateTimes::clear()
{
    for (Slot& slot : slots_)
        slot = Slot();
    used_ = 0;
}

SqliteRows::SqliteRows(const ResultColumns& columns, std::shared_ptr<LocalDateTimes> dates)
    : columns_(columns.names.size()), dates_(std::move(dates))
{
    kinds_.append(columns.kinds.constData(), columns.kinds.size());
}

void SqliteRows::restart(const ResultColumns& columns)
{
    columns_ = int(columns.names.size());
    // Mostly the same statement's again: its columns' kinds are kept.
    const qsizetype kinds = columns.kinds.size();
    if (kinds_.size() != kinds || std::memcmp(kinds_.data(), columns.kinds.constData(), size_t(kinds)) != 0) {
        kinds_.clear();
        kinds_.append(columns.kinds.constData(), kinds);
    }
    cells_.clear();
    bytes_.clear();
}

void SqliteRows::reserve(qsizetype cells, qsizetype bytes)
{
    cells_.reserve(cells);
    bytes_.reserve(bytes);
}

void SqliteRows::append(sqlite3_stmt* stmt)
{
    // The row's cells are written where they are kept, their room taken once.
    Cell* cell = cells_.extend(columns_);
    for (int c = 0; c < columns_; ++c, ++cell) {
        // One locked call per cell; the value is then read directly (a
        // connection is only ever used from one thread).
        sqlite3_value* v = sqlite3_column_value(stmt, c);
        cell->size = 0;
        cell->type = quint8(sqlite3_value_type(v));
        switch (cell->type) {
        case SQLITE_INTEGER: cell->integer = sqlite3_value_int64(v); break;
        case SQLITE_FLOAT: cell->real = sqlite3_value_double(v); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const char* p = cell->type == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_value_text(v))
                                                      : static_cast<const char*>(sqlite3_value_blob(v));
            cell->size = quint32(sqlite3_value_bytes(v));
            cell->offset = quint64(bytes_.size());
            bytes_.append(p, qsizetype(cell->size));
            break;
        }
        default: cell->type = SQLITE_NULL; cell->integer = 0; break;
        }
    }
}

inline const SqliteRows::Cell* SqliteRows::cell(int row, int column) const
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
    case SQLITE_BLOB: return QVariant(QByteArray(bytes_.data() + c->offset, qsizetype(c->size)));
    default: return {};
    }
}

StoredRows::Kept SqliteRows::kept(int row, int column) const
{
    Kept k;
    const Cell* c = cell(row, column);
    if (!c) {
        k.kind = Kept::Null;
        return k;
    }
    switch (c->type) {
    case SQLITE_INTEGER: k.kind = Kept::Integer; k.integer = c->integer; break;
    case SQLITE_FLOAT: k.kind = Kept::Real; k.real = c->real; break;
    case SQLITE_NULL: k.kind = Kept::Null; break;
    case SQLITE_TEXT:
        // A datetime column's text, or a computed one's, may read as a QDateTime.
        if (kinds_[column] != 0) break;
        k.kind = Kept::Text;
        k.utf8 = bytes_.data() + c->offset;
        k.size = qsizetype(c->size);
        break;
    default: break;
    }
    return k;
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
    return QVariant(s);
}

} // namespace db
