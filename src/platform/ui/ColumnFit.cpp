#include "platform/ui/ColumnFit.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace ui {

namespace {

// Enough rows to size a column: a long list's later rows look like its first.
constexpr int kRowsLooked = 200;

bool isFigure(const QString& text)
{
    static const QRegularExpression figure(QStringLiteral("^-?(\\d[\\d,]*(\\.\\d*)?|\\.\\d+)$"));
    return figure.match(text).hasMatch();
}

class ColumnFitter : public QObject {
public:
    ColumnFitter(QTableView& view, bool followTexts)
        : QObject(&view)
        , view_(&view)
    {
        QHeaderView* header = view.horizontalHeader();
        // A width the form sets is the column's designed width.
        connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
            if (!fitting_ && size > 0 && !view_->horizontalHeader()->isSectionHidden(section))
                designed_.insert(section, size);
            schedule();
        });
        QAbstractItemModel* model = view.model();
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { designed_.clear(); });
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::schedule);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFitter::schedule);
        if (followTexts) {
            connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::schedule);
            connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::schedule);
            connect(model, &QAbstractItemModel::rowsRemoved, this, &ColumnFitter::schedule);
        }
        connect(model, &QAbstractItemModel::columnsInserted, this, [this] { designed_.clear(); schedule(); });
        connect(model, &QAbstractItemModel::columnsRemoved, this, [this] { designed_.clear(); schedule(); });
        view.installEventFilter(this);
        view.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            schedule();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Many changes in one go (a form setting every width, a list filled
    // row by row) are fitted once, when they are done.
    void schedule()
    {
        if (pending_ || fitting_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            fit();
        });
    }

    struct Needs {
        int least = 0; // heading and figures
        int texts = 0; // every text, the heading's included
    };

    Needs needsOf(int column) const
    {
        const QAbstractItemModel* model = view_->model();
        const QHeaderView* header = view_->horizontalHeader();
        Needs needs;
        const QString heading = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
        if (!heading.isEmpty()) {
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            // A header that marks the selected columns draws their headings bold.
            QFont font = header->font();
            font.setBold(font.bold() || header->highlightSections());
            needs.least = QFontMetrics(font).horizontalAdvance(heading) + 2 * margin + 1;
        }
        const int margin = view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
        const QFontMetrics plain(view_->font());
        needs.texts = needs.least;
        const int rows = std::min(model->rowCount(), kRowsLooked);
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString().trimmed();
            if (text.isEmpty())
                continue;
            int width = 0;
            if (const QVariant own = index.data(Qt::FontRole); own.canConvert<QFont>())
                width = QFontMetrics(own.value<QFont>()).horizontalAdvance(text);
            else
                width = plain.horizontalAdvance(text);
            width += 2 * margin + 1;
            if (!index.data(Qt::DecorationRole).isNull())
                width += view_->style()->pixelMetric(QStyle::PM_SmallIconSize) + margin;
            needs.texts = std::max(needs.texts, width);
            if (isFigure(text))
                needs.least = std::max(needs.least, width);
        }
        return needs;
    }

    void fit()
    {
        if (!view_ || !view_->isVisible())
            return;
        const QAbstractItemModel* model = view_->model();
        QHeaderView* header = view_->horizontalHeader();
        QList<int> shown;
        for (int c = 0; c < model->columnCount(); ++c)
            if (!header->isSectionHidden(c) && header->sectionSize(c) > 0)
                shown << c;
        QHash<int, int> width, spare;
        int total = 0;
        for (int c : shown) {
            Needs needs = needsOf(c);
            if (model->headerData(c, Qt::Horizontal, kKeepsWidthRole).toBool())
                needs.least = std::max(needs.least, designed_.value(c, header->sectionSize(c)));
            const int wanted = std::max(designed_.value(c, header->sectionSize(c)), needs.least);
            designed_.insert(c, designed_.value(c, header->sectionSize(c)));
            width.insert(c, wanted);
            spare.insert(c, std::max(0, wanted - std::max(needs.least, needs.texts)));
            total += wanted;
        }
        // The room the grid shows across, its vertical scroll bar left out.
        // A grid whose texts need more room than it has scrolls as the form
        // laid it out: only a grid that can show every column is fitted.
        const int excess = total - view_->viewport()->width();
        int spareInAll = 0;
        for (int s : std::as_const(spare))
            spareInAll += s;
        if (excess > 0 && excess <= spareInAll) {
            // Level the spare room down from the top until the excess is
            // given up: the column with the most spare room gives first.
            int low = 0;
            int high = 0;
            for (int s : std::as_const(spare))
                high = std::max(high, s);
            auto givenAt = [&](int level) {
                int given = 0;
                for (int s : std::as_const(spare))
                    given += std::max(0, s - level);
                return given;
            };
            while (low < high) {
                const int mid = (low + high) / 2;
                if (givenAt(mid) > excess)
                    low = mid + 1;
                else
                    high = mid;
            }
            // At `low` no more than the excess is given; one level less may
            // give a little more than is needed, which leaves room.
            const int level = givenAt(low) < excess && low > 0 ? low - 1 : low;
            for (int c : shown)
                width[c] -= std::max(0, spare.value(c) - level);
        }
        fitting_ = true;
        for (int c : shown)
            if (header->sectionSize(c) != width.value(c))
                header->resizeSection(c, width.value(c));
        fitting_ = false;
    }

    QPointer<QTableView> view_;
    QHash<int, int> designed_; // pixels, by column
    bool pending_ = false;
    bool fitting_ = false;
};

} // namespace

void fitColumnsToView(QTableView& view, bool followTexts)
{
    new ColumnFitter(view, followTexts);
}

} // namespace ui
