#include "platform/report/Document.h"

#include "platform/db/TsqlValues.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateFiles.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegularExpression>

namespace report {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kLineFactor = 1.45; // line height per point of font size
constexpr double kTwipsPerPoint = 20;
// Stands in for the page count until the last page is known.
const QString kPagesMarker = QStringLiteral("\uE000pages\uE000");

// "mm/dd/yyyy hh:nn AMPM" (the runtime's date patterns) as a Qt pattern.
QString qtDatePattern(const QString& pattern)
{
    QString out;
    bool afterHour = false;
    for (int i = 0; i < pattern.size();) {
        auto run = [&](QChar c) {
            int n = 0;
            while (i + n < pattern.size() && pattern[i + n].toLower() == c) ++n;
            return n;
        };
        const QChar c = pattern[i].toLower();
        if (pattern.mid(i, 5).compare(QStringLiteral("AM/PM"), Qt::CaseInsensitive) == 0) {
            out += QStringLiteral("AP");
            i += 5;
        } else if (pattern.mid(i, 4).compare(QStringLiteral("AMPM"), Qt::CaseInsensitive) == 0) {
            out += QStringLiteral("AP");
            i += 4;
        } else if (c == u'y') {
            const int n = run(c);
            out += n >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
            i += n;
        } else if (c == u'm') {
            const int n = run(c);
            out += afterHour ? QStringLiteral("mm") : (n >= 2 ? QStringLiteral("MM") : QStringLiteral("M"));
            afterHour = false;
            i += n;
        } else if (c == u'n') {
            const int n = run(c);
            out += QStringLiteral("mm");
            i += n;
        } else if (c == u'd') {
            const int n = run(c);
            out += QString(n, u'd');
            i += n;
        } else if (c == u'h') {
            const int n = run(c);
            out += n >= 2 ? QStringLiteral("hh") : QStringLiteral("h");
            afterHour = true;
            i += n;
        } else if (c == u's') {
            const int n = run(c);
            out += n >= 2 ? QStringLiteral("ss") : QStringLiteral("s");
            i += n;
        } else {
            if (pattern[i].isLetter()) out += u'\'' + QString(pattern[i]) + u'\'';
            else out += pattern[i];
            ++i;
        }
    }
    return out;
}

bool isDatePattern(const QString& pattern)
{
    return pattern.contains(u'y', Qt::CaseInsensitive) || pattern.contains(u'd', Qt::CaseInsensitive) ||
           pattern.contains(u'h', Qt::CaseInsensitive);
}

std::optional<QDateTime> asDateTime(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return db::tsql::parseDateTime(v.toString().trimmed());
}

bool isNumeric(const QVariant& v, double& x)
{
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        x = v.toDouble();
        return true;
    default:
        break;
    }
    if (v.typeId() == QMetaType::QString && vb::isNumeric(v.toString())) {
        x = vb::val(v.toString());
        return true;
    }
    return false;
}

struct Scope {
    int first = 0; // rows [first, last)
    int last = 0;
};

class Layouter {
public:
    Layouter(const Report& report, const QDateTime& printed)
        : report_(report), t_(report.definition()), data_(report.data()), printed_(printed)
    {
        doc_.name = t_.baseName;
        doc_.title = report.title();
        doc_.comments = report.comments();
        doc_.fontFamily = t_.fontFamily;
        doc_.pageSize = t_.pageSizeMm * kPointsPerMm;
        left_ = t_.marginsMm.left() * kPointsPerMm;
        right_ = doc_.pageSize.width() - t_.marginsMm.right() * kPointsPerMm;
        top_ = t_.marginsMm.top() * kPointsPerMm;
        bottom_ = doc_.pageSize.height() - t_.marginsMm.bottom() * kPointsPerMm;
        metricsDevice_ = QImage(1, 1, QImage::Format_RGB32);
        metricsDevice_.setDotsPerMeterX(qRound(72 / 0.0254));
        metricsDevice_.setDotsPerMeterY(qRound(72 / 0.0254));
    }

