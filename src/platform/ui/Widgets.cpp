#include "platform/ui/Widgets.h"

#include "platform/ui/KeptPalettes.h"
#include "platform/ui/KeyboardState.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Dates.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <functional>

namespace ui {

// ---- SplashWindow ----

SplashWindow::SplashWindow(const QPixmap& background, int maximum)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
    , bar_(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    if (!background.isNull())
        picture->setPixmap(background);
    auto* loading = new QLabel(QStringLiteral("Loading..."), this);
    loading->setObjectName(QStringLiteral("lblLoading"));
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setRange(0, maximum);
    bar_->setValue(0);
    layout->addWidget(picture, 1);
    layout->addWidget(loading);
    layout->addWidget(bar_);
}

void SplashWindow::setProgress(int value)
{
    bar_->setValue(std::clamp(value, bar_->minimum(), bar_->maximum()));
    repaint();
}

int SplashWindow::progress() const
{
    return bar_->value();
}

void SplashWindow::showNow()
{
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    repaint();
    // Painted before the event loop starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ---- BlinkingLabel ----

BlinkingLabel::BlinkingLabel(QWidget* parent)
    : QLabel(parent)
{
    setAutoFillBackground(true);
    connect(&blink_, &Blink::timeout, this, &BlinkingLabel::tick);
}

void BlinkingLabel::start(int intervalMs)
{
    // Started again while blinking, maybe at a blank step: the text to blink
    // is the one taken at the first start, not the blank.
    if (!blink_.isActive())
        text_ = text();
    step_ = 0;
    apply(0);
    blink_.stop();
    blink_.setInterval(intervalMs);
    blink_.start();
}

void BlinkingLabel::stop()
{
    blink_.stop();
    step_ = 0;
    apply(0);
}

void BlinkingLabel::tick()
{
    ++step_;
    apply(step_);
}

void BlinkingLabel::apply(int step)
{
    if (colours_.isEmpty()) {
        if (text_.isEmpty() && !text().isEmpty())
            text_ = text();
        setText(step % 2 ? QString() : text_);
        return;
    }
    // One palette per colour step, made when the step is first shown and
    // reused at every blink after.
    const int index = step % colours_.size();
    if (palettes_.size() != colours_.size()) palettes_ = QVector<std::optional<QPalette>>(colours_.size());
    if (!palettes_[index]) {
        const auto& [fore, back] = colours_.at(index);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, fore);
        p.setColor(QPalette::Window, back);
        palettes_[index] = p;
    }
    setKeptPalette(this, *palettes_[index]);
}

// ---- BusyCursor ----

BusyCursor::BusyCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

// ---- DropDownToolButton ----

DropDownToolButton::DropDownToolButton(QWidget* parent)
    : QToolButton(parent)
    , menu_(new QMenu(this))
{
    setMenu(menu_);
    setPopupMode(QToolButton::MenuButtonPopup);
    connect(menu_, &QMenu::triggered, this, [this](QAction* entry) {
        last_ = entry;
        setDefaultAction(entry);
        // setDefaultAction drops the menu: keep it.
        setMenu(menu_);
        emit entryChosen(entry);
    });
    // A click on the body repeats the last entry.
    connect(this, &QToolButton::clicked, this, [this] {
        if (!defaultAction() && last_)
            last_->trigger();
    });
}

QAction* DropDownToolButton::addEntry(const QString& text, const QIcon& icon)
{
    QAction* entry = menu_->addAction(icon, text);
    if (!last_) {
        last_ = entry;
        setDefaultAction(entry);
        setMenu(menu_);
    }
    return entry;
}

// ---- PanelStatusBar ----

PanelStatusBar::PanelStatusBar(int panels, QWidget* parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 0; i < panels; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        label->setFrameShape(QFrame::StyledPanel);
        addPermanentWidget(label, i == 0 ? 1 : 0);
        panels_ << label;
        kinds_ << PanelKind::Text;
    }
    connect(&KeyboardState::instance(), &KeyboardState::changed, this, &PanelStatusBar::refreshPanels);
    connect(&clock_, &QTimer::timeout, this, &PanelStatusBar::refreshPanels);
}

void PanelStatusBar::setPanelKind(int index, PanelKind kind)
{
    if (index < 0 || index >= kinds_.size())
        return;
    kinds_[index] = kind;
    if (kind == PanelKind::Date && !clock_.isActive())
        clock_.start(60 * 1000);
    refreshPanels();
}

void PanelStatusBar::refreshPanels()
{
    const KeyboardState& keys = KeyboardState::instance();
    for (int i = 0; i < panels_.size(); ++i) {
        QLabel* label = panels_.at(i);
        switch (kinds_.at(i)) {
        case PanelKind::Text:
            break;
        case PanelKind::CapsLock:
            label->setText(QStringLiteral("CAPS"));
            label->setEnabled(keys.capsLock());
            break;
        case PanelKind::Insert:
            label->setText(QStringLiteral("INS"));
            label->setEnabled(keys.insertMode());
            break;
        case PanelKind::Date:
            label->setText(vb::formatDate(vb::Now(), u"MM/dd/yyyy"));
            break;
        }
    }
}

