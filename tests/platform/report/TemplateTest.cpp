// Reading templates: the format's sections, and the mistakes a template
// writer makes reported with the file and line instead of a wrong report.
#include "platform/report/Template.h"
#include "platform/report/TemplateFiles.h"
#include "platform/vb/AppError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using report::Template;

TEST(Template, ReadsParametersTablesQueryAndLayout)
{
    const Template t = Template::parse(QStringLiteral(R"(
# a comment
[report]
title = Slip
page = 216x140
orientation = landscape
margins = 5 6 7 8

[parameters]
NAME : text
" HospitalName " : text
@ALERT : int16
@REPORTDATE : date

[tables]
Lines = Inventory.dbo.tbPharmaChargePrint

[query]
-- the lines of one slip
SELECT Description FROM {Lines} WHERE UserID = {?NAME}

[title]
center bold 12: {=title} || right: Page {=page}
plain text line

[columns]
Description | Description | 40 | left
Amount | Amount | 10 | right | #,##0.00

[group]
by = Station
header = bold: {$Station}
)"), QStringLiteral("/x/Slip.rpt"));

    EXPECT_EQ(t.baseName, "Slip");
    EXPECT_EQ(t.title, "Slip");
    EXPECT_DOUBLE_EQ(t.pageSizeMm.width(), 140); // landscape swaps the sides
    EXPECT_DOUBLE_EQ(t.marginsMm.right(), 7);
    ASSERT_EQ(t.parameters.size(), 4);
    EXPECT_EQ(t.parameters[1].name, " HospitalName "); // quotes keep the blanks
    EXPECT_EQ(t.parameters[2].type, report::ParameterType::Int16);
    EXPECT_EQ(t.parameters[3].type, report::ParameterType::Date);
    ASSERT_EQ(t.tables.size(), 1);
    EXPECT_EQ(t.tables[0].location, "Inventory.dbo.tbPharmaChargePrint");
    EXPECT_TRUE(t.query.startsWith("-- the lines"));
    ASSERT_EQ(t.titleLines.size(), 2);
    ASSERT_EQ(t.titleLines[0].size(), 2);
    EXPECT_EQ(t.titleLines[0][0].align, report::Align::Center);
    EXPECT_TRUE(t.titleLines[0][0].bold);
    EXPECT_DOUBLE_EQ(t.titleLines[0][0].size, 12);
    EXPECT_EQ(t.titleLines[0][1].align, report::Align::Right);
    EXPECT_EQ(t.titleLines[1][0].text, "plain text line");
    ASSERT_EQ(t.columns.size(), 2);
    EXPECT_EQ(t.columns[1].align, report::Align::Right);
    EXPECT_EQ(t.columns[1].format, "#,##0.00");
    EXPECT_EQ(t.group.field, "Station");
}

TEST(Template, RefusesMalformedTemplatesNamingTheLine)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"[parameters]\nNAME : money\n", "line 2: unknown parameter type"},
        {"[parameters]\nNAME : text\nNAME : text\n", "declared twice"},
        {"[query]\nSELECT 1 WHERE x = {?MISSING}\n", "parameter \"MISSING\" is not declared"},
        {"[query]\nSELECT * FROM {Lines}\n", "table \"Lines\" is not declared"},
        {"[title]\ncenter: {?NOPE}\n", "line 2: parameter \"NOPE\" is not declared"},
        {"[report]\npage = huge\n", "unknown page size"},
        {"[columns]\nOnly a heading\n", "expected heading | field"},
        {"[colums]\n", "unknown section [colums]"},
        {"NAME : text\n", "text outside a section"},
        {"[summary]\npicture 0 0 100: Sign.bmp\n", "line 2: expected picture left top width height"},
        {"[pagefooter]\npicture 0 0 100 0: Sign.bmp\n", "expected picture left top width height"},
        // A picture is a file of the template's own folder, named by the template alone.
        {"[summary]\npicture 0 0 100 100: ../Sign.bmp\n", "a picture names a file of the template's folder"},
        {"[summary]\npicture 0 0 100 100: /tmp/Sign.bmp\n", "a picture names a file"},
        {"[summary]\npicture 0 0 100 100: ..\\Sign.bmp\n", "a picture names a file"},
        {"[summary]\npicture 0 0 100 100: C:Sign.bmp\n", "a picture names a file"},
        {"[group]\nheader = picture 0 0 100 100: {?WHO}.bmp\n", "a picture names a file"},
        // A row of cells has a detail column for each cell.
        {"[columns]\nItem | Item\nAmount | Amount\n[summary]\ncolumns: Total || {sum:Amount} || {count}\n",
         "line 5: a columns line has 3 cells for 2 detail columns"},
        {"[summary]\ncolumns bold: Total || {sum:Amount}\n", "a columns line has 2 cells for 0 detail columns"},
    };
    for (const Case& c : cases) {
        try {
            Template::parse(QString::fromUtf8(c.text), QStringLiteral("Bad.rpt"));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const vb::AppError& e) {
            EXPECT_EQ(e.number(), report::err::TemplateInvalid);
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.message))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("Bad.rpt"));
        }
    }
}

TEST(TemplateFiles, FindsANameWhateverItsCaseOnDisk)
{
    QTemporaryDir dir;
    for (const char* name : {"OPDChargeSlip_BarCode.rpt", "ChargeSlip_BarCode"}) {
        QFile f(QDir(dir.path()).filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(report::findTemplate(dir.path(), "OPDChargeSlip_Barcode.rpt").endsWith("OPDChargeSlip_BarCode.rpt"));
    EXPECT_TRUE(report::findTemplate(dir.path(), "chargeslip_barcode").endsWith("ChargeSlip_BarCode"));
    EXPECT_TRUE(report::findTemplate(dir.path(), "Missing.rpt").isEmpty());
    // A name is one file of the folder, never a way out of it.
    EXPECT_TRUE(report::findTemplate(dir.path(), "../ChargeSlip_BarCode").isEmpty());
    try {
        report::requireTemplate(dir.path(), "Missing.rpt");
        ADD_FAILURE();
    } catch (const vb::AppError& e) {
        EXPECT_EQ(e.number(), report::err::TemplateNotFound);
        EXPECT_TRUE(e.description().contains("Missing.rpt"));
        EXPECT_TRUE(e.description().contains(QDir::toNativeSeparators(dir.path()))) << "the folder looked in is not named";
    }
    EXPECT_TRUE(report::isPlainFolderName("ZQ"));
    EXPECT_FALSE(report::isPlainFolderName("../etc"));
    EXPECT_FALSE(report::isPlainFolderName(""));
}
