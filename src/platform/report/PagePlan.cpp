#include "platform/report/PagePlan.h"

#include "platform/db/SqliteValues.h"
#include "platform/report/TemplateFiles.h"
#include "platform/report/WordBreak.h"
#include "platform/ui/LongWork.h"
#include "platform/vb/AppError.h"

#include <algorithm>
#include <QFont>
#include <QRegularExpression>
#include <bit>
#include <limits>

namespace report {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kTwipsPerPoint = 20;
constexpr double kHeadingRuleGap = 3;
// A long report says how far its pages have come every so many rows.
constexpr int kRowsPerProgress = 1024;

} // namespace

PagePlan::Metrics::Metrics(const QFont& font, QPaintDevice* device, double pointSize, bool isBold)
    : size(pointSize), bold(isBold), font(font), device(device), metrics(font, device)
{
    // The printable ASCII characters only: DEL, which no font draws, would
    // send the font to look through every font installed for one that does.
    for (int c = 32; c < 127; ++c) {
        advance[c] = metrics.horizontalAdvance(QChar(c));
        widest = std::max(widest, advance[c]);
    }
}

PagePlan::PagePlan(const Report& report, const QDateTime& printed)
    : report_(report), t_(report_.definition()), data_(report_.data()), printed_(printed)
{
    const QSizeF pageSize = t_.pageSizeMm * kPointsPerMm;
    left_ = t_.marginsMm.left() * kPointsPerMm;
    right_ = pageSize.width() - t_.marginsMm.right() * kPointsPerMm;
    top_ = t_.marginsMm.top() * kPointsPerMm;
    bottom_ = pageSize.height() - t_.marginsMm.bottom() * kPointsPerMm;
    double footerHeight = 0;
    for (const TextLine& l : t_.pageFooter) footerHeight += lineHeight(l);
    bodyBottom_ = bottom_ - footerHeight;

    double totalWidth = 0;
    for (const ColumnDef& c : t_.columns) totalWidth += c.width;
    for (const ColumnDef& c : t_.columns) {
        columnWidths_.append((right_ - left_) * c.width / totalWidth);
        columnFields_.append(data_.fieldIndex(c.field));
        columnFormats_.append(ValueFormat(c.format));
    }
    // A column's texts may run over more than one line unless it holds
    // amounts (right-aligned) or values of a pattern that always fits it.
    const Metrics& detail = metrics(t_.fontSize, false);
    for (int c = 0; c < t_.columns.size(); ++c) {
        bool wraps = t_.columns[c].align != Align::Right && columnFields_[c] >= 0;
        if (wraps && !columnFormats_[c].printsTextAsIs()) {
            const QString widest = columnFormats_[c].formatsDates()
                ? columnFormats_[c].format(QDateTime(QDate(2000, 12, 28), QTime(22, 58, 58)))
                : columnFormats_[c].format(-99999999.99);
            wraps = widest.size() * detail.widest * (1 + 1e-9) > cellWidth(c) * 0.97;
        }
        wraps_.append(wraps);
    }
    requireNamedFields();
    loadPictures();
    findSummedFields();
    plan();
}

// ---- the plan ---------------------------------------------------------------

void PagePlan::loadPictures()
{
    for (const auto* section : t_.textBands())
        for (const TextLine& line : *section)
            if (const PictureDef* p = linePicture(line); p && !pictures_.contains(p->file)) {
                const QString path = findReportFile(t_.folder(), p->file);
                pictures_.insert(p->file, path.isEmpty() ? QImage() : QImage(path));
            }
}

void PagePlan::requireNamedFields() const
{
    if (!report_.hasRun()) return; // laid out for its headings alone: no query has answered
    QStringList named;
    for (const ColumnDef& c : t_.columns) named << c.field;
    if (!t_.group.field.isEmpty()) named << t_.group.field;
    for (const auto* section : t_.textBands())
        for (const TextLine& line : *section)
            for (const TextSegment& s : line)
                for (const Placeholder& p : placeholders(s.text))
                    if (p.kind == Placeholder::Field || p.kind == Placeholder::Sum) named << p.name;
    for (const QString& field : named)
        if (data_.fieldIndex(field) < 0)
            throw vb::AppError(err::TemplateInvalid,
                               QStringLiteral("The report %1 names the field \"%2\", which its query does not return.")
                                   .arg(t_.baseName, field),
                               QStringLiteral("Report"));
}

void PagePlan::findSummedFields()
{
    for (const auto* section : t_.textBands())
        for (const TextLine& line : *section)
            for (const TextSegment& s : line)
                for (const Placeholder& p : placeholders(s.text)) {
                    const int f = p.kind == Placeholder::Sum ? data_.fieldIndex(p.name) : -1;
                    if (f >= 0 && !summed_.contains(f)) summed_.append(f);
                }
}

