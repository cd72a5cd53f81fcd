// The patient list's loaders against the demo hospital, and the empty list.
#include "MainWindowFixture.h"

#include "shell/ShellQueries.h"

#include <QApplication>
#include <QTest>

namespace {

using PatientList = MainWindowFixture;

TEST_F(PatientList, RequestListsShowTheDemoHospitalsPendingPatients)
{
    load();
    click(QStringLiteral("_1.1"));
    EXPECT_EQ(window->listKind(), shell::frmPharma::ListKind::Requests);
    EXPECT_TRUE(grid().isEnabled());
    EXPECT_TRUE(enabled("mnuPending"));
    EXPECT_TRUE(window->button(1)->isEnabled());
    const int row = rowWith(1, QStringLiteral("24000101"));
    ASSERT_GT(row, 0);
    EXPECT_FALSE(cell(row, 4).trimmed().isEmpty()); // station name
    EXPECT_FALSE(cell(row, 5).trimmed().isEmpty()); // requesting station id
    EXPECT_GE(rowWith(1, QStringLiteral("24000102")), 1);
    EXPECT_EQ(rowWith(1, QStringLiteral("1001A")), -1);
    // Hidden columns: 4, 5 and 7.
    for (int c : {4, 5, 7})
        EXPECT_EQ(grid().colWidth(c), 0) << c;

    click(QStringLiteral("_2.1"));
    EXPECT_GT(rowWith(1, QStringLiteral("1001A")), 0);
    EXPECT_EQ(rowWith(1, QStringLiteral("24000101")), -1);

    // A station under "By Station" lists that station's patients only.
    const QString station = cell(rowWith(1, QStringLiteral("1001A")), 5).trimmed();
    click(QStringLiteral("_1.1"));
    const QString inStation = cell(rowWith(1, QStringLiteral("24000101")), 5).trimmed();
    click(QLatin1Char('@') + inStation);
    EXPECT_GT(rowWith(1, QStringLiteral("24000101")), 0);
    for (int r = 1; r < grid().rows(); ++r)
        EXPECT_EQ(cell(r, 5).trimmed(), inStation);
    Q_UNUSED(station);
}

// Every request the ward leaves pending is on exactly one list of the
// request tree, whatever patient type the ward wrote on it; that list's poll
// finds it, and the pending count that holds a discharge clearance counts it
// and names that list.
TEST_F(PatientList, EveryPendingRequestIsOnOneListAndTheClearanceNamesThatList)
{
    using List = shell::queries::PendingRequest::List;
    using Queue = shell::queries::RequestQueue;
    struct Case {
        const char* type; // nullptr: NULL
        bool separateER;
        const char* node;
        List list;
    };
    const Case cases[] = {
        {nullptr, false, "_1.1", List::InPatient}, {"W", false, "_1.1", List::InPatient},
        {"I", false, "_1.1", List::InPatient},     {"O", false, "_2.1", List::OutPatient},
        {"E", false, "_2.1", List::OutPatient},    {"E", true, "_6.1", List::Emergency},
        {nullptr, true, "_1.1", List::InPatient},  {"O", true, "_2.1", List::OutPatient},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type ? c.type : "NULL") + (c.separateER ? ", E.R. apart" : ""));
        load({}, c.separateER);
        sql("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'P'");
        sql("INSERT INTO Station.tbNurseCommunicationFile (IDNum, HospNum, ItemID, Quantity, DosageID, RevenueID, "
            "StationID, PatientType, UserID, RequestDate) VALUES ('24000105', 'H0001005', 'PAR500', 6, 'Q4H', 'PH', "
            "'PED', ?, 'NS001', '2024-07-03 11:20:00')",
            {c.type ? QVariant(QString::fromLatin1(c.type)) : QVariant()});

