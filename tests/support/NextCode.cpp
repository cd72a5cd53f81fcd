#include "support/NextCode.h"

#include "support/UserInput.h"
#include "support/WidgetName.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace testsupport {

namespace {

// Notes where the first Enter goes and what that box holds when it arrives.
class EnterWatch : public QObject {
public:
    EnterWatch() { qApp->installEventFilter(this); }
    ~EnterWatch() override { qApp->removeEventFilter(this); }

    bool seen = false;
    QPointer<QWidget> target;
    QString text;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (seen || event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        seen = true;
        target = static_cast<QWidget*>(watched);
        if (auto* line = qobject_cast<QLineEdit*>(target))
            text = line->text();
        return false;
    }
};

} // namespace

::testing::AssertionResult nextCodeArrivesWhole(QLineEdit* box, const QString& code, KeyedIn how)
{
    const QPointer<QWidget> before = focusedWidget();
    EnterWatch watch;
    if (how == KeyedIn::Scanned) {
        scanCode(code);
    } else {
        typeKeys(code);
        pressEnter();
    }
    const char* keyed = how == KeyedIn::Scanned ? "scanned" : "typed";
    if (!watch.seen)
        return ::testing::AssertionFailure() << "the " << keyed << " code's Enter reached no control (the focus was on "
                                             << widgetName(before).toStdString() << ")";
    if (watch.target != box)
        return ::testing::AssertionFailure() << "the " << keyed << " code went to " << widgetName(watch.target).toStdString()
                                             << " instead of " << widgetName(box).toStdString() << " (the focus was on "
                                             << widgetName(before).toStdString() << ")";
    if (watch.text != code)
        return ::testing::AssertionFailure() << widgetName(box).toStdString() << " held \"" << watch.text.toStdString()
                                             << "\" when the " << keyed << " code \"" << code.toStdString()
                                             << "\" was entered";
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
