#include "reports/ReportDialogParts.h"

#include "core/ServerDate.h"
#include "platform/vb/AppError.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QStyle>

namespace reports {

void ReportRequestDialog::addCommandButtons(QWidget& window, QBoxLayout& column)
{
    cmdGenerate = new QPushButton(QStringLiteral("&Generate Report"), &window);
    cmdGenerate->setObjectName(QStringLiteral("cmdGenerate"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), &window);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdGenerate, &QPushButton::clicked, this, &ReportRequestDialog::cmdGenerate_Click);
    connect(cmdClose, &QPushButton::clicked, this, &ReportRequestDialog::cmdClose_Click);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdGenerate);
    row->addWidget(cmdClose);
    column.addLayout(row);
}

void makeReportDialog(ui::FormWindow& window, const QString& title)
{
    window.setWindowTitle(title);
    window.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    if (window.layout())
        window.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QDate ReportDialogToday()
{
    try {
        return core::ServerNow().date();
    } catch (const vb::AppError&) {
        // Only a default date depends on it: the workstation's will do.
        return QDate::currentDate();
    }
}

ui::DatePicker* addDatePicker(QWidget& parent, const char* name)
{
    auto* picker = new ui::DatePicker(&parent);
    picker->setObjectName(QString::fromLatin1(name));
    const QDate today = ReportDialogToday();
    picker->setMaxDate(today);
    picker->setValue(today);
    return picker;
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
    // The desktop's search picture, or the toolkit's own where the desktop has none.
    const QIcon picture =
        QIcon::fromTheme(QStringLiteral("edit-find"), parent.style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto* button = new QPushButton(picture, QString(), &parent);
    button->setObjectName(QString::fromLatin1(name));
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
