/*
 * A report viewer widget made of a toolbar, a group pane whose entries jump to pages, and a
 * scrolling PageView that paints every page stacked at one scale. setDocument keeps the Document
 * by value, rebuilds the group tree from its groups, and gives PageView a pointer to that member.
 * current_ follows either the navigation (showPage scrolls to a page) or the scroll bar (the page
 * a third of the way down the view). Zoom is a fixed factor or page width, and page width is
 * recomputed on each resize. Printing and export work on the held document and show errors in a
 * message box.
 */
#include "platform/report/ReportViewer.h"

#include "platform/report/ExportDialog.h"
#include "platform/report/Printing.h"
#include "platform/report/Render.h"
#include "platform/vb/AppError.h"
#include "platform/vb/WorkCancelled.h"
#include "platform/vb/MsgBox.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

namespace {

// The group pane shows where the window wants it (it is enabled) and the
// report has groups: a report without groups has nothing to jump to.
void showGroupTreeWithGroups(QTreeWidget& tree)
{
    // The enabled state holds the wish set by setGroupTreeVisible; the pane shows only when that
    // is on and there are entries.
    tree.setVisible(tree.isEnabled() && tree.topLevelItemCount() > 0);
}

// At 100% a page 612 points wide is drawn 816 pixels wide.
constexpr double kScreenPixelsPerPoint = 96.0 / 72.0;
constexpr int kGap = 12; // pixels between pages and around them
} // namespace

// Paints the pages one under the other at the viewer's scale.
class PageView : public QWidget {
public:
    // paintEvent fills the whole exposed area itself, so the widget does not fill its background.
    explicit PageView(QWidget* parent) : QWidget(parent) { setAutoFillBackground(false); }

    // The pointer is not owned; the viewer passes its own member, which lives as long as this
    // view.
    void setDocument(const Document* document) { document_ = document; relayout(); }
    void setScale(double scale) { scale_ = scale; relayout(); }
    double scale() const { return scale_; }

    QSize pageSize() const
    {
        return document_ ? (document_->pageSize * scale_).toSize() : QSize();
    }
    // Example: pages 1056 pixels high put page 2's top at 12 + 2 * 1068 = 2148.
    int pageTop(int index) const { return kGap + index * (pageSize().height() + kGap); }
    int pageAt(int y) const
    {
        // Half a gap is taken off first, so the lower half of the gap above a page counts as that
        // page. With h = 1068, y = 1074 gives (1074 - 6) / 1068 = 1. The result is clamped to the
        // last page.
        const int h = pageSize().height() + kGap;
        return h > 0 ? std::clamp((y - kGap / 2) / h, 0, std::max(0, pageCount() - 1)) : 0;
    }
    int pageCount() const { return document_ ? document_->pageCount() : 0; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
        if (!document_) return;
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QSize size = pageSize();
        for (int i = 0; i < pageCount(); ++i) {
            const QRect r(kGap, pageTop(i), size.width(), size.height());
            // Only pages meeting the exposed area are drawn.
            if (!r.intersects(event->rect())) continue;
            // renderPage draws only the items, so the paper is filled white first.
            painter.fillRect(r, Qt::white);
            try {
                renderPage(painter, *document_, i, QRectF(r));
            } catch (const vb::AppError& e) {
                // A long report's rows read back from disk; a page that cannot
                // be read says so instead of showing half of itself.
                painter.fillRect(r, Qt::white);
                painter.drawText(r.adjusted(kGap, kGap, -kGap, -kGap), Qt::AlignTop | Qt::TextWordWrap, e.description());
            }
        }
    }

private:
    void relayout()
    {
        const QSize size = pageSize();
        // A fixed size lets the scroll area set its bars: one gap on each side, and a gap above
        // each page plus one below the last.
        setFixedSize(size.width() + 2 * kGap, pageCount() * (size.height() + kGap) + kGap);
        update();
    }

