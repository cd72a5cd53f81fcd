#include "reports/ReportDialogFrame.h"

#include "core/ServerDate.h"
#include "platform/vb/AppError.h"
#include "reports/frmView.h"

#include <QLocale>

namespace reports {

void MakeFixedDialog(ui::FormWindow& window, const QString& title, bool closeBox)
{
    window.setWindowTitle(title);
    window.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          (closeBox ? Qt::WindowCloseButtonHint : Qt::CustomizeWindowHint));
    window.setCloseBox(closeBox);
}

QPushButton* NewButton(QWidget* parent, const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

ui::DatePicker* NewDatePicker(QWidget* parent, const char* name)
{
    auto* picker = new ui::DatePicker(parent);
    picker->setObjectName(QString::fromLatin1(name));
    return picker;
}

QDateTime DialogNow()
{
    try {
        return core::ServerNow();
    } catch (const vb::AppError&) {
        return QDateTime::currentDateTime();
    }
}

void StartAtNow(std::initializer_list<ui::DatePicker*> pickers)
{
    const QDateTime now = DialogNow();
    for (ui::DatePicker* picker : pickers)
        picker->setValue(now);
}

QString MonthDayYear(const QDate& day)
{
    return QLocale::c().toString(day, QStringLiteral("MM/dd/yyyy"));
}

QString DayStart(const QDate& day)
{
    return MonthDayYear(day) + QStringLiteral(" 00:00:00");
}

QString DayEnd(const QDate& day)
{
    return MonthDayYear(day) + QStringLiteral(" 23:59:59");
}

void RequestDays(frmView& view, const ui::DatePicker& start, const ui::DatePicker& end)
{
    view.StartDate = MonthDayYear(start.value().date());
    view.EndDate = MonthDayYear(end.value().date());
}

} // namespace reports
