#pragma once
// A report laid out into pages: what every output (viewer, printer, PDF,
// export) draws or writes. Coordinates are in points (1/72 inch) from the
// page's top left corner.
#include "platform/report/Template.h"

#include <QDateTime>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace report {

class Report;

struct PageItem {
    enum Kind { Text, Rule, Picture };
    Kind kind = Text;
    QRectF rect;
    QString text;
    Align align = Align::Left;
    bool bold = false;
    bool italic = false;
    double size = 9; // points
    QImage image;    // a Picture's, read when the page was laid out; drawn to fill rect
};

struct Page {
    QVector<PageItem> items;
};

// An entry of the group tree: a group's heading and the page it starts on.
struct GroupEntry {
    QString label;
    int page = 0;
};

struct Document {
    QString name;  // the template's base name
    QString title; // the report's title text
    QString comments;
    QString fontFamily;
    QSizeF pageSize; // points
    QVector<Page> pages;
    QVector<GroupEntry> groups;

    // The report's rows and columns, for the spreadsheet and rich-text exports:
    // the headings, each detail row's values (numbers stay numbers) and the same
    // cells as printed.
    QStringList headings;
    QVector<QVector<QVariant>> values;
    QVector<QStringList> cells;
    QStringList headerLines;  // title and page-header texts of the first page
    QStringList summaryLines; // texts printed after the details

    int pageCount() const { return pages.size(); }
    // The page's texts, top to bottom, the segments of one line joined by
    // blanks: what a reader of the printed page sees.
    QString pageText(int page) const;
    QString text() const; // every page, separated by a form feed
};

// Lays the report out; `printed` is the time the pages show as printed.
// The report must have run.
Document layout(const Report& report, const QDateTime& printed = QDateTime::currentDateTime());

// A value as the report prints it: numbers through a pattern ("#,##0.00"),
// dates through "mm/dd/yyyy"-style patterns, text as is.
QString formatValue(const QVariant& value, const QString& pattern);

} // namespace report
