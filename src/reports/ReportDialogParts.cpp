#include "reports/ReportDialogParts.h"

#include "core/ServerDate.h"
#include "platform/ui/ProgramPictures.h"
#include "platform/ui/WindowFrames.h"
#include "platform/vb/AppError.h"
#include "reports/ReportDates.h"
#include "reports/frmView.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayout>

namespace reports {

void ReportRequestDialog::makeCommandButtons(QWidget& window)
{
    cmdGenerate = addButton(window, QStringLiteral("&Generate Report"), "cmdGenerate");
    cmdClose = addButton(window, QStringLiteral("&Close"), "cmdClose");
    connect(cmdGenerate, &QPushButton::clicked, this, &ReportRequestDialog::cmdGenerate_Click);
    connect(cmdClose, &QPushButton::clicked, this, &ReportRequestDialog::cmdClose_Click);
    // Esc is Close, also where the window has no close box.
    if (auto* form = qobject_cast<ui::FormWindow*>(&window))
        form->setCancelButton(cmdClose);
}

void ReportRequestDialog::addCommandButtons(QWidget& window, QBoxLayout& column)
{
    makeCommandButtons(window);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdGenerate);
    row->addWidget(cmdClose);
    column.addLayout(row);
}

void makeReportDialog(ui::FormWindow& window, const QString& title, bool closeBox)
{
    window.setWindowTitle(title);
    window.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          (closeBox ? Qt::WindowCloseButtonHint : Qt::CustomizeWindowHint));
    window.setCloseBox(closeBox);
    // Without a close box no button shows on any window manager's frame.
    if (!closeBox)
        ui::frameWithoutTitleButtons(window);
    if (window.layout())
        window.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton* addButton(QWidget& parent, const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption, &parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

ui::DatePicker* addDatePicker(QWidget& parent, const char* name)
{
    auto* picker = new ui::DatePicker(&parent);
    picker->setObjectName(QString::fromLatin1(name));
    return picker;
}

void startAtNow(std::initializer_list<ui::DatePicker*> pickers)
{
    const QDateTime now = core::ServerNowElseWorkstation();
    for (ui::DatePicker* picker : pickers)
        picker->setValue(now);
}

void startAtToday(std::initializer_list<ui::DatePicker*> pickers)
{
    const QDate today = core::ServerNowElseWorkstation().date();
    for (ui::DatePicker* picker : pickers) {
        picker->setMaxDate(today);
        picker->setValue(today);
    }
}

void addPeriodRow(QWidget& parent, QGridLayout& grid, int row, const QString& caption, ui::DatePicker* start,
                  const QString& between, ui::DatePicker* end)
{
    // A caption's access key leads to the date it stands before.
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption, &parent);
        label->setBuddy(start);
        grid.addWidget(label, row, 0);
    }
    grid.addWidget(start, row, 1);
    auto* to = new QLabel(between, &parent);
    to->setBuddy(end);
    grid.addWidget(to, row, 2, Qt::AlignCenter);
    grid.addWidget(end, row, 3);
}

int addStartEndRows(QWidget& parent, QGridLayout& grid, int row, ui::DatePicker* start, ui::DatePicker* end)
{
    for (const auto& [caption, picker] :
         {std::pair{QStringLiteral("&Starting Date"), start}, std::pair{QStringLiteral("&Ending Date"), end}}) {
        auto* label = new QLabel(caption, &parent);
        label->setBuddy(picker);
        grid.addWidget(label, row, 0);
        grid.addWidget(picker, row++, 1);
    }
    return row;
}

OkCancel addOkCancel(ui::FormWindow& window, QGridLayout& grid, int row, int column)
{
    const OkCancel buttons{addButton(window, QStringLiteral("OK"), "cmdOK"),
                           addButton(window, QStringLiteral("Cancel"), "cmdCancel")};
    grid.addWidget(buttons.ok, row, column);
    grid.addWidget(buttons.cancel, row, column + 1);
    window.setCancelButton(buttons.cancel);
    return buttons;
}

void RequestDays(frmView& view, const ui::DatePicker& start, const ui::DatePicker& end)
{
    view.StartDate = DayText(start.value());
    view.EndDate = DayText(end.value());
}

QLineEdit* addCodeBox(QWidget& parent, const char* name)
{
    auto* box = new QLineEdit(&parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(10);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    return box;
}

QPushButton* addSearchButton(QWidget& parent, const char* name)
{
    auto* button = addButton(parent, QString(), name);
    button->setIcon(ui::programPicture(ui::ProgramPicture::Search));
    button->setToolTip(QStringLiteral("Search"));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

QString ShiftChoice::shift() const
{
    return cboShift && cboShift->currentIndex() >= 0 ? cboShift->currentText() : QString();
}

ShiftChoice addShiftChoice(QWidget& parent, QGridLayout& layout, int row)
{
    ShiftChoice c;
    c.chkShift = new QCheckBox(QStringLiteral("PER SHIFT"), &parent);
    c.chkShift->setObjectName(QStringLiteral("chkShift"));
    c.Frame1 = new QGroupBox(&parent);
    c.Frame1->setObjectName(QStringLiteral("Frame1"));
    c.Frame1->setEnabled(false);
    auto* line = new QHBoxLayout(c.Frame1);
    c.Label1 = new QLabel(QStringLiteral("&Shift"), c.Frame1);
    c.Label1->setObjectName(QStringLiteral("Label1"));
    c.cboShift = new ui::ComboBox(c.Frame1);
    c.cboShift->setObjectName(QStringLiteral("cboShift"));
    c.cboShift->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    c.cboShift->setListIndex(-1);
    c.Label1->setBuddy(c.cboShift);
    line->addWidget(c.Label1);
    line->addWidget(c.cboShift, 1);
    QObject::connect(c.chkShift, &QCheckBox::toggled, c.Frame1, &QWidget::setEnabled);
    layout.addWidget(c.chkShift, row, 0);
    layout.addWidget(c.Frame1, row, 1, 1, 2);
    return c;
}

Hourglass::Hourglass(bool on) : on_(on)
{
    if (on_)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

Hourglass::~Hourglass()
{
    if (on_)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace reports