    const Document* document_ = nullptr;
    // The default scale is 100% zoom.
    double scale_ = kScreenPixelsPerPoint;
};

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent)
{
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    // Returns the button, so that callers can keep it or add a tooltip.
    auto button = [&](const QString& name, const QString& text, auto slot) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    button(QStringLiteral("firstPage"), QStringLiteral("|<"), [this] { showPage(0); });
    // showPage clamps the index, so the first and last pages need no check here.
    button(QStringLiteral("previousPage"), QStringLiteral("<"), [this] { showPage(current_ - 1); });
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("pageLabel"));
    bar->addWidget(pageLabel_);
    button(QStringLiteral("nextPage"), QStringLiteral(">"), [this] { showPage(current_ + 1); });
    button(QStringLiteral("lastPage"), QStringLiteral(">|"), [this] { showPage(document_.pageCount() - 1); });
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("zoom"));
    // Item data 0.0 marks "Page Width"; the other items carry percent / 100.
    zoomBox_->addItem(QStringLiteral("Page Width"), 0.0);
    for (int percent : {25, 50, 75, 100, 150, 200, 400})
        zoomBox_->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // activated fires only on the user's choice, so updateZoom setting the index does not call
    // back here.
    connect(zoomBox_, &QComboBox::activated, this, [this](int index) {
        const double factor = zoomBox_->itemData(index).toDouble();
        if (factor > 0) setZoom(factor);
        else setPageWidthZoom();
    });
    bar->addWidget(zoomBox_);
    // Print is an action, so that Ctrl+P prints at once from anywhere in
    // the window.
    auto* printAction = new QAction(QStringLiteral("Print"), this);
    printAction->setShortcut(QKeySequence::Print);
    printAction->setShortcutContext(Qt::WindowShortcut);
    printAction->setToolTip(QStringLiteral("Print Report (Ctrl+P)"));
    // Cancelling is handled inside printReport; other application errors end up in a message box
    // here.
    connect(printAction, &QAction::triggered, this, [this] {
        try {
            printReport();
        } catch (const vb::AppError& e) {
            vb::MsgBox(e.description(), vb::vbExclamation);
        }
    });
    auto* print = new QToolButton(this);
    print->setObjectName(QStringLiteral("print"));
    print->setAutoRaise(true);
    // The default action gives the button its text, tooltip and shortcut.
    print->setDefaultAction(printAction);
    bar->addWidget(print);
    print_ = print;
    button(QStringLiteral("export"), QStringLiteral("Export"), [this] { exportWithDialog(); })
        ->setToolTip(QStringLiteral("Export Report"));
    bar->addStretch();
    close_ = button(QStringLiteral("close"), QStringLiteral("Close"), [this] { emit closeRequested(); });
    close_->setToolTip(QStringLiteral("Close (Esc)"));
    // Hidden until setCloseButtonVisible shows it.
    close_->hide();

    groupTree_ = new QTreeWidget(this);
    groupTree_->setObjectName(QStringLiteral("groupTree"));
    groupTree_->setHeaderHidden(true);
    groupTree_->setRootIsDecorated(false);
    // An entry is never cut: the column is as wide as the widest, and
    // scrolls when the pane is narrower.
    groupTree_->header()->setStretchLastSection(false);
    groupTree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Enter or a double click (activated) and a single click both jump to the page stored in
    // Qt::UserRole.
    connect(groupTree_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { showPage(item->data(0, Qt::UserRole).toInt()); });
    connect(groupTree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showPage(item->data(0, Qt::UserRole).toInt()); });

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pages"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    pages_ = new PageView(scroll_);
    scroll_->setWidget(pages_);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int y) {
        // The current page is the one under a point a third of the way down the viewport, and
        // pageChanged is emitted only when that page changes.
        const int page = pages_->pageAt(y + scroll_->viewport()->height() / 3);
        if (page != current_) {
            current_ = page;
            updatePageLabel();
            emit pageChanged(current_);
        }
    });

    split_ = new QSplitter(this);
    split_->addWidget(groupTree_);
    split_->addWidget(scroll_);
    split_->setStretchFactor(1, 1);
    // Starting sizes only; fitGroupTree refits them once a document comes.
    split_->setSizes({180, 800});
    showGroupTreeWithGroups(*groupTree_); // until a report with groups comes

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(split_, 1);
    updatePageLabel();
}

void ReportViewer::setDocument(Document document)
{
    document_ = std::move(document);
    loaded_ = true;
    current_ = 0;
    groupTree_->clear();
    // Each entry keeps its target page index in Qt::UserRole.
    for (const GroupEntry& g : document_.groups) {
        auto* item = new QTreeWidgetItem(groupTree_, QStringList(g.label));
        item->setData(0, Qt::UserRole, g.page);
    }
    fitGroupTree();
    showGroupTreeWithGroups(*groupTree_);
    // The pointer is to the member copy, so it stays valid until the next setDocument.
    pages_->setDocument(&document_);
    updateZoom();
    updatePageLabel();
}

int ReportViewer::widestGroupEntry() const
{
    int labels = 0;
    for (int i = 0; i < groupTree_->topLevelItemCount(); ++i)
        labels = std::max(labels, groupTree_->fontMetrics().horizontalAdvance(groupTree_->topLevelItem(i)->text(0)));
    const int margin = groupTree_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, groupTree_) + 1;
    // Width of the widest label, plus the focus margin on both sides, the frame and room for a
    // vertical scroll bar.
    return labels + 2 * margin + 2 * groupTree_->frameWidth() + groupTree_->verticalScrollBar()->sizeHint().width();
}

