// Hostile input on every work form the main window opens. Each form is
// opened as the main window opens it on the demo hospital (every command,
// every tree node and its first row); each hostile value is pasted into every
// box a user can type in and into the cells of the entry grids, and what a
// user would do next is fired: Enter, leaving the box, the form's buttons
// (look-ups, Save, Print), with every question answered yes.
//
// Whatever happens, no handler may let an error out, no statement may fail
// because of what was typed, no typed text may reach a statement's text or
// the support log (every box shown written to it), and nothing saved may hold
// a number nobody could have meant or a typed text longer than its column.
#include "assessment/frmSurcharge.h"
#include "cashsales/frmCashReplace.h"
#include "core/SharedConnection.h"
#include "homemeds/frmCommEntryPres.h"
#include "homemeds/frmRequestQELT.h"
#include "homemeds/frmTranscription.h"
#include "hospital/components/clsListDrugs.h"
#include "platform/db/RecordingConnection.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusValidator.h"
#include "platform/ui/UpDown.h"
#include "platform/vb/AppError.h"
#include "reports/frmStockCard.h"
#include "returns/frmPostReturn.h"
#include "shell/MainWindowFixture.h"
#include "shell/SettingsForms.h"
#include "unitdose/frmUDEntry.h"
#include "support/PrintSink.h"
#include "support/ScratchSupportLog.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTreeWidgetItemIterator>
#include <mutex>
#include <sqlite3.h>

namespace {

struct Hostile {
    const char* name;
    QString text;
};

// A marker no statement text holds unless a typed value was pasted into it.
const QString kInjection = QStringLiteral("x'); DROP TABLE tbZqxMarker; --");

const QString kLongText(10000, QLatin1Char('W'));

const QList<Hostile>& hostileValues()
{
    static const QList<Hostile> values = {
        {"quote", QStringLiteral("O'Brien \"Jr\"")},
        {"statement", kInjection},
        {"percent wildcard", QStringLiteral("%")},
        {"underscore wildcard", QStringLiteral("_")},
        {"bracket wildcard", QStringLiteral("[a-z]%")},
        {"10,000 characters", kLongText},
        {"control characters", QStringLiteral("A\t\r\nB\x01\x1b\x7f")},
        {"right-to-left and emoji", QStringLiteral("\u202E\u0645\u0631\u062D\u0628\u0627 \U0001F48A\u200D")},
        {"1e308", QStringLiteral("1e308")},
        {"-0", QStringLiteral("-0")},
        {"NaN", QStringLiteral("NaN")},
        {"99999999999", QStringLiteral("99999999999")},
        {"negative", QStringLiteral("-5")},
        {"blank", QString()},
        {"whitespace", QStringLiteral("   ")},
        {"impossible date", QStringLiteral("02/30/2026")},
    };
    return values;
}

// Forwards to the demo hospital and keeps every statement error, and every
// statement whose text holds the injection marker.
class WatchingConnection : public db::RecordingConnection {
public:
    using db::RecordingConnection::RecordingConnection;

