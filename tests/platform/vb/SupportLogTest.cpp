// The support log: each line with its time, level, part, user, workstation
// and window, in the user's file and the journal; the file rotated to a few
// megabytes; nothing private written; the message boxes by their icon.
#include "platform/vb/AppError.h"
#include "platform/vb/LogCategories.h"
#include "platform/vb/LogPrivacy.h"
#include "platform/vb/LoggedBoxes.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/SupportLog.h"
#include "platform/vb/TypedInLog.h"
#include "support/ScratchSupportLog.h"
#include "support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <syslog.h>

namespace {

Q_LOGGING_CATEGORY(qtsOwn, "qt.widgets.testonly")

// Detail turned on by a rule, as QT_LOGGING_RULES turns it on, for one scope.
struct LoggingRules {
    explicit LoggingRules(const QString& rules) { QLoggingCategory::setFilterRules(rules); }
    ~LoggingRules() { QLoggingCategory::setFilterRules(QString()); }
};

TEST(SupportLog, ALineNamesItsTimeLevelPartUserWorkstationAndWindowInTheFileAndTheJournal)
{
    QWidget form;
    form.setObjectName(QStringLiteral("frmCommEntry"));
    form.show();
    QApplication::setActiveWindow(&form);
    ScratchSupportLog log;
    qCWarning(vb::logDb) << "the database refused";
    qCCritical(vb::logPrint) << "print failed";
    qWarning("a warning of the program's own");
    // Not the program's: Qt's own parts, and detail not turned on.
    qCWarning(qtsOwn) << "a style's warning";
    qCDebug(vb::logDb) << "a statement read";
    qCInfo(vb::logUi) << "a box shown";
    {
        const LoggingRules detail(QStringLiteral("tolbrane.db.debug=true"));
        qCDebug(vb::logDb) << "a statement read, with detail on";
    }

    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
    static const QRegularExpression shape(QStringLiteral(
        "^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}([+-]\\d\\d:\\d\\d|Z) "
        "WARNING tolbrane\\.db \\[user PH001, workstation WS01, window frmCommEntry\\] the database refused$"));
    EXPECT_TRUE(shape.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(" ERROR tolbrane.print [user PH001")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(" WARNING default [")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].contains(" DEBUG tolbrane.db [")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith("a statement read, with detail on")) << lines[3].toStdString();

    ASSERT_EQ(log.journal().size(), 4);
    EXPECT_EQ(log.journal()[0].first, LOG_WARNING);
    EXPECT_EQ(log.journal()[0].second.toStdString(),
              "tolbrane.db [user PH001, workstation WS01, window frmCommEntry] the database refused");
    EXPECT_EQ(log.journal()[1].first, LOG_ERR);
    EXPECT_EQ(log.journal()[3].first, LOG_DEBUG);
}

TEST(SupportLog, NothingIsWrittenBeforeTheLogIsInstalledNorAfterItIsRemoved)
{
    QString folder;
    {
        ScratchSupportLog log;
        folder = log.folder();
        vb::removeSupportLog();
        qCWarning(vb::logDb) << "not written";
        EXPECT_FALSE(vb::supportLogActive());
        EXPECT_TRUE(log.lines().isEmpty());
        EXPECT_TRUE(log.journal().isEmpty());
    }
}