// One pass over the rows, in order: where each group starts and ends, its
// totals, and where each page starts.
void PagePlan::plan()
{
    const int rows = data_.rowCount();
    const bool details = !t_.columns.isEmpty();
    groupField_ = details && !t_.group.field.isEmpty() ? data_.fieldIndex(t_.group.field) : -1;
    const int headerLines = int(t_.group.header.size());
    all_ = {0, rows, QVector<double>(summed_.size(), 0.0)};

    pageStarts_ = {BandPlace{}};
    double y = headerBottom(0);
    auto place = [&](BandPlace at, double needed, double height) {
        // A page that holds nothing below its headers takes the band anyway.
        const int page = int(pageStarts_.size()) - 1;
        if (y + needed > bodyBottom_ && y > headerBottom(page)) {
            pageStarts_.append(at);
            y = headerBottom(page + 1);
        }
        y += height;
    };
    auto placeLine = [&](BandPlace at, const TextLine& line) {
        const double h = lineHeight(line);
        place(at, h, h);
    };
    // A row goes to the next page whole when it does not fit where it stands
    // but fits there. One taller than that page's body starts where it stands
    // (on the next page when not one of its lines fits) and goes on over the
    // pages its lines need, each filled to its body's bottom edge.
    auto placeRow = [&](BandPlace at, int lines) {
        const double h = rowHeight() * lines;
        int page = int(pageStarts_.size()) - 1;
        const bool taken = y > headerBottom(page);
        if (y + h <= bodyBottom_ || (taken && headerBottom(page + 1) + h <= bodyBottom_)) {
            place(at, h, h);
            return;
        }
        if (taken && linesFitting(y) == 0) {
            pageStarts_.append(at);
            y = headerBottom(++page);
        }
        // A page that holds no line below its headers takes one anyway.
        for (at.line = 0; lines - at.line > std::max(1, linesFitting(y));) {
            at.line += std::max(1, linesFitting(y));
            pageStarts_.append(at);
            y = headerBottom(++page);
        }
        y += rowHeight() * (lines - at.line);
    };

    int g = -1;
    RowScope group;
    int groupPage = 0;
    QString label;
    QByteArray groupRaw;
    QVariant groupValue;
    if (groupField_ >= 0) groupStore_ = std::make_unique<RowStore>(4 + int(summed_.size()));
    auto endGroup = [&](int last) {
        group.last = last;
        for (int l = 0; l < t_.group.footer.size(); ++l)
            placeLine({g, 1 + headerLines + (last - group.first) + l}, t_.group.footer[l]);
        groupStore_->appendRow([&](int c) -> QVariant {
            switch (c) {
            case 0: return group.first;
            case 1: return group.last;
            case 2: return groupPage;
            case 3: return label;
            default: return group.sums[c - 4];
            }
        });
    };

    if (data_.rows && (details || !summed_.isEmpty())) {
        RowStore::Reader reader(*data_.rows);
        while (reader.next()) {
            const int r = reader.row();
            if (groupField_ >= 0 && (g < 0 || !reader.equals(groupField_, groupRaw, groupValue))) {
                if (g >= 0) endGroup(r);
                ++g;
                group = {r, r, QVector<double>(summed_.size(), 0.0)};
                groupRaw = reader.raw(groupField_).toByteArray();
                groupValue = reader.value(groupField_);
                // A group heading keeps at least its first line and one row with it.
                place({g, 0}, lineHeight(t_.group.header.value(0)) + rowHeight(), 0);
                groupPage = int(pageStarts_.size()) - 1;
                label = formatValue(groupValue, {});
                for (int l = 0; l < headerLines; ++l) placeLine({g, 1 + l}, t_.group.header[l]);
            }
            if (details) {
                const int lines = rowLines(r, [&](int field) { return reader.kept(field); });
                if (lines > 1) tallRows_.insert(r, lines);
                placeRow(g >= 0 ? BandPlace{g, 1 + headerLines + (r - group.first)} : BandPlace{0, r}, lines);
            }
            for (int k = 0; k < summed_.size(); ++k) {
                // A number is read in place; any other value as a QVariant.
                const RowStore::Kept kept = reader.kept(summed_[k]);
                double x = kept.number;
                if (kept.kind != RowStore::Kept::Number && !numericValue(reader.value(summed_[k]), x)) continue;
                all_.sums[k] += x;
                if (g >= 0) group.sums[k] += x;
            }
            // The pages are not known before the last row: the bar counts the rows.
            if ((r + 1) % kRowsPerProgress == 0)
                ui::reportProgress(QStringLiteral("%L1 pages laid out").arg(pageStarts_.size()), r + 1, rows);
        }
    }
    if (g >= 0) endGroup(rows);
    bodyGroups_ = groupField_ >= 0 ? g + 1 : (details && rows > 0 ? 1 : 0);
    for (int l = 0; l < t_.summary.size(); ++l) placeLine({bodyGroups_, l}, t_.summary[l]);
}

RowScope PagePlan::groupScope(int group) const
{
    if (groupField_ < 0 || group >= bodyGroups_) return all_;
    RowScope scope;
    scope.first = groupStore_->value(group, 0).toInt();
    scope.last = groupStore_->value(group, 1).toInt();
    scope.sums.reserve(summed_.size());
    for (int k = 0; k < summed_.size(); ++k) scope.sums.append(groupStore_->value(group, 4 + k).toDouble());
    return scope;
}

