#pragma once
// The supervisor's sign-in a site asks before a save is posted (setting
// gIsHasValidation): the compact sign-in dialog, and "Invalid Password." when
// nobody signed in. The id that signed in is this save's verifier.
#include <QString>
#include <optional>

namespace entry {

// The supervisor's id; none (after the message) when the sign-in failed or
// was closed.
std::optional<QString> signInForSave();

} // namespace entry
