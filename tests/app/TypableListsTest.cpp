// A list the pharmacist may type into keeps its entries: every list the
// program makes typable goes through ui::makeTypable, which takes what is
// typed as the list's value and never adds it to the entries (Qt's own
// editable list does, and a percent typed for one customer was offered to
// the next). The sweep reads the program's sources: a list made editable any
// other way fails here, named.
#include "ProgramSources.h"

#include <gtest/gtest.h>

namespace {

TEST(TypableLists, EveryListThePharmacistTypesIntoIsMadeSoByTheOneRule)
{
    QStringList outside;
    int typable = 0;
    for (const sweeps::SourceFile& source : sweeps::programSources()) {
        for (const sweeps::Site& site : sweeps::sitesOf(source, QStringLiteral(R"(\bsetEditable\s*\(\s*true\s*\))")))
            outside << QStringLiteral("%1:%2 in %3").arg(site.file).arg(site.line).arg(site.function);
        for (const sweeps::Site& site : sweeps::sitesOf(source, QStringLiteral(R"(\bmakeTypable\s*\()")))
            typable += site.outsideBodies ? 0 : 1;
    }
    EXPECT_TRUE(outside.isEmpty()) << "lists made editable past ui::makeTypable:\n" << outside.join('\n').toStdString();
    // The assessment's percent and the report dialogs' locations at least:
    // a sweep that met none would hold nothing.
    EXPECT_GE(typable, 3);
}

} // namespace
