// The drug picker lists beside each item the price its form then charges:
// every form that opens it, on the demo hospital, an item picked through
// it by keys and its quantity charged, the line's amount is the listed
// price times the quantity. Every place in the code that opens the picker is
// held by a case here, or says why it charges nothing.
#include "DemoWorkstation.h"
#include "ProgramSources.h"

#include "assessment/frmCashEntry.h"
#include "cashsales/CashSaleGrid.h"
#include "cashsales/frmCashReplace.h"
#include "cashsales/frmEntryCash.h"
#include "company/frmEmployee.h"
#include "company/frmEntryMarkup.h"
#include "company/frmEntryOPMarkUp.h"
#include "homemeds/frmCommEntryPres.h"
#include "hospital/components/PickerDialog.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Money.h"
#include "platform/vb/UnitPrice.h"
#include "posting/frmEntry.h"
#include "posting/frmEntryOP.h"
#include "requests/RequestGrid.h"
#include "requests/frmCommEntry.h"
#include "requests/frmCommEntryOP.h"
#include "support/OverStockAnswers.h"
#include "support/ShownForm.h"
#include "support/UserInput.h"
#include "unitdose/UnitDoseGrid.h"
#include "unitdose/frmUDEntry.h"

#include <QDir>
#include <QSet>
#include <functional>

namespace {

using namespace testsupport;

// One way to a picked item's charge: the form opened, the item picked
// through the picker, and the line's quantity and amount as the grid shows
// them. Each names the place in the code that opened the picker.
struct Case {
    const char* form;
    const char* site; // "file:function" of the code that opens the picker
    const char* item;
    std::function<void(const QString& item)> pick; // the picker answered by `listedBy`
    std::function<QStringList()> charged;          // the line's quantity and amount cells
    const char* listed = nullptr;                  // the listed price, where the issue gave it
};

class ListedPrice : public DemoWorkstation {
protected:
    void SetUp() override
    {
        openDemo();
        hospital_->addDemoTakeHomeOrders();
    }

    // A manual posting line: the item picked, a dosage, three of it.
    void manualLine(posting::ManualPostingForm& f, const QString& item)
    {
        {
            const ModalDriver picker = listedBy(item);
            commit(*f.editor(), 1, 1, item);
        }
        commit(*f.editor(), 1, 3, QStringLiteral("tid"));
        commit(*f.editor(), 1, 4, QStringLiteral("3"));
    }

    // A quantity just beyond the stock a line shows.
    static QString beyond(const QString& stock) { return QString::number(stock.toDouble() + 1); }
};

// Where the code opens the drug picker: the picker's own and a form's.
QSet<QString> pickerSites()
{
    static const QString pattern =
        QStringLiteral("gListDrugs->(ShowList|pickSubstitute)\\s*\\(|\\bentry::pickItem\\s*\\(|\\bpickItem\\s*\\(\\s*request");
    return sweeps::functionsHolding(pattern);
}

// The places that open the picker and charge nothing, and why.
const char* const kChargeNothing[][2] = {
    {"shell/frmPharma_WorkCommands.cpp:frmPharma::mnuDrugsInquiry_Click", "the drugs inquiry lists, it charges nothing"},
    {"reports/frmPostedDrugs.cpp:frmPostedDrugs::findItem", "a report's item, not a charge"},
    {"entry/ItemPick.cpp:pickItem", "the pick every posting form calls with its price: its callers are the cases"},
};

} // namespace

