/*
 * runDbTool is the command-line entry of tolbrane-db: it hands the arguments to run, turns the
 * exceptions that come back into a message and an exit status (0 done, 1 failed, 2 bad usage) and
 * flushes both streams. run answers the folder-less commands first, then refuses network folders
 * and dispatches create, demo, generate, check, upgrade and sql on the folder. holdsDatabase tells
 * whether a folder already has a non-empty database file, forEachFile walks the database files for
 * check, and formatTable prints a recordset as an aligned text table for sql.
 */
#include "hospital/db/DbTool.h"

#include "hospital/db/HospitalDatabase.h"
#include "hospital/db/Upgrade.h"
#include "hospital/components/ServerContract.h"
#include "hospital/components/clsCurrentUser.h"
#include "hospital/components/ServerTables.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/NetworkFolders.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/TsqlTranslator.h"
#include "platform/ui/SettingsFilePrivacy.h"
#include "platform/ui/SettingsStore.h"
#include "platform/vb/ProgramVersion.h"
#include "platform/vb/AppError.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace hospital {

namespace {

// Exit statuses: 0 when the command finished, 1 when it failed or raised an error, 2 for a bad
// command line.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char* const kUsageText =
    "usage:\n"
    "  tolbrane-db create DIR\n"
    "  tolbrane-db demo DIR [--site CODE]\n"
    "  tolbrane-db generate DIR --patients N [--requests N] [--items N] [--stock-card N] [--seed N]\n"
    "  tolbrane-db sql DIR \"T-SQL\"\n"
    "  tolbrane-db check DIR\n"
    "  tolbrane-db upgrade DIR\n"
    "  tolbrane-db server-script\n"
    "  tolbrane-db server-contract\n"
    "  tolbrane-db config\n"
    "  tolbrane-db --version\n";

// A bad command line: the message, then the usage.
struct UsageError {
    // What went wrong with the arguments; runDbTool prints it before the usage text.
    QString message;
};

// A null or invalid value prints as NULL; a double keeps 15 significant digits, so 0.1 + 0.2 shows
// as 0.3, and a blob of 16 bytes shows as <16 bytes> rather than its contents.
QString cell(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QByteArray: return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
    default: return v.toString();
    }
}

// Options after the folder: "--name value" pairs, each name allowed once.
QHash<QString, QString> options(const QStringList& args, int from, const QStringList& allowed)
{
    // Example: for the arguments demo, DIR, --site, ab and from 2 the result is {--site: ab}. A
    // trailing name without a value, a name not in allowed or a repeated name is a usage error; an
    // empty allowed list rejects any extra argument at all, which is how create, check and upgrade
    // refuse them.
    QHash<QString, QString> out;
    for (int i = from; i < args.size(); ++i) {
        const QString name = args.at(i);
        if (!allowed.contains(name))
            throw UsageError{QStringLiteral("unknown option %1").arg(name)};
        if (i + 1 >= args.size())
            throw UsageError{QStringLiteral("%1 needs a value").arg(name)};
        if (out.contains(name))
            throw UsageError{QStringLiteral("%1 is given twice").arg(name)};
        out.insert(name, args.at(++i));
    }
    return out;
}

int count(const QHash<QString, QString>& opts, const QString& name, int fallback)
{
    // An absent option keeps the default; a value such as "12x" or "-3" is a usage error, so every
    // count returned is zero or more.
    if (!opts.contains(name))
        return fallback;
    bool ok = false;
    const int n = opts.value(name).toInt(&ok);
    if (!ok || n < 0)
        throw UsageError{QStringLiteral("%1 needs a whole number of zero or more, not \"%2\"").arg(name, opts.value(name))};
    return n;
}

int demo(const QString& folder, const QHash<QString, QString>& opts, QTextStream& out, QTextStream& err)
{
    // A folder that already holds a database is refused before anything is written. The site code
    // is trimmed and upper-cased; an empty one means no site code and no mention of it in the
    // message.
    if (holdsDatabase(folder)) {
        err << "The folder " << QDir::toNativeSeparators(folder)
            << " already holds a hospital database; give an empty or new folder.\n";
        return kFailed;
    }
    const QString site = opts.value(QStringLiteral("--site")).trimmed().toUpper();
    createDemoDatabase(folder, site, ui::configuredCipherKey());
    out << "Demo hospital created in " << QDir::toNativeSeparators(folder)
        << (site.isEmpty() ? QString() : QStringLiteral(" (site code %1)").arg(site)) << ".\n";
    return kDone;
}