// The bands of a group: its start, heading lines, rows and total lines; the
// rows alone without grouping; past the groups, the summary lines.
int PagePlan::groupSteps(int group, const RowScope& scope) const
{
    if (group >= bodyGroups_) return int(t_.summary.size());
    const int rows = scope.last - scope.first;
    if (groupField_ < 0) return rows;
    return 1 + int(t_.group.header.size()) + rows + int(t_.group.footer.size());
}

// Walks the band sequence from a place.
class PagePlan::BandWalk {
public:
    BandWalk(const PagePlan& plan, BandPlace from) : p_(plan), at_(from) { enter(); }

    bool atEnd() const { return at_.group >= p_.bodyGroups_ && at_.step >= steps_; }
    BandPlace place() const { return at_; }
    const RowScope& scope() const { return scope_; }

    Band band() const
    {
        const int s = at_.step;
        if (at_.group >= p_.bodyGroups_) return {Band::Summary, s, 0};
        if (p_.groupField_ < 0) return {Band::Detail, 0, scope_.first + s};
        const int headerLines = int(p_.t_.group.header.size());
        const int rows = scope_.last - scope_.first;
        if (s == 0) return {Band::GroupStart, 0, 0};
        if (s <= headerLines) return {Band::GroupHeader, s - 1, 0};
        if (s <= headerLines + rows) return {Band::Detail, 0, scope_.first + s - 1 - headerLines};
        return {Band::GroupFooter, s - 1 - headerLines - rows, 0};
    }

    void next()
    {
        if (++at_.step < steps_ || at_.group >= p_.bodyGroups_) return;
        ++at_.group;
        at_.step = 0;
        enter();
    }

private:
    void enter()
    {
        scope_ = p_.groupScope(at_.group);
        steps_ = p_.groupSteps(at_.group, scope_);
    }

    const PagePlan& p_;
    BandPlace at_;
    RowScope scope_;
    int steps_ = 0;
};

GroupEntry PagePlan::group(int index) const
{
    if (index < 0 || index >= groupCount()) return {};
    return {groupStore_->value(index, 3).toString(), groupStore_->value(index, 2).toInt()};
}

double PagePlan::lineHeight(const TextLine& line) const
{
    if (const PictureDef* p = linePicture(line)) return p->twips.bottom() / kTwipsPerPoint;
    double h = t_.fontSize;
    for (const TextSegment& s : line) h = std::max(h, segmentSize(s));
    return h * kLineFactor;
}

const TextLine& PagePlan::bandLine(const Band& band) const
{
    static const TextLine none;
    switch (band.kind) {
    case Band::GroupHeader: return t_.group.header[band.line];
    case Band::GroupFooter: return t_.group.footer[band.line];
    case Band::Summary: return t_.summary[band.line];
    default: return none;
    }
}

// Where the body of a page starts, a hair below its headers.
double PagePlan::headerBottom(int page) const
{
    double h = top_;
    if (page == 0)
        for (const TextLine& l : t_.titleLines) h += lineHeight(l);
    for (const TextLine& l : t_.pageHeader) h += lineHeight(l);
    if (!t_.columns.isEmpty()) h += rowHeight() + kHeadingRuleGap;
    return h + 0.01;
}

int PagePlan::linesFitting(double y) const
{
    int lines = std::max(0, int((bodyBottom_ - y) / rowHeight()));
    while (lines > 0 && y + rowHeight() * lines > bodyBottom_) --lines;
    while (y + rowHeight() * (lines + 1) <= bodyBottom_) ++lines;
    return lines;
}

QStringList PagePlan::headings() const
{
    QStringList out;
    for (const ColumnDef& c : t_.columns) out.append(c.heading);
    return out;
}

const QStringList& PagePlan::headingCells() const
{
    if (!headingCells_) {
        QStringList cells = headings();
        for (int c = 0; c < cells.size(); ++c) cells[c] = fitted(c, cells[c], true);
        headingCells_ = std::move(cells);
    }
    return *headingCells_;
}

int PagePlan::detailCount() const
{
    return t_.columns.isEmpty() ? 0 : data_.rowCount();
}

// ---- texts --------------------------------------------------------------------