    Document run()
    {
        const Scope all{0, int(data_.rows.size())};
        for (const ColumnDef& c : t_.columns) doc_.headings.append(c.heading);
        double footerHeight = 0;
        for (const TextLine& l : t_.pageFooter) footerHeight += lineHeight(l);
        bodyBottom_ = bottom_ - footerHeight;

        startPage(all);
        for (const TextLine& l : t_.titleLines)
            if (!linePicture(l)) doc_.headerLines.append(lineText(l, all, 0));
        for (const TextLine& l : t_.pageHeader)
            if (!linePicture(l)) doc_.headerLines.append(lineText(l, all, 0));

        const int groupField = t_.group.field.isEmpty() ? -1 : data_.fieldIndex(t_.group.field);
        if (!t_.columns.isEmpty()) {
            Scope group{0, 0};
            for (int r = 0; r < all.last; ++r) {
                if (groupField >= 0 && (r == 0 || data_.rows[r][groupField] != data_.rows[r - 1][groupField])) {
                    if (r > 0) emitLines(t_.group.footer, group, group.first);
                    group = {r, r + 1};
                    while (group.last < all.last && data_.rows[group.last][groupField] == data_.rows[r][groupField])
                        ++group.last;
                    ensureSpace(lineHeight(t_.group.header.value(0)) + rowHeight(), all);
                    doc_.groups.append({formatValue(data_.rows[r][groupField], {}), int(doc_.pages.size()) - 1});
                    emitLines(t_.group.header, group, r);
                }
                emitRow(r, all);
            }
            if (groupField >= 0 && all.last > 0) emitLines(t_.group.footer, group, group.first);
        }
        for (const TextLine& l : t_.summary)
            if (!linePicture(l)) doc_.summaryLines.append(lineText(l, all, 0));
        emitLines(t_.summary, all, 0);
        finishPage(all);

        const QString pages = QString::number(doc_.pages.size());
        for (Page& p : doc_.pages)
            for (PageItem& item : p.items) item.text.replace(kPagesMarker, pages);
        return std::move(doc_);
    }

private:
    double size(const TextSegment& s) const { return s.size > 0 ? s.size : t_.fontSize; }
    double lineHeight(const TextLine& line) const
    {
        if (const PictureDef* p = linePicture(line)) return p->twips.bottom() / kTwipsPerPoint;
        double h = t_.fontSize;
        for (const TextSegment& s : line) h = std::max(h, size(s));
        return h * kLineFactor;
    }
    double rowHeight() const { return t_.fontSize * kLineFactor; }

    QFont font(double pointSize, bool bold, bool italic) const
    {
        QFont f(t_.fontFamily);
        f.setPointSizeF(pointSize);
        f.setBold(bold);
        f.setItalic(italic);
        return f;
    }
    QString elide(const QString& text, double pointSize, bool bold, double width) const
    {
        const QFontMetricsF fm(font(pointSize, bold, false), const_cast<QImage*>(&metricsDevice_));
        return fm.elidedText(text, Qt::ElideRight, width);
    }

    QString expand(const QString& text, const Scope& scope, int row) const
    {
        static const QRegularExpression re(QStringLiteral(R"(\{(=|\?|\$|sum:|count)([^}|]*)(?:\|([^}]*))?\})"));
        QString out;
        qsizetype last = 0;
        for (auto it = re.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            out += QStringView(text).mid(last, m.capturedStart() - last);
            last = m.capturedEnd();
            const QString kind = m.captured(1);
            const QString name = m.captured(2);
            const QString pattern = m.captured(3);
            if (kind == u"=") {
                const QString key = name.trimmed().toLower();
                if (key == u"title") out += report_.title();
                else if (key == u"comments") out += report_.comments();
                else if (key == u"page") out += QString::number(doc_.pages.size());
                else if (key == u"pages") out += kPagesMarker;
                else if (key == u"printed")
                    out += formatValue(printed_, pattern.isEmpty() ? QStringLiteral("mm/dd/yyyy hh:nn AMPM") : pattern);
                else out += m.captured(0);
            } else if (kind == u"?") {
                out += formatValue(report_.value(name), pattern);
            } else if (kind == u"$") {
                const int f = data_.fieldIndex(name.trimmed());
                if (f >= 0 && row >= 0 && row < data_.rows.size() && f < data_.rows[row].size())
                    out += formatValue(data_.rows[row][f], pattern);
            } else if (kind == u"sum:") {
                const int f = data_.fieldIndex(name.trimmed());
                double total = 0;
                for (int r = scope.first; f >= 0 && r < scope.last; ++r) {
                    double x = 0;
                    if (f < data_.rows[r].size() && isNumeric(data_.rows[r][f], x)) total += x;
                }
                out += formatValue(total, pattern.isEmpty() ? QStringLiteral("#,##0.00") : pattern);
            } else if (kind == u"count") {
                out += QString::number(scope.last - scope.first);
            }
        }
        out += QStringView(text).mid(last);
        return out;
    }