int generateCommand(const QString& folder, const QHash<QString, QString>& opts, QTextStream& out)
{
    // --patients is required even though count would supply a default for it; the other counts
    // fall back to the values GenerateOptions starts with.
    if (!opts.contains(QStringLiteral("--patients")))
        throw UsageError{QStringLiteral("generate needs --patients N")};
    GenerateOptions o;
    o.patients = count(opts, QStringLiteral("--patients"), o.patients);
    o.requests = count(opts, QStringLiteral("--requests"), o.requests);
    o.items = count(opts, QStringLiteral("--items"), o.items);
    o.stockCardLines = count(opts, QStringLiteral("--stock-card"), o.stockCardLines);
    // The seed goes through count, so it must be zero or more and no larger than an int holds.
    o.seed = static_cast<unsigned>(count(opts, QStringLiteral("--seed"), static_cast<int>(o.seed)));
    // The generated rows use the demo hospital's stations, doctors and users;
    // they go on today's sound database only (an older one's stock would not
    // follow them).
    if (holdsDatabase(folder)) {
        // An existing folder is opened and verified first, and a database of an earlier schema
        // stops with error 4060 before any row is generated.
        auto existing = openVerifiedFolder(folder);
        if (const QString older = olderDatabaseMessage(*existing); !older.isEmpty())
            throw vb::AppError(4060, older);
    }
    // An existing folder goes through createDatabase, while a folder without a database gets the
    // demo hospital first, whose stations, doctors and users the generated rows refer to.
    auto connection = holdsDatabase(folder) ? createDatabase(folder)
                                            : createDemoDatabase(folder, {}, ui::configuredCipherKey());
    generate(*connection, o);
    out << "Generated " << o.patients << " admissions and as many out-patient visits, " << o.items << " items, "
        << o.requests << " ward request lines and " << o.stockCardLines << " stock-card lines in "
        << QDir::toNativeSeparators(folder) << ".\n";
    return kDone;
}

// Every page of the checked files is verified before the statement runs:
// damage anywhere is named with its file and page, and nothing is written. A
// file made before page checksums has nothing to verify its pages by: it is
// named as not verified.
int sqlCommand(const QString& folder, const QString& statement, QTextStream& out, QTextStream& err)
{
    // A folder with no non-empty database file stops with error 4060 before anything is opened.
    if (!holdsDatabase(folder))
        throw vb::AppError(4060, QStringLiteral("The folder %1 holds no hospital database (run tolbrane-db create or demo).")
                                     .arg(QDir::toNativeSeparators(folder)));
    auto connection = openVerifiedFolder(folder);
    // These warnings go to the error stream, so the output stream carries only the statement's
    // result.
    for (const QString& name : connection->filesWithoutPageChecksums())
        err << name << " carries no page checksums: its pages were not verified (tolbrane-db upgrade adds them).\n";
    out << formatTable(connection->execute(statement));
    return kDone;
}

// Runs act on each of the six files of folder that can be read, naming in
// `unusable` each that cannot; true when every file could be and act said so
// of each.
bool forEachFile(const QString& folder, QTextStream& unusable,
                 const std::function<bool(const QString& name, const QString& path)>& act)
{
    // A missing folder raises error 4060 instead of listing every file as unusable.
    if (!QFileInfo(folder).isDir())
        throw vb::AppError(4060, QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder)));
    bool all = true;
    for (const QString& database : db::TsqlTranslator::databases()) {
        const QString name = database + QStringLiteral(".db");
        const QString path = QDir(folder).filePath(name);
        const db::FileState state = db::databaseFileState(path);
        // Only usable and read-only files are passed to act; any other state is written to
        // unusable with its text and makes the result false, and the loop still goes on so every
        // file gets reported.
        if (state != db::FileState::Usable && state != db::FileState::ReadOnly) {
            unusable << name << ' ' << db::fileStateText(state) << "\n";
            all = false;
        } else if (!act(name, path)) {
            all = false;
        }
    }
    return all;
}

// SQLite's full check of each of the six files, whatever their size: each is
// named with what the check found, a checked file with every damaged page.
// Pages an earlier version wrote without their checksums (the file not yet
// sealed against it, and whole) are told from damage, with what to do.
int checkCommand(const QString& folder, QTextStream& out)
{
    // Gathered across all files, so the advice to upgrade is printed once, after the last file.
    bool earlierWrites = false;
    const bool sound = forEachFile(folder, out, [&](const QString& name, const QString& path) {
        const db::FileCheck check = db::checkDatabaseFile(path);
        if (!check.checked) {
            out << name << " could not be checked (" << check.reason << ")\n";
            return false;
        }
        if (check.findings.isEmpty()) {
            // A sound file still notes what upgrade would add; a file lacking checksums is told
            // only that, even if it is also unsealed.
            out << name << " is sound"
                << (!check.pageChecksums ? " (its pages carry no checksums: tolbrane-db upgrade adds them)"
                    : !check.sealed      ? " (earlier versions of Tolbrane can still write it: tolbrane-db upgrade "
                                           "closes it to them)"
                                         : "")
                << "\n";
            return true;
        }
        // Returning false for a file with findings, as for one that could not be checked, makes
        // the command exit with 1.
        earlierWrites = earlierWrites || check.writtenWithoutChecksums;
        out << name
            << (check.writtenWithoutChecksums ? " reads whole (every table and index sound), but these pages were "
                                                "written without their checksums, as an earlier version of Tolbrane "
                                                "writes them:\n"
                                              : " is damaged:\n");
        for (const QString& finding : check.findings)
            out << "  " << finding << "\n";
        return false;
    });
    if (earlierWrites)
        out << "Close Tolbrane on every workstation and run tolbrane-db upgrade \"" << QDir::toNativeSeparators(folder)
            << "\": it gives these pages their checksums again, keeping what they hold, and closes the folder to "
               "earlier versions.\n";
    return sound ? kDone : kFailed;
}