const QVector<PagePlan::Placeholder>& PagePlan::placeholders(const QString& text) const
{
    auto it = placeholders_.constFind(text);
    if (it != placeholders_.constEnd()) return *it;
    static const QRegularExpression re(QStringLiteral(R"(\{(=|\?|\$|sum:|count)([^}|]*)(?:\|([^}]*))?\})"));
    QVector<Placeholder> found;
    for (auto m = re.globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        Placeholder p;
        p.start = match.capturedStart();
        p.end = match.capturedEnd();
        p.whole = match.captured(0);
        p.name = match.captured(2);
        p.pattern = match.captured(3);
        const QString kind = match.captured(1);
        if (kind == u"=") {
            p.kind = Placeholder::Value;
            p.name = p.name.trimmed().toLower();
        } else if (kind == u"?") {
            p.kind = Placeholder::Parameter;
        } else if (kind == u"$") {
            p.kind = Placeholder::Field;
            p.name = p.name.trimmed();
        } else if (kind == u"sum:") {
            p.kind = Placeholder::Sum;
            p.name = p.name.trimmed();
            if (p.pattern.isEmpty()) p.pattern = QStringLiteral("#,##0.00");
        } else {
            p.kind = Placeholder::Count;
        }
        const bool printed = p.kind == Placeholder::Value && p.name == u"printed";
        if (printed && p.pattern.isEmpty()) p.pattern = QStringLiteral("mm/dd/yyyy hh:nn AMPM");
        p.format = ValueFormat(p.pattern);
        if (printed) p.printed = p.format.format(printed_);
        found.append(p);
    }
    return *placeholders_.insert(text, found);
}

double PagePlan::total(const RowScope& scope, int field) const
{
    const qsizetype k = summed_.indexOf(field);
    return k >= 0 && k < scope.sums.size() ? scope.sums[k] : 0.0;
}

QString PagePlan::expand(const QString& text, const RowScope& scope, int row, int page) const
{
    const QVector<Placeholder>& found = placeholders(text);
    if (found.isEmpty()) return text;
    QString out;
    qsizetype last = 0;
    for (const Placeholder& p : found) {
        out += QStringView(text).mid(last, p.start - last);
        last = p.end;
        switch (p.kind) {
        case Placeholder::Value:
            if (p.name == u"title") out += report_.title();
            else if (p.name == u"comments") out += report_.comments();
            else if (p.name == u"page") out += QString::number(page + 1);
            else if (p.name == u"pages") out += QString::number(pageCount());
            else if (p.name == u"printed") out += p.printed;
            else out += p.whole;
            break;
        case Placeholder::Parameter: out += p.format.format(report_.value(p.name)); break;
        case Placeholder::Field: {
            const int f = data_.fieldIndex(p.name);
            if (f >= 0) out += p.format.format(data_.value(row, f));
            break;
        }
        case Placeholder::Sum: {
            const int f = data_.fieldIndex(p.name);
            out += p.format.format(f >= 0 ? total(scope, f) : 0.0);
            break;
        }
        case Placeholder::Count: out += QString::number(scope.last - scope.first); break;
        }
    }
    out += QStringView(text).mid(last);
    return out;
}

bool PagePlan::isPageFurniture(const TextSegment& segment) const
{
    for (const Placeholder& p : placeholders(segment.text))
        if (p.kind == Placeholder::Value && (p.name == u"page" || p.name == u"pages" || p.name == u"printed"))
            return true;
    return false;
}

QString PagePlan::lineText(const TextLine& line, const RowScope& scope, int row, bool dropPageFurniture) const
{
    QStringList parts;
    for (const TextSegment& s : line) {
        if (dropPageFurniture && isPageFurniture(s)) continue;
        const QString text = expand(s.text, scope, row, 0).trimmed();
        if (!text.isEmpty()) parts.append(text);
    }
    return parts.join(u' ');
}

const PagePlan::Metrics& PagePlan::metrics(double pointSize, bool bold) const
{
    for (const auto& m : metrics_)
        if (m->size == pointSize && m->bold == bold) return *m;
    // Measured at 72 dots per inch, so that a point is a unit.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(72 / 0.0254));
        image.setDotsPerMeterY(qRound(72 / 0.0254));
        return image;
    }();
    QFont font(t_.fontFamily);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    metrics_.push_back(std::make_unique<Metrics>(font, &device, pointSize, bold));
    return *metrics_.back();
}

QString PagePlan::elide(const QString& text, double pointSize, bool bold, double width) const
{
    return elide(text, metrics(pointSize, bold), width);
}

QString PagePlan::elide(const QString& text, const Metrics& m, double width)
{
    return fits(text, m, width) ? text : m.metrics.elidedText(text, Qt::ElideRight, width);
}

bool PagePlan::fits(const QString& text, const Metrics& m, double width)
{
    // Most texts are short and plain (printable ASCII): their advances, with
    // room to spare for kerning, tell that they fit without shaping them. A
    // text no longer than the widest character allows fits outright; any
    // other is measured in the same pass that finds it plain.
    auto plain = [](char16_t u) { return u >= 32 && u < 127; };
    const double room = width * 0.97;
    if (text.size() * m.widest * (1 + 1e-9) <= room) {
        if (std::all_of(text.cbegin(), text.cend(), [&](QChar c) { return plain(c.unicode()); })) return true;
    } else {
        double estimate = 0;
        bool measured = true;
        for (const QChar c : text) {
            if (!plain(c.unicode())) {
                measured = false;
                break;
            }
            estimate += m.advance[c.unicode()];
        }
        if (measured && estimate <= room) return true;
    }
    return m.metrics.horizontalAdvance(text) <= width;
}