    QString lineText(const TextLine& line, const Scope& scope, int row) const
    {
        QStringList parts;
        for (const TextSegment& s : line) {
            const QString text = expand(s.text, scope, row).trimmed();
            if (!text.isEmpty()) parts.append(text);
        }
        return parts.join(u' ').replace(kPagesMarker, QStringLiteral("?"));
    }

    // The picture as the file holds it now (read once, so every page shows the
    // same), scaled to fit its box keeping its proportions and centred there.
    // A missing or unreadable file prints nothing: its space stays empty.
    void emitPicture(const PictureDef& picture)
    {
        if (!pictures_.contains(picture.file)) {
            const QString path = findReportFile(t_.folder(), picture.file);
            pictures_.insert(picture.file, path.isEmpty() ? QImage() : QImage(path));
        }
        const QImage image = pictures_.value(picture.file);
        if (image.isNull()) return;
        const QRectF box(left_ + picture.twips.left() / kTwipsPerPoint, y_ + picture.twips.top() / kTwipsPerPoint,
                         picture.twips.width() / kTwipsPerPoint, picture.twips.height() / kTwipsPerPoint);
        QSizeF fitted = QSizeF(image.size());
        fitted.scale(box.size(), Qt::KeepAspectRatio);
        PageItem item;
        item.kind = PageItem::Picture;
        item.rect = QRectF(QPointF(), fitted);
        item.rect.moveCenter(box.center());
        item.image = image;
        page().items.append(item);
    }

    void emitLine(const TextLine& line, const Scope& scope, int row)
    {
        const double h = lineHeight(line);
        if (const PictureDef* p = linePicture(line)) {
            emitPicture(*p);
            y_ += h;
            return;
        }
        for (const TextSegment& s : line) {
            PageItem item;
            item.rect = QRectF(left_, y_, right_ - left_, h);
            item.align = s.align;
            item.bold = s.bold;
            item.italic = s.italic;
            item.size = size(s);
            item.text = elide(expand(s.text, scope, row), item.size, item.bold, item.rect.width());
            if (!item.text.isEmpty()) page().items.append(item);
        }
        y_ += h;
    }

    void emitLines(const QVector<TextLine>& lines, const Scope& scope, int row)
    {
        for (const TextLine& l : lines) {
            ensureSpace(lineHeight(l), scope);
            emitLine(l, scope, row);
        }
    }

    QVector<double> columnWidths() const
    {
        double total = 0;
        for (const ColumnDef& c : t_.columns) total += c.width;
        QVector<double> widths;
        for (const ColumnDef& c : t_.columns) widths.append((right_ - left_) * c.width / total);
        return widths;
    }

    void emitCells(const QStringList& texts, bool bold)
    {
        const QVector<double> widths = columnWidths();
        double x = left_;
        const double h = rowHeight();
        constexpr double pad = 2;
        for (int c = 0; c < t_.columns.size(); ++c) {
            PageItem item;
            item.rect = QRectF(x + pad, y_, widths[c] - 2 * pad, h);
            item.align = t_.columns[c].align;
            item.bold = bold;
            item.size = t_.fontSize;
            // Amounts are never cut short; text that does not fit ends in an ellipsis.
            item.text = item.align == Align::Right ? texts.value(c)
                                                   : elide(texts.value(c), item.size, bold, item.rect.width());
            if (!item.text.isEmpty()) page().items.append(item);
            x += widths[c];
        }
        y_ += h;
    }

    void emitColumnHeadings()
    {
        if (t_.columns.isEmpty()) return;
        emitCells(doc_.headings, true);
        PageItem rule;
        rule.kind = PageItem::Rule;
        rule.rect = QRectF(left_, y_ + 1, right_ - left_, 0);
        page().items.append(rule);
        y_ += 3;
    }