// The columns Tolbrane assumes on the hospital's tables, one table a line,
// each with its type in the embedded schema.
QString serverContractText()
{
    auto schema = createDatabase(QStringLiteral(":memory:"));
    QString text;
    for (const ContractTable& table : serverContract()) {
        const QStringList assumed = assumedColumns(table);
        if (assumed.isEmpty())
            continue;
        QHash<QString, QString> types;
        const db::Recordset info = schema->sqlite(QStringLiteral("SELECT name, type FROM pragma_table_info(?, ?)"),
                                                  {table.name, table.database});
        // Names are keyed in lower case so an assumed column matches whatever case the schema
        // spells it in.
        for (const auto& row : info.rows())
            types.insert(row.value(0).toString().toLower(), row.value(1).toString());
        QStringList columns;
        for (const QString& column : assumed) {
            // SQL Server's name for an integer key (an identity column there).
            const QString type = types.value(column.toLower());
            columns << column + QLatin1Char(' ') + (type == QLatin1String("INTEGER") ? QStringLiteral("INT") : type);
        }
        text += table.qualifiedName() + QStringLiteral(": ") + columns.join(QStringLiteral(", ")) + QLatin1Char('\n');
    }
    return text;
}

// The settings in force for this user on this workstation, each with the
// file it comes from; passwords and keys masked.
int configCommand(QTextStream& out)
{
    // A path that is not an existing file is still shown, followed by "(none)".
    const auto where = [](const QString& file) {
        return QDir::toNativeSeparators(file) + (QFileInfo(file).isFile() ? QString() : QStringLiteral(" (none)"));
    };
    out << "Your settings file: " << where(ui::settingsFilePath()) << "\n";
    for (const QString& file : ui::systemSettingsFiles())
        out << "The workstation's settings file: " << where(file) << "\n";
    const QList<ui::SettingInForce> settings = ui::settingsInForce();
    out << "\n";
    // When no setting in force carries the connection key, the default connection string Tolbrane
    // falls back to is printed instead.
    if (std::none_of(settings.begin(), settings.end(),
                     [](const ui::SettingInForce& s) { return s.key == clsCurrentUser::settingsKey(); }))
        out << clsCurrentUser::settingsKey() << " is not set: Tolbrane opens "
            << clsCurrentUser::defaultConnectionString() << "\n";
    for (const ui::SettingInForce& s : settings) {
        // Values pass through shownSettingValue before printing; a setting that overrides the
        // workstation file names that file too.
        out << s.key << " = " << ui::shownSettingValue(s.key, s.value) << "\n    from "
            << QDir::toNativeSeparators(s.file);
        if (!s.overrides.isEmpty())
            out << ", over the workstation's " << QDir::toNativeSeparators(s.overrides);
        out << "\n";
    }
    return kDone;
}

