// The antibiotic colour legend of the manual posting forms: out of view in
// the ordinary window, and whole, both rows, in the taller window the
// setting asks for.
#include "PostingFixture.h"

#include <QLabel>

#include <functional>

using namespace posting;

namespace {

class Legend : public PostingFixture {};

// The control lies inside its window's client area.
bool inView(const QWidget* control)
{
    const QWidget* window = control->window();
    return window->rect().contains(QRect(control->mapTo(window, QPoint(0, 0)), control->size()));
}

} // namespace

TEST_F(Legend, ShowsWholeOnlyInTheTallerWindow)
{
    hospital_.sql("INSERT INTO Inventory.tbPharmaColorLegend VALUES ('Restricted antibiotics', 'Reserve antibiotics', "
                  "'Unrestricted antibiotics', 'Monitored antibiotics')");
    const std::function<ManualPostingForm&()> forms[] = {
        [] () -> ManualPostingForm& { return ui::defaultForm<frmEntry>(); },
        [] () -> ManualPostingForm& { return ui::defaultForm<frmEntryOP>(); },
    };
    for (const auto& form : forms) {
        for (bool coloured : {false, true}) {
            ManualPostingForm& f = form();
            SCOPED_TRACE(f.objectName().toStdString() + (coloured ? " coloured" : " plain"));
            gShowColorAntibioticClass = coloured;
            f.load();
            f.window()->show();
            if (coloured) {
                EXPECT_EQ(f.lblGreen->text(), "- Unrestricted antibiotics");
                // Every row of the legend, words and descriptions, is in view.
                EXPECT_TRUE(inView(f.Frame4));
                for (const QLabel* label : f.Frame4->findChildren<QLabel*>())
                    EXPECT_TRUE(inView(label)) << label->text().toStdString();
            } else {
                EXPECT_GE(f.Frame4->mapTo(f.window(), QPoint(0, 0)).y(), f.window()->height());
            }
            f.discard();
        }
    }
}
