#pragma once
// Told of every box and modal window about to be shown (its prompt or its
// name), before it shows: vb::MsgBox tells the boxes, ui/ModalSeam.h the
// windows. Tests watch here that no save asks anything while its
// transaction holds the database for every other workstation.
#include <QString>
#include <functional>

namespace vb {

// Returns the watch it replaces.
using QuestionWatch = std::function<void(const QString& what)>;
QuestionWatch setQuestionWatch(QuestionWatch watch);
void tellQuestionWatch(const QString& what);

} // namespace vb
