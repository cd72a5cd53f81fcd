#include "platform/ui/AltChords.h"

#include "platform/ui/DisabledButtons.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

class AltChordFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers chord = key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
        if (chord != Qt::AltModifier || key->text().isEmpty() || !key->text().at(0).isPrint())
            return false;
        // The access key of a button not enabled yet: as a click on it.
        pressDisabledButton(static_cast<QWidget*>(watched)->window(), key->text().at(0));
        return true;
    }
};

} // namespace

void dropUnmatchedAltChords(QCoreApplication& application)
{
    static QPointer<QObject> installed;
    if (installed && installed->parent() == &application)
        return;
    installed = new AltChordFilter(&application);
    application.installEventFilter(installed);
}

} // namespace ui