QStringList PagePlan::wrap(const QString& text, const Metrics& m, double width)
{
    if (fits(text, m, width)) return {text};
    QStringList lines;
    QString line;
    for (QString word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        // A join as long as the text is the text, measured whole just now.
        if (longer.size() != text.size() && fits(longer, m, width)) {
            line = longer;
            continue;
        }
        const bool alone = line.isEmpty(); // and so measured just now
        if (!alone) lines.append(std::exchange(line, QString()));
        // A word wider than the width goes on over the lines it needs.
        if (alone || !fits(word, m, width)) {
            lines += breakWord(word, m.font, m.device, width, m.advance,
                               [&](const QString& piece) { return fits(piece, m, width); });
            word = lines.takeLast();
        }
        line = word;
    }
    if (!line.isEmpty()) lines.append(line);
    return lines;
}

QStringList PagePlan::cellLines(int column, const QString& text) const
{
    if (text.isEmpty()) return {};
    if (!wraps_[column]) return {text};
    if (!detailMetrics_) detailMetrics_ = &metrics(t_.fontSize, false);
    return wrap(text, *detailMetrics_, cellWidth(column));
}

const QVector<QStringList>& PagePlan::linesOfCells(int row, const RowStore::KeptRow& kept) const
{
    if (goesOnRow_ != row) {
        goesOnLines_.clear();
        for (int c = 0; c < t_.columns.size(); ++c)
            goesOnLines_.append(cellLines(c, detailText(kept[columnFields_[c]], row, c)));
        goesOnRow_ = row;
    }
    return goesOnLines_;
}

int PagePlan::rowLines(int row, const std::function<RowStore::Kept(int field)>& value) const
{
    if (!detailMetrics_) detailMetrics_ = &metrics(t_.fontSize, false);
    int lines = 1;
    for (int c = 0; c < wraps_.size(); ++c) {
        if (!wraps_[c]) continue;
        const RowStore::Kept v = value(columnFields_[c]);
        if (v.kind == RowStore::Kept::Null) continue;
        // Most texts are plain: the advances of their bytes tell that they fit,
        // with room to spare for kerning.
        if (v.kind == RowStore::Kept::Text && columnFormats_[c].printsTextAsIs()) {
            double estimate = 0;
            bool plain = true;
            for (const char b : v.utf8) {
                if (b < 32 || b >= 127) {
                    plain = false;
                    break;
                }
                estimate += detailMetrics_->advance[uchar(b)];
            }
            if (plain && estimate <= cellWidth(c) * 0.97)
                continue;
        }
        lines = std::max(lines, int(cellLines(c, detailText(v, row, c)).size()));
    }
    return lines;
}

QVector<QVariant> PagePlan::rowValues(int row) const
{
    QVector<QVariant> values;
    values.reserve(columnFields_.size());
    for (const int f : columnFields_)
        values.append(data_.value(row, f));
    return values;
}

QStringList PagePlan::rowTexts(const QVector<QVariant>& values) const
{
    QStringList texts;
    texts.reserve(values.size());
    for (int c = 0; c < values.size(); ++c) texts.append(columnFormats_[c].format(values[c]));
    return texts;
}

QString PagePlan::fitted(int column, const QString& text, bool bold) const
{
    if (t_.columns[column].align == Align::Right) return text;
    return elide(text, t_.fontSize, bold, cellWidth(column));
}

// The texts a column printed lately, by the value printed (a date's day, a
// number's bits), as the column formats them: the same dates and figures
// come back row after row, and each is formatted once while it stays.
template <typename Format>
std::optional<QString> PagePlan::recentText(int columnIndex, quint8 kind, quint64 key, Format&& format) const
{
    if (recent_.size() != size_t(columnFields_.size())) recent_.resize(size_t(columnFields_.size()));
    auto& column = recent_[size_t(columnIndex)];
    if (!column) column = std::make_unique<std::array<Recent, kRecent>>();
    Recent& slot = (*column)[(key * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(unsigned(kRecent)))];
    if (slot.kind == kind && slot.key == key) return slot.text;
    std::optional<QString> text = format();
    if (text) slot = {key, kind, *text};
    return text;
}

QString PagePlan::detailText(const RowStore::Kept& v, int row, int c) const
{
    const int f = columnFields_[c];
    const ValueFormat& format = columnFormats_[c];
    std::optional<QString> text;
    switch (v.kind) {
    case RowStore::Kept::Null: return {};
    case RowStore::Kept::Text:
        if (format.printsTextAsIs()) return db::textFromUtf8(v.utf8.data(), int(v.utf8.size()));
        break;
    case RowStore::Kept::Date:
        text = recentText(c, v.kind, quint64(v.date.toJulianDay()), [&] { return format.formatDate(v.date); });
        break;
    case RowStore::Kept::Number:
        // Keyed by the number's bits: -0 and 0 apart, as a format may print them.
        text = recentText(c, v.kind, std::bit_cast<quint64>(v.number), [&] { return format.formatFigure(v.number); });
        break;
    case RowStore::Kept::Other: break;
    }
    return text ? *std::move(text) : format.format(data_.value(row, f));
}

