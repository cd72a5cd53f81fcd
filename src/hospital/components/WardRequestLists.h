#pragma once
// Which list of the request tree shows a ward request line: In-Patient,
// Out-Patient or E.R. Patient. Every line goes to exactly one list: 'O' to
// Out-Patient; 'E' to E.R. Patient where the hospital lists the emergency
// room apart (tbHospitalInfo.isSeparateER), else to Out-Patient; anything
// else the ward wrote ('I', NULL, another letter) to In-Patient. The lists,
// the pending-request polls, the pending count that holds a discharge
// clearance and the clearance's refusal all read this one rule, so that a
// request that holds a patient is always on a list that can process it.
#include <QString>

#include <optional>

namespace hospital::wardlists {

enum class List { InPatient, OutPatient, Emergency };

// How a statement names the hospital-info table: the component statements
// in the server's form, the embedded database's procedures in their own.
inline QString serverHospitalInfo()
{
    return QStringLiteral("Inventory..tbHospitalInfo");
}
inline QString embeddedHospitalInfo()
{
    return QStringLiteral("Inventory.tbHospitalInfo");
}

// The list of the line of table alias `alias` as SQL both dialects read:
// 'I', 'O' or 'E'.
QString listCode(const QString& alias, const QString& hospitalInfo);

// True for the lines the list shows.
QString shows(List list, const QString& alias, const QString& hospitalInfo);

// The list a code of listCode names; nothing for any other text.
std::optional<List> fromCode(const QString& code);

} // namespace hospital::wardlists
