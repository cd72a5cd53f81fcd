#pragma once
// A figure as the ledger checks name it in a finding: 15 significant digits.
#include <QString>
#include <QVariant>

namespace testsupport {

inline QString ledgerFigure(double v)
{
    return QString::number(v, 'g', 15);
}

inline QString ledgerFigure(const QVariant& v)
{
    return ledgerFigure(v.toDouble());
}

} // namespace testsupport