int PagePlan::detailColumnOf(const QString& field) const
{
    const int f = data_.fieldIndex(field);
    return f < 0 ? -1 : int(columnFields_.indexOf(f));
}

std::optional<double> PagePlan::figure(const Placeholder& p, const RowScope& scope, int row) const
{
    QVariant value;
    switch (p.kind) {
    case Placeholder::Sum: {
        const int f = data_.fieldIndex(p.name);
        value = f >= 0 ? total(scope, f) : 0.0;
        break;
    }
    case Placeholder::Field: {
        const int f = data_.fieldIndex(p.name);
        if (f >= 0) value = data_.value(row, f);
        break;
    }
    case Placeholder::Parameter: value = report_.value(p.name); break;
    default: return std::nullopt;
    }
    // A number held as such; a text that reads as one (a code, a slip
    // number) stays a text.
    double x = 0;
    if (value.metaType().id() == qMetaTypeId<qint16>())
        x = value.value<qint16>();
    else if (value.isNull() || value.typeId() == QMetaType::QString || value.typeId() == QMetaType::Bool
             || !numericValue(value, x))
        return std::nullopt;
    // The value the paper shows: the printed text read back.
    bool ok = false;
    const double printed = QString(p.format.format(x)).remove(u',').toDouble(&ok);
    return ok ? printed : x;
}

int PagePlan::amountColumn() const
{
    for (int c = int(t_.columns.size()) - 1; c >= 0; --c)
        if (t_.columns[c].align == Align::Right) return c;
    return -1;
}

QVector<ReportRow> PagePlan::totalRows(const TextLine& line, const RowScope& scope, int row) const
{
    ReportRow style;
    for (const TextSegment& s : line) {
        style.bold = style.bold || s.bold;
        style.italic = style.italic || s.italic;
    }
    QVector<ReportRow> rows;
    auto put = [](ReportRow& r, int col, const QString& text, const QVariant& value) {
        while (r.cells.size() <= col) {
            r.cells.append(QString());
            r.values.append(QVariant());
        }
        r.cells[col] = text;
        r.values[col] = value;
    };
    auto figureOf = [&](const QString& text) -> std::optional<double> {
        const QVector<Placeholder>& found = placeholders(text);
        if (found.size() != 1 || found[0].start != 0 || found[0].end != text.size()) return std::nullopt;
        return figure(found[0], scope, row);
    };
    if (isColumnsLine(line)) {
        ReportRow r = style;
        bool any = false;
        for (int c = 0; c < line.size(); ++c) {
            const QString text = expand(line[c].text, scope, row, 0).trimmed();
            const std::optional<double> x = figureOf(line[c].text);
            put(r, c, text, x ? QVariant(*x) : QVariant());
            any = any || !text.isEmpty();
        }
        if (any) rows.append(r);
        return rows;
    }
    // The line as the paper reads it, in order: each figure with the words
    // printed just before it in its piece of the line, and the words no
    // figure follows.
    struct Piece {
        QString words;
        QString text; // the figure as printed; empty for words alone
        double value = 0;
        int column = -1;
        bool figure = false;
    };
    QVector<Piece> pieces;
    for (const TextSegment& s : line) {
        QString words;
        qsizetype last = 0;
        for (const Placeholder& p : placeholders(s.text)) {
            words += QStringView(s.text).mid(last, p.start - last);
            last = p.end;
            const QString printed = expand(p.whole, scope, row, 0);
            const std::optional<double> x = figure(p, scope, row);
            if (!x) {
                words += printed;
                continue;
            }
            const int column = p.kind == Placeholder::Parameter ? -1 : detailColumnOf(p.name);
            pieces.append({words.simplified(), printed, *x, column, true});
            words.clear();
        }
        words += QStringView(s.text).mid(last);
        if (!words.simplified().isEmpty()) pieces.append({words.simplified(), {}, 0, -1, false});
    }
    if (std::none_of(pieces.cbegin(), pieces.cend(), [](const Piece& p) { return p.figure; })) {
        const QString text = lineText(line, scope, row, false);
        if (text.isEmpty()) return rows;
        ReportRow r = style;
        put(r, 0, text, QVariant());
        rows.append(r);
        return rows;
    }
    // Each figure in the column of the field it adds up, a figure of no
    // column (a parameter's, a field's not shown) under the last column of
    // amounts, and its words in the cell just before it, as the paper puts
    // them. A figure whose cells another figure of the row took starts a row
    // of its own below, so that no figure stands under another column's
    // heading and none is parted from its words. Words no figure follows
    // take the next free cell.
    const bool right = std::all_of(line.cbegin(), line.cend(),
                                   [](const TextSegment& s) { return s.align == Align::Right; });
    const int amounts = amountColumn();
    rows.append(style);
    int next = 0;
    for (const Piece& p : pieces) {
        if (!p.figure) {
            put(rows.last(), next++, p.words, QVariant());
            continue;
        }
        const bool labelled = !p.words.isEmpty();
        int col = p.column >= 0 ? p.column : amounts;
        if (col < 0 || (labelled && col == 0)) {
            col = next + (labelled ? 1 : 0); // no column to stand in: it reads on from what is before it
        } else if (col - (labelled ? 1 : 0) < next) {
            rows.append(style);
            rows.last().continued = true;
            next = 0;
        }
        if (labelled) {
            put(rows.last(), col - 1, p.words, QVariant());
            if (right && col - 1 > next) rows.last().labelCells.append(col - 1);
        }
        put(rows.last(), col, p.text, p.value);
        next = col + 1;
    }
    return rows;
}

