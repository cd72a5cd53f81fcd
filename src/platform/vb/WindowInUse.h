#pragma once
// The window the user works in now: the modal one on top, else the active
// one (nullptr when there is none). A message box shown now belongs to it,
// and the support log names it.
class QWidget;

namespace vb {

QWidget* messageBoxOwner();

} // namespace vb
