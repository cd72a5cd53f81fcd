#pragma once
// Rows of values kept compactly: each row is encoded as it arrives, blocks of
// rows stay in memory up to a limit and go beyond it to an unnamed temporary
// file (readable by this process only, gone when it ends), and rows are read
// back by number, through the index of a block or two, or in order. A report
// of any length holds a few blocks of its rows at a time, never all of them.
//
// A value reads back as it went in: its type, a null of a type, a local
// datetime's date and time.
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QVarLengthArray>
#include <QVariant>
#include <QVector>
#include <array>
#include <memory>

class QFile;

namespace db {
class LocalDateTimes;
class StoredRows;
}

namespace report {

class RowStore {
public:
    static constexpr int kBlockRows = 256;

    // Rows of `columns` values; encoded rows beyond `memoryLimit` bytes go to
    // the file (a negative limit: the default).
    explicit RowStore(int columns, qint64 memoryLimit = -1);
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    // The limit stores get when given none; returns the previous one. Tests
    // lower it so that a short report goes through the file.
    static qint64 setDefaultMemoryLimit(qint64 bytes);

    int columnCount() const { return columns_; }
    int rowCount() const { return rows_; }
    bool inFile() const { return file_ != nullptr; }

    // Appends one row; `get(column)` gives each of its values.
    template <typename Get>
    void appendRow(Get&& get)
    {
        for (int c = 0; c < columns_; ++c) encode(get(c));
        endRow();
    }

    // Appends a row of a backend's rows: each value kept as the backend
    // keeps it where it can be (a number, a plain text), else from its
    // QVariant; it reads back as that QVariant would.
    void appendRow(const db::StoredRows& rows, int row);

    // The value at a row and column; null outside.
    QVariant value(int row, int column) const;

    // A value as kept, read in place without making it a QVariant: what a
    // page prints of most values (a text, a date, a number) comes from here.
    struct Kept {
        enum Kind : quint8 { Null, Text, Date, Number, Other } kind = Null;
        QByteArrayView utf8; // a text's
        QDate date;          // a local datetime's date
        double number = 0;   // an integer's or a real's
    };
    // A row's values as kept (Other: read it with value()). The row is
    // found once for all its values; it reads the store's bytes, and holds
    // until the store is next read by row (keptRow(), value()).
    class KeptRow {
    public:
        Kept operator[](int column) const; // null outside the row
    private:
        friend class RowStore;
        const char* bytes_ = nullptr;
        const qsizetype* starts_ = nullptr; // where each value starts in bytes_
        int columns_ = 0;
    };
    KeptRow keptRow(int row) const; // a row outside the store: no values

    // Reads the rows in order, decoding only the values asked for.
    class Reader {
    public:
        explicit Reader(const RowStore& store) : store_(store) {}
        bool next(); // to the next row (the first at the first call); false after the last
        int row() const { return row_; }
        // The value's bytes as kept: equal bytes are equal values.
        QByteArrayView raw(int column) const;
        QVariant value(int column) const;
        Kept kept(int column) const; // as keptRow() reads it
        // Whether this row's value at `column` equals `other`, whose bytes as
        // kept are `otherRaw`: equal bytes mostly answer without decoding.
        bool equals(int column, QByteArrayView otherRaw, const QVariant& other) const;

    private:
        const RowStore& store_;
        int row_ = -1;
        int block_ = -1;
        QByteArray bytes_; // the block being read
        qsizetype at_ = 0; // where the next row starts
        QVarLengthArray<qsizetype, 16> starts_; // of this row's values, and where the row ends
    };

private:
    friend class Reader;
    // Appends a value to the row being written.
    void encode(const QVariant& value);
    // Room for `bytes` more at the end of the block being filled, and how
    // far a value written there filled it: a value is written in place,
    // with one test of the room it needs.
    char* room(qsizetype bytes)
    {
        if (current_.size() - filled_ < bytes) grow(bytes);
        return current_.data() + filled_;
    }
    void filledTo(const char* end) { filled_ = end - current_.constData(); }
    void grow(qsizetype bytes);
    QVariant decode(const char*& p) const;
    static Kept keptAt(const char* p);
    static const char* skip(const char* p);
    void endRow();
    void spill();
    QByteArray blockBytes(int block) const;
    struct Indexed;
    const Indexed& indexed(int block) const;

    const int columns_;
    const qint64 memoryLimit_;
    int rows_ = 0;
    QByteArray current_;       // room for the rows of the block being filled
    qsizetype filled_ = 0;     // the bytes of current_ they fill
    QVector<QByteArray> kept_; // whole blocks in memory, until the file takes them
    qint64 keptBytes_ = 0;
    std::unique_ptr<QFile> file_;
    QVector<qint64> offsets_; // where each whole block starts in the file, and where the file ends

    // Where each value of a block starts, for values read by row and
    // column; two blocks, as a page's rows may span two.
    struct Indexed {
        int block = -1;
        QByteArray bytes;
        QVector<qsizetype> starts; // row by row
    };
    mutable std::array<Indexed, 2> indexed_;
    mutable int lastIndexed_ = 0;
    std::unique_ptr<db::LocalDateTimes> dates_;
};

} // namespace report