int run(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // The commands that take no folder are matched before the argument count is checked, and each
    // must stand alone: "config x" is a usage error.
    if (args.value(0) == QLatin1String("--version")) {
        out << "tolbrane-db " << vb::kProgramVersion.text() << "\n";
        return kDone;
    }
    if (args.value(0) == QLatin1String("config")) {
        if (args.size() != 1)
            throw UsageError{QStringLiteral("config takes no arguments")};
        return configCommand(out);
    }
    if (args.value(0) == QLatin1String("server-script")) {
        if (args.size() != 1)
            throw UsageError{QStringLiteral("server-script takes no arguments")};
        out << serverScript();
        return kDone;
    }
    if (args.value(0) == QLatin1String("server-contract")) {
        if (args.size() != 1)
            throw UsageError{QStringLiteral("server-contract takes no arguments")};
        out << serverContractText();
        return kDone;
    }
    // Example: just "check" gives "no folder given", and no arguments at all "no command given".
    if (args.size() < 2)
        throw UsageError{args.isEmpty() ? QStringLiteral("no command given") : QStringLiteral("no folder given")};
    const QString command = args.at(0);
    const QString folder = args.at(1);
    // One computer's database: a network folder is refused before anything.
    if (const QString refusal = db::networkFolderRefusal(folder); !refusal.isEmpty()) {
        err << refusal << '\n';
        return kFailed;
    }
    if (command == QLatin1String("create")) {
        // Called only to reject any argument after the folder.
        options(args, 2, {});
        // A folder holding any non-empty database file is refused, so create never writes over
        // existing data.
        if (holdsDatabase(folder)) {
            err << "The folder " << QDir::toNativeSeparators(folder)
                << " already holds a hospital database; give an empty or new folder. A database made by an earlier "
                   "version is brought up to date by tolbrane-db upgrade.\n";
            return kFailed;
        }
        createDatabase(folder);
        out << "Empty hospital database created in " << QDir::toNativeSeparators(folder) << ".\n";
        return kDone;
    }
    if (command == QLatin1String("demo"))
        return demo(folder, options(args, 2, {QStringLiteral("--site")}), out, err);
    if (command == QLatin1String("generate"))
        return generateCommand(folder,
                               options(args, 2, {QStringLiteral("--patients"), QStringLiteral("--requests"),
                                                 QStringLiteral("--items"), QStringLiteral("--stock-card"),
                                                 QStringLiteral("--seed")}),
                               out);
    if (command == QLatin1String("check")) {
        options(args, 2, {});
        return checkCommand(folder, out);
    }
    if (command == QLatin1String("upgrade")) {
        options(args, 2, {});
        // Whatever upgradeDatabase raises reaches runDbTool; returning here means done.
        upgradeDatabase(folder, out);
        return kDone;
    }
    if (command == QLatin1String("sql")) {
        // The statement must arrive as one argument, so a shell caller quotes it; a fourth
        // argument is a usage error.
        if (args.size() != 3)
            throw UsageError{QStringLiteral("sql needs the folder and one statement")};
        return sqlCommand(folder, args.at(2), out, err);
    }
    throw UsageError{QStringLiteral("unknown command \"%1\"").arg(command)};
}

} // namespace

bool holdsDatabase(const QString& folder)
{
    // Any one non-empty file among the database files is enough; zero-byte files do not count, so
    // a folder of empty files is treated as holding no database.
    for (const QString& name : db::TsqlTranslator::databases()) {
        const QFileInfo file(QDir(folder).filePath(name + QStringLiteral(".db")));
        if (file.isFile() && file.size() > 0)
            return true;
    }
    return false;
}

QString formatTable(const db::Recordset& rs)
{
    // A result with no open record set and no fields prints only its affected-row count.
    if (!rs.isOpen() && rs.fieldCount() == 0)
        return QStringLiteral("(%1 row(s) affected)\n").arg(rs.recordsAffected());
    const int columns = rs.fieldCount();
    QVector<QStringList> lines;
    QStringList header;
    for (int c = 0; c < columns; ++c)
        header << (rs.fieldName(c).isEmpty() ? QStringLiteral("(no name)") : rs.fieldName(c));
    lines << header;
    for (const auto& row : rs.rows()) {
        QStringList line;
        for (int c = 0; c < columns; ++c)
            line << cell(row.value(c)).replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines << line;
    }
    // Each width is the longest of the header and every cell in that column.
    QVector<int> widths(columns, 0);
    for (const QStringList& line : lines)
        for (int c = 0; c < columns; ++c)
            widths[c] = qMax(widths[c], int(line.at(c).size()));
    QString text;
    auto writeLine = [&](const QStringList& line) {
        QStringList padded;
        for (int c = 0; c < columns; ++c)
            padded << line.at(c).leftJustified(widths[c]);
        text += padded.join(QStringLiteral(" | ")).trimmed() + QLatin1Char('\n');
    };
    writeLine(lines.first());
    QStringList rule;
    for (int w : widths)
        rule << QString(w, QLatin1Char('-'));
    // The rule joins with "-+-" so its crossings fall under the " | " separators; widths 4 and 6
    // give "-----+-------".
    text += rule.join(QStringLiteral("-+-")) + QLatin1Char('\n');
    for (int i = 1; i < lines.size(); ++i)
        writeLine(lines.at(i));
    text += QStringLiteral("(%1 row(s))\n").arg(rs.recordCount());
    return text;
}

int runDbTool(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    int status = kFailed;
    try {
        status = run(arguments, out, err);
    } catch (const UsageError& e) {
        err << "tolbrane-db: " << e.message << "\n" << kUsageText;
        status = kUsage;
    } catch (const vb::AppError& e) {
        err << "Error " << e.number() << ": " << e.description() << "\n";
        status = kFailed;
    } catch (const std::exception& e) {
        err << "Error: " << e.what() << "\n";
        status = kFailed;
    }
    // Both streams are flushed before every return from here, the caught error cases included.
    out.flush();
    err.flush();
    return status;
}

} // namespace hospital