    db::Recordset send(const QString& sql, const QVariantList& params) override
    {
        check(sql);
        if (!sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            mayHaveWritten = true;
        try {
            return db::RecordingConnection::send(sql, params);
        } catch (const vb::AppError& e) {
            errors << QStringLiteral("%1 [%2]").arg(e.description(), sql.left(300));
            throw;
        }
    }
    db::Recordset sendProcedure(const QString& name, QList<db::Parameter>& params) override
    {
        mayHaveWritten = true;
        try {
            return db::RecordingConnection::sendProcedure(name, params);
        } catch (const vb::AppError& e) {
            errors << QStringLiteral("%1 [%2]").arg(e.description(), name);
            throw;
        }
    }

    QStringList errors;
    bool mayHaveWritten = false; // a statement other than a query was sent

private:
    void check(const QString& sql)
    {
        if (sql.contains(QLatin1String("tbZqxMarker"), Qt::CaseInsensitive))
            errors << QStringLiteral("typed text pasted into a statement [%1]").arg(sql.left(300));
    }
};

// Answers every message box: yes to a question, OK otherwise; keeps the prompts.
class YesMessageBoxes : public vb::MessageBoxPresenter {
public:
    YesMessageBoxes() { previous_ = vb::setMessageBoxPresenter(this); }
    ~YesMessageBoxes() override { vb::setMessageBoxPresenter(previous_); }
    int show(const QString& prompt, int buttons, const QString&) override
    {
        prompts << (where ? *where + QStringLiteral(": ") : QString()) + prompt;
        switch (buttons & 0x7) {
        case vb::vbYesNo:
        case vb::vbYesNoCancel:
            return vb::vbYes;
        case vb::vbRetryCancel:
            return vb::vbCancel;
        case vb::vbAbortRetryIgnore:
            return vb::vbIgnore;
        default:
            return vb::vbOK;
        }
    }
    QStringList prompts;
    const QString* where = nullptr;

private:
    vb::MessageBoxPresenter* previous_ = nullptr;
};

// Buttons that end the form or leave the program's flow: never pressed.
bool leavesTheForm(const QAbstractButton& b)
{
    const QString name = b.objectName().toLower();
    const QString text = b.text().toLower().remove(QLatin1Char('&'));
    for (const char* word : {"close", "exit", "cancel", "quit", "logoff", "back"})
        if (name.contains(QLatin1String(word)) || text.contains(QLatin1String(word)))
            return true;
    return false;
}

template <class W>
QList<QPointer<W>> usable(QWidget& window)
{
    QList<QPointer<W>> found;
    for (W* w : window.findChildren<W*>())
        if (w->isVisible() && w->isEnabled())
            found << w;
    return found;
}

class HostileInputOnForms : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // Every box shown is written, not only the errors and warnings.
        QLoggingCategory::setFilterRules(QStringLiteral("tolbrane.ui.info=true"));
        modals = std::make_unique<ModalDriver>(ModalDriver::forDialog<QDialog>([this](QDialog& w) {
            // Our forms only: the toolkit's own dialogs (printer set-up) are closed.
            if (depth == 0 && qobject_cast<ui::FormWindow*>(&w))
                tryForm(w);
        }));
    }

    void TearDown() override
    {
        if (hospital_)
            sqlite3_update_hook(hospital_->connection().handle(), nullptr, nullptr);
        closeOtherWindows();
        modals.reset();
        QLoggingCategory::setFilterRules(QString());
        MainWindowFixture::TearDown();
    }

    void loadWatched()
    {
        answers.where = &current;
        load();
        hospital_->addDemoTakeHomeOrders(); // the take-home form's lines, as at a site that lists them
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        watch = std::make_shared<WatchingConnection>(hospital_->shared());
        core::setSharedConnection(watch);
        for (const core::ComponentSlot& slot : core::componentTable())
            if (auto made = core::componentObject(QString::fromLatin1(slot.global)))
                made->attach(watch);
        gListDrugs->attach(watch);
        sqlite3_update_hook(hospital_->connection().handle(), &noteWritten, this);
        window->show();
    }

    // Each row the database writes names its table ("Inventory.tbInvent").
    static void noteWritten(void* self, int, const char* database, const char* table, sqlite3_int64)
    {
        auto* test = static_cast<HostileInputOnForms*>(self);
        const std::lock_guard<std::mutex> lock(test->writtenLock);
        test->written.insert(QString::fromUtf8(database) + QLatin1Char('.') + QString::fromUtf8(table));
    }

    // Runs what a user's act causes; an error that leaves it is a fault.
    template <class Act>
    void act(const QString& what, Act&& doIt)
    {
        try {
            doIt();
        } catch (const vb::AppError& e) {
            fault(what, QStringLiteral("error escaped: ") + e.description());
        } catch (const std::exception& e) {
            fault(what, QStringLiteral("error escaped: ") + QString::fromLocal8Bit(e.what()));
        }
        takeStatementErrors(what);
    }

    // An event delivered past the program's guard, so that what a handler
    // lets out reaches the test.
    void deliver(QObject* target, QEvent& event)
    {
        static_cast<QApplication*>(QCoreApplication::instance())->QApplication::notify(target, &event);
    }

