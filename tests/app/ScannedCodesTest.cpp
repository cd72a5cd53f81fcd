// One reading of what an entry grid's code cell is given: every place in the
// work forms that opens an item picker for what was typed or scanned there
// first reads it through core::itemCodeOfScan, so that an item's barcode
// names that item on every form. The sweep reads those places from the code:
// a new one that searches the typed text as it came fails here first.
#include "ProgramSources.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The work forms' code: the shared entry pieces and every file beside an
// entry grid's cell editor.
bool isWorkFormCode(const sweeps::SourceFile& source)
{
    return source.path.startsWith(QLatin1String("entry/")) || source.text.contains(QLatin1String("txtEntry"));
}

// The call's first argument as written: empty for none.
QString firstArgumentAt(const QString& code, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open + 1; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'(')
            ++depth;
        else if ((c == u')' && depth-- == 0) || (c == u',' && depth == 0))
            return code.mid(open + 1, i - open - 1).trimmed();
    }
    return {};
}

TEST(ScannedCodes, EveryItemPickerOpenedForATypedCodeReadsItAsAScanFirst)
{
    // An item picker opened with a text (not with nothing, not for a
    // generic's items) was given what the cell holds.
    const QRegularExpression picker(QStringLiteral(R"(\b(gListDrugs|gIssuedMedicines)->(ShowList|ListIssuedbyDrugs)\s*\()"));
    const QRegularExpression reading(QStringLiteral(R"(\bitemCodeOfScan\s*\()"));
    QStringList unread;
    int held = 0;
    for (const sweeps::SourceFile& source : sweeps::programSources()) {
        if (!isWorkFormCode(source))
            continue;
        const QString code = sweeps::codeOnly(source.text);
        QSet<QString> readingFunctions;
        for (const sweeps::Site& site : sweeps::sitesOf(source, reading.pattern()))
            readingFunctions << site.function;
        QHash<int, QString> pickerFunctions; // by line
        for (const sweeps::Site& site : sweeps::sitesOf(source, picker.pattern()))
            pickerFunctions.insert(site.line, site.function);
        for (auto match = picker.globalMatch(code); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            const QString first = firstArgumentAt(code, m.capturedEnd() - 1);
            if (first.isEmpty() || first == QLatin1String("std::nullopt") || first == QLatin1String("QString()"))
                continue;
            const int line = int(code.left(m.capturedStart()).count(u'\n')) + 1;
            const QString function = pickerFunctions.value(line);
            if (readingFunctions.contains(function))
                ++held;
            else
                unread << QStringLiteral("%1:%2 (%3)").arg(source.path).arg(line).arg(function);
        }
    }
    EXPECT_TRUE(unread.isEmpty()) << "an item picker opened for a typed code the scan reading never saw:\n"
                                  << unread.join(u'\n').toStdString();
    // The ward requests, the shared item pick, unit dose, cash sale and returns.
    EXPECT_GE(held, 5);
}

} // namespace
