#pragma once
// Values between Qt and SQLite on the embedded backend: parameters bound from
// QVariants, result rows read into QVariants. Datetimes travel as ISO text
// ("yyyy-MM-dd HH:mm:ss[.zzz]") and come back as local QDateTime.
//
// These run once per parameter and once per result cell, so they avoid
// allocating where they can.
#include "platform/db/BoundKind.h"
#include "platform/db/GrowingArray.h"
#include "platform/db/Recordset.h"
#include "platform/db/TsqlTranslator.h"

#include <QDateTime>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>
#include <QVector>
#include <array>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace db {

// Whether a bound value of this kind is already as a column of the stored
// type `code` (StoredType) and length keeps it, so that it is stored as bound;
// otherwise it is converted into the column (tsql_store) or refused first.
// The value is read in place: this runs for every value a save stores.
bool fitsAsBound(const QVariant& v, BoundKind kind, int code, int length);

// How a prepared statement takes its values, worked out once for it from its
// translation: for each marker, the integer type the translation holds for
// (when it depends on the values' types) and the column a value stored as it
// stands goes into. Its values are then checked and bound in one pass.
class BindingPlan {
public:
    BindingPlan() = default; // binds nothing by plan
    BindingPlan(const Translation& translation, const QByteArray& integerTypes);

private:
    friend class BoundValues;
    struct Marker {
        char integerType = 0; // as integerTypeCode gives it; 0: any type
        qint8 code = -1;      // StoredType of the column; -1: none
        int length = -1;
    };
    QVarLengthArray<Marker, 8> markers_;
    bool usable_ = false;
};

// Binds params[first .. first+count) to the statement's markers 1..count for
// one run. Texts and blobs are held here and bound in place rather than copied
// again by SQLite, so the run must end while this lives: the destructor resets
// the statement. A statement is always run with all of its markers bound.
class BoundValues {
public:
    BoundValues(sqlite3_stmt* stmt, const QVariantList& params, int first, int count);
    // Nothing bound yet: bindPlanned binds.
    explicit BoundValues(sqlite3_stmt* stmt)
        : stmt_(stmt)
    {
    }
    ~BoundValues();
    BoundValues(const BoundValues&) = delete;
    BoundValues& operator=(const BoundValues&) = delete;

    // Binds every value by the statement's plan, each read once: its integer
    // type matched, its fit into its column checked, and bound. OtherTypes:
    // the statement was translated for other integer types; Unsettled: a
    // value is to be converted into its column, or is of a type of its own.
    // Either way the statement is not to run with these bindings.
    enum class Planned { Bound, OtherTypes, Unsettled };
    Planned bindPlanned(const QVariantList& params, const BindingPlan& plan);

private:
    void bind(int index, const QVariant& value);
    // A value of a common type, not null; false for another type.
    bool bindCommon(int index, const QVariant& value, int type);
    void bindOther(int index, const QVariant& value, int type);
    void bindText(int index, const QString& text);
    void bindBytes(int index, QByteArray bytes, bool blob);

    sqlite3_stmt* stmt_;
    // Short ASCII texts (keys, codes, names: most parameters) are copied here;
    // the rest are kept as byte arrays.
    char ascii_[512];
    int asciiUsed_ = 0;
    QVarLengthArray<QByteArray, 4> held_;
};

// What the result columns of a prepared statement are: which read back as
// datetimes (declared DATE/TIME), which are computed (no declared type).
// Learnt once per prepared statement; each result copies the kinds.
struct ResultColumns {
    static constexpr quint8 kDate = 1, kComputed = 2;
    QStringList names;
    // Per column: kDate, kComputed.
    QVarLengthArray<quint8, 16> kinds;
    // The size of the last whole result: the next one (a list read again)
    // gets its room at once rather than growing to it copy by copy.
    qsizetype lastCells = 0;
    qsizetype lastBytes = 0;

    // Learns the columns of stmt unless they are known already.
    void describe(sqlite3_stmt* stmt);
};

// A datetime as its parts, read from text.
struct DateTimeParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
};

// Building a local QDateTime asks the C library for the zone's offset, which
// costs more than reading the rest of the row; the same dates come back again
// and again (expiry dates, days of a list), so the ones built are kept: every
// one of a list's few thousand, until the table is three quarters full and
// starts afresh. The zone is settled once per run, so a kept value stays right.
class LocalDateTimes {
public:
    // Empty when the parts are no date and time.
    std::optional<QDateTime> get(const DateTimeParts& parts);
    QDateTime get(QDate date, QTime time);
    void clear();

private:
    static constexpr int kSlots = 4096; // a power of two
    struct Slot {
        qint64 key = -1;
        QDateTime value;
    };
    std::array<Slot, kSlots> slots_;
    int used_ = 0;
};

// The rows of one run of a statement, kept as SQLite gave them (numbers as
// numbers, texts and blobs as bytes side by side) and made QVariants when
// read: integers as qlonglong, reals as double, text as QString (or QDateTime
// for datetime columns and computed datetimes), blobs as QByteArray, SQL NULL
// as a null QVariant.
class SqliteRows final : public StoredRows {
public:
    SqliteRows(const ResultColumns& columns, std::shared_ptr<LocalDateTimes> dates);
    // Empty again, for a result of these columns.
    void restart(const ResultColumns& columns);
    // Room for this many cells and bytes of text, before they are appended.
    void reserve(qsizetype cells, qsizetype bytes);
    // Every cell and byte kept in the object itself, none on the heap.
    bool small() const { return cells_.inlined() && bytes_.inlined() && kinds_.inlined(); }
    // Keeps the statement's current row.
    void append(sqlite3_stmt* stmt);

    int rowCount() const override { return columns_ == 0 ? 0 : int(cells_.size() / columns_); }
    QVariant value(int row, int column) const override;
    QString text(int row, int column) const override;
    double number(int row, int column) const override;
    QDateTime dateTime(int row, int column) const override;
    int typeId(int row, int column) const override;
    Kept kept(int row, int column) const override;
    qsizetype cellCount() const { return cells_.size(); }
    qsizetype byteCount() const { return bytes_.size(); }

private:
    struct Cell {
        union {
            qint64 integer;
            double real;
            quint64 offset; // of a text's or blob's bytes
        };
        quint32 size = 0;
        quint8 type = 0; // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
    };

    QVariant textValue(int column, const char* p, int n) const;
    // The cell at row and column; null outside the rows.
    const Cell* cell(int row, int column) const;

    int columns_;
    // Per column: kDate, kComputed. Copied, not shared: a look-up's few
    // columns cost no allocation and no reference counting.
    static constexpr quint8 kDate = ResultColumns::kDate, kComputed = ResultColumns::kComputed;
    GrowingArray<quint8, 16> kinds_;
    // A look-up's row fits in the object itself: one allocation in all.
    GrowingArray<Cell, 8> cells_;
    GrowingArray<char, 128> bytes_;
    std::shared_ptr<LocalDateTimes> dates_;
};

bool isDateDeclaration(const char* declaredType);

// A text of a result as the rows above hand it out: a QString in a QVariant,
// made without copying either again.
QVariant textVariant(const char* utf8, int length);
// The same text as a QString: ASCII (nearly every text) widened in one pass,
// anything else decoded.
QString textFromUtf8(const char* utf8, int length);

} // namespace db