    void pressEnter(QWidget* target)
    {
        QPointer<QWidget> w(target);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        deliver(w, down);
        if (!w)
            return; // Enter closed its form
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        deliver(w, up);
    }

    void fault(const QString& what, const QString& how)
    {
        faults << QStringLiteral("%1 / %2: %3").arg(current, what, how);
    }

    void takeStatementErrors(const QString& what)
    {
        for (const QString& e : std::as_const(watch->errors))
            fault(what, QStringLiteral("statement failed: ") + e);
        watch->errors.clear();
        watch->clear(); // the statements themselves are not kept
    }

    // Pastes text into a box as a user's paste does, then Enter and leaving it.
    void typeInto(QLineEdit* box, const QString& text, QWidget& window)
    {
        QPointer<QLineEdit> guard(box);
        const QString what = QStringLiteral("box %1").arg(box->objectName());
        ++typed;
        act(what, [&] {
            box->selectAll();
            box->insert(text);
        });
        if (guard && guard->isVisible() && guard->isEnabled())
            act(what + QStringLiteral(" Enter"), [&] { pressEnter(guard); });
        if (guard) {
            act(what + QStringLiteral(" leaving"), [&] {
                for (ui::FocusValidator* v : window.findChildren<ui::FocusValidator*>())
                    if (guard)
                        v->validate(guard);
                if (guard)
                    Q_EMIT guard->editingFinished();
            });
        }
    }

    // The value into every cell of the grid's first line, or into every box,
    // then the form's buttons. A form is tried once for each value and each
    // of the two, opened afresh each time.
    void tryForm(QWidget& window)
    {
        QScopedValueRollback<int> nested(depth, depth + 1);
        QPointer<QWidget> alive(&window);
        const QString form = window.objectName().isEmpty() ? QString::fromLatin1(window.metaObject()->className())
                                                           : window.objectName();
        const QString key = form + QLatin1Char('/') + QLatin1String(value->name) + (inGrid ? "/grid" : "/boxes");
        if (tried.contains(key))
            return;
        tried << key;
        triedForms << form;
        current = QStringLiteral("%1 with %2").arg(form, QLatin1String(value->name));
        if (inGrid) {
            for (const QPointer<ui::EntryGridEditor>& editor : editorsOf(window))
                if (alive && editor)
                    typeIntoGrid(*editor, value->text);
        } else {
            for (const QPointer<QLineEdit>& box : usable<QLineEdit>(window))
                if (alive && box && box->isVisible() && box->isEnabled() && !box->isReadOnly() && !isGridEditor(box))
                    typeInto(box, value->text, window);
        }
        if (alive)
            pressButtons(window);
        checkSaved();
        printer.jobs.clear();
    }

    void pressButtons(QWidget& window)
    {
        QPointer<QWidget> alive(&window);
        for (const QPointer<QAbstractButton>& button : usable<QAbstractButton>(window))
            if (alive && button && button->isVisible() && button->isEnabled() && !leavesTheForm(*button) &&
                qobject_cast<QPushButton*>(button.data()))
                act(QStringLiteral("button %1").arg(button->objectName()), [&] {
                    ++pressed;
                    button->click();
                });
    }

    static QList<QPointer<ui::EntryGridEditor>> editorsOf(QWidget& window)
    {
        QList<QPointer<ui::EntryGridEditor>> editors;
        for (ui::EntryGridEditor* e : window.findChildren<ui::EntryGridEditor*>())
            editors << e;
        if (editors.isEmpty())
            for (ui::FlexGrid* g : window.findChildren<ui::FlexGrid*>())
                for (ui::EntryGridEditor* e : g->parent()->findChildren<ui::EntryGridEditor*>())
                    if (!editors.contains(e))
                        editors << e;
        return editors;
    }

    bool isGridEditor(QLineEdit* box) const
    {
        return box->objectName() == QLatin1String("txtEntry");
    }