// ---- pages ----------------------------------------------------------------------

class PagePlan::PageBuilder {
public:
    PageBuilder(const PagePlan& plan, int index) : p_(plan), index_(index), y_(plan.top_) {}

    Page build()
    {
        // About as many items as the last page built: room given at once.
        page_.items.reserve(p_.itemsPerPage_);
        if (index_ == 0)
            for (const TextLine& l : p_.t_.titleLines) line(l, p_.all_, 0);
        for (const TextLine& l : p_.t_.pageHeader) line(l, p_.all_, 0);
        headings();
        const BandPlace start = p_.pageStarts_[index_];
        const BandPlace end = index_ + 1 < p_.pageCount() ? p_.pageStarts_[index_ + 1] : BandPlace{-1, 0, 0};
        for (BandWalk walk(p_, {start.group, start.step}); !walk.atEnd(); walk.next()) {
            const BandPlace at = walk.place();
            if (at == end) break;
            // A row that goes on over pages prints the lines between them.
            const bool goesOn = end.line > 0 && at.group == end.group && at.step == end.step;
            band(walk.band(), walk.scope(), at == BandPlace{start.group, start.step} ? start.line : 0,
                 goesOn ? end.line : std::numeric_limits<int>::max());
            if (goesOn) break;
        }
        y_ = p_.bodyBottom_;
        for (const TextLine& l : p_.t_.pageFooter) line(l, p_.all_, 0);
        p_.itemsPerPage_ = page_.items.size();
        return std::move(page_);
    }

private:
    // A detail row's lines [from, to) only.
    void band(const Band& b, const RowScope& group, int from, int to)
    {
        switch (b.kind) {
        case Band::GroupStart: return;
        case Band::Detail: return details(b.row, from, to);
        case Band::Summary: return line(p_.bandLine(b), p_.all_, 0);
        default: return line(p_.bandLine(b), group, group.first);
        }
    }

    // The picture scaled to fit its box keeping its proportions, centred there.
    // A missing or unreadable file prints nothing: its space stays empty.
    void picture(const PictureDef& picture)
    {
        const QImage image = p_.pictures_.value(picture.file);
        if (image.isNull()) return;
        const QRectF box(p_.left_ + picture.twips.left() / kTwipsPerPoint, y_ + picture.twips.top() / kTwipsPerPoint,
                         picture.twips.width() / kTwipsPerPoint, picture.twips.height() / kTwipsPerPoint);
        QSizeF fitted = QSizeF(image.size());
        fitted.scale(box.size(), Qt::KeepAspectRatio);
        PageItem item;
        item.kind = PageItem::Picture;
        item.rect = QRectF(QPointF(), fitted);
        item.rect.moveCenter(box.center());
        item.image = image;
        page_.items.append(item);
    }

    void line(const TextLine& l, const RowScope& scope, int row)
    {
        const double h = p_.lineHeight(l);
        if (const PictureDef* pic = linePicture(l)) {
            picture(*pic);
            y_ += h;
            return;
        }
        if (isColumnsLine(l)) {
            cellsOfLine(l, scope, row, h);
            y_ += h;
            return;
        }
        for (const TextSegment& s : l) {
            PageItem item;
            item.rect = QRectF(p_.left_, y_, p_.right_ - p_.left_, h);
            item.align = s.align;
            item.bold = s.bold;
            item.italic = s.italic;
            item.size = p_.segmentSize(s);
            item.text = p_.elide(p_.expand(s.text, scope, row, index_), item.size, item.bold, item.rect.width());
            if (!item.text.isEmpty()) page_.items.append(std::move(item));
        }
        y_ += h;
    }

    // Each cell of a columns line in its detail column, aligned as the column.
    void cellsOfLine(const TextLine& l, const RowScope& scope, int row, double h)
    {
        double x = p_.left_;
        for (int c = 0; c < p_.t_.columns.size() && c < l.size(); ++c) {
            PageItem item;
            item.rect = QRectF(x + kCellPadding, y_, p_.columnWidths_[c] - 2 * kCellPadding, h);
            item.align = p_.t_.columns[c].align;
            item.bold = l[c].bold;
            item.italic = l[c].italic;
            item.size = p_.segmentSize(l[c]);
            const QString text = p_.expand(l[c].text, scope, row, index_);
            item.text = item.align == Align::Right ? text : p_.elide(text, item.size, item.bold, item.rect.width());
            if (!item.text.isEmpty()) page_.items.append(std::move(item));
            x += p_.columnWidths_[c];
        }
    }