TEST(SupportLog, TheFileIsRotatedAndKeptToItselfAndThreeOlderFiles)
{
    constexpr qint64 limit = 2000;
    ScratchSupportLog log(limit);
    // Older files an earlier version left readable by others: each moves on
    // its owner's alone.
    for (const char* older : {"tolbrane.log.1", "tolbrane.log.2"}) {
        QFile file(QDir(log.folder()).filePath(QLatin1String(older)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an earlier version's line\n");
        file.setPermissions(file.permissions() | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    const auto ownersAlone = [&] {
        for (const QFileInfo& file : QDir(log.folder()).entryInfoList(QDir::Files))
            EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0)
                << file.fileName().toStdString();
    };
    // One rotation: the earlier version's files become .2 and .3.
    for (int i = 0; i < 25; ++i)
        qCWarning(vb::logDb).noquote() << QStringLiteral("first %1 ").arg(i, 4, 10, QLatin1Char('0')) + QString(40, u'x');
    ASSERT_TRUE(QFileInfo::exists(QDir(log.folder()).filePath(QStringLiteral("tolbrane.log.3"))));
    ownersAlone();
    for (int i = 0; i < 300; ++i)
        qCWarning(vb::logDb).noquote() << QStringLiteral("line %1 ").arg(i, 4, 10, QLatin1Char('0')) + QString(40, u'x');
    const QDir dir(log.folder());
    EXPECT_EQ(dir.entryList(QDir::Files, QDir::Name),
              (QStringList{"tolbrane.log", "tolbrane.log.1", "tolbrane.log.2", "tolbrane.log.3", "tolbrane.run"}));
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files))
        EXPECT_LE(file.size(), limit) << file.fileName().toStdString();
    ownersAlone();
    EXPECT_TRUE(log.lines().last().contains("line 0299 ")) << log.lines().last().toStdString();
    EXPECT_FALSE(log.files().contains("line 0000 "));
}

TEST(SupportLog, NoPasswordKeyNameOrEchoedValueIsWritten)
{
    ScratchSupportLog log;
    vb::keepSecretOutOfLog(QStringLiteral("k3y-phrase"));
    vb::keepOutOfLog(QStringLiteral("SANTOS, MARIA CRUZ"));
    vb::keepOutOfLog(QStringLiteral("Ña Peñaflor"));
    const struct {
        const char* written;
        const char* kept;
        const char* gone;
    } cases[] = {
        {"could not connect: Provider=ODBC;Server=dbhost;UID=pharmacy;PWD=s3cret;Database=Inventory",
         "UID=pharmacy;PWD=****;Database=Inventory", "s3cret"},
        {"Login failed: Password = 'hunter 2' was refused", "Password = ****", "hunter"},
        {"[Security]\nPasswordKey=Zq9", "PasswordKey=****", "Zq9"},
        {"the key k3y-phrase does not decipher", "the key **** does not decipher", "k3y-phrase"},
        {"SANTOS ( with Admission # 24000102 ) is with discharge notice",
         "[name] ( with Admission # 24000102 ) is with discharge notice", "SANTOS"},
        {"Cruz, Maria: the bill is closed", "[name], [name]: the bill is closed", "Maria"},
        {"PEÑAFLOR has no senior card", "[name] has no senior card", "PEÑAFLOR"},
        {"Violation of PRIMARY KEY constraint 'PK_x'. The duplicate key value is (24000101, JUAN).",
         "constraint 'PK_x'. The duplicate key value is (...).", "JUAN"},
        {"Conversion failed when converting the varchar value 'PEDRO' to data type int.",
         "the varchar value '...' to data type int", "PEDRO"},
        {"String or binary data would be truncated in table 'dbo.tbMaster', column 'LastName'. Truncated value: 'DIEGO'.",
         "column 'LastName'. Truncated value: '...'.", "DIEGO"},
        {"two\r\nlines", "two | lines", "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const QString scrubbed = vb::scrubbedForLog(QString::fromUtf8(c.written));
        EXPECT_TRUE(scrubbed.contains(QString::fromUtf8(c.kept))) << scrubbed.toStdString();
        EXPECT_FALSE(scrubbed.contains(QString::fromUtf8(c.gone), Qt::CaseInsensitive)) << scrubbed.toStdString();
        qCWarning(vb::logDb).noquote() << QString::fromUtf8(c.written);
    }
    // The codes beside a name stay readable: only whole words are names.
    EXPECT_EQ(vb::scrubbedForLog(QStringLiteral("SANTOSA bought CRUZ500")), QStringLiteral("SANTOSA bought CRUZ500"));
    const QString all = log.everything();
    for (const char* secret : {"s3cret", "hunter", "Zq9", "k3y-phrase", "SANTOS ", "MARIA", "JUAN", "PEDRO", "DIEGO"})
        EXPECT_FALSE(all.contains(QString::fromUtf8(secret), Qt::CaseInsensitive)) << secret;
}

TEST(SupportLog, BoxesAreWrittenByTheirIconWithTheErrorBeingHandled)
{
    ScratchSupportLog log;
    ScriptedMessageBoxes boxes;
    try {
        throw vb::AppError(3021, QStringLiteral("Either BOF or EOF is True."), QStringLiteral("mdlMain.LoadDrug"));
    } catch (const vb::AppError& e) {
        vb::MsgBox(e.description(), vb::vbCritical, QStringLiteral("Error"));
    }
    vb::MsgBox(QStringLiteral("Line 2 PNSS1L: no dosage"), vb::vbExclamation, QStringLiteral("MESSAGE"));
    vb::MsgBox(QStringLiteral("Saved."), vb::vbInformation);
    boxes.answer(vb::vbNo);
    vb::MsgBox(QStringLiteral("Print now?"), vb::vbYesNo + vb::vbQuestion);
    {
        const LoggingRules detail(QStringLiteral("tolbrane.ui.info=true"));
        vb::MsgBox(QStringLiteral("Saved with detail on."), vb::vbInformation);
    }
    {
        // Every box of the start-up is one of its checks: a warning at least.
        const vb::BoxesLoggedUnder startup(vb::logStartup);
        vb::MsgBox(QStringLiteral("Unable to connect to server."), vb::vbInformation);
    }
    boxes.expectPrompts({"Either BOF or EOF is True.", "Line 2 PNSS1L: no dosage", "Saved.", "Print now?",
                         "Saved with detail on.", "Unable to connect to server."});

    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains(" ERROR tolbrane.ui [")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("error shown, titled \"Error\": Either BOF or EOF is True. (error 3021 from "
                                  "mdlMain.LoadDrug)"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(" WARNING tolbrane.ui [")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith("warning shown, titled \"MESSAGE\": Line 2 PNSS1L: no dosage")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(" INFO tolbrane.ui [")) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith("message shown, titled \"Tolbrane\": Saved with detail on.")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].contains(" WARNING tolbrane.startup [")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith("warning shown, titled \"Tolbrane\": Unable to connect to server.")) << lines[3].toStdString();
}

