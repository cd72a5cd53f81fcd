// Creating components by class name, and the connection step.
#include "SiblingComponentDb.h"

#include "hospital/components/clsListDrugs.h"
#include "hospital/components/ComponentFactory.h"
#include "hospital/components/Patient.h"

using hospital::ComponentCreationError;
using hospital::ComponentFactory;

namespace {

using ComponentFactoryTest = SiblingComponentDb;

TEST_F(ComponentFactoryTest, CreatesTheComponentsOfThisFolderByName)
{
    ComponentFactory& factory = ComponentFactory::instance();
    for (const char* name : {"Patient", "OPDPatient", "PatientList", "OPDList", "OPDListPrevious", "clsOptions",
                             "clsStation", "Dispensers", "DispenserList", "clsListDrugs", "clsListGeneric"}) {
        EXPECT_TRUE(factory.has(QString::fromLatin1(name))) << name;
        EXPECT_NE(factory.create(QString::fromLatin1(name)), nullptr) << name;
    }
    EXPECT_NE(factory.create<hospital::Patient>(QStringLiteral("patient")), nullptr); // names are case-blind
    EXPECT_NE(factory.create<hospital::DrugPicker>(QStringLiteral("clsListGeneric")), nullptr);
    EXPECT_THROW(factory.create(QStringLiteral("clsNoSuchThing")), ComponentCreationError);
    EXPECT_THROW(factory.create<hospital::Patient>(QStringLiteral("clsOptions")), ComponentCreationError);
}

TEST_F(ComponentFactoryTest, AFailingCreatorIsACreationError)
{
    ComponentFactory factory;
    factory.add(QStringLiteral("Broken"), []() -> std::unique_ptr<hospital::Component> { throw std::bad_alloc(); });
    factory.add(QStringLiteral("Empty"), [] { return std::unique_ptr<hospital::Component>(); });
    EXPECT_THROW(factory.create(QStringLiteral("Broken")), ComponentCreationError);
    EXPECT_THROW(factory.create(QStringLiteral("Empty")), ComponentCreationError);
}

TEST_F(ComponentFactoryTest, AttachSharesTheOpenSession)
{
    auto patient = ComponentFactory::instance().create<hospital::Patient>(QStringLiteral("Patient"));
    EXPECT_FALSE(patient->isConnected());
    EXPECT_TRUE(patient->attach(db_));
    EXPECT_TRUE(patient->isConnected());
    EXPECT_FALSE(patient->LoadInfo(QStringLiteral("1"))); // works on the session: no admission there
    EXPECT_FALSE(ComponentFactory::instance().create(QStringLiteral("clsOptions"))->attach(nullptr));
}

} // namespace
