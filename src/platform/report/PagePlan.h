#pragma once
// The laid-out report behind a Document: the report's body as a sequence of
// bands (a group heading's line, a detail row, a group total's line, a summary
// line), where each page starts in it, and what is needed to build any page's
// items again. Pagination depends on line heights only, so it runs once over
// the rows without formatting a single value; that same pass finds the groups
// and their totals. Nothing is kept per row: a page start is a place in the
// band sequence, and the groups (first row, page, heading, totals) are kept
// as rows of their own, in memory or on disk as the report's rows are.
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/RowStore.h"
#include "platform/report/ValueFormat.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <array>
#include <functional>
#include <vector>
#include <memory>
#include <optional>

namespace report {

struct Band {
    enum Kind : quint8 { GroupStart, GroupHeader, Detail, GroupFooter, Summary };
    Kind kind = Detail;
    int line = 0; // the line of its section
    int row = 0;  // a detail's row
};

// A place in the band sequence: a step of a group (its start, heading lines,
// detail rows and total lines in turn) or, past the last group, a summary line.
// Without grouping the rows form one group of details only. A detail row
// taller than a page goes on over the pages after the one it starts on: each
// of those starts at the row's line it goes on from.
struct BandPlace {
    int group = 0;
    int step = 0;
    int line = 0;
    bool operator==(const BandPlace&) const = default;
};

// Rows [first, last) and the totals of the summed fields over them.
struct RowScope {
    int first = 0;
    int last = 0;
    QVector<double> sums;
};

class PagePlan {
public:
    PagePlan(const Report& report, const QDateTime& printed);
    PagePlan(const PagePlan&) = delete; // refers to its own copy of the report
    PagePlan& operator=(const PagePlan&) = delete;

    int pageCount() const { return int(pageStarts_.size()); }
    int groupCount() const { return groupStore_ ? groupStore_->rowCount() : 0; }
    GroupEntry group(int index) const;
    QStringList headings() const;
    // The headings as each page prints them, cut to fit.
    const QStringList& headingCells() const;
    int detailCount() const;
    const Template& definition() const { return t_; }

    Page page(int index) const;
    void forEachRow(const std::function<void(const ReportRow&)>& visit) const;

private:
    // One placeholder of a text: "{sum:Amount|#,##0}" and where it stands.
    struct Placeholder {
        enum Kind { Value, Parameter, Field, Sum, Count } kind = Value;
        qsizetype start = 0, end = 0;
        QString name; // trimmed and lower-cased for Value; as written otherwise
        QString whole;
        QString pattern;
        ValueFormat format;
        QString printed; // {=printed}'s text, the same on every page
    };
    // A font's metrics with the advances of the ASCII characters, which tell
    // that most texts fit without shaping them.
    struct Metrics {
        double size = 0;
        bool bold = false;
        QFont font;
        QPaintDevice* device = nullptr; // measured on: a point is a unit
        QFontMetricsF metrics;
        std::array<double, 128> advance{};
        double widest = 0; // of those advances
        Metrics(const QFont& font, QPaintDevice* device, double pointSize, bool isBold);
    };
    class PageBuilder;
    friend class PageBuilder;
    class BandWalk;
    friend class BandWalk;

    void plan();
    void loadPictures();
    // Raises err::TemplateInvalid for a field the template names that the
    // report's query does not return: printed, it would be a blank or a
    // total of 0.00 that looks like a figure.
    void requireNamedFields() const;
    void findSummedFields();
    int groupSteps(int group, const RowScope& scope) const;
    RowScope groupScope(int group) const;

    double lineHeight(const TextLine& line) const;
    double rowHeight() const { return t_.fontSize * kLineFactor; }
    const TextLine& bandLine(const Band& band) const;
    double headerBottom(int page) const;
    // The detail lines that fit between y and the body's bottom edge.
    int linesFitting(double y) const;
    double segmentSize(const TextSegment& s) const { return s.size > 0 ? s.size : t_.fontSize; }