        QStringList nodes{QStringLiteral("_1.1"), QStringLiteral("_2.1")};
        if (c.separateER)
            nodes << QStringLiteral("_6.1");
        for (const QString& node : nodes) {
            click(node);
            EXPECT_EQ(rowWith(1, QStringLiteral("24000105")) > 0, node == QLatin1String(c.node)) << node.toStdString();
        }
        const bool in = c.list == List::InPatient, out = c.list == List::OutPatient;
        EXPECT_EQ(shell::queries::hasPendingRequests(Queue::InPatient, QStringLiteral("PH")), in);
        EXPECT_EQ(shell::queries::hasPendingRequests(Queue::OutPatient, QStringLiteral("PH")), out);
        if (c.separateER) {
            EXPECT_EQ(shell::queries::hasPendingRequests(Queue::Emergency, QStringLiteral("PH")), !in && !out);
        }
        EXPECT_EQ(shell::queries::pendingRequestCount(Queue::InPatient, QStringLiteral("PH")), in ? "1" : "0");
        EXPECT_EQ(shell::queries::pendingRequestCount(Queue::OutPatient, QStringLiteral("PH")), out ? "1" : "0");

        const shell::queries::PendingCheck pending =
            shell::queries::pendingRequestsOf(QStringLiteral("24000105"), false);
        EXPECT_TRUE(pending.pending);
        ASSERT_EQ(pending.requests.size(), 1);
        EXPECT_EQ(pending.requests.first().list, c.list);
        TearDown();
    }
}

TEST_F(PatientList, AStatRequestIsMarkedInRedOnItsWholeRow)
{
    load();
    sql("UPDATE Station.tbNurseCommunicationFile SET isStat = 1 WHERE IDNum = '24000102'");
    click(QStringLiteral("_1.1"));
    const int stat = rowWith(1, QStringLiteral("24000102"));
    const int plain = rowWith(1, QStringLiteral("24000101"));
    ASSERT_GT(stat, 0);
    ASSERT_EQ(cell(stat, 7), "*");
    for (int c = 0; c <= 7; ++c) {
        EXPECT_TRUE(grid().cellFontBoldAt(stat, c));
        EXPECT_EQ(grid().cellForeColorAt(stat, c), QColor(255, 0, 0));
        EXPECT_EQ(grid().cellBackColorAt(stat, c), QColor(255, 224, 192));
    }
    EXPECT_FALSE(grid().cellFontBoldAt(plain, 0));
}

TEST_F(PatientList, TheHighlightFollowsTheCurrentCell)
{
    load();
    click(QStringLiteral("_1.1"));
    ASSERT_GE(grid().rows(), 3);
    const QPalette palette = QApplication::palette();
    const QColor lit = palette.color(QPalette::ToolTipBase);
    const QColor plain = palette.color(QPalette::Base);
    const int row = grid().row();
    const int col = grid().col();
    EXPECT_EQ(grid().cellBackColorAt(row, col), lit); // a loaded list lights its current cell

    grid().setRow(row + 1); // entering another cell leaves the first
    EXPECT_EQ(grid().cellBackColorAt(row, col), plain);
    EXPECT_EQ(grid().cellBackColorAt(row + 1, col), lit);

    // A click moves the highlight to the cell pressed.
    const int other = col == 0 ? 1 : 0;
    const QRect pressed = grid().visualRect(grid().model()->index(row - 1, other));
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, pressed.center());
    EXPECT_EQ(grid().cellBackColorAt(row + 1, col), plain);
    EXPECT_EQ(grid().cellBackColorAt(row, other), lit);

    // Losing the focus puts the window colours back; taking it lights the cell.
    emit grid().LostFocus();
    EXPECT_EQ(grid().cellBackColorAt(row, other), plain);
    emit grid().GotFocus();
    EXPECT_EQ(grid().cellBackColorAt(row, other), lit);
}