    void emitRow(int r, const Scope& all)
    {
        ensureSpace(rowHeight(), all);
        QStringList texts;
        QVector<QVariant> values;
        for (const ColumnDef& c : t_.columns) {
            const int f = data_.fieldIndex(c.field);
            const QVariant v = f >= 0 && f < data_.rows[r].size() ? data_.rows[r][f] : QVariant();
            values.append(v);
            texts.append(formatValue(v, c.format));
        }
        doc_.values.append(values);
        doc_.cells.append(texts);
        emitCells(texts, false);
    }

    Page& page() { return doc_.pages.last(); }

    void startPage(const Scope& all)
    {
        doc_.pages.append(Page());
        y_ = top_;
        if (doc_.pages.size() == 1)
            for (const TextLine& l : t_.titleLines) emitLine(l, all, 0);
        for (const TextLine& l : t_.pageHeader) emitLine(l, all, 0);
        emitColumnHeadings();
    }

    void finishPage(const Scope& all)
    {
        y_ = bodyBottom_;
        for (const TextLine& l : t_.pageFooter) emitLine(l, all, 0);
    }

    void ensureSpace(double height, const Scope& all)
    {
        // A page that holds nothing below its headers takes the line anyway.
        if (y_ + height <= bodyBottom_ || y_ <= headerBottom()) return;
        finishPage(all);
        startPage(all);
    }

    double headerBottom() const
    {
        double h = top_;
        if (doc_.pages.size() == 1)
            for (const TextLine& l : t_.titleLines) h += lineHeight(l);
        for (const TextLine& l : t_.pageHeader) h += lineHeight(l);
        if (!t_.columns.isEmpty()) h += rowHeight() + 3;
        return h + 0.01;
    }

    const Report& report_;
    const Template& t_;
    const DataSet& data_;
    QDateTime printed_;
    Document doc_;
    QImage metricsDevice_;
    QHash<QString, QImage> pictures_; // by file name, as read for this layout
    double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0, bodyBottom_ = 0, y_ = 0;
};

} // namespace

QString formatValue(const QVariant& value, const QString& pattern)
{
    if (!value.isValid() || value.isNull()) return {};
    if (!pattern.isEmpty() && isDatePattern(pattern)) {
        if (const auto dt = asDateTime(value)) return dt->toString(qtDatePattern(pattern));
        return value.toString();
    }
    double x = 0;
    if (!pattern.isEmpty() && isNumeric(value, x)) return vb::format(x, pattern);
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float: return vb::cstr(value.toDouble());
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("MM/dd/yyyy"))
                                        : dt.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    }
    default: break;
    }
    if (value.metaType().id() == qMetaTypeId<qint16>()) return QString::number(value.value<qint16>());
    return value.toString();
}

Document layout(const Report& report, const QDateTime& printed)
{
    return Layouter(report, printed).run();
}

QString Document::pageText(int index) const
{
    // Items of one printed line share a top edge; order them left to right.
    QVector<PageItem> items;
    for (const PageItem& item : pages.at(index).items)
        if (item.kind == PageItem::Text) items.append(item);
    std::stable_sort(items.begin(), items.end(), [](const PageItem& a, const PageItem& b) {
        if (std::abs(a.rect.top() - b.rect.top()) > 0.5) return a.rect.top() < b.rect.top();
        return a.rect.left() + (a.align == Align::Right ? 1000 : a.align == Align::Center ? 500 : 0) <
               b.rect.left() + (b.align == Align::Right ? 1000 : b.align == Align::Center ? 500 : 0);
    });
    QStringList lines;
    double top = -1;
    for (const PageItem& item : items) {
        if (lines.isEmpty() || std::abs(item.rect.top() - top) > 0.5) {
            lines.append(item.text);
            top = item.rect.top();
        } else {
            lines.last() += u' ' + item.text;
        }
    }
    return lines.join(u'\n');
}

QString Document::text() const
{
    QStringList all;
    for (int i = 0; i < pages.size(); ++i) all.append(pageText(i));
    return all.join(u'\f');
}

} // namespace report
