#include "WorldInvariants.h"

#include "Invariants.h"
#include "app/FormState.h"

#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HeldCommands.h"
#include "platform/ui/Widgets.h"
#include "shell/ShellQueries.h"
#include "shell/frmPharma.h"
#include "support/HospitalDb.h"

#include <QAbstractButton>
#include <QSet>
#include <QTreeWidgetItem>

namespace explorer {

namespace {

// Each line of the window's entry grids with nothing on it, by grid and row:
// its cells as they stand (all empty).
QHash<QString, QStringList> blankLines(const QWidget& window)
{
    QHash<QString, QStringList> blank;
    for (const ui::EntryGridEditor* e : window.findChildren<ui::EntryGridEditor*>()) {
        const ui::FlexGrid& g = *e->grid();
        for (int r = g.fixedRows(); r < g.rows(); ++r) {
            QStringList cells;
            // A line whose cell stands open with something typed in it holds
            // that entry: what a command's press takes from it (a code that
            // opens the cell's picker) is the line's own.
            bool empty = !(e->isOpen() && e->editRow() == r && !e->textBox()->text().trimmed().isEmpty());
            for (int c = 0; c < g.cols(); ++c) {
                cells << g.textMatrix(r, c);
                empty = empty && g.textMatrix(r, c).trimmed().isEmpty();
            }
            if (empty)
                blank.insert(QStringLiteral("%1 line %2").arg(slate::pathOf(g, window)).arg(r), cells);
        }
    }
    return blank;
}

bool pressesACommand(const QString& action)
{
    return action.startsWith(QLatin1String("click ")) || action.startsWith(QLatin1String("alt "))
        || action.startsWith(QLatin1String("menu "));
}

// The leaves of the main window's request tree under a branch.
void leavesUnder(const ui::KeyedTree& tree, QTreeWidgetItem* node, QStringList& keys)
{
    if (node->childCount() == 0)
        keys << tree.keyOf(node);
    for (int i = 0; i < node->childCount(); ++i)
        leavesUnder(tree, node->child(i), keys);
}

} // namespace

WorldInvariants::WorldInvariants(testsupport::HospitalDb& hospital, shell::frmPharma& main)
    : hospital_(hospital)
    , main_(main)
{
}

WorldInvariants::~WorldInvariants() = default;

void WorldInvariants::opened(QWidget& window)
{
    watching_ = std::make_unique<QObject>();
    // A cell editor's picker is typing by other means: what it chooses is
    // the cell's entry.
    QSet<const QWidget*> pickers;
    for (const ui::EntryGridEditor* e : window.findChildren<ui::EntryGridEditor*>())
        pickers << e->pickerButton();
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isCheckable() || button->objectName().isEmpty() || pickers.contains(button))
            continue;
        const QString path = slate::pathOf(*button, window);
        QObject::connect(button, &QAbstractButton::clicked, watching_.get(), [this, path] { pressed_ << path; });
    }
}

void WorldInvariants::before(QWidget& window)
{
    pressed_.clear();
    blank_ = blankLines(window);
}

QString WorldInvariants::after(const QString& action, QWidget* window)
{
    const QStringList pressed = std::exchange(pressed_, {});
    if (window) {
        if (const QString f = readersAtHand(*window); !f.isEmpty())
            return f;
        if (pressesACommand(action) && !pressed.isEmpty())
            if (const QString f = commandsActed(pressed, *window); !f.isEmpty())
                return f;
    }
    return memosListed();
}

QString WorldInvariants::readersAtHand(const QWidget& window) const
{
    if (ui::onlyWayOutLeft(&window).isEmpty())
        return {};
    for (const QWidget* w : window.findChildren<QWidget*>())
        if (ui::readsOnly(w) && w->isVisibleTo(&window) && !w->isEnabled())
            return fault(rule::kReaderHeld, QStringLiteral("%1 only reads, and is held with the commands that write")
                                                .arg(slate::pathOf(*w, window)));
    return {};
}

QString WorldInvariants::commandsActed(const QStringList& pressed, QWidget& window)
{
    // A line that had nothing on it has nothing on it still, or its item:
    // no command writes on nothing.
    const QHash<QString, QStringList> blankNow = blankLines(window);
    for (auto it = blank_.cbegin(); it != blank_.cend(); ++it) {
        if (blankNow.contains(it.key()))
            continue;
        const QString grid = it.key().section(QStringLiteral(" line "), 0, 0);
        const int row = it.key().section(QStringLiteral(" line "), 1).toInt();
        for (ui::EntryGridEditor* e : window.findChildren<ui::EntryGridEditor*>()) {
            const ui::FlexGrid& g = *e->grid();
            if (slate::pathOf(g, window) != grid || row >= g.rows()
                || !g.textMatrix(row, e->policy().firstColumn).trimmed().isEmpty())
                continue;
            QStringList written;
            for (int c = 0; c < g.cols(); ++c)
                if (!g.textMatrix(row, c).trimmed().isEmpty())
                    written << QStringLiteral("%1 '%2'").arg(c).arg(g.textMatrix(row, c));
            return fault(rule::kCommandOnNothing, QStringLiteral("%1 wrote on %2, which had nothing on it: %3")
                                                      .arg(pressed.join(QStringLiteral(", ")), it.key(),
                                                           written.join(QStringLiteral(", "))));
        }
    }
    return {};
}

QString WorldInvariants::memosListed() const
{
    const ui::KeyedTree& tree = *main_.treCategory;
    QTreeWidgetItem* branch = tree.node(QStringLiteral("_7"));
    if (!branch)
        return {}; // the site posts no memo from its tree
    QStringList leaves;
    leavesUnder(tree, branch, leaves);
    QSet<QString> listed;
    for (const QString& key : leaves) {
        db::Recordset rs = shell::queries::wardReturnsToPost(key);
        for (const QVariantList& row : rs.rows())
            listed << row.value(1).toString().trimmed() + u' ' + row.value(2).toString().trimmed();
    }
    const db::Recordset waiting = hospital_.sql(QStringLiteral(
        "SELECT DISTINCT trim(a.IDNum), trim(a.CreditMemo), min(a.TransDate) FROM Inventory.tbPharmaCommunication a "
        "WHERE a.RevenueID = 'PC' AND a.isPosted = 0 AND (EXISTS (SELECT 1 FROM Patient_Data.tbPatient p WHERE "
        "p.IdNum = a.IDNum) OR EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient o WHERE o.IDNum = a.IDNum)) "
        "GROUP BY trim(a.IDNum), trim(a.CreditMemo) ORDER BY 1, 2"));
    for (const QVariantList& row : waiting.rows()) {
        const QString memo = row.value(0).toString() + u' ' + row.value(1).toString();
        if (!listed.contains(memo))
            return fault(rule::kMemoUnlisted, QStringLiteral("memo %1 of patient %2, sent %3 and not posted, is on no "
                                                             "list of Post Returns from Stations (it is %4)")
                                                  .arg(row.value(1).toString(), row.value(0).toString(),
                                                       row.value(2).toString(),
                                                       hospital_.connection().now().toString(Qt::ISODate)));
    }
    return {};
}

} // namespace explorer
