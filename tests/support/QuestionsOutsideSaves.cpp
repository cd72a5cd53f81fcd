#include "support/QuestionsOutsideSaves.h"

#include "core/SharedConnection.h"
#include "platform/vb/MsgBox.h"

#include <gtest/gtest.h>

namespace testsupport {

void failQuestionsInsideSaves()
{
    vb::setQuestionWatch([](const QString& what) {
        const auto connection = core::sharedConnection();
        if (connection && connection->transactionDepth() > 0)
            ADD_FAILURE() << "asked while a save's transaction is held: \"" << what.toStdString() << "\"";
    });
}

} // namespace testsupport
