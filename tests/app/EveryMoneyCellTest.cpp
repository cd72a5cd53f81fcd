// Every money cell of every window the program opens, as the window sweep
// opens them with the demo's data: a column headed as money (an amount, a
// price, a total, a discount) shows each figure the one way a screen shows
// money (to the cent; a unit price to the places it has, two to four), right-
// aligned, and a label of a total the same way; and a line that shows a
// unit price, a quantity and an amount, with no discount taken off,
// multiplies out as shown.
#include "WindowSweep.h"

#include "platform/ui/FlexGrid.h"
#include "platform/vb/Money.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTableView>
#include <QTreeWidget>

namespace {

using namespace windowsweep;

enum class Figure { None, Amount, Price, Quantity, Discount };

// What a column holds, read from its heading as the pharmacist reads it.
Figure figureOf(const QString& heading)
{
    const QString h = heading.simplified().toLower();
    for (const char* word : {"%", "percent", "rate", "mark", "date", "no.", "slip", "#"})
        if (h.isEmpty() || h.contains(QLatin1String(word)))
            return Figure::None;
    if (h.contains(QLatin1String("disc")))
        return Figure::Discount;
    if (h.contains(QLatin1String("price")) || h == QLatin1String("uniprice") || h.contains(QLatin1String("cost")))
        return Figure::Price;
    for (const char* word : {"amount", "total", "net", "gross", "charges", "refund", "paid"})
        if (h.contains(QLatin1String(word)))
            return Figure::Amount;
    for (const char* word : {"qty", "quantity", "issued"})
        if (h.contains(QLatin1String(word)))
            return Figure::Quantity;
    return Figure::None;
}

// A grid as the sweep reads it: headings, shown columns, cell texts and
// their alignment.
struct GridView {
    QString name;
    QStringList headings;
    QList<bool> shown;
    QVector<QStringList> rows;
    QVector<QList<Qt::Alignment>> alignments;
};

GridView readFlexGrid(const ui::FlexGrid& g)
{
    GridView v;
    for (int c = 0; c < g.cols(); ++c) {
        v.headings << (g.fixedRows() > 0 ? g.textMatrix(0, c) : QString());
        v.shown << (c >= g.fixedCols() && g.colWidth(c) != 0 && !g.isColumnHidden(c - g.fixedCols()));
    }
    for (int r = g.fixedRows(); r < g.rows(); ++r) {
        QStringList texts;
        QList<Qt::Alignment> aligned;
        for (int c = 0; c < g.cols(); ++c) {
            texts << g.textMatrix(r, c);
            aligned << g.colAlignment(c);
        }
        v.rows << texts;
        v.alignments << aligned;
    }
    return v;
}

GridView readModel(const QAbstractItemModel& m, const std::function<bool(int)>& hidden)
{
    GridView v;
    for (int c = 0; c < m.columnCount(); ++c) {
        v.headings << m.headerData(c, Qt::Horizontal).toString();
        v.shown << !hidden(c);
    }
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList texts;
        QList<Qt::Alignment> aligned;
        for (int c = 0; c < m.columnCount(); ++c) {
            const QModelIndex i = m.index(r, c);
            texts << m.data(i).toString();
            aligned << Qt::Alignment(m.data(i, Qt::TextAlignmentRole).toInt());
        }
        v.rows << texts;
        v.alignments << aligned;
    }
    return v;
}

const QRegularExpression kAmountShape(QStringLiteral(R"(^-?\d+\.\d\d$)"));
const QRegularExpression kPriceShape(QStringLiteral(R"(^-?\d+\.\d\d\d?\d?$)"));

