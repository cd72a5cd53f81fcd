#pragma once
// The patient pickers' name search. The master file's row is joined as "m".
namespace hospital::patientsql {

// A name typed as "LAST" or "LAST, FIRST" (the start of either); bound to
// the typed text followed by '%'.
inline constexpr const char* kNameLike = "m.LastName + ', ' + isnull(m.FirstName, '') Like ?";
// The longest such text: LastName (60), ", " and FirstName (60).
inline constexpr int kNameLength = 60 + 2 + 60;

} // namespace hospital::patientsql
