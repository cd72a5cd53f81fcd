// The ward request form's drug profile prints its own patient's age and sex,
// never those a report requested before left in the viewer.
#include "RequestsFixture.h"
#include "support/UserInput.h"

#include "reports/frmView.h"

namespace {

using DrugProfile = RequestsFixture;

TEST_F(DrugProfile, CarriesThePatientsOwnAgeAndSex)
{
    auto& view = ui::defaultForm<reports::frmView>();
    view.Age = QStringLiteral("99");
    view.Sex = QStringLiteral("F");
    auto& f = open();
    auto viewer = ModalDriver::forForm<reports::frmView>([](reports::frmView&) {});
    testsupport::clickOn(f.cmdDrugProfile);
    EXPECT_EQ(viewer.count(), 1);
    EXPECT_EQ(view.WhatReport, 16);
    EXPECT_EQ(view.Age, f.lblPatInfo[9]->text().trimmed());
    EXPECT_NE(view.Age, "99");
    EXPECT_EQ(view.Sex, "M");
}

} // namespace