class EveryMoneyCell : public WindowSweep {
protected:
    void check(QWidget& w) override
    {
        const QString window = nameOf(w);
        checked << window;
        // The tests' own gallery of controls is no window of the program.
        if (window == QLatin1String("frmGallery"))
            return;
        // A total, a net, a discount or a change a label shows.
        static const QRegularExpression moneyLabel(QStringLiteral("Total|Net|Gross|Discount|Change|Amount|Credit"));
        for (QLabel* label : w.findChildren<QLabel*>()) {
            const QString text = label->text().trimmed();
            bool number = false;
            QString(text).remove(u',').toDouble(&number);
            if (label->window() != &w || !label->isVisible() || !number || !moneyLabel.match(label->objectName()).hasMatch())
                continue;
            ++labelsRead;
            EXPECT_TRUE(kAmountShape.match(text).hasMatch())
                << window.toStdString() << ":" << label->objectName().toStdString() << " shows '" << text.toStdString() << "'";
        }
        for (ui::FlexGrid* g : w.findChildren<ui::FlexGrid*>())
            if (g->window() == &w && g->isVisible())
                checkGrid(window, name(g), readFlexGrid(*g));
        for (QTableView* t : w.findChildren<QTableView*>()) {
            if (t->window() != &w || !t->isVisible() || qobject_cast<ui::FlexGrid*>(t) || !t->model())
                continue;
            checkGrid(window, name(t), readModel(*t->model(), [t](int c) { return t->isColumnHidden(c) || t->columnWidth(c) == 0; }));
        }
        for (QTreeWidget* t : w.findChildren<QTreeWidget*>()) {
            if (t->window() != &w || !t->isVisible() || !t->model())
                continue;
            checkGrid(window, name(t), readModel(*t->model(), [t](int c) { return t->isColumnHidden(c) || t->columnWidth(c) == 0; }));
        }
    }

    static QString name(const QWidget* w)
    {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    }

    void checkGrid(const QString& window, const QString& grid, const GridView& v)
    {
        QList<Figure> kinds;
        for (int c = 0; c < v.headings.size(); ++c)
            kinds << (v.shown.value(c) ? figureOf(v.headings[c]) : Figure::None);
        auto only = [&](Figure kind, const QStringList& preferred) {
            int found = -1;
            for (const QString& word : preferred) {
                for (int c = 0; c < kinds.size() && found < 0; ++c)
                    if (kinds[c] == kind && v.headings[c].simplified().toLower().contains(word))
                        found = c;
                if (found >= 0)
                    return found;
            }
            return -1;
        };
        const int price = only(Figure::Price, {QStringLiteral("price"), QStringLiteral("cost")});
        const int quantity = only(Figure::Quantity, {QStringLiteral("issued"), QStringLiteral("qty"), QStringLiteral("quantity")});
        const int amount = only(Figure::Amount, {QStringLiteral("amount")});
        for (int r = 0; r < v.rows.size(); ++r) {
            const QStringList& cells = v.rows[r];
            bool discounted = false;
            for (int c = 0; c < cells.size(); ++c) {
                const QString text = cells[c].trimmed();
                if (kinds[c] == Figure::None || kinds[c] == Figure::Quantity || text.isEmpty())
                    continue;
                bool number = false;
                const double x = QString(text).remove(u',').toDouble(&number);
                if (!number)
                    continue; // a word or a mark ("XXX", "*")
                const QString where = QStringLiteral("%1:%2 row %3, '%4'").arg(window, grid).arg(r + 1).arg(v.headings[c].trimmed());
                ++cellsRead;
                if (kinds[c] == Figure::Discount && x != 0)
                    discounted = true;
                const QRegularExpression& shape = kinds[c] == Figure::Price ? kPriceShape : kAmountShape;
                EXPECT_TRUE(shape.match(text).hasMatch()) << where.toStdString() << " shows '" << text.toStdString() << "'";
                EXPECT_TRUE(v.alignments[r][c] & Qt::AlignRight) << where.toStdString() << " is not right-aligned";
            }
            if (price < 0 || quantity < 0 || amount < 0 || discounted)
                continue;
            bool p = false, q = false, a = false;
            const double unit = QString(cells.value(price)).remove(u',').toDouble(&p);
            const double count = QString(cells.value(quantity)).remove(u',').toDouble(&q);
            const double total = QString(cells.value(amount)).remove(u',').toDouble(&a);
            if (!p || !q || !a)
                continue;
            ++linesMultiplied;
            EXPECT_EQ((vb::Money::fromDouble(unit) * count).cents(), vb::Money::fromDouble(total))
                << window.toStdString() << ":" << grid.toStdString() << " row " << r + 1 << " shows " << cells[price].toStdString()
                << " x " << cells[quantity].toStdString() << " = " << cells[amount].toStdString();
        }
    }

    int cellsRead = 0;
    int labelsRead = 0;
    int linesMultiplied = 0;
};

TEST_F(EveryMoneyCell, EveryMoneyCellShowsItsFigureOneWayAndEveryLineMultipliesOut)
{
    sweepSites();
    sweepOtherWindows();
    EXPECT_GE(cellsRead, 100);
    EXPECT_GE(labelsRead, 10);
    EXPECT_GE(linesMultiplied, 10);
}

} // namespace
