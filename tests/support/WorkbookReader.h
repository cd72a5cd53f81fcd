#pragma once
// An Excel worksheet file of version 5.0 or 8.0 read back as a spreadsheet
// program finds it: the compound document's sector tables and directory are
// followed to the workbook stream, the stream's records to the worksheets
// and their cells. A file that breaks the format's rules comes back with the
// first fault found in `error`.
#include <QByteArray>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

namespace testsupport {

struct WorkbookSheet {
    QString name;
    // Each row's cells from the first column to its last cell, "" where a
    // cell is blank or missing; a number as QString::number(value, 'g', 15).
    QVector<QStringList> rows;
    // Per row, the font of its first cell: "bold", "italic" or "".
    QStringList styles;
    // The cells that hold a number, as (row, column).
    QSet<QPair<int, int>> numbers;
    // The cells whose format aligns them right, as (row, column).
    QSet<QPair<int, int>> rightAligned;
};

struct Workbook {
    QString error;  // empty when the file was read whole
    int version = 0; // 5 or 8, from the workbook's first record
    QString stream; // "Book" or "Workbook"
    quint16 codePage = 0;
    QVector<WorkbookSheet> sheets;

    // The first worksheet's rows (none when there is no worksheet).
    QVector<QStringList> rows() const { return sheets.isEmpty() ? QVector<QStringList>() : sheets[0].rows; }
};

Workbook readWorkbook(const QByteArray& file);
// The bytes of the named stream of a compound document, nothing with the
// reason in `error` when the document breaks its rules or has no such stream.
QByteArray readCompoundStream(const QByteArray& file, const QString& name, QString* error);
Workbook readWorkbookFile(const QString& path);

} // namespace testsupport
