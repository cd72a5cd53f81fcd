// The request tree: the index of waiting work by kind and station. Commands
// and lists choose their road by the keys of the selected node and its parent.
#include "shell/frmPharma.h"

#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "core/SiteSettings.h"
#include "hospital/components/clsStation.h"
#include "hospital/components/ComponentFactory.h"
#include "hospital/components/TakeHomeSites.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/MsgBox.h"
#include "shell/TreeImages.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

namespace shell {

bool frmPharma::LoadTreeView()
{
    std::unique_ptr<hospital::clsStation> station =
        hospital::ComponentFactory::instance().create<hospital::clsStation>(QStringLiteral("clsStation"));
    if (!station->attach(core::sharedConnection())) {
        vb::MsgBox(QStringLiteral("Important component(LoadTreeView.Station) was unable to connecto to server.;") +
                       QStringLiteral("Please contance EDP personell for assistance."),
                   vb::vbInformation);
        return false;
    }

    const bool unitDose = core::atSite({"QUOLB", "WEZ"});
    const bool takeHome = hospital::listsTakeHomeOrders(gClientName);
    const bool wardReturns = core::atSite({"TROQ", "OBRIX"});
    // E.R. and Refill were both keyed "_6": where a site has both, Refill
    // takes a key of its own and is dispatched as the Refill branch still.
    // A site without take-home orders has no Refill branch, and "_6" is the
    // E.R.'s alone.
    refillKey_ = !takeHome       ? QString()
                 : gIsSeparateER ? QStringLiteral("_8")
                                 : QStringLiteral("_6");

    ui::KeyedTree& t = *treCategory;
    const QSignalBlocker block(treCategory);
    t.clearNodes();
    auto add = [&t](const QString& parent, const QString& key, const char* caption) {
        t.addNode(parent, key, QString::fromLatin1(caption));
    };
    add({}, QStringLiteral("_0"), "Communication File");
    add(QStringLiteral("_0"), QStringLiteral("_1"), "In-Patient");
    add(QStringLiteral("_0"), QStringLiteral("_2"), "Out-Patient");
    if (gIsSeparateER) {
        add(QStringLiteral("_0"), QStringLiteral("_6"), "E.R. Patient");
        add(QStringLiteral("_6"), QStringLiteral("_6.1"), "All");
    }
    if (unitDose) {
        add(QStringLiteral("_0"), QStringLiteral("_3"), "Unit-Dose");
        add(QStringLiteral("_3"), QStringLiteral("_3.1"), "All");
        add(QStringLiteral("_3"), QStringLiteral("_3.2"), "By Station");
    }
    add(QStringLiteral("_0"), QStringLiteral("_4"), "Cash");
    add(QStringLiteral("_1"), QStringLiteral("_1.1"), "All");
    add(QStringLiteral("_1"), QStringLiteral("_1.2"), "By Station");
    add(QStringLiteral("_2"), QStringLiteral("_2.1"), "All");
    add(QStringLiteral("_4"), QStringLiteral("_4.1"), "Paid Assessments");
    add(QStringLiteral("_4"), QStringLiteral("_4.2"), "Unpaid Assessments");
    add(QStringLiteral("_4"), QStringLiteral("_4.3"), "Revoked Assessments");
    for (const char* group : {"_4.1", "_4.2", "_4.3"}) {
        const QString g = QString::fromLatin1(group);
        add(g, g + QStringLiteral(".1"), "Current");
        add(g, g + QStringLiteral(".2"), "Previous");
    }
    // The patients with transcribed prescriptions to sell for cash (last, so
    // that the "CASH Patient" notice still opens the assessments).
    add(QStringLiteral("_4"), QStringLiteral("_4.4"), "All");
    if (takeHome) {
        add(QStringLiteral("_0"), QStringLiteral("_5"), "Take-Home-Meds");
        add(QStringLiteral("_5"), QStringLiteral("_5.1"), "In-Patient");
        add(QStringLiteral("_5.1"), QStringLiteral("_5.1.1"), "Current");
        add(QStringLiteral("_5"), QStringLiteral("_5.2"), "Out-Patient");
        add(QStringLiteral("_5.2"), QStringLiteral("_5.2.1"), "Current");
        add(QStringLiteral("_5.2"), QStringLiteral("_5.2.2"), "Previous");
        add(QStringLiteral("_0"), refillKey_, "Refill");
        add(refillKey_, refillKey_ + QStringLiteral(".1"), "Current");
        add(refillKey_, refillKey_ + QStringLiteral(".2"), "Previous");
    }
    if (wardReturns) {
        add(QStringLiteral("_0"), QStringLiteral("_7"), "Post Returns from Stations");
        add(QStringLiteral("_7"), QStringLiteral("_7.1"), "In-Patient");
        add(QStringLiteral("_7.1"), QStringLiteral("_7.1.1"), "Current");
        add(QStringLiteral("_7"), QStringLiteral("_7.2"), "Out-Patient");
        add(QStringLiteral("_7.2"), QStringLiteral("_7.2.1"), "Current");
        add(QStringLiteral("_7.2"), QStringLiteral("_7.2.2"), "Previous");
    }
    t.node(QStringLiteral("_0"))->setExpanded(true);
    t.selectNode(QStringLiteral("_1"));

    db::Recordset stations = station->List();
    if (stations.recordCount() > 0) {
        for (stations.moveFirst(); !stations.eof(); stations.moveNext()) {
            const QString id = stations.text(QStringLiteral("StationID"));
            const QString name = stations.text(QStringLiteral("Station"));
            t.addNode(QStringLiteral("_1.2"), QLatin1Char('@') + id, name);
            if (core::atSite({"WEZ"}))
                t.addNode(QStringLiteral("_3.2"), QLatin1Char('*') + id, name);
        }
    }
    shell::SetTreeImages(t);
    return true;
}

QString frmPharma::selectedKey() const
{
    return treCategory->keyOf(treCategory->currentItem());
}

QString frmPharma::parentKey() const
{
    const QTreeWidgetItem* item = treCategory->currentItem();
    return item ? treCategory->keyOf(item->parent()) : QString();
}

bool frmPharma::isRefillKey(const QString& key) const
{
    if (refillKey_.isEmpty())
        return false;
    return key == refillKey_ || key.startsWith(refillKey_ + QLatin1Char('.'));
}

// The key the dispatch tables know: a Refill node that had to take a key of
// its own answers as "_6".
QString frmPharma::dispatchKey(const QString& key) const
{
    if (refillKey_ != QLatin1String("_6") && isRefillKey(key))
        return QStringLiteral("_6") + key.mid(refillKey_.size());
    return key;
}

void frmPharma::NodeClick(const QString& key)
{
    // The in-patient and out-patient notices start watching again.
    emit nodeSelected(key);

    const QTreeWidgetItem* node = treCategory->node(key);
    const QString p = dispatchKey(node ? treCategory->keyOf(node->parent()) : QString());
    bool pending = false;
    bool autoDispense = false;
    // Revoke acts on the current row as an assessment: it is offered only
    // where the list will be an unpaid-assessment list.
    bool revoke = false;
    if (key == QLatin1String("_0")) {
    } else if (p == QLatin1String("_1") || p == QLatin1String("_2") || p == QLatin1String("_5") ||
               p == QLatin1String("_6")) {
        pending = gCanProcessRequest;
    } else if (p == QLatin1String("_3")) {
        autoDispense = gCanUnitDose;
    } else if (p == QLatin1String("_4.2")) {
        revoke = true;
    } else if (p == QLatin1String("_4") || p.startsWith(QLatin1String("_4."))) {
    } else if (p.startsWith(QLatin1String("_1"))) {
        pending = gCanProcessRequest;
    } else if (p.startsWith(QLatin1String("_3"))) {
        autoDispense = gCanUnitDose;
    }
    setPendingCommand(pending);
    setAutoDispenseCommand(autoDispense);
    setRevokeCommand(revoke);
    ClickTreeView();
}

void frmPharma::ClickTreeView()
{
    QTreeWidgetItem* node = treCategory->currentItem();
    if (!node)
        return; // an empty tree: the station component never connected
    ui::BusyCursor busy;
    const QString key = treCategory->keyOf(node);
    const QString parent = treCategory->keyOf(node->parent());
    if (key == QLatin1String("_0") || parent == QLatin1String("_0")) {
        ClearGrid();
        listKind_ = ListKind::None;
        return;
    }
    const QString n = dispatchKey(key);
    const QString p = dispatchKey(parent);
    const QString caption = node->text(0);
    const QString parentCaption = node->parent() ? node->parent()->text(0) : QString();
    const QString stationId = key.trimmed().mid(1);

    bool ran = true;
    bool ok = true;
    if (caption == QLatin1String("All") && p == QLatin1String("_1"))
        ok = LoadList({}, {}, 2, Sorted(), QStringLiteral("I"));
    else if (caption == QLatin1String("All") && p == QLatin1String("_2"))
        ok = LoadList({}, {}, 2, Sorted(), QStringLiteral("O"));
    else if (caption == QLatin1String("All") && p == QLatin1String("_6") && !isRefillKey(parent))
        ok = LoadListER({}, {}, 2, Sorted(), QStringLiteral("O"));
    else if (caption == QLatin1String("All") && p == QLatin1String("_4"))
        ok = LoadTranscription(QStringLiteral("PH"), 1);
    else if (caption == QLatin1String("All") && p == QLatin1String("_3"))
        ok = LoadUnitDoseList({}, 1, Sorted());
    else if (parentCaption == QLatin1String("By Station") && parent == QLatin1String("_1.2"))
        ok = LoadList(stationId, {}, 1, Sorted(), QStringLiteral("I"));
    else if (parentCaption == QLatin1String("By Station") && parent == QLatin1String("_3.2"))
        ok = LoadUnitDoseList(stationId, 2, Sorted());
    else if (n == QLatin1String("_4.1.1"))
        ok = LoadListAssessment(1, 1, {});
    else if (n == QLatin1String("_4.1.2"))
        ok = LoadListAssessment(1, 2, {});
    else if (n == QLatin1String("_4.2.1"))
        ok = LoadListAssessment(2, 1, {});
    else if (n == QLatin1String("_4.2.2"))
        ok = LoadListAssessment(2, 2, {});
    else if (n == QLatin1String("_4.3.1"))
        ok = LoadListAssessment(2, 3, {});
    else if (n == QLatin1String("_4.3.2"))
        ok = LoadListAssessment(2, 4, {});
    else if (n == QLatin1String("_5.1.1"))
        ok = LoadListAssessment(5, 1, {});
    else if (n == QLatin1String("_5.2.1"))
        ok = LoadListAssessment(5, 3, {});
    else if (n == QLatin1String("_5.2.2"))
        ok = LoadListAssessment(5, 4, {});
    else if (n == QLatin1String("_6.1") && caption == QLatin1String("Current"))
        ok = LoadListAssessment(6, 1, {});
    else if (n == QLatin1String("_6.2") && caption == QLatin1String("Previous"))
        ok = LoadListAssessment(6, 2, {});
    else if ((n == QLatin1String("_7.1.1") || n == QLatin1String("_7.2.1") || n == QLatin1String("_7.2.2")) &&
             core::atSite({"TROQ", "OBRIX"}))
        LoadPostReturnsList(key);
    else
        ran = false;
    if (ran && !ok)
        ClearGrid();
}

bool frmPharma::eventFilter(QObject* watched, QEvent* event)
{
    if (!flexMSHList || !treCategory) // still being built
        return QMainWindow::eventFilter(watched, event);
    if (watched == treCategory && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Right && flexMSHList->isEnabled()) {
        flexMSHList->setFocus();
        return true;
    }
    if (watched == flexMSHList && popupKeyEvent(event))
        return true;
    // Alt+C is the tree's, also while the patient search box beside it is out.
    if (watched == fraCategory && event->type() == QEvent::Shortcut) {
        treCategory->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    if (watched == static_cast<QObject*>(txtSearch)) {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, txtSearch, [this] { txtSearch->selectAll(); });
        else if (event->type() == QEvent::FocusOut)
            pictSearch->hide();
    }
    if (watched == indicator(QStringLiteral("lblCashPatient")) && event->type() == QEvent::MouseButtonPress) {
        runCommand([this] { lblCashPatient_Click(); });
        return true;
    }
    if (watched == flexMSHList->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const int qtRow = flexMSHList->rowAt(mouse->position().toPoint().y());
            if (qtRow >= 0) {
                QMenu* menu = nullptr;
                try {
                    menu = PopupMenuFor(qtRow + flexMSHList->fixedRows());
                } catch (...) {
                    return true; // a right-click that fails shows nothing
                }
                if (menu)
                    menu->popup(mouse->globalPosition().toPoint() + QPoint(0, 13));
            }
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace shell
