#pragma once
// The item look-up's and the stock card's fixture: the form tests' session on
// the demo hospital (clock 07/03/2024 10:15), the start-up's stock-card
// values and a print sink.
#include "platform/ui/Form.h"
#include "support/FormSessionFixture.h"
#include "support/PrintSink.h"

class InquiryFixture : public FormSessionFixture {
protected:
    InquiryFixture() : FormSessionFixture(testsupport::HospitalDb::demo()) {}

    void SetUp() override
    {
        FormSessionFixture::SetUp();
        gStockCardLocationID = QStringLiteral("21");
        gInventoryRights = QStringLiteral("A");
    }

    RecordingPrintSink printer_;
};