    // A detail row: each value in its column, as printed there, a long text
    // on as many lines as its row was given; of those, the lines [from, to).
    void details(int row, int from, int to)
    {
        const RowStore::KeptRow kept = p_.data_.rows ? p_.data_.rows->keptRow(row) : RowStore::KeptRow();
        // A row of one line: each of its texts fits its cell.
        const int rowLines = p_.linesOfRow(row);
        to = std::min(to, rowLines);
        const bool goesOn = from > 0 || to < rowLines;
        double x = p_.left_;
        for (int c = 0; c < p_.t_.columns.size(); ++c) {
            // Outside the rows, or without the column's field: no value.
            if (rowLines == 1) {
                cell(c, x, p_.detailText(kept[p_.columnFields_[c]], row, c), false);
            } else {
                QStringList own;
                const QStringList& lines = goesOn ? p_.linesOfCells(row, kept)[c]
                                                  : (own = p_.cellLines(c, p_.detailText(kept[p_.columnFields_[c]], row, c)));
                for (int l = from; l < std::min(to, int(lines.size())); ++l)
                    cell(c, x, lines[l], false, y_ + (l - from) * p_.rowHeight());
            }
            x += p_.columnWidths_[c];
        }
        y_ += p_.rowHeight() * (to - from);
    }

    // A cell's text in its column, at x (and y); a cell that shows nothing is
    // left out.
    void cell(int c, double x, QString text, bool bold) { cell(c, x, std::move(text), bold, y_); }
    void cell(int c, double x, QString text, bool bold, double y)
    {
        if (text.isEmpty()) return;
        PageItem& item = page_.items.emplaceBack();
        item.rect = QRectF(x + kCellPadding, y, p_.cellWidth(c), p_.rowHeight());
        item.align = p_.t_.columns[c].align;
        item.bold = bold;
        item.size = p_.t_.fontSize;
        item.text = std::move(text);
    }

    void headings()
    {
        if (p_.t_.columns.isEmpty()) return;
        const QStringList& texts = p_.headingCells();
        double x = p_.left_;
        for (int c = 0; c < texts.size(); ++c) {
            cell(c, x, texts[c], true);
            x += p_.columnWidths_[c];
        }
        y_ += p_.rowHeight();
        PageItem rule;
        rule.kind = PageItem::Rule;
        rule.rect = QRectF(p_.left_, y_ + 1, p_.right_ - p_.left_, 0);
        page_.items.append(rule);
        y_ += kHeadingRuleGap;
    }

    const PagePlan& p_;
    const int index_;
    double y_;
    Page page_;
};

Page PagePlan::page(int index) const
{
    return PageBuilder(*this, index).build();
}

// ---- rows -------------------------------------------------------------------------

void PagePlan::forEachRow(const std::function<void(const ReportRow&)>& visit) const
{
    auto textRow = [&](ReportRow::Kind kind, const TextLine& line, const RowScope& scope, int row, bool pageHeader) {
        if (linePicture(line)) return;
        if (isColumnsLine(line)) {
            for (ReportRow& r : totalRows(line, scope, row)) {
                r.kind = kind;
                visit(r);
            }
            return;
        }
        ReportRow r;
        r.kind = kind;
        const QString text = lineText(line, scope, row, pageHeader);
        if (text.isEmpty()) return;
        r.cells = QStringList{text};
        for (const TextSegment& s : line) {
            r.bold = r.bold || s.bold;
            r.italic = r.italic || s.italic;
        }
        visit(r);
    };
    // A total's line keeps its figures as numbers.
    auto totalLine = [&](ReportRow::Kind kind, const TextLine& line, const RowScope& scope, int row) {
        if (linePicture(line)) return;
        for (ReportRow& r : totalRows(line, scope, row)) {
            r.kind = kind;
            visit(r);
        }
    };
    for (const TextLine& l : t_.titleLines) textRow(ReportRow::Title, l, all_, 0, false);
    for (const TextLine& l : t_.pageHeader) textRow(ReportRow::Title, l, all_, 0, true);
    if (!t_.columns.isEmpty()) {
        ReportRow r;
        r.kind = ReportRow::Headings;
        r.cells = headings();
        r.bold = true;
        visit(r);
    }
    for (BandWalk walk(*this, BandPlace{}); !walk.atEnd(); walk.next()) {
        const Band b = walk.band();
        const RowScope& group = walk.scope();
        switch (b.kind) {
        case Band::GroupStart: break;
        case Band::Detail: {
            ReportRow r;
            r.values = rowValues(b.row);
            r.cells = rowTexts(r.values);
            visit(r);
            break;
        }
        case Band::GroupHeader: textRow(ReportRow::GroupHeading, bandLine(b), group, group.first, false); break;
        case Band::GroupFooter: totalLine(ReportRow::GroupTotal, bandLine(b), group, group.first); break;
        case Band::Summary: totalLine(ReportRow::Summary, bandLine(b), all_, 0); break;
        }
    }
}

} // namespace report