// What a user typed or pasted never reaches the log: wherever a line quotes
// the text the keys put in a box (of any window shown), a paste a box
// refused before it held it, or the words a message made of what was
// typed, the line names the box instead. A text the program set in a box,
// and nobody typed, is written as it is.
TEST(SupportLog, NoTextTypedOrPastedIsWrittenOnlyTheBoxItWasIn)
{
    QWidget form;
    form.setObjectName(QStringLiteral("frmStockCard"));
    auto* search = new QLineEdit(&form);
    search->setObjectName(QStringLiteral("txtSearch"));
    auto* to = new QLineEdit(&form);
    to->setObjectName(QStringLiteral("dtpTo"));
    // Set by the program: no one's typing, though the user may type over it.
    auto* from = new QDateEdit(&form);
    from->setObjectName(QStringLiteral("dtpFrom"));
    from->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    from->setDate(QDate(2026, 2, 17));
    auto* name = new QLineEdit(QStringLiteral("SET BY THE PROGRAM"), &form);
    name->setObjectName(QStringLiteral("txtName"));
    auto* shown = new QLineEdit(QStringLiteral("SHOWN ONLY"), &form);
    shown->setReadOnly(true);
    form.show();
    QTest::keyClicks(search, QStringLiteral("  pharma1 "));
    QTest::keyClicks(to, QStringLiteral("02/03/2026"));
    // Typed over what the program set: the user's again.
    auto* retyped = new QLineEdit(QStringLiteral("SET FIRST"), &form);
    retyped->setObjectName(QStringLiteral("txtRetyped"));
    retyped->show();
    retyped->selectAll();
    QTest::keyClicks(retyped, QStringLiteral("typed over"));
    ScratchSupportLog log;
    ScriptedMessageBoxes boxes;
    const struct {
        const char* prompt;
        QStringList quoted; // refused before its box held it, or made of what was typed
        const char* written;
    } cases[] = {
        {"\"pharma1\" is not a date this box takes: paste a date as MM/DD/YYYY or YYYY-MM-DD.", {},
         "\"[typed in txtSearch]\" is not a date this box takes: paste a date as MM/DD/YYYY or YYYY-MM-DD."},
        {"Account code PHARMA1 was not looked up, so nothing was saved.", {},
         "Account code [typed in txtSearch] was not looked up, so nothing was saved."},
        {"02/03/2026 is past the latest date this box takes (01/31/2026).", {},
         "[typed in dtpTo] is past the latest date this box takes (01/31/2026)."},
        {"\"4111 1111 1111 1111\" is not a date this box takes.", {"4111 1111 1111 1111"},
         "\"[typed in dtpTo]\" is not a date this box takes."},
        {"12/34/5678 is not a date: December 5678 has 31 days. The date stays 02/17/2026.",
         {"12/34/5678", "December 5678"},
         "[typed in dtpTo] is not a date: [typed in dtpTo] has 31 days. The date stays 02/17/2026."},
        {"TYPED OVER, not SET FIRST; SET BY THE PROGRAM is kept.", {},
         "[typed in txtRetyped], not SET FIRST; SET BY THE PROGRAM is kept."},
        // Not the whole of a word or a number: kept.
        {"Neither pharma10 nor 02/03/20260 is a text typed; SHOWN ONLY is shown.", {},
         "Neither pharma10 nor 02/03/20260 is a text typed; SHOWN ONLY is shown."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        {
            const vb::QuotedInput refused(c.quoted, to);
            vb::MsgBox(QString::fromUtf8(c.prompt), vb::vbExclamation);
        }
        boxes.expect(QString::fromUtf8(c.prompt));
        EXPECT_TRUE(log.lines().last().endsWith(QString::fromUtf8(c.written))) << log.lines().last().toStdString();
    }
    EXPECT_FALSE(log.everything().contains(QStringLiteral("4111"))) << log.everything().toStdString();
    EXPECT_FALSE(log.everything().contains(QStringLiteral("5678"))) << log.everything().toStdString();
}

} // namespace