void ReportViewer::fitGroupTree()
{
    // The pane takes the widest entry, up to a third of the viewer.
    const int widest = widestGroupEntry();
    // Before the viewer is shown its width may still be small, so the size hint is the floor.
    const int total = std::max(width(), sizeHint().width());
    // At least 180 pixels and at most a third of the width, never below 180. With total 1200 the
    // cap is 400: a widest entry of 250 gives 250, one of 90 gives 180.
    const int tree = std::clamp(widest, 180, std::max(180, total / 3));
    split_->setSizes({tree, std::max(1, total - tree)});
}

void ReportViewer::setGroupTreeVisible(bool visible)
{
    groupTree_->setEnabled(visible);
    showGroupTreeWithGroups(*groupTree_);
}

bool ReportViewer::isGroupTreeVisible() const
{
    // isHidden rather than isVisible, so the answer holds before the window is shown.
    return !groupTree_->isHidden();
}

void ReportViewer::setZoom(double factor)
{
    pageWidth_ = false;
    // Factors are kept between 10% and 800%.
    zoom_ = std::clamp(factor, 0.1, 8.0);
    updateZoom();
}

void ReportViewer::setPageWidthZoom()
{
    pageWidth_ = true;
    updateZoom();
}

double ReportViewer::zoom() const
{
    // Read back from the scale in use, so in page-width mode it gives the fitted factor.
    return pages_->scale() / kScreenPixelsPerPoint;
}

void ReportViewer::showPage(int index)
{
    if (document_.pageCount() == 0) return;
    current_ = std::clamp(index, 0, document_.pageCount() - 1);
    // Places the page's top half a gap below the top of the view; the scroll bar's handler then
    // sees the same page.
    scroll_->verticalScrollBar()->setValue(pages_->pageTop(current_) - kGap / 2);
    updatePageLabel();
    emit pageChanged(current_);
}

bool ReportViewer::printReport()
{
    if (!loaded_) return false;
    PrintJob job{document_.name, true, this};
    job.withProgress = true;
    try {
        // An empty result from the print sink counts as nothing printed.
        return !printSink().print(document_, job).isEmpty();
    } catch (const vb::WorkCancelled&) {
        return false; // the user stopped it: nothing printed, nothing to say
    }
}

void ReportViewer::exportTo(ExportFormat format, const QString& path) const
{
    exportDocument(document_, format, path);
}

bool ReportViewer::exportWithDialog()
{
    if (!loaded_)
        return false;
    const auto target = chooseExportFile(this, {{QStringLiteral("Excel Spreadsheet (*.xls)"), ExportFormat::Excel8},
                                                {QStringLiteral("Rich Text Format (*.rtf)"), ExportFormat::RichText}});
    if (!target)
        return false;
    try {
        exportTo(target->format, target->path);
        return true;
    } catch (const vb::WorkCancelled&) {
        return false; // the user stopped it: no file, nothing to say
    } catch (const vb::AppError& e) {
        vb::MsgBox(e.description(), vb::vbExclamation);
        return false;
    }
}

void ReportViewer::setCloseButtonVisible(bool visible)
{
    close_->setVisible(visible);
    // Mnemonics go on the labels only while the close button shows.
    print_->setText(visible ? QStringLiteral("&Print") : QStringLiteral("Print"));
    close_->setText(visible ? QStringLiteral("&Close") : QStringLiteral("Close"));
}

QSize ReportViewer::sizeHint() const
{
    // Three quarters of the screen: room for a page at a readable zoom.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {800, 600};
    return screen->availableGeometry().size() * 3 / 4;
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Fitted before the viewer had its size, the pane may be narrower than
    // its widest entry, which room now allows.
    if (!groupTree_->isHidden() && groupTree_->topLevelItemCount() > 0 && split_->sizes().value(0) < widestGroupEntry())
        fitGroupTree();
    // Page width depends on the viewport, so it is recomputed on every resize.
    if (pageWidth_) updateZoom();
}

void ReportViewer::updateZoom()
{
    double scale = zoom_ * kScreenPixelsPerPoint;
    if (pageWidth_ && document_.pageSize.width() > 0) {
        // The scroll bar's width is kept free so a vertical bar does not push the page out.
        // Example: a 900-pixel viewport and a 17-pixel bar leave 859, so a 612-point page gets a
        // scale of about 1.40.
        const int available = scroll_->viewport()->width() - 2 * kGap - scroll_->verticalScrollBar()->sizeHint().width();
        scale = std::max(0.1, available / document_.pageSize.width());
    }
    pages_->setScale(scale);
    // findData needs an exact match, so a factor that is no listed item finds none and the box
    // keeps its old entry.
    const int index = pageWidth_ ? 0 : zoomBox_->findData(zoom_);
    if (index >= 0) zoomBox_->setCurrentIndex(index);
}

void ReportViewer::updatePageLabel()
{
    const int n = document_.pageCount();
    // With no pages the label is empty rather than "Page 1 of 0".
    pageLabel_->setText(n == 0 ? QString() : QStringLiteral("Page %1 of %2").arg(current_ + 1).arg(n));
}

} // namespace report
