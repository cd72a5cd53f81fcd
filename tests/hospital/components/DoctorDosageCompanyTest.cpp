// The doctor, dosage and company components and their pickers.
#include "SiblingComponentDb.h"

#include "hospital/components/Doctor.h"
#include "hospital/components/PickerDialog.h"
#include "hospital/components/clsCompany.h"
#include "hospital/components/clsDosage.h"

#include <QTableWidget>

using namespace hospital;

namespace {

// Types text into the picker (a null text types nothing: the seed stays)
// and chooses the first row.
std::function<void(QDialog&)> pickFirst(const QString& text, QStringList* listed = nullptr)
{
    return [text, listed](QDialog& d) {
        auto& picker = static_cast<PickerDialog&>(d);
        if (!text.isNull())
            picker.setSearchText(text);
        if (listed) {
            for (int r = 0; r < picker.resultCount(); ++r)
                listed->append(picker.resultGrid()->item(r, 0)->text());
        }
        picker.chooseCurrent();
    };
}

class ComponentLookupTest : public SiblingComponentDb {
protected:
    void SetUp() override
    {
        SiblingComponentDb::SetUp();
        data().doctor("D001", "SANTOS", "MARIA");
        data().doctor("D002", "REYES", "JOSE");
        data().dosage("TID", "Three times a day", 3);
        data().dosage("OD", "Once a day", 1);
        data().company("1001", "Maharlika Health Insurance", "I", 50000, false);
        data().company("E0042", "CRUZ, JUAN (fringe benefit)");
        sql("UPDATE Build_File.tbCoCompany SET CompanyKind = 'FB', DateEmployed = '2015-06-01 00:00:00' "
            "WHERE AccountNum = 'E0042'");
    }
};

TEST_F(ComponentLookupTest, DoctorSearchAndPicker)
{
    auto doctor = make<Doctor>();
    EXPECT_TRUE(doctor->search(QStringLiteral(" D001 ")));
    EXPECT_EQ(doctor->DoctorCode(), "D001");
    EXPECT_EQ(doctor->DoctorName(), "SANTOS, MARIA");
    EXPECT_FALSE(doctor->search(QStringLiteral("D999")));
    EXPECT_FALSE(doctor->search(QString()));
    EXPECT_EQ(doctor->DoctorCode(), "D001");

    auto list = make<clsDoctorList>();
    QStringList listed;
    ModalScript pick(QStringLiteral("clsDoctorList"), pickFirst(QStringLiteral("rey"), &listed));
    EXPECT_EQ(list->ShowList(QStringLiteral("S")), "D002");
    EXPECT_EQ(listed, QStringList{"D002"});

    ModalScript cancel(QStringLiteral("clsDoctorList"), [](QDialog& d) { d.reject(); });
    EXPECT_EQ(list->ShowList(QString()), "");
}

TEST_F(ComponentLookupTest, DosageByCodeOrWordingAndPicker)
{
    auto dosage = make<clsDosage>();
    ASSERT_TRUE(dosage->GetInfo(QStringLiteral("tid")));
    EXPECT_EQ(dosage->DosageID(), "TID");
    EXPECT_EQ(dosage->Frequency(), 3);
    ASSERT_TRUE(dosage->GetInfo(QStringLiteral("Once a day")));
    EXPECT_EQ(dosage->DosageID(), "OD");
    EXPECT_FALSE(dosage->GetInfo(QStringLiteral("QXX")));
    EXPECT_EQ(dosage->DosageID(), "OD");

    auto list = make<clsDosageList>();
    ModalScript pick(QStringLiteral("clsDosageList"), pickFirst(QStringLiteral("T")));
    EXPECT_EQ(list->ShowList(), "TID");
}

// Text typed into a picker is matched as written: "_" and "%" are not
// wildcards ("O_" finds no "OD", "%" does not list everything).
TEST_F(ComponentLookupTest, PickerTextIsMatchedLiterally)
{
    data().dosage("1/2%", "Half of one percent", 1);
    auto list = make<clsDosageList>();
    const struct {
        const char* typed;
        QStringList listed;
    } cases[] = {
        {"O_", {}},
        {"%", {}},
        {"1/2%", {"1/2%"}},
        {"O", {"OD"}},
    };
    for (const auto& c : cases) {
        QStringList listed;
        ModalScript pick(QStringLiteral("clsDosageList"), [&](QDialog& d) {
            auto& picker = static_cast<PickerDialog&>(d);
            picker.setSearchText(QString::fromLatin1(c.typed));
            for (int r = 0; r < picker.resultCount(); ++r)
                listed.append(picker.resultGrid()->item(r, 0)->text());
            d.reject();
        });
        list->ShowList();
        EXPECT_EQ(listed, c.listed) << c.typed;
    }
}

TEST_F(ComponentLookupTest, CompanyByAccountAndKind)
{
    auto company = make<clsCompany>();
    struct Case {
        const char* account;
        std::optional<QString> kind;
        bool found;
    };
    const Case cases[] = {{"1001", std::nullopt, true},         {"1001", QStringLiteral("Y"), true},
                          {"1001", QStringLiteral("FB"), false}, {"E0042", QStringLiteral("FB"), true},
                          {"E0042", QStringLiteral("Y"), false}, {"E0042", std::nullopt, true},
                          {"9999", std::nullopt, false},         {"", std::nullopt, false}};
    for (const Case& c : cases)
        EXPECT_EQ(company->search(QString::fromLatin1(c.account), c.kind), c.found)
            << c.account << " " << c.kind.value_or("-").toStdString();

    ASSERT_TRUE(company->search(QStringLiteral("E0042"), QStringLiteral("FB")));
    EXPECT_EQ(company->CompanyCode(), "E0042");
    EXPECT_EQ(company->CompanyName(), "CRUZ, JUAN (fringe benefit)");
    EXPECT_EQ(company->DateEmployed(), "06/01/2015");
    ASSERT_TRUE(company->search(QStringLiteral("1001")));
    EXPECT_EQ(company->DateEmployed(), "");

    auto list = make<clsCompanyList>();
    QStringList listed;
    ModalScript pick(QStringLiteral("clsCompanyList"), pickFirst(QString(), &listed));
    EXPECT_EQ(list->ShowList(QString(), QStringLiteral("FB")), "E0042");
    EXPECT_EQ(listed, QStringList{"E0042"});
    listed.clear();
    EXPECT_EQ(list->ShowList(QStringLiteral("Mah")), "1001");
    EXPECT_EQ(listed, QStringList{"1001"});
}

} // namespace