void PanelStatusBar::setPanelText(int index, const QString& text)
{
    if (QLabel* label = panel(index))
        label->setText(text);
}

QString PanelStatusBar::panelText(int index) const
{
    QLabel* label = panel(index);
    return label ? label->text() : QString();
}

// ---- KeyedTree ----

KeyedTree::KeyedTree(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            emit nodeClicked(keyOf(item));
    });
    // A click on the node already selected changes nothing current, yet the
    // old tree raised NodeClick for it as for any click.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item && item == currentAtPress_)
            emit nodeClicked(keyOf(item));
    });
    // A node added, renamed or given a picture may need more width.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { updateGeometry(); });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { updateGeometry(); });
    connect(model(), &QAbstractItemModel::dataChanged, this, [this] { updateGeometry(); });
}

QSize KeyedTree::minimumSizeHint() const
{
    // Laid out as the item view draws a node: its indentation, the picture
    // and the text, each with the item's margin on both sides.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int picture = iconSize().isValid() ? iconSize().width() : style()->pixelMetric(QStyle::PM_SmallIconSize);
    int widest = 0;
    std::function<void(const QTreeWidgetItem*, int)> measure = [&](const QTreeWidgetItem* item, int depth) {
        const QVariant own = item->data(0, Qt::FontRole);
        const QFontMetrics metrics(own.canConvert<QFont>() ? own.value<QFont>() : font());
        int width = (depth + (rootIsDecorated() ? 1 : 0)) * indentation() + metrics.horizontalAdvance(item->text(0)) +
                    2 * margin;
        if (!item->icon(0).isNull())
            width += picture + 2 * margin;
        widest = std::max(widest, width);
        for (int i = 0; i < item->childCount(); ++i)
            measure(item->child(i), depth + 1);
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        measure(topLevelItem(i), 0);
    // The frame, and the scroll bar a long list shows beside the rows.
    const int around = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QSize hint = QTreeWidget::minimumSizeHint();
    hint.setWidth(std::max(hint.width(), widest + around));
    return hint;
}

void KeyedTree::mousePressEvent(QMouseEvent* event)
{
    currentAtPress_ = currentItem();
    QTreeWidget::mousePressEvent(event);
}

QTreeWidgetItem* KeyedTree::addNode(const QString& parentKey, const QString& key, const QString& text,
                                    const QIcon& icon)
{
    if (nodes_.contains(key))
        return nullptr;
    QTreeWidgetItem* parent = parentKey.isEmpty() ? nullptr : nodes_.value(parentKey);
    if (!parentKey.isEmpty() && !parent)
        return nullptr;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setIcon(0, icon);
    item->setData(0, Qt::UserRole, key);
    nodes_.insert(key, item);
    return item;
}

QString KeyedTree::keyOf(const QTreeWidgetItem* item) const
{
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void KeyedTree::selectNode(const QString& key)
{
    if (QTreeWidgetItem* item = node(key)) {
        setCurrentItem(item);
        scrollToItem(item);
    }
}

void KeyedTree::clearNodes()
{
    currentAtPress_ = nullptr;
    nodes_.clear();
    clear();
}

// ---- PictureButton ----

PictureButton::PictureButton(const QIcon& normal, const QIcon& highlighted, QWidget* parent)
    : QPushButton(parent)
    , normal_(normal)
    , hover_(highlighted)
{
    setIcon(normal_);
    setFlat(true);
    setAutoDefault(false);
}

void PictureButton::enterEvent(QEnterEvent* event)
{
    highlighted_ = true;
    setIcon(hover_.isNull() ? normal_ : hover_);
    QPushButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event)
{
    highlighted_ = false;
    setIcon(normal_);
    QPushButton::leaveEvent(event);
}

// ---- focus moves ----

void focusNextControl(QWidget* from)
{
    // The parts of a control (the text box inside a date picker, which hands
    // its focus back to the picker) are not the next control.
    const auto partOfFrom = [from](QWidget* w) {
        QWidget* taker = w;
        while (taker->focusProxy())
            taker = taker->focusProxy();
        return taker == from || from->isAncestorOf(w);
    };
    QWidget* next = from->nextInFocusChain();
    while (next && next != from
           && (partOfFrom(next) || !(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled()))
        next = next->nextInFocusChain();
    if (next && next != from)
        next->setFocus(Qt::TabFocusReason);
}

void selectAllText(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(box))
        spin->selectAll();
}

} // namespace ui
