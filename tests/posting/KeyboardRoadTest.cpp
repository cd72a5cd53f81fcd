// The in-patient manual posting form as a pharmacist drives it: the
// admission number typed and Enter, then the item typed or scanned into the
// code cell the look-up opened.
#include "PostingFixture.h"
#include "support/UserInput.h"

using namespace posting;
using namespace testsupport;

namespace {
class PostingByKeyboard : public PostingFixture {};
} // namespace

TEST_F(PostingByKeyboard, TheCodeTypedOrScannedAfterTheLookUpArrivesWhole)
{
    for (bool scanned : {false, true}) {
        SCOPED_TRACE(scanned ? "scanned" : "typed");
        auto& f = ui::defaultForm<frmEntry>();
        showForInput(f);
        clickOn(f.txtFind);
        typeKeys(QString::fromLatin1(kAdmission));
        pressEnter();
        ASSERT_TRUE(f.patient().accepted);
        if (scanned) {
            scanCode(QStringLiteral("10001"));
            EXPECT_EQ(cell(f, 1, 1), "10001");
            EXPECT_TRUE(cell(f, 1, 2).contains("PARACETAMOL")) << cell(f, 1, 2).toStdString();
        } else {
            typeKeys(QStringLiteral("10001"));
            EXPECT_EQ(f.txtEntry->text(), "10001");
            EXPECT_EQ(focusedWidget(), f.txtEntry.data());
        }
        f.discard();
    }
}
