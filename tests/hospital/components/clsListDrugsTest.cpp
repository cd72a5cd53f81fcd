// The drug pickers: every call form the callers use, on both classes.
#include "SiblingComponentDb.h"

#include "hospital/components/clsListDrugs.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using hospital::clsListDrugs;
using hospital::clsListGeneric;
using hospital::DrugPicker;
using hospital::ItemRow;

namespace {

QStringList codes(db::Recordset rs)
{
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.field(QStringLiteral("Code")).toString();
    return out;
}

QLineEdit* drugSearchBox(QDialog& d)
{
    return d.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
}

class clsListDrugsTest : public SiblingComponentDb {
protected:
    void SetUp() override
    {
        SiblingComponentDb::SetUp();
        data().location("20", "MAIN PHARMACY");
        data().location("109", "SATELLITE");
        data().generic("G01", "AMOXICILLIN");
        data().generic("G02", "PARACETAMOL");
        ItemRow amoxil{"AMX500", "AMOXIL", "500 MG CAP", "G01"};
        amoxil.stock = {{"20", 100}, {"109", 5}};
        amoxil.barcode = "4800001";
        data().item(amoxil);
        ItemRow moxy{"AMX250", "MOXYLIN", "250 MG CAP", "G01"};
        moxy.stock = {{"20", 40}};
        data().item(moxy);
        ItemRow biogesic{"PAR500", "BIOGESIC", "500 MG TAB", "G02"};
        biogesic.stock = {{"109", 12}};
        data().item(biogesic);
        ItemRow gauze{"GZ001", "GAUZE PAD", "4X4", ""};
        gauze.stock = {{"20", 7}};
        data().item(gauze);
    }
};

TEST_F(clsListDrugsTest, ItemsByTextLocationAndGeneric)
{
    auto picker = make<clsListDrugs>();
    const std::optional<QString> main = QStringLiteral("20");
    EXPECT_EQ(codes(picker->findItems({}, std::nullopt)), (QStringList{"AMX500", "PAR500", "GZ001", "AMX250"}));
    EXPECT_EQ(codes(picker->findItems(QStringLiteral("moxy"), std::nullopt)), (QStringList{"AMX250"}));
    EXPECT_EQ(codes(picker->findItems(QStringLiteral("amox"), std::nullopt)), (QStringList{"AMX500", "AMX250"}));
    EXPECT_EQ(codes(picker->findItems(QStringLiteral("AMX"), std::nullopt)), (QStringList{"AMX500", "AMX250"}));
    // A generic name finds its products; a barcode its item.
    EXPECT_EQ(codes(picker->findItems(QStringLiteral("paraceta"), std::nullopt)), QStringList{"PAR500"});
    EXPECT_EQ(codes(picker->findItems(QStringLiteral("4800001"), std::nullopt)), QStringList{"AMX500"});
    EXPECT_EQ(codes(picker->findItems({}, main)), (QStringList{"AMX500", "GZ001", "AMX250"}));
    EXPECT_EQ(codes(picker->findItems({}, QStringLiteral("109"), QStringLiteral("G01"))), QStringList{"AMX500"});
    EXPECT_EQ(codes(picker->findItems({}, std::nullopt, QStringLiteral("G01"))), (QStringList{"AMX500", "AMX250"}));

    db::Recordset stock = picker->findItems(QStringLiteral("AMOXIL"), main);
    stock.moveFirst();
    EXPECT_EQ(stock.field(QStringLiteral("On Hand")).toDouble(), 100);
    EXPECT_EQ(stock.field(QStringLiteral("Generic Name")).toString(), "AMOXICILLIN");
}

TEST_F(clsListDrugsTest, EveryCallFormPicksAnItem)
{
    // Each form, with the text the picker opens with and the row Enter takes.
    struct Case {
        const char* label;
        std::function<QString(DrugPicker&)> call;
        const char* seed;
        const char* expected;
    };
    const Case cases[] = {
        {"(text)", [](DrugPicker& p) { return p.ShowList(QStringLiteral(" moxy ")); }, "moxy", "AMX250"},
        {"(text, , location)",
         [](DrugPicker& p) { return p.ShowList(QStringLiteral("B"), std::nullopt, QStringLiteral("20")); }, "B", ""},
        {"(, , location, generic)",
         [](DrugPicker& p) { return p.ShowList(std::nullopt, std::nullopt, QStringLiteral("20"), QStringLiteral("G01")); },
         "", "AMX500"},
        {"(, , , generic)",
         [](DrugPicker& p) { return p.ShowList(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("G02")); }, "",
         "PAR500"},
        {"(\"\", , location)", [](DrugPicker& p) { return p.ShowList(QString(), std::nullopt, QStringLiteral("109")); },
         "", "AMX500"},
        {"substitute", [](DrugPicker& p) { return p.pickSubstitute(); }, "", "AMX500"},
    };
    clsListDrugs drugs;
    drugs.attach(db_);
    clsListGeneric generics;
    generics.attach(db_);
    for (DrugPicker* picker : {static_cast<DrugPicker*>(&drugs), static_cast<DrugPicker*>(&generics)}) {
        for (const Case& c : cases) {
            ModalScript pick(QStringLiteral("frmListDrugs"), [&c](QDialog& d) {
                EXPECT_EQ(drugSearchBox(d)->text(), QString::fromLatin1(c.seed)) << c.label;
                QTest::keyClick(drugSearchBox(d), Qt::Key_Return);
                if (d.isVisible()) // nothing listed
                    QTest::keyClick(drugSearchBox(d), Qt::Key_Escape);
            });
            EXPECT_EQ(c.call(*picker), QString::fromLatin1(c.expected)) << c.label;
            EXPECT_EQ(pick.shown, 1) << c.label;
        }
    }
}

TEST_F(clsListDrugsTest, WithoutArgumentsTheGenericPickerGivesAGenericId)
{
    auto generics = make<clsListGeneric>();
    ModalScript pickGeneric(QStringLiteral("frmListGeneric"), [](QDialog& d) {
        QTest::keyClicks(drugSearchBox(d), QStringLiteral("para"));
        QTest::keyClick(drugSearchBox(d), Qt::Key_Return);
    });
    EXPECT_EQ(generics->ShowList(), "G02");

    auto drugs = make<clsListDrugs>();
    drugs->setDrugsOrCsr(true);
    ModalScript pickItem(QStringLiteral("frmListDrugs"), [](QDialog& d) {
        QTest::keyClicks(drugSearchBox(d), QStringLiteral("gauze"));
        QTest::keyClick(drugSearchBox(d), Qt::Key_Return);
    });
    EXPECT_EQ(drugs->ShowList(), "GZ001");

    ModalScript cancel(QStringLiteral("frmListGeneric"), [](QDialog& d) { QTest::keyClick(drugSearchBox(d), Qt::Key_Escape); });
    EXPECT_EQ(generics->ShowList(), "");
}

} // namespace