TEST_F(PatientList, AnEmptySourceLeavesTheBlankListDisabled)
{
    load();
    click(QStringLiteral("_4.1.1")); // no paid assessment in the demo
    EXPECT_EQ(grid().rows(), 2);
    EXPECT_EQ(cell(0, 0), "Hospital # ");
    EXPECT_EQ(cell(0, 1), "Admission # ");
    EXPECT_EQ(cell(0, 2), "Patient Name ");
    EXPECT_EQ(cell(0, 3), "Room");
    EXPECT_FALSE(grid().isEnabled());
    EXPECT_FALSE(window->LoadListAssessment(1, 1, {}));
    EXPECT_TRUE(window->LoadList(QStringLiteral("NOSUCH"), {}, 1, 2, QStringLiteral("I")));
    EXPECT_FALSE(enabled("mnuPending"));
    EXPECT_EQ(grid().row(), 1);
}

TEST_F(PatientList, NodeSelectionSetsTheCommandsAndClearsForACategory)
{
    load();
    click(QStringLiteral("_4.2.1"));
    EXPECT_EQ(window->listKind(), shell::frmPharma::ListKind::Unpaid);
    EXPECT_TRUE(window->button(18)->isEnabled());
    EXPECT_EQ(cell(1, 0).left(2), "PH"); // the assessment number
    click(QStringLiteral("_4.1.1"));
    EXPECT_FALSE(window->button(18)->isEnabled());
    click(QStringLiteral("_4.2.1"));
    // A station's request list is no assessment list: Revoke goes off.
    const QString station = window->treCategory->keyOf(window->treCategory->node("_1.2")->child(0));
    click(station);
    EXPECT_FALSE(window->button(18)->isEnabled());
    EXPECT_TRUE(enabled("mnuPending") || grid().rows() == 2);

    click(QStringLiteral("_1.1"));
    click(QStringLiteral("_4"));
    EXPECT_EQ(grid().rows(), 2);
    EXPECT_FALSE(enabled("mnuPending"));
    EXPECT_FALSE(window->button(1)->isEnabled());
    EXPECT_FALSE(window->button(2)->isEnabled());
    // "Paid Assessments" itself loads nothing and leaves the list.
    click(QStringLiteral("_4.2.1"));
    click(QStringLiteral("_4.1"));
    EXPECT_EQ(cell(1, 0).left(2), "PH");
}

TEST_F(PatientList, UnpaidListsAreSearchedByName)
{
    load();
    click(QStringLiteral("_4.2.1"));
    window->LoadPatientSearch(QStringLiteral("MENDOZA"));
    EXPECT_GT(rowWith(1, QStringLiteral("MENDOZA, CARMEN")), 0);
    window->LoadPatientSearch(QStringLiteral("NOBODY"));
    EXPECT_EQ(grid().rows(), 2);
    EXPECT_FALSE(grid().isEnabled());
}

TEST_F(PatientList, RightClickOffersThePopupOfTheList)
{
    load();
    click(QStringLiteral("_4.2.1"));
    QMenu* menu = window->PopupMenuFor(1);
    EXPECT_EQ(menu, window->mnuPopUp2);
    EXPECT_TRUE(window->action("mnuReprintAssess")->isVisible());
    EXPECT_TRUE(window->action("mnuRevokeAssess")->isVisible());
    click(QStringLiteral("_4.1.1"));
    EXPECT_EQ(window->PopupMenuFor(1), window->mnuPopUp2);
    EXPECT_FALSE(window->action("mnuRevokeAssess")->isVisible());
    click(QStringLiteral("_4.3.1"));
    window->PopupMenuFor(1);
    EXPECT_FALSE(window->action("mnuReprintAssess")->isVisible());
    EXPECT_TRUE(window->action("mnuHelpSearch")->isVisible());
    click(QStringLiteral("_1.1"));
    EXPECT_EQ(window->PopupMenuFor(1), nullptr);
    EXPECT_EQ(window->PopupMenuFor(0), nullptr);
    EXPECT_EQ(grid().row(), 0);
}

} // namespace
