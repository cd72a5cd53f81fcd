#pragma once
// Small widgets and services the forms rely on: the splash window, blinking
// labels, the busy pointer, toolbar drop-down buttons that repeat the last
// entry chosen, status bar panels, a tree addressed by keys, picture buttons
// and direct focus moves in place of sent keystrokes.
#include "platform/ui/Blink.h"

#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <optional>

class QAction;
class QMenu;
class QProgressBar;

namespace ui {

// Borderless, centred start-up window with a picture, "Loading..." and a
// progress bar; painted at once, before the event loop runs.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(const QPixmap& background = {}, int maximum = 21);
    void setProgress(int value);
    int progress() const;
    void showNow();

private:
    QProgressBar* bar_;
};

// A label that blinks by swapping colours (or by showing and hiding) on the
// program's blink clock (ui::Blink); stop() leaves it in its first state.
class BlinkingLabel : public QLabel {
    Q_OBJECT
public:
    explicit BlinkingLabel(QWidget* parent = nullptr);
    // Cycles through the colours (foreground, background pairs); an empty
    // list toggles visibility of the text instead.
    void setColours(const QList<QPair<QColor, QColor>>& colours)
    {
        colours_ = colours;
        palettes_.clear();
    }
    void start(int intervalMs);
    void stop();
    bool isBlinking() const { return blink_.isActive(); }
    // One step, as a timer tick would do (tests call it directly).
    void tick();

private:
    void apply(int step);
    QList<QPair<QColor, QColor>> colours_;
    QVector<std::optional<QPalette>> palettes_; // one for each of colours_, made when first shown
    Blink blink_{0};
    int step_ = 0;
    QString text_;
};

// The busy pointer for the life of the object, restored on every way out.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// A toolbar button with a drop-down menu whose body repeats the entry chosen
// last (the first entry until one is chosen).
class DropDownToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit DropDownToolButton(QWidget* parent = nullptr);
    QAction* addEntry(const QString& text, const QIcon& icon = {});
    QAction* lastEntry() const { return last_; }

signals:
    void entryChosen(QAction* entry);

private:
    QMenu* menu_;
    QPointer<QAction> last_;
};

// Status bar with numbered panels (labels), as the main window's five. A
// panel shows text set by the form, or follows a state by itself: Caps Lock
// ("CAPS", greyed while off), Insert ("INS", greyed while off) or the date
// ("MM/dd/yyyy").
enum class PanelKind { Text, CapsLock, Insert, Date };

class PanelStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit PanelStatusBar(int panels, QWidget* parent = nullptr);
    QLabel* panel(int index) const { return panels_.value(index); }
    void setPanelText(int index, const QString& text);
    QString panelText(int index) const;

    void setPanelKind(int index, PanelKind kind);
    PanelKind panelKind(int index) const { return kinds_.value(index, PanelKind::Text); }
    // Shows the keyboard states and the date as they are now (also done on
    // each change of a keyboard state and every minute).
    void refreshPanels();

private:
    QList<QLabel*> panels_;
    QList<PanelKind> kinds_;
    QTimer clock_;
};

// A tree whose nodes have string keys and parent keys. Keys are unique:
// adding a key again is refused (returns nullptr) rather than failing later.
class KeyedTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit KeyedTree(QWidget* parent = nullptr);
    // Adds a node under parentKey (top level when empty).
    QTreeWidgetItem* addNode(const QString& parentKey, const QString& key, const QString& text,
                             const QIcon& icon = {});
    QTreeWidgetItem* node(const QString& key) const { return nodes_.value(key); }
    QString keyOf(const QTreeWidgetItem* item) const;
    void selectNode(const QString& key);
    void clearNodes();

    // Wide enough for every node's caption whole, however far its branches
    // are opened: the pane holding the tree gives it that much.
    QSize minimumSizeHint() const override;

signals:
    // The NodeClick event: the user's click (on the selected node again too)
    // or a selection from code.
    void nodeClicked(const QString& key);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QHash<QString, QTreeWidgetItem*> nodes_;
    QTreeWidgetItem* currentAtPress_ = nullptr;
};

// A button drawn with a picture, and a second picture while the pointer is
// over it; keyboard focus is shown apart from the hover picture.
class PictureButton : public QPushButton {
    Q_OBJECT
public:
    PictureButton(const QIcon& normal, const QIcon& highlighted, QWidget* parent = nullptr);
    bool isHighlighted() const { return highlighted_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QIcon normal_;
    QIcon hover_;
    bool highlighted_ = false;
};

// Focus moves in place of sent keystrokes ({Tab}, {Home}+{End}).
void focusNextControl(QWidget* from);
void selectAllText(QWidget* box);

} // namespace ui
