#include "company/CompanyMarkUpForm.h"

#include "company/CompanyQueries.h"
#include "company/MarkUpPrice.h"
#include "core/EnteredFigures.h"
#include "entry/FormLayout.h"
#include "platform/ui/FigureBox.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Money.h"
#include "platform/vb/Twips.h"
#include "platform/vb/Text.h"

namespace company {

namespace {
using entry::px;
} // namespace

MarkUpBox buildMarkUpBox(QWidget* parent, int captionLeft, int boxLeft, int lineTop, QLineEdit* cellEditor)
{
    MarkUpBox m;
    m.caption = new QLabel(QStringLiteral("COMPANY MARKUP:"), parent);
    m.caption->setObjectName(QStringLiteral("lblCompanyMarkUp"));
    m.caption->setStyleSheet(QStringLiteral("color: red; font: bold 9.75pt 'Arial';"));
    m.caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m.box = new QLineEdit(parent);
    m.box->setObjectName(QStringLiteral("txtMarkUp"));
    m.box->setMaxLength(5);
    ui::takeFigures(m.box, core::figures::markUp(), kMarkUpTitle);
    m.box->setAlignment(Qt::AlignCenter);
    m.box->setStyleSheet(QStringLiteral("background: %1; font: bold 12pt 'Arial';").arg(vb::colorFromBgr(vb::syscolor::InfoBackground).name()));
    // Centred on the line of the frame's boxes (315 twips high) and taller
    // than they are, for its larger type: kept inside the frame's line.
    QRect box(px(boxLeft), px(lineTop + 157) - px(400) / 2, px(1000), px(400));
    parent->ensurePolished();
    const QRect inside = parent->contentsRect();
    if (box.bottom() > inside.bottom())
        box.moveBottom(inside.bottom());
    if (box.top() < inside.top())
        box.moveTop(inside.top());
    m.box->setGeometry(box);
    m.caption->setGeometry(px(captionLeft), box.center().y() - px(360) / 2, px(boxLeft - captionLeft - 50), px(360));
    // Tab reaches the box with the rest of its frame, not after the buttons.
    QWidget* lastOfFrame = nullptr;
    QWidget* window = parent->window();
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w != m.box && parent->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            lastOfFrame = w;
    if (lastOfFrame)
        QWidget::setTabOrder(lastOfFrame, m.box);
    QPointer<QLineEdit> editor(cellEditor);
    QObject::connect(m.box, &QLineEdit::returnPressed, m.box, [editor] {
        if (editor && editor->isVisible() && editor->isEnabled())
            editor->setFocus();
    });
    return m;
}

bool markUpGatePasses(QLineEdit* box)
{
    return ui::figureIn(box).value.has_value();
}

double markUpIn(const QLineEdit* box)
{
    return ui::quietFigureIn(box).value.value_or(0);
}

entry::ItemPickRules companyPickRules(bool markNamePick)
{
    entry::ItemPickRules rules;
    rules.requirePatient = false;
    rules.locationChoiceAtZQ = false;
    rules.picker = entry::ItemPickRules::Picker::ByName;
    rules.markNamePick = markNamePick;
    rules.convertGeneric = false;
    rules.searchByAdmission = false;
    return rules;
}

entry::QuantityCheckRules companyQuantityRules()
{
    entry::QuantityCheckRules rules;
    rules.stockRefusal = entry::QuantityCheckRules::StockRefusal::AtKVTWhileAllowZeroOnHand;
    rules.searchByAdmission = false;
    return rules;
}

void priceAtMarkUp(posting::ManualLine& l, vb::Money listCost, double markUpPercent, vb::Money unitPrice)
{
    l.unitPrice = unitPrice;
    l.regularPrice = unitPrice;
    l.fixedCharge = vb::Money();
    l.mdrp = false;
    l.priceMark = entry::PriceMark::Regular;
    l.markupIn = markUpPercent;
    l.markupOut = markUpPercent;
    l.listCost = listCost;
}

std::optional<double> markUpAtSave(QLineEdit* box)
{
    return ui::figureIn(box).value;
}

void recordCompanyLine(const posting::ManualLine& line, const QString& slip, vb::Money amount, double markUpAtSave,
                       const QString& hospitalNumber, const QString& patientId)
{
    const vb::Money price = line.unitPrice ? line.unitPrice->units() : vb::Money();
    insertCompanyMeds({slip, vb::trim(hospitalNumber), vb::trim(patientId), line.code, price, line.qty(), amount,
                       markUpAtSave, line.listCost.value_or(vb::Money())});
}

} // namespace company
