#include "platform/ui/OptionGroups.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRadioButton>

namespace ui {

namespace {

// The group an option belongs to: its button group, else its parent (the
// options of one frame exclude each other).
const QObject* groupOf(const QRadioButton& option)
{
    if (option.group())
        return option.group();
    return option.autoExclusive() ? option.parentWidget() : nullptr;
}

bool takesKeys(const QWidget& window, const QRadioButton& option)
{
    return option.isVisibleTo(&window) && option.isEnabled();
}

void setTabStop(QRadioButton& option, bool on)
{
    const Qt::FocusPolicy policy = on ? Qt::FocusPolicy(option.focusPolicy() | Qt::TabFocus)
                                      : Qt::FocusPolicy(option.focusPolicy() & ~Qt::TabFocus);
    if (policy != option.focusPolicy())
        option.setFocusPolicy(policy);
}

// The window's options by group, each group in the order Tab meets them.
QList<QList<QRadioButton*>> optionGroups(QWidget& window)
{
    QHash<const QObject*, qsizetype> index;
    QList<QList<QRadioButton*>> groups;
    QList<QRadioButton*> options;
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (auto* option = qobject_cast<QRadioButton*>(w); option && option->window() == &window)
            options << option;
    for (QRadioButton* option : std::as_const(options)) {
        const QObject* group = groupOf(*option);
        if (!group || !option->isCheckable())
            continue;
        if (!index.contains(group)) {
            index.insert(group, groups.size());
            groups.append(QList<QRadioButton*>());
        }
        groups[index.value(group)].append(option);
    }
    return groups;
}

QRadioButton* tabStopOf(const QWidget& window, const QList<QRadioButton*>& options)
{
    const QWidget* focus = QApplication::focusWidget();
    for (QRadioButton* option : options)
        if (option == focus && takesKeys(window, *option))
            return option;
    for (QRadioButton* option : options)
        if (option->isChecked() && takesKeys(window, *option))
            return option;
    for (QRadioButton* option : options)
        if (takesKeys(window, *option))
            return option;
    return nullptr;
}

} // namespace

void giveOptionGroupsTheirTabStop(QWidget& window)
{
    for (const QList<QRadioButton*>& options : optionGroups(window)) {
        const QRadioButton* stop = tabStopOf(window, options);
        for (QRadioButton* option : options)
            setTabStop(*option, option == stop);
    }
}

void keepOptionGroupsTabStops(QWidget& window)
{
    giveOptionGroupsTheirTabStop(window);
    const QPointer<QWidget> alive(&window);
    for (QRadioButton* option : window.findChildren<QRadioButton*>()) {
        if (option->property("tolbraneTabStopKept").toBool())
            continue;
        option->setProperty("tolbraneTabStopKept", true);
        QObject::connect(option, &QAbstractButton::toggled, &window, [alive] {
            if (alive)
                giveOptionGroupsTheirTabStop(*alive);
        });
    }
}

} // namespace ui