    void typeIntoGrid(ui::EntryGridEditor& editor, const QString& text)
    {
        QPointer<ui::EntryGridEditor> alive(&editor);
        ui::FlexGrid* grid = editor.grid();
        if (!grid || !grid->isVisible() || !grid->isEnabled() || grid->rows() < 2)
            return;
        for (int col = editor.policy().firstColumn; alive && col < grid->cols(); ++col) {
            if (editor.isExempt(col))
                continue;
            const QString what = QStringLiteral("grid cell (1, %1)").arg(col);
            act(what, [&] {
                grid->setRow(1);
                grid->setCol(col);
                editor.putTextBox(1, col);
            });
            if (!alive || !editor.isOpen() || !editor.textBox())
                continue;
            QPointer<QLineEdit> box = editor.textBox();
            ++cells;
            act(what, [&] {
                box->selectAll();
                box->insert(text);
            });
            if (alive && editor.isOpen())
                act(what + QStringLiteral(" Enter"), [&] { pressEnter(box); });
            if (alive && editor.isOpen())
                act(what + QStringLiteral(" closed"), [&] { editor.hideEditor(); });
        }
    }

    // What a save wrote holds numbers somebody could have meant.
    void checkSaved()
    {
        if (!watch->mayHaveWritten)
            return;
        watch->mayHaveWritten = false;
        checkNumbersStored(false);
        struct Table {
            const char* name;
            const char* key;
        };
        for (const Table& t : {Table{"Inventory.tbInvStockCard", "StockCardID"},
                               Table{"Billing.tbCashAssessment", "AssessmentID"},
                               Table{"Billing.tbCashCreditAdvise", "AdviseID"}}) {
            const QString table = QString::fromLatin1(t.name);
            const QString key = QString::fromLatin1(t.key);
            const qint64 last = lastSeen.value(table, -1);
            const db::Recordset bad = hospital_->sql(
                QStringLiteral("SELECT %1, Quantity, Amount FROM %2 WHERE %1 > ? AND (Quantity IS NULL OR Quantity <= 0 OR "
                               "Quantity > 1e7 OR Amount < 0 OR Amount > 1e11 OR Amount IS NULL)")
                    .arg(key, table),
                {last});
            if (last >= 0 && !bad.eof())
                fault(QStringLiteral("saving"), QStringLiteral("%1 holds quantity %2, amount %3")
                                                    .arg(table, bad.field(1).toString(), bad.field(2).toString()));
            lastSeen[table] = hospital_->scalar(QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2").arg(key, table))
                                  .toLongLong();
        }
    }

    // No table holds a number nobody could have meant, nor a typed text
    // longer than its column holds on the hospital's server (where the save
    // would fail); the demo hospital holds neither. Between saves, only the
    // tables written since the last look are read again: the others were
    // read as they stand.
    void checkNumbersStored(bool everyTable = true)
    {
        if (absurdValues.isEmpty())
            findAbsurdValues();
        QSet<QString> since;
        {
            const std::lock_guard<std::mutex> lock(writtenLock);
            since.swap(written);
        }
        for (auto it = absurdValues.cbegin(); it != absurdValues.cend(); ++it) {
            if (!everyTable && !since.contains(it.key()))
                continue;
            const db::Recordset rows = hospital_->sql(
                QStringLiteral("SELECT * FROM %1 WHERE %2 LIMIT 1").arg(it.key(), it.value().join(QLatin1String(" OR "))));
            if (rows.eof())
                continue;
            for (const QString& condition : it.value()) {
                const QVariant found = hospital_->scalar(
                    QStringLiteral("SELECT quote(%1) FROM %2 WHERE %3 LIMIT 1")
                        .arg(condition.section(QLatin1Char('"'), 1, 1), it.key(), condition));
                if (!found.isNull())
                    fault(QStringLiteral("saving"), QStringLiteral("%1: %2 (%3)").arg(it.key(), condition, found.toString().left(60)));
            }
        }
    }

    void findAbsurdValues()
    {
        static const QRegularExpression text(QStringLiteral("CHAR\\((\\d+)\\)"));
        for (const char* database : {"Inventory", "Patient_Data", "Build_File", "Billing", "password", "Station"}) {
            const QString db = QString::fromLatin1(database);
            const db::Recordset tables =
                hospital_->sql(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'").arg(db));
            for (long t = 0; t < tables.recordCount(); ++t) {
                const QString table = db + QLatin1Char('.') + tables.value(t, 0).toString();
                const db::Recordset columns = hospital_->sql(QStringLiteral("SELECT name, type FROM pragma_table_info(?, ?)"),
                                                             {tables.value(t, 0), db});
                for (long c = 0; c < columns.recordCount(); ++c) {
                    const QString type = columns.value(c, 1).toString().toUpper();
                    const QString column = columns.value(c, 0).toString();
                    if (const QRegularExpressionMatch m = text.match(type); m.hasMatch())
                        absurdValues[table] << QStringLiteral("(length(\"%1\") > %2 AND instr(\"%1\", '%3') > 0)")
                                                    .arg(column, m.captured(1), kLongText.left(20));
                    else if (type.contains(QLatin1String("FLOAT")) || type.contains(QLatin1String("MONEY")) ||
                             type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("NUMERIC")) ||
                             type.contains(QLatin1String("DECIMAL")))
                        absurdValues[table]
                            << QStringLiteral("(typeof(\"%1\") IN ('real', 'integer') AND abs(\"%1\") > 9e9)").arg(column);
                }
            }
        }
    }

    void closeOtherWindows()
    {
        QList<QPointer<QWidget>> others;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!window || w != window.get())
                others << w;
        for (const QPointer<QWidget>& w : others)
            if (w && w->isVisible()) {
                if (auto* form = qobject_cast<ui::FormWindow*>(w.data()); form && form->hasForm())
                    form->form().discard();
                else
                    w->hide();
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The windows a command left open beside the main window.
    void tryOtherWindows()
    {
        QList<QPointer<QWidget>> others;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window.get() && w->isVisible() && qobject_cast<ui::FormWindow*>(w))
                others << w;
        for (const QPointer<QWidget>& w : others)
            if (w && w->isVisible())
                tryForm(*w);
        closeOtherWindows();
    }

    ScratchSupportLog log{64 * 1024 * 1024};
    std::unique_ptr<ModalDriver> modals;
    std::shared_ptr<WatchingConnection> watch;
    YesMessageBoxes answers;
    RecordingPrintSink printer;
    int depth = 0;
    QSet<QString> tried;      // form/value
    QSet<QString> triedForms;
    const Hostile* value = nullptr;
    bool inGrid = false; // the grid's cells, else the boxes
    QMap<QString, QStringList> absurdValues; // table: the conditions of a value nobody meant
    QString current;
    QStringList faults;
    QHash<QString, qint64> lastSeen;
    std::mutex writtenLock;
    QSet<QString> written; // the tables written since checkNumbersStored last looked
    int typed = 0, cells = 0, pressed = 0;
};

TEST_F(HostileInputOnForms, NoWorkFormLetsHostileInputBreakItOrTheData)
{
    loadWatched();
    checkNumbersStored(); // the demo hospital holds none
    watch->mayHaveWritten = true;
    checkSaved();
    const QHash<QString, qint64> atStart = lastSeen;
    // What opens a form: the commands, the tree's nodes with their first row,
    // and the forms the main window opens on a listed patient or at other
    // sites, opened as its commands open them.
    std::vector<std::pair<QString, std::function<void()>>> openers;
    for (QAction* a : window->findChildren<QAction*>()) {
        if (a->menu() || a->isSeparator() || !a->isVisible() || !a->isEnabled())
            continue;
        openers.emplace_back(QStringLiteral("command %1").arg(a->objectName()), [a] { a->trigger(); });
    }
    for (QTreeWidgetItemIterator it(window->treCategory); *it; ++it) {
        const QString key = window->treCategory->keyOf(*it);
        openers.emplace_back(QStringLiteral("node %1").arg(key), [this, key] {
            click(key);
            if (grid().isEnabled() && grid().rows() > 1) {
                testsupport::doubleClickCell(&grid(), 1, 1);
            }
        });
    }
    auto modal = [this](std::function<ui::Form&()> form) { return [this, form] { form().showModal(window.get()); }; };
    openers.emplace_back(QStringLiteral("unit dose"), modal([]() -> ui::Form& {
        auto& f = ui::defaultForm<unitdose::frmUDEntry>();
        f.PatientID = QStringLiteral("24000101");
        return f;
    }));
    openers.emplace_back(QStringLiteral("take-home"), modal([]() -> ui::Form& {
        auto& f = ui::defaultForm<homemeds::frmCommEntryPres>();
        f.isHomeMed = true;
        f.RequestedStationID = QStringLiteral("2F");
        f.PatientID = QStringLiteral("24000101");
        return f;
    }));
    openers.emplace_back(QStringLiteral("ward return"), modal([]() -> ui::Form& {
        auto& f = ui::defaultForm<returns::frmPostReturn>();
        f.IDNum = QStringLiteral("24000102");
        f.HospNum = QStringLiteral("H0001002");
        f.CMSlip = QStringLiteral("WCM-0004");
        f.PatientName = QStringLiteral("SANTOS, ANA LOPEZ");
        return f;
    }));
    openers.emplace_back(QStringLiteral("cash replacement"),
                         modal([]() -> ui::Form& { return ui::defaultForm<cashsales::frmCashReplace>(); }));
    openers.emplace_back(QStringLiteral("package requests"),
                         modal([]() -> ui::Form& { return ui::defaultForm<homemeds::frmRequestQELT>(); }));
    openers.emplace_back(QStringLiteral("transcription"),
                         modal([]() -> ui::Form& { return ui::defaultForm<homemeds::frmTranscription>(); }));
    openers.emplace_back(QStringLiteral("stock card"),
                         modal([]() -> ui::Form& { return ui::defaultForm<reports::frmStockCard>(); }));
    openers.emplace_back(QStringLiteral("options"), modal([]() -> ui::Form& { return ui::defaultForm<frmOptions>(); }));
    openers.emplace_back(QStringLiteral("surcharge"),
                         modal([]() -> ui::Form& { return ui::defaultForm<assessment::frmSurcharge>(); }));

    for (const auto& [name, open] : openers) {
        // An opener whose forms others already reached is tried with the first value only.
        const qsizetype before = tried.size();
        for (bool grid : {true, false}) {
            inGrid = grid;
            for (const Hostile& hostile : hostileValues()) {
                value = &hostile;
                current = name;
                act(QStringLiteral("open"), open);
                tryOtherWindows();
                if (tried.size() == before)
                    break;
            }
        }
    }
    checkNumbersStored();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // What was typed, wherever a box quoted it, is written as the box's name.
    const QString logged = log.everything();
    EXPECT_TRUE(logged.contains(QStringLiteral("[typed in "))) << "no box quoting what was typed was met";
    for (const QString& typed : {QStringLiteral("O'Brien"), QStringLiteral("tbZqxMarker"),
                                 QStringLiteral("\u0645\u0631\u062D\u0628\u0627")}) {
        const qsizetype at = logged.indexOf(typed);
        EXPECT_LT(at, 0) << "the support log holds what was typed: "
                         << logged.mid(std::max<qsizetype>(0, logged.lastIndexOf(u'\n', at)), 300).toStdString();
    }
    for (const char* form : {"frmCommEntry", "frmCommEntryOP", "frmEntry", "frmEntryOP", "frmUDEntry", "frmCommEntryPres",
                             "frmPostReturn", "frmReturn", "frmReturnOP", "frmCashReplace", "frmEntryCash", "frmReturnCash",
                             "frmEmployee", "frmCashEntry", "frmSurcharge", "frmRequestQELT", "frmTranscription",
                             "frmStockCard", "frmOptions"})
        EXPECT_TRUE(triedForms.contains(QString::fromLatin1(form))) << form << " was not reached";
    if (qEnvironmentVariableIsSet("TOLBRANE_HOSTILE_FORMS"))
        qInfo() << "posted rows before and after:" << atStart << lastSeen;
    if (qEnvironmentVariableIsSet("TOLBRANE_HOSTILE_FORMS"))
        qInfo().noquote() << QStringList(triedForms.begin(), triedForms.end()).join(QLatin1Char(' ')) << typed << cells
                          << pressed << QStringList(QSet<QString>(answers.prompts.begin(), answers.prompts.end()).values())
                                            .join(QLatin1String("\n")).left(20000);
}

} // namespace
