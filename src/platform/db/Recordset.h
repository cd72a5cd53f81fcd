#pragma once
// A client-side, fully read result: the rows of one statement, with a cursor.
// Fields are found by name (case-insensitive) or by position; SQL NULL is a
// null QVariant. A recordset opened on a statement that returns no rows is
// closed (isOpen() false) and carries the number of rows affected.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>
#include <QVector>
#include <memory>

namespace db {

// Rows as a backend read them, each value made a QVariant only when asked for:
// a list of a thousand rows of which a form reads a few fields, or a report
// that formats one page at a time, never holds a QVariant per cell.
class StoredRows {
public:
    virtual ~StoredRows() = default;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int column) const = 0;
    // The value read as a type, as the QVariant would convert it; a backend
    // that can read its cells without a QVariant on the way does.
    virtual QString text(int row, int column) const { return value(row, column).toString(); }
    virtual double number(int row, int column) const { return value(row, column).toDouble(); }
    virtual QDateTime dateTime(int row, int column) const { return value(row, column).toDateTime(); }
    // QMetaType::UnknownType for SQL NULL.
    virtual int typeId(int row, int column) const { return value(row, column).typeId(); }

    // A cell as kept, for a reader that copies it without a QVariant on the
    // way: SQL NULL, an integer (a qlonglong), a real (a double) or a text
    // that reads as the QString of these UTF-8 bytes; Other for any other
    // value, which value() reads.
    struct Kept {
        enum Kind : quint8 { Other, Null, Integer, Real, Text } kind = Other;
        qint64 integer = 0;
        double real = 0;
        const char* utf8 = nullptr;
        qsizetype size = 0;
    };
    virtual Kept kept(int /*row*/, int /*column*/) const { return {}; }
};

class Recordset {
public:
    Recordset() = default; // closed
    Recordset(QStringList columns, QVector<QVector<QVariant>> rows);
    // Rows a backend read, made QVariants when they are asked for.
    static Recordset stored(QStringList columns, std::shared_ptr<const StoredRows> rows);
    // Those rows, while no change made them rows of QVariants; else null.
    const StoredRows* storedRows() const { return stored_.get(); }

    bool isOpen() const { return open_; }
    long recordsAffected() const { return recordsAffected_; }
    void setRecordsAffected(long n) { recordsAffected_ = n; }

    // Cursor, as the old recordset: before the first row BOF, after the last EOF.
    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    long recordCount() const { return count_; }
    long absolutePosition() const { return pos_; } // 0-based; -1 when none

    int fieldCount() const { return columns_.size(); }
    QString fieldName(int index) const;
    const QStringList& columns() const { return columns_; }
    int fieldIndex(const QString& name) const; // -1 when absent
    // The index of a field asked by name; throws for an unknown name.
    int requiredIndex(const QString& name) const
    {
        // Fields are mostly read in their order, by the same literal names
        // row after row: the column after the last one found is looked at
        // here, the rest out of line.
        const qsizetype next = lastAsked_ + 1 < askedNames_.size() ? lastAsked_ + 1 : 0;
        if (next < askedNames_.size()) {
            const QString& text = askedNames_[next];
            if (text.constData() == name.constData() && text.size() == name.size() && !text.isNull()) {
                lastAsked_ = int(next);
                return int(next);
            }
        }
        return indexOrThrow(name);
    }

    // Value of the current row. Throws vb::AppError (3265) for an unknown
    // name and (3021) when there is no current row.
    QVariant field(const QString& name) const;
    QVariant field(int index) const;
    QVariant operator[](const QString& name) const { return field(name); }

    // The current row's field read as a type: the same as field(...)
    // .toString(), .toDouble(), .toDateTime(), .isNull() and .typeId() (0
    // for NULL), without a QVariant made and converted for every field of
    // a list read row by row. The same errors as field().
    QString text(const QString& name) const { return text(requiredIndex(name)); }
    QString text(int index) const;
    double number(const QString& name) const { return number(requiredIndex(name)); }
    double number(int index) const;
    QDateTime dateTime(const QString& name) const { return dateTime(requiredIndex(name)); }
    QDateTime dateTime(int index) const;
    bool isNull(const QString& name) const { return isNull(requiredIndex(name)); }
    bool isNull(int index) const;
    int typeId(const QString& name) const { return typeId(requiredIndex(name)); }
    int typeId(int index) const;

    // Editing the current row of a recordset that will be written back by
    // whoever opened it (the updatable one-row counter tables).
    void setField(const QString& name, const QVariant& value);

    // The value at a row and column (no current row needed); null outside.
    QVariant value(long row, int column) const;
    // Every row as QVariants, made on the first call.
    const QVector<QVector<QVariant>>& rows() const;

private:
    void requireRow() const;
    int indexOrThrow(const QString& name) const;
    // Throws unless index is a column and there is a current row.
    void requireCell(int index) const;
    void materialize() const;
    void rememberAsked(int index, const QString& name) const;

    QStringList columns_;
    mutable QVector<QVector<QVariant>> rows_;
    mutable std::shared_ptr<const StoredRows> stored_; // until rows() or setField() makes rows_
    // Per column, the text it was last asked for by: a form reads its fields
    // by the same literal names row after row, and finds them again without
    // comparing names.
    mutable QVarLengthArray<QString, 8> askedNames_;
    mutable int lastAsked_ = -1;
    long count_ = 0;
    long pos_ = -1;
    bool open_ = false;
    long recordsAffected_ = 0;
};

} // namespace db
