#include "hospital/db/DemoPosted.h"

namespace hospital {

void loadPostedDemo(const SqlRunner& sql, const QDateTime& now)
{
    // Bought before the demo week, so that the week's cash and income reports
    // keep their figures; numbered after the week's assessments.
    const db::Recordset counter = sql(QStringLiteral("SELECT assessmentnum FROM Billing.tbAssessmentNum"), {});
    const int next = counter.rows().isEmpty() ? 1 : counter.rows().first().first().toInt();
    const auto number = [next](int i) { return QStringLiteral("PH%1").arg(next + i, 8, 10, QLatin1Char('0')); };
    const auto day = [&now](int days, const char* time) {
        return now.date().addDays(days).toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
    };
    // The suki card's line is stored as the assessment stores a card's
    // discount: under the card's own discount name, with the card beside it
    // (never under a class's code, which would make it another discount).
    sql(QStringLiteral(
            "INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, Amount, userid, IdNum, "
            "HospNum, DoctorID, UnitPrice, Discount, Rate, DiscountName, CardNum, CardTypeID, CardValue, TransDate, "
            "ORNumber, ORDate, Remarks) VALUES "
            "(?1, 'SANTOS, ANA LOPEZ', 'OME20', 'PH', 14, 168, 'PH001', '24000102', 'H0001002', 'D002', 12, 0, 0, '', "
            " NULL, NULL, NULL, ?3, 'OR-0004311', ?3, ''), "
            "(?1, 'SANTOS, ANA LOPEZ', 'SAL2', 'PH', 1, 48, 'PH001', '24000102', 'H0001002', 'D002', 60, 12, 20, "
            " 'Suki Card Discount', '2000118802', '2', 20, ?3, 'OR-0004311', ?3, 'card discount'), "
            "(?2, 'REYES, LINDA CASTRO', 'PAR500', 'PH', 20, 60, 'PH002', '1001A', 'H0001006', 'D002', 3, 0, 0, '', "
            " NULL, NULL, NULL, ?4, 'OR-0004312', ?4, '')"),
        {number(0), number(1), day(-40, "14:10:00"), day(-33, "08:55:00")});
    sql(QStringLiteral("UPDATE Billing.tbAssessmentNum SET assessmentnum = ?"), {next + 2});
}

} // namespace hospital
