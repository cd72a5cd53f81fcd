#pragma once
// How the components' own dialogs are shown: modally, through the platform's
// modal seam so that tests can act on them without an event loop.
class QDialog;

namespace hospital {

// Shows dialog modally and returns its result code (QDialog::Accepted or
// QDialog::Rejected).
int showModal(QDialog& dialog);

} // namespace hospital
