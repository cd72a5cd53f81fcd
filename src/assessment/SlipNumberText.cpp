#include "assessment/SlipNumberText.h"

#include <QRegularExpression>

namespace assessment {

std::optional<QString> slipNumberFromText(const QString& typed)
{
    QString digits = typed.trimmed();
    digits.remove(QStringLiteral("PH"));
    // Only plain digits name a slip: a sign, a point or an exponent does not.
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]+$"));
    if (!wholeNumber.match(digits).hasMatch())
        return std::nullopt;
    digits.remove(QRegularExpression(QStringLiteral("^0+")));
    const QString padded = QStringLiteral("00000000") + digits;
    return QStringLiteral("PH") + padded.right(8);
}

qint64 slipCounterValue(const QString& slip)
{
    QString digits = slip.trimmed();
    digits.remove(QStringLiteral("PH"));
    return digits.right(8).toLongLong();
}

} // namespace assessment