TEST_F(ListedPrice, EveryFormChargesThePriceThePickerListed)
{
    const requests::RequestColumns rc = requests::kInpatientColumns;
    const requests::RequestColumns oc = requests::kOutpatientColumns;
    const std::vector<Case> cases = {
        {"manual posting, out-patient", "posting/ManualPostingForm_Lines.cpp:ManualPostingForm::itemEntry", "PAR500",
         [this](const QString& item) {
             auto& f = shownForInput<posting::frmEntryOP>();
             clickOn(f.txtHospNum);
             typeKeys(QStringLiteral("1001A"));
             pressEnter();
             manualLine(f, item);
         },
         [] {
             auto& g = *ui::defaultForm<posting::frmEntryOP>().flexMSEntry;
             return QStringList{g.textMatrix(1, 4), g.textMatrix(1, 6)};
         },
         "3.00"},
        {"manual posting, in-patient", "posting/ManualPostingForm_Lines.cpp:ManualPostingForm::itemEntry", "PAR500",
         [this](const QString& item) {
             auto& f = shownForInput<posting::frmEntry>();
             typeKeys(QStringLiteral("24000101"));
             pressEnter();
             manualLine(f, item);
         },
         [] {
             auto& g = *ui::defaultForm<posting::frmEntry>().flexMSEntry;
             return QStringList{g.textMatrix(1, 4), g.textMatrix(1, 6)};
         }},
        {"company medicines, in-patient", "posting/ManualPostingForm_Lines.cpp:ManualPostingForm::itemEntry", "PAR500",
         [this](const QString& item) {
             auto& f = shownForInput<company::frmEntryMarkup>();
             typeKeys(QStringLiteral("24000101"));
             pressEnter();
             clickOn(f.txtMarkUp);
             typeKeys(QStringLiteral("20"));
             manualLine(f, item);
         },
         [] {
             auto& g = *ui::defaultForm<company::frmEntryMarkup>().flexMSEntry;
             return QStringList{g.textMatrix(1, 4), g.textMatrix(1, 6)};
         }},
        {"company medicines, out-patient", "posting/ManualPostingForm_Lines.cpp:ManualPostingForm::itemEntry", "PAR500",
         [this](const QString& item) {
             auto& f = shownForInput<company::frmEntryOPMarkUp>();
             clickOn(f.txtHospNum);
             typeKeys(QStringLiteral("1001A"));
             pressEnter();
             clickOn(f.txtMarkUp);
             typeKeys(QStringLiteral("20"));
             manualLine(f, item);
         },
         [] {
             auto& g = *ui::defaultForm<company::frmEntryOPMarkUp>().flexMSEntry;
             return QStringList{g.textMatrix(1, 4), g.textMatrix(1, 6)};
         }},
        {"employee medicines", "posting/ManualPostingForm_Lines.cpp:ManualPostingForm::itemEntry", "MET500",
         [this](const QString& item) { manualLine(employeeForm(), item); },
         [] {
             auto& g = *ui::defaultForm<company::frmEmployee>().flexMSEntry;
             return QStringList{g.textMatrix(1, 4), g.textMatrix(1, 6)};
         }},
        {"manual posting, out-patient, a substitute", "entry/QuantityCheck.cpp:findSubstitute", "AMX500",
         [this](const QString& item) {
             auto& f = shownForInput<posting::frmEntryOP>();
             clickOn(f.txtHospNum);
             typeKeys(QStringLiteral("1001A"));
             pressEnter();
             commit(*f.editor(), 1, 1, QStringLiteral("100201"));
             commit(*f.editor(), 1, 3, QStringLiteral("tid"));
             const ModalDriver stock = overStock("find");
             const ModalDriver large = overQty(true).optional();
             const ModalDriver picker = listedBy(item);
             commit(*f.editor(), 1, 4, beyond(f.flexMSEntry->textMatrix(1, 5)));
             commit(*f.editor(), 1, 4, QStringLiteral("3"));
         },
         [] {
             auto& g = *ui::defaultForm<posting::frmEntryOP>().flexMSEntry;
             return QStringList{g.textMatrix(1, 4), g.textMatrix(1, 6)};
         }},
        {"ward request, out-patient, Find Substitute", "entry/QuantityCheck.cpp:findSubstitute", "EPO4K",
         [this, oc](const QString& item) {
             auto& f = shownForInput<requests::frmCommEntryOP>([](auto& f) {
                 f.PatientID = QStringLiteral("1001A");
                 f.RequestedStationID = QStringLiteral("OPD");
                 f.StationName = QStringLiteral("Out-Patient Department");
             });
             const ModalDriver stock = overStock("find");
             const ModalDriver large = overQty(true).optional();
             const ModalDriver picker = listedBy(item);
             commit(*f.editor(), 1, oc.issued, beyond(f.flexMSEntry->textMatrix(1, oc.stock)));
             commit(*f.editor(), 1, oc.issued, QStringLiteral("2"));
         },
         [oc] {
             auto& g = *ui::defaultForm<requests::frmCommEntryOP>().flexMSEntry;
             return QStringList{g.textMatrix(1, oc.issued), g.textMatrix(1, oc.amount)};
         },
         "900.00"},
        {"ward request, out-patient, an item by name", "requests/frmCommEntry_Line.cpp:frmCommEntry::pickItemCode",
         "PAR500",
         [this, oc](const QString& item) {
             auto& f = shownForInput<requests::frmCommEntryOP>([](auto& f) {
                 f.PatientID = QStringLiteral("1001A");
                 f.RequestedStationID = QStringLiteral("OPD");
                 f.StationName = QStringLiteral("Out-Patient Department");
             });
             const ModalDriver picker = listedBy(item);
             commit(*f.editor(), 1, oc.code, item);
         },
         [oc] {
             auto& g = *ui::defaultForm<requests::frmCommEntryOP>().flexMSEntry;
             return QStringList{g.textMatrix(1, oc.issued), g.textMatrix(1, oc.amount)};
         }},
        {"ward request, in-patient, an item by name", "requests/frmCommEntry_Line.cpp:frmCommEntry::pickItemCode",
         "PAR500",
         [this, rc](const QString& item) {
             auto& f = shownForInput<requests::frmCommEntry>([](auto& f) {
                 f.PatientID = QStringLiteral("24000101");
                 f.RequestedStationID = QStringLiteral("2F");
             });
             const ModalDriver picker = listedBy(item);
             commit(*f.editor(), 1, rc.code, item);
         },
         [rc] {
             auto& g = *ui::defaultForm<requests::frmCommEntry>().flexMSEntry;
             return QStringList{g.textMatrix(1, rc.issued), g.textMatrix(1, rc.amount)};
         }},
        {"take-home request, an item by name", "requests/frmCommEntry_Line.cpp:frmCommEntry::pickItemCode", "AMX500",
         [this, rc](const QString& item) {
             auto& f = shownForInput<homemeds::frmCommEntryPres>([](auto& f) {
                 f.isHomeMed = true;
                 f.PatientID = QStringLiteral("24000101");
                 f.RequestedStationID = QStringLiteral("2F");
             });
             const ModalDriver picker = listedBy(item);
             commit(*f.editor(), 1, rc.code, item);
         },
         [rc] {
             auto& g = *ui::defaultForm<homemeds::frmCommEntryPres>().flexMSEntry;
             return QStringList{g.textMatrix(1, rc.issued), g.textMatrix(1, rc.amount)};
         }},
        {"unit dose, an item by name", "unitdose/frmUDEntry_Grid.cpp:frmUDEntry::enterItem", "CEF750",
         [this](const QString& item) {
             auto& f = shownForInput<unitdose::frmUDEntry>([](auto& f) { f.PatientID = QStringLiteral("24000101"); });
             const ModalDriver picker = listedBy(item);
             commit(*f.editor(), 1, unitdose::col::kCode, item);
         },
         [] {
             auto& g = *ui::defaultForm<unitdose::frmUDEntry>().flexMSEntry;
             return QStringList{g.textMatrix(1, unitdose::col::kQuantity), g.textMatrix(1, unitdose::col::kAmount)};
         }},
        {"unit dose, a substitute", "entry/QuantityCheck.cpp:findSubstitute", "AMX500",
         [this](const QString& item) {
             auto& f = shownForInput<unitdose::frmUDEntry>([](auto& f) { f.PatientID = QStringLiteral("24000101"); });
             const ModalDriver stock = overStock("find");
             const ModalDriver large = overQty(true).optional();
             const ModalDriver picker = listedBy(item);
             commit(*f.editor(), 1, unitdose::col::kQuantity, beyond(f.flexMSEntry->textMatrix(1, unitdose::col::kStock)));
             commit(*f.editor(), 1, unitdose::col::kQuantity, QStringLiteral("3"));
         },
         [] {
             auto& g = *ui::defaultForm<unitdose::frmUDEntry>().flexMSEntry;
             return QStringList{g.textMatrix(1, unitdose::col::kQuantity), g.textMatrix(1, unitdose::col::kAmount)};
         }},
        {"cash assessment", "assessment/frmCashEntry_Lines.cpp:frmCashEntry::cmdEntry_Click", "OME20",
         [this](const QString& item) {
             auto& f = shownForInput<assessment::frmCashEntry>();
             {
                 const ModalDriver picker = listedBy(item);
                 commit(*f.editor(), 1, assessment::column::Code, item);
             }
             commit(*f.editor(), 1, assessment::column::Quantity, QStringLiteral("3"));
         },
         [] {
             auto& g = *ui::defaultForm<assessment::frmCashEntry>().flexMSEntry;
             return QStringList{g.textMatrix(1, assessment::column::Quantity), g.textMatrix(1, assessment::column::Amount)};
         },
         "12.00"},
        {"cash sale", "cashsales/frmEntryCash.cpp:frmEntryCash::cmdEntry_Click", "OME20",
         [this](const QString& item) {
             auto& f = shownForInput<cashsales::frmEntryCash>([](auto& f) {
                 f.IDNum = QStringLiteral("24000103");
                 f.RoomID = QStringLiteral("ICU-1");
             });
             {
                 const ModalDriver picker = listedBy(item);
                 clickCell(f.flexMSEntry, 1, cashsales::col::kCode);
                 clickOn(f.cmdEntry);
             }
             commit(*f.editor(), 1, cashsales::col::kQuantity, QStringLiteral("3"));
         },
         [] {
             auto& g = *ui::defaultForm<cashsales::frmEntryCash>().flexMSEntry;
             return QStringList{g.textMatrix(1, cashsales::col::kQuantity), g.textMatrix(1, cashsales::col::kAmount)};
         }},
        {"cash sale, a substitute", "cashsales/frmEntryCash.cpp:frmEntryCash::commitQuantity", "AMX500",
         [this](const QString& item) {
             auto& f = cashSale(QStringLiteral("OME20"));
             const ModalDriver stock = overStock("find");
             const ModalDriver picker = listedBy(item);
             commit(*f.editor(), 1, cashsales::col::kQuantity, beyond(f.flexMSEntry->textMatrix(1, cashsales::col::kStock)));
             commit(*f.editor(), 1, cashsales::col::kQuantity, QStringLiteral("3"));
         },
         [] {
             auto& g = *ui::defaultForm<cashsales::frmEntryCash>().flexMSEntry;
             return QStringList{g.textMatrix(1, cashsales::col::kQuantity), g.textMatrix(1, cashsales::col::kAmount)};
         }},
        {"replacement", "cashsales/frmCashReplace.cpp:frmCashReplace::cmdEntry_Click", "OME20",
         [this](const QString& item) {
             auto& f = shownForInput<cashsales::frmCashReplace>();
             retype(f.txtORNumber, QStringLiteral("PH00000501"));
             pressEnter();
             {
                 const ModalDriver picker = listedBy(item);
                 commit(*f.editor(), 1, cashsales::replacecol::kCode, item);
             }
             commit(*f.editor(), 1, cashsales::replacecol::kQuantity, QStringLiteral("3"));
         },
         [] {
             auto& g = *ui::defaultForm<cashsales::frmCashReplace>().flexMSEntry;
             return QStringList{g.textMatrix(1, cashsales::replacecol::kQuantity),
                                g.textMatrix(1, cashsales::replacecol::kAmount)};
         }},
    };
    QSet<QString> held;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.form);
        held.insert(QString::fromLatin1(k.site));
        listed.clear();
        boxes.clear();
        k.pick(QString::fromLatin1(k.item));
        const QStringList charged = k.charged();
        ASSERT_FALSE(listed.isEmpty()) << "the picker was not opened: " << boxes.prompts().join('|').toStdString();
        if (k.listed) {
            EXPECT_EQ(listed, QLatin1String(k.listed));
        }
        const double quantity = charged.value(0).toDouble();
        EXPECT_GT(quantity, 0) << charged.join(u' ').toStdString();
        EXPECT_EQ(charged.value(1), vb::amountText((vb::Money::fromDouble(listed.toDouble()) * quantity).cents()))
            << "listed " << listed.toStdString() << ", charged " << charged.join(u' ').toStdString() << " "
            << boxes.prompts().join('|').toStdString();
        ui::resetDefaultForms();
    }

    // Every place that opens the picker is held by a case, or charges nothing.
    QSet<QString> excused;
    for (const auto& row : kChargeNothing)
        excused.insert(QString::fromLatin1(row[0]));
    const QSet<QString> sites = pickerSites();
    for (const QString& site : sites)
        if (!site.startsWith(QLatin1String("hospital/components/"))) {
            EXPECT_TRUE(held.contains(site) || excused.contains(site))
                << site.toStdString() << " opens the drug picker: a case here shows the price it lists is the one charged";
        }
    for (const QString& site : held + excused)
        EXPECT_TRUE(sites.contains(site)) << site.toStdString() << " no longer opens the picker";
}
