#include "platform/report/Document.h"

#include "platform/report/PagePlan.h"
#include "platform/ui/LongWork.h"

#include <algorithm>
#include <utility>

namespace report {

namespace {

LayoutWatcher& watcher()
{
    static LayoutWatcher w;
    return w;
}

} // namespace

LayoutWatcher setLayoutWatcher(LayoutWatcher w)
{
    return std::exchange(watcher(), std::move(w));
}

Document layout(const Report& report, const QDateTime& printed)
{
    constexpr double kPointsPerMm = 72.0 / 25.4;
    Document d;
    const Template& t = report.definition();
    d.name = t.baseName;
    d.title = report.title();
    d.comments = report.comments();
    d.fontFamily = t.fontFamily;
    d.pageSize = t.pageSizeMm * kPointsPerMm;
    auto plan = std::make_shared<const PagePlan>(report, printed);
    d.headings = plan->headings();
    d.groups.plan_ = plan;
    d.plan_ = std::move(plan);
    if (watcher()) watcher()(t, d);
    return d;
}

int GroupList::size() const
{
    return plan_ ? plan_->groupCount() : 0;
}

GroupEntry GroupList::operator[](int index) const
{
    return plan_ ? plan_->group(index) : GroupEntry();
}

int Document::pageCount() const
{
    return plan_ ? plan_->pageCount() : 0;
}

Page Document::page(int index) const
{
    return plan_ && index >= 0 && index < plan_->pageCount() ? plan_->page(index) : Page();
}

QString Document::pageText(int index) const
{
    // Items of one printed line share a top edge; order them left to right.
    QVector<PageItem> items;
    for (const PageItem& item : page(index).items)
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
    for (int i = 0; i < pageCount(); ++i) all.append(pageText(i));
    return all.join(u'\f');
}

void Document::forEachRow(const std::function<void(const ReportRow&)>& visit, const RowWalk& walk) const
{
    if (!plan_) return;
    // Long work that walks the rows (an export) says how far it is, in the
    // report's lines; the bar counts over every walk the work makes.
    constexpr int kRowsPerProgress = 512;
    const qint64 lines = plan_->detailCount();
    const qint64 before = lines * walk.index;
    const qint64 total = lines * std::max(walk.count, walk.index + 1);
    qint64 done = 0;
    plan_->forEachRow([&](const ReportRow& row) {
        visit(row);
        if (row.kind == ReportRow::Detail && ++done % kRowsPerProgress == 0)
            ui::reportProgress(walk.words.arg(done).arg(lines), before + done, total);
    });
}

QVector<ReportRow> Document::rows() const
{
    QVector<ReportRow> out;
    forEachRow([&](const ReportRow& row) { out.append(row); });
    return out;
}

int Document::detailCount() const
{
    return plan_ ? plan_->detailCount() : 0;
}

} // namespace report
