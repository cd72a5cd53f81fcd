#pragma once
// Values between Qt and SQLite on the embedded backend: parameters bound from
// QVariants, result rows read into QVariants. Datetimes travel as ISO text
// ("yyyy-MM-dd HH:mm:ss[.zzz]") and come back as local QDateTime.
//
// These run once per parameter and once per result cell, so they avoid
// allocating where they can.
#include <QDateTime>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>
#include <QVector>
#include <array>

struct sqlite3_stmt;

namespace db {

// Binds params[first .. first+count) to the statement's markers 1..count for
// one run. Texts and blobs are held here and bound in place rather than copied
// again by SQLite, so the run must end while this lives: the destructor resets
// the statement. A statement is always run with all of its markers bound.
class BoundValues {
public:
    BoundValues(sqlite3_stmt* stmt, const QVariantList& params, int first, int count);
    ~BoundValues();
    BoundValues(const BoundValues&) = delete;
    BoundValues& operator=(const BoundValues&) = delete;

private:
    void bind(int index, const QVariant& value);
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
struct ResultColumns {
    QStringList names;
    QVector<bool> date;
    QVector<bool> computed;

    // Learns the columns of stmt unless they are known already.
    void describe(sqlite3_stmt* stmt);
};

// Building a local QDateTime asks the C library for the zone's offset, which
// costs more than reading the rest of the row; the same dates come back again
// and again (expiry dates, days of a list), so the last ones built are kept.
// The zone is settled once per run, so a kept value stays right.
class LocalDateTimes {
public:
    QDateTime get(QDate date, QTime time);
    void clear();

private:
    struct Slot {
        qint64 key = -1;
        QDateTime value;
    };
    std::array<Slot, 1024> slots_;
};

// The current row of stmt: integers as qlonglong, reals as double, text as
// QString (or QDateTime for datetime columns and computed datetimes), blobs as
// QByteArray, SQL NULL as a null QVariant.
QVector<QVariant> readRow(sqlite3_stmt* stmt, const ResultColumns& columns, LocalDateTimes& dates);

bool isDateDeclaration(const char* declaredType);

} // namespace db
