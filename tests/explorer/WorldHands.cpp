#include "WorldHands.h"

#include "app/FormState.h"
#include "app/WindowSweep.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QPointer>

namespace explorer {

namespace {

const QLatin1String kClickFastTwice("click fast twice ");
const QLatin1String kAltFastTwice("alt fast twice ");

// The window's command buttons a hand may press twice: their places, and
// their access keys.
void commandsOf(QWidget& window, QStringList& places, QStringList& keys)
{
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled() || b->isCheckable() || b->objectName().isEmpty()
            || slate::partOfAnother(*b, window))
            continue;
        places << slate::pathOf(*b, window);
        if (const QChar key = windowsweep::accessKeyOf(b->text()); !key.isNull() && !keys.contains(QString(key)))
            keys << QString(key);
    }
}

} // namespace

QString worldActionFor(const Step& step, QWidget& window)
{
    if (step.act == Act::WindowClose)
        return QLatin1String(kWindowClose);
    if (step.act != Act::FastTwice)
        return {};
    QStringList places, keys;
    commandsOf(window, places, keys);
    if (step.how % 2 == 0 && !keys.isEmpty())
        return kAltFastTwice + keys.at(step.what % keys.size());
    if (!places.isEmpty())
        return kClickFastTwice + places.at(step.what % places.size());
    return {};
}

bool isFastTwice(const QString& action)
{
    return action.startsWith(kClickFastTwice) || action.startsWith(kAltFastTwice);
}

bool performWorld(const QString& action, QWidget& window, const std::function<void()>& between)
{
    if (action == QLatin1String(kWindowClose)) {
        testsupport::closeByWindowManager(&window);
        return true;
    }
    if (action.startsWith(kClickFastTwice)) {
        if (QWidget* control = slate::widgetAt(window, action.mid(kClickFastTwice.size()));
            control && control->isVisible() && control->isEnabled())
            testsupport::clickTwiceFast(control, between);
        return true;
    }
    if (action.startsWith(kAltFastTwice)) {
        testsupport::pressAcceleratorTwiceFast(action.back(), between);
        return true;
    }
    return false;
}

} // namespace explorer
