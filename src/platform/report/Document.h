#pragma once
// A report laid out into pages: what every output (viewer, printer, PDF,
// export) draws or writes. Coordinates are in points (1/72 inch) from the
// page's top left corner.
//
// Laying out decides where each page starts; a page's items are built when
// the page is asked for and dropped after use, so a long report holds one page
// and a few blocks of its rows at a time (the rows themselves are kept compactly,
// a long report's on disk). Copies of a document share the laid-out report and
// are cheap.
#include "platform/report/Template.h"

#include <QDateTime>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <iterator>
#include <memory>

namespace report {

class Document;
class Report;
class PagePlan;

struct PageItem {
    enum Kind { Text, Rule, Picture };
    Kind kind = Text;
    QRectF rect;
    QString text;
    Align align = Align::Left;
    bool bold = false;
    bool italic = false;
    double size = 9; // points
    QImage image;    // a Picture's, read when the report was laid out; drawn to fill rect
};

struct Page {
    QVector<PageItem> items;
};

// An entry of the group tree: a group's heading and the page it starts on.
struct GroupEntry {
    QString label;
    int page = 0;
};

// A row of the report as the spreadsheet and rich-text exports write it: the
// report's structure without what repeats on every page.
struct ReportRow {
    enum Kind { Title, Headings, GroupHeading, Detail, GroupTotal, Summary };
    Kind kind = Detail;
    // A detail row's texts as printed; one text for the other kinds, but a
    // total's line gives each figure its cell with its words in the cell
    // before it, on as many rows as that takes (see PagePlan::totalRows),
    // and a row of cells its cells.
    QStringList cells;
    // A detail row's values, and a total's figures beside its words' empty
    // values (numbers stay numbers).
    QVector<QVariant> values;
    bool bold = false;
    bool italic = false;
    // A row of a total's line after its first: the line reads on from the
    // row before.
    bool continued = false;
    // The cells of a total printed at the right edge that hold its words
    // just before the figure they name, with free cells before them: they
    // read leftwards from the figure.
    QVector<int> labelCells;
};

// The group tree's entries in order, read from the laid-out report as they
// are asked for.
class GroupList {
public:
    int size() const;
    bool isEmpty() const { return size() == 0; }
    GroupEntry operator[](int index) const;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = GroupEntry;
        using difference_type = int;
        using pointer = void;
        using reference = GroupEntry;
        const_iterator(const GroupList* list, int index) : list_(list), index_(index) {}
        GroupEntry operator*() const { return (*list_)[index_]; }
        const_iterator& operator++() { ++index_; return *this; }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
        bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

    private:
        const GroupList* list_;
        int index_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    friend Document layout(const Report& report, const QDateTime& printed);
    std::shared_ptr<const PagePlan> plan_;
};

// One of the walks over the rows one piece of work makes (a workbook
// measures its columns, then writes its cells): its progress is counted
// over all of them, and each walk says what it does in its own words
// ("%L1 of %L2 rows written"), so that neither the bar nor the words
// ever count down.
struct RowWalk {
    int index = 0; // this walk, from 0
    int count = 1; // the walks the work makes
    QString words = QStringLiteral("%L1 of %L2 rows written");
};

class Document {
public:
    QString name;  // the template's base name
    QString title; // the report's title text
    QString comments;
    QString fontFamily;
    QSizeF pageSize; // points
    GroupList groups;
    QStringList headings; // the detail columns' headings

    int pageCount() const;
    // The items of one page, laid out now.
    Page page(int index) const;

    // The page's texts, top to bottom, the segments of one line joined by
    // blanks: what a reader of the printed page sees.
    QString pageText(int page) const;
    QString text() const; // every page, separated by a form feed

    // The report's rows in order: title lines, the headings, then per group its
    // heading, details and total, then the summary. Page headers' page numbers
    // and print times, and page footers, are left out. Inside long work
    // (ui/LongWork.h) it reports the rows walked, and can be cancelled.
    void forEachRow(const std::function<void(const ReportRow&)>& visit, const RowWalk& walk = RowWalk()) const;
    QVector<ReportRow> rows() const;
    int detailCount() const;

private:
    friend Document layout(const Report& report, const QDateTime& printed);
    std::shared_ptr<const PagePlan> plan_;
};

// Lays the report out; `printed` is the time the pages show as printed.
// The report must have run.
Document layout(const Report& report, const QDateTime& printed = QDateTime::currentDateTime());

// Who reads every report as it is laid out, before any output takes it: the
// tests' audit of the papers sets one; the program sets none. Returns the
// one set before.
using LayoutWatcher = std::function<void(const Template&, const Document&)>;
LayoutWatcher setLayoutWatcher(LayoutWatcher watcher);

// A value as the report prints it: numbers through a pattern ("#,##0.00"),
// dates through "mm/dd/yyyy"-style patterns, text as is.
QString formatValue(const QVariant& value, const QString& pattern);

} // namespace report
