#include "platform/vb/LoggedBoxes.h"

#include "platform/vb/AppError.h"
#include "platform/vb/LogCategories.h"
#include "platform/vb/BoxStyles.h"
#include "platform/vb/SupportLog.h"

#include <exception>

namespace vb {

namespace {

// The category boxes are written under now; none: tolbrane.ui, by their icon.
BoxesLoggedUnder::Category boxCategory = nullptr;

} // namespace

BoxesLoggedUnder::BoxesLoggedUnder(Category category)
    : previous_(boxCategory)
{
    boxCategory = category;
}

BoxesLoggedUnder::~BoxesLoggedUnder()
{
    boxCategory = previous_;
}

QString errorBeingHandled()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return {};
    try {
        std::rethrow_exception(current);
    } catch (const AppError& e) {
        return e.source().isEmpty() ? QStringLiteral("error %1").arg(e.number())
                                    : QStringLiteral("error %1 from %2").arg(e.number()).arg(e.source());
    } catch (...) {
        return {};
    }
}

void logShownBox(const QString& prompt, int style, const QString& title)
{
    if (!supportLogActive())
        return;
    const int icon = style & 0x70;
    const bool error = icon == vbCritical || icon == vbCritical + vbInformation;
    // Under a category of its own every box is a warning at least.
    const bool warning = icon == vbExclamation || (!error && boxCategory);
    const QLoggingCategory& category = boxCategory ? boxCategory() : logUi();
    if (error ? !category.isCriticalEnabled() : warning ? !category.isWarningEnabled() : !category.isInfoEnabled())
        return;
    QString line = QStringLiteral("%1 shown, titled \"%2\": %3")
                       .arg(error ? QStringLiteral("error") : warning ? QStringLiteral("warning") : QStringLiteral("message"),
                            title, prompt);
    if (const QString handled = errorBeingHandled(); !handled.isEmpty())
        line += QStringLiteral(" (") + handled + QLatin1Char(')');
    if (error)
        qCCritical(category).noquote() << line;
    else if (warning)
        qCWarning(category).noquote() << line;
    else
        qCInfo(category).noquote() << line;
}

} // namespace vb
