#include "platform/ui/TabRows.h"

#include <QAbstractItemView>
#include <QHash>
#include <QList>
#include <QWidget>
#include <algorithm>

namespace ui {

bool standsAloneForTab(const QWidget& control)
{
    if (!(control.focusPolicy() & Qt::TabFocus) || control.focusProxy())
        return false;
    for (const QWidget* up = control.parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (up->focusPolicy() != Qt::NoFocus || up->focusProxy() || qobject_cast<const QAbstractItemView*>(up))
            return false;
    return true;
}

namespace {

QList<QWidget*> tabChain(QWidget& window)
{
    QList<QWidget*> chain;
    for (QWidget* c = window.nextInFocusChain(); c && c != &window; c = c->nextInFocusChain())
        if (c->window() == &window && standsAloneForTab(*c))
            chain << c;
    return chain;
}

} // namespace

void orderRowsForTab(QWidget& window)
{
    QList<QWidget*> chain = tabChain(window);
    QHash<QString, QList<QWidget*>> rows;
    QList<QString> keys; // the rows in chain order
    for (QWidget* c : std::as_const(chain)) {
        const QString key =
            QStringLiteral("%1:%2:%3").arg(quintptr(c->parentWidget())).arg(c->y()).arg(c->height());
        if (!rows.contains(key))
            keys << key;
        rows[key] << c;
    }
    for (const QString& key : std::as_const(keys)) {
        const QList<QWidget*>& inChain = rows[key];
        QList<QWidget*> read = inChain;
        std::stable_sort(read.begin(), read.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        if (read == inChain)
            continue;
        // The row starts where its first control in the chain was (the
        // chain is a ring: after its last control, when that was its first).
        const qsizetype at = chain.indexOf(inChain.first());
        QWidget* before = chain[(at + chain.size() - 1) % chain.size()];
        if (!inChain.contains(before))
            QWidget::setTabOrder(before, read.first());
        for (qsizetype i = 1; i < read.size(); ++i)
            QWidget::setTabOrder(read[i - 1], read[i]);
        chain = tabChain(window);
    }
}

} // namespace ui
