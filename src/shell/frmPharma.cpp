#include "shell/frmPharma.h"

#include "core/Components.h"
#include "hospital/components/clsCurrentUser.h"
#include "core/Globals.h"
#include "core/SiteSettings.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>

frmPharma* gMainForm = nullptr;

frmPharma::frmPharma(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmPharma"));
    setWindowTitle(QStringLiteral("Tolbrane"));
    resize(1047, 557); // 15705 x 8355 twips

    sbrPharma_ = new QStatusBar(this);
    sbrPharma_->setObjectName(QStringLiteral("sbrPharma"));
    setStatusBar(sbrPharma_);
    for (int i = 0; i < 5; ++i) {
        panels_[i] = new QLabel(sbrPharma_);
        panels_[i]->setObjectName(QStringLiteral("sbrPharmaPanel%1").arg(i + 1));
        if (i == 0)
            sbrPharma_->addWidget(panels_[i], 1);
        else
            sbrPharma_->addPermanentWidget(panels_[i]);
    }

    lblLocation = new QLabel(this);
    lblLocation->setObjectName(QStringLiteral("lblLocation"));
    lblLocation->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Arial"), 36, QFont::Bold, true);
    lblLocation->setFont(font);
    lblLocation->setStyleSheet(QStringLiteral("color: #FF8000;")); // 0x0080FF
    setCentralWidget(lblLocation);
}

QLabel* frmPharma::panel(int index) const
{
    return index >= 1 && index <= 5 ? panels_[index - 1] : nullptr;
}

void frmPharma::Form_Load()
{
    panels_[0]->setText(QLatin1Char(' ') + gEmployeeName);
    if (gCurrentUser)
        panels_[1]->setText(gCurrentUser->ServerName());
    panels_[4]->setText(QLocale::c().toString(QDate::currentDate(), QStringLiteral("MM/dd/yyyy")));
    SetLocation();
}

void frmPharma::SetLocation()
{
    gLocationID = IsSatelliteLocation() ? QStringLiteral("186") : QStringLiteral("20");
    lblLocation->setText(gLocationID == QLatin1String("20") ? QStringLiteral("Pharmacy Main")
                                                            : QStringLiteral("Pharmacy Satelite"));
}