    // Placeholders of a text, read once per text.
    const QVector<Placeholder>& placeholders(const QString& text) const;
    QString expand(const QString& text, const RowScope& scope, int row, int page) const;
    QString lineText(const TextLine& line, const RowScope& scope, int row, bool dropPageFurniture) const;
    // A total's line as the exports write it: each figure a number in its
    // field's detail column (one of no column under the last column of
    // amounts), the words the paper prints before it in the cell before it;
    // a figure whose cells are taken goes on a row of its own below. A row
    // of cells is its cells.
    QVector<ReportRow> totalRows(const TextLine& line, const RowScope& scope, int row) const;
    int amountColumn() const; // the last right-aligned detail column; -1 when none
    // The figure a placeholder prints, when it prints a number: a total, or
    // a field or parameter that holds a number. Its value is the one printed.
    std::optional<double> figure(const Placeholder& p, const RowScope& scope, int row) const;
    int detailColumnOf(const QString& field) const; // -1 when no detail column shows it
    bool isPageFurniture(const TextSegment& segment) const;
    double total(const RowScope& scope, int field) const;
    QString elide(const QString& text, double pointSize, bool bold, double width) const;
    static QString elide(const QString& text, const Metrics& m, double width);
    // Whether the text prints whole in the width; the lines it prints in
    // there, broken between words (a word wider than the width where it must).
    static bool fits(const QString& text, const Metrics& m, double width);
    static QStringList wrap(const QString& text, const Metrics& m, double width);
    const Metrics& metrics(double pointSize, bool bold) const;
    QVector<QVariant> rowValues(int row) const;
    QStringList rowTexts(const QVector<QVariant>& values) const;
    // A detail cell's text: the text rowTexts gives, most read in place.
    QString detailText(const RowStore::Kept& kept, int row, int column) const;
    // The lines a detail cell prints its text in: a text wider than its cell
    // goes on over as many lines as it needs, never cut short; amounts
    // (right-aligned) stay on one line.
    QStringList cellLines(int column, const QString& text) const;
    // The lines the row's cells take (1 for most rows), found as the rows
    // are planned; `value` gives a column's value as kept.
    int rowLines(int row, const std::function<RowStore::Kept(int field)>& value) const;
    int linesOfRow(int row) const { return tallRows_.value(row, 1); }
    // Each cell's lines of a row that goes on over pages, broken once for
    // all its pages: the row's pages are built one after another.
    const QVector<QStringList>& linesOfCells(int row, const RowStore::KeptRow& kept) const;
    // A heading cut to its column: headings are the template's own words,
    // each written to fit (a test holds every template to it).
    QString fitted(int column, const QString& text, bool bold = false) const;
    double cellWidth(int column) const { return columnWidths_[column] - 2 * kCellPadding; }

    static constexpr double kLineFactor = 1.45; // line height per point of font size
    // White kept inside a cell on either side: two fields on a line stand at
    // least twice this apart, which a reader sees as a gap between fields even
    // where an amount ends flush right beside a text.
    static constexpr double kCellPadding = 3;

    Report report_; // a copy: its rows and texts are shared with the caller's, not duplicated
    const Template& t_;
    const DataSet& data_;
    QDateTime printed_;
    double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0, bodyBottom_ = 0;
    QVector<double> columnWidths_;
    QVector<int> columnFields_;
    QVector<ValueFormat> columnFormats_;
    int groupField_ = -1;   // the grouping's column; -1: the rows are not grouped
    QVector<int> summed_;   // the columns some text totals ({sum:...}), in the order sums are kept
    RowScope all_;          // every row
    int bodyGroups_ = 0;    // groups of the band sequence before the summary
    // Per group: first row, last row (past the end), page, heading, then the sums.
    std::unique_ptr<RowStore> groupStore_;
    QVector<BandPlace> pageStarts_; // where each page starts
    QHash<QString, QImage> pictures_; // by file name, read once so that every page shows the same
    QHash<int, int> tallRows_; // the detail rows of more than one line, and their lines
    QVector<bool> wraps_;      // per detail column: may its texts take more than one line

    // Caches filled as pages are built (the GUI thread builds them).
    mutable QHash<QString, QVector<Placeholder>> placeholders_;
    mutable std::vector<std::unique_ptr<Metrics>> metrics_;
    mutable qsizetype itemsPerPage_ = 0; // of the page built last
    mutable const Metrics* detailMetrics_ = nullptr; // the detail rows' font, once a text is fitted
    mutable std::optional<QStringList> headingCells_;
    mutable int goesOnRow_ = -1; // the row linesOfCells broke last
    mutable QVector<QStringList> goesOnLines_;
    struct Recent {
        quint64 key = 0;
        quint8 kind = 0; // RowStore::Kept's kind; 0 (Null) for none yet
        QString text;    // as formatted
    };
    static constexpr int kRecent = 256; // a power of two
    mutable std::vector<std::unique_ptr<std::array<Recent, kRecent>>> recent_; // by detail column
    template <typename Format>
    std::optional<QString> recentText(int column, quint8 kind, quint64 key, Format&& format) const;
};

} // namespace report
