#pragma once
// A small form holding one of each control of the platform, as the forms
// use them. Every event the controls raise is written to a log that, like
// any public property, outlives the window.
#include "platform/db/Recordset.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusValidator.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/UpDown.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

class frmGallery : public ui::Form {
public:
    frmGallery() : ui::Form(QStringLiteral("frmGallery")) {}

    QStringList Log; // outlives the window

    QPointer<ui::FlexGrid> flexMSEntry;
    ui::EntryGridEditor* editor = nullptr;
    QPointer<ui::BoundGrid> grdList;
    QPointer<ui::KeyedTree> treCategory;
    QPointer<ui::DropDownToolButton> btnReturns;
    QPointer<ui::PanelStatusBar> sbrPharma;
    QPointer<ui::PictureButton> cmdProceed;
    QPointer<ui::ComboBox> cmbA;
    ui::ControlArray<ui::NotifyingLabel> lblPatInfo{QStringLiteral("lblPatInfo")};
    ui::ControlArray<QRadioButton> optOptions{QStringLiteral("optOptions")};
    QPointer<QCheckBox> chkSenior;
    QPointer<ui::BlinkingLabel> lblPrice;
    QPointer<QLineEdit> txtCopies;
    QPointer<ui::UpDown> UpDown1;
    QPointer<QLineEdit> txtDiscount;
    QPointer<QPushButton> cmdClose;
    QPointer<ui::DatePicker> dpReportDate;
    QPointer<ui::ListView> lvwRequest;
    QPointer<ui::Splitter> splitter;
    ui::FocusValidator* validator = nullptr;

protected:
    void buildControls(ui::FormWindow& w) override
    {
        auto named = [](auto* widget, const char* name) {
            widget->setObjectName(QString::fromLatin1(name));
            return widget;
        };
        auto* grid = new QGridLayout(&w);
        lblPatInfo.clear();
        optOptions.clear();

        auto* tbrPharma = named(new QToolBar(&w), "tbrPharma");
        btnReturns = new ui::DropDownToolButton(tbrPharma);
        tbrPharma->addWidget(btnReturns);
        btnReturns->addEntry(QStringLiteral("Returns"));
        QAction* corrections = btnReturns->addEntry(QStringLiteral("Corrections"));
        QObject::connect(corrections, &QAction::triggered, [this] { Log << QStringLiteral("Corrections"); });
        grid->addWidget(tbrPharma, 0, 0, 1, 2);

        splitter = new ui::Splitter(&w);
        treCategory = named(new ui::KeyedTree, "treCategory");
        QObject::connect(treCategory, &ui::KeyedTree::nodeClicked, [this](const QString& key) {
            Log << QStringLiteral("NodeClick ") + key;
        });
        flexMSEntry = named(new ui::FlexGrid, "flexMSEntry");
        splitter->addWidget(treCategory);
        splitter->addWidget(flexMSEntry);
        grid->addWidget(splitter, 1, 0, 1, 2);
        flexMSEntry->setRows(4);
        flexMSEntry->setCols(5);
        flexMSEntry->setFormatString(QStringLiteral("^# |<Code |<Description |>Quantity |Id"));
        flexMSEntry->setColWidth(4, 0);
        QObject::connect(flexMSEntry, &ui::FlexGrid::EnterCell, [this] {
            Log << QStringLiteral("EnterCell %1,%2").arg(flexMSEntry->row()).arg(flexMSEntry->col());
        });
        ui::EntryGridPolicy policy;
        policy.exemptColumns = {2, 4};
        policy.figureColumns = {{3, vb::FigureKind{QStringLiteral("quantity"), 0, 99999, 2}}};
        policy.kinds = {{3, ui::EditorKind::Spinner}};
        editor = new ui::EntryGridEditor(flexMSEntry, policy, &w);
        QObject::connect(editor, &ui::EntryGridEditor::commit, [this] {
            flexMSEntry->setTextMatrix(editor->editRow(), editor->editCol(), editor->textBox()->text());
            Log << QStringLiteral("Commit ") + editor->textBox()->text();
        });

        grdList = named(new ui::BoundGrid(&w), "grdList");
        grid->addWidget(grdList, 2, 0);
        lvwRequest = named(new ui::ListView(&w), "lvwRequest");
        QObject::connect(lvwRequest, &ui::ListView::DblClick, [this] {
            Log << QStringLiteral("DblClick ") + lvwRequest->itemText(lvwRequest->selectedRow());
        });
        grid->addWidget(lvwRequest, 2, 1);

        cmbA = named(new ui::ComboBox(&w), "cmbA");
        cmbA->addItems({QStringLiteral("10%"), QStringLiteral("20%")});
        cmbA->setListIndex(-1);
        QObject::connect(cmbA, &ui::ComboBox::Click, [this] { Log << QStringLiteral("cmbA ") + cmbA->currentText(); });
        grid->addWidget(cmbA, 3, 0);
        for (int i = 0; i < 2; ++i) {
            auto* label = lblPatInfo.add(i, new ui::NotifyingLabel(&w));
            grid->addWidget(label, 4, i);
            auto* option = optOptions.add(i, new QRadioButton(i ? QStringLiteral("Cancel") : QStringLiteral("OK"), &w));
            grid->addWidget(option, 5, i);
        }
        lblPatInfo.connectEach(&ui::NotifyingLabel::Change, [this](int i) { Log << QStringLiteral("lblPatInfo %1").arg(i); });
        optOptions.connectEach(&QRadioButton::toggled, [this](int i, bool on) {
            if (on)
                Log << QStringLiteral("optOptions %1").arg(i);
        });
        chkSenior = named(new QCheckBox(QStringLiteral("Senior Citizen"), &w), "chkSenior");
        QObject::connect(chkSenior, &QCheckBox::toggled, [this](bool on) { Log << QStringLiteral("chkSenior %1").arg(on); });
        grid->addWidget(chkSenior, 6, 0);
        lblPrice = named(new ui::BlinkingLabel(&w), "lblPrice");
        lblPrice->setText(QStringLiteral("OUT PATIENT PRICE"));
        grid->addWidget(lblPrice, 6, 1);

        txtCopies = named(new QLineEdit(QStringLiteral("1"), &w), "txtCopies");
        UpDown1 = named(new ui::UpDown(&w), "UpDown1");
        QObject::connect(UpDown1, &ui::UpDown::upClicked, [this] { txtCopies->setText(ui::UpDown::stepUp(txtCopies->text())); });
        grid->addWidget(txtCopies, 7, 0);
        grid->addWidget(UpDown1, 7, 1);
        txtDiscount = named(new QLineEdit(&w), "txtDiscount");
        cmdClose = named(new QPushButton(QStringLiteral("&Close"), &w), "cmdClose");
        ui::setCausesValidation(cmdClose, false);
        validator = new ui::FocusValidator(&w);
        validator->watch(txtDiscount, [this] {
            const bool ok = txtDiscount->text().toDouble() <= 100;
            if (!ok)
                Log << QStringLiteral("Validate refused");
            return ok;
        });
        QObject::connect(cmdClose, &QPushButton::clicked, [this] { unload(); });
        grid->addWidget(txtDiscount, 8, 0);
        grid->addWidget(cmdClose, 8, 1);
        w.setCancelButton(cmdClose);

        dpReportDate = named(new ui::DatePicker(&w), "dpReportDate");
        grid->addWidget(dpReportDate, 9, 0);
        QPixmap picture(24, 24);
        picture.fill(Qt::darkGreen);
        cmdProceed = named(new ui::PictureButton(QIcon(picture), {}, &w), "cmdProceed");
        QObject::connect(cmdProceed, &QPushButton::clicked, [this] { Log << QStringLiteral("Proceed"); });
        grid->addWidget(cmdProceed, 9, 1);
        sbrPharma = named(new ui::PanelStatusBar(5, &w), "sbrPharma");
        grid->addWidget(sbrPharma, 10, 0, 1, 2);
    }

    void Form_Load() override
    {
        treCategory->addNode({}, QStringLiteral("_1"), QStringLiteral("Requests"));
        treCategory->addNode(QStringLiteral("_1"), QStringLiteral("@20"), QStringLiteral("Ward 2"));
        grdList->bind(db::Recordset({"Slip No.", "Amount"}, {{QVariant("C000042M"), QVariant(125.5)}}));
        lvwRequest->addColumn(QStringLiteral("Patient"), 3000);
        lvwRequest->addItem({QStringLiteral("DELA CRUZ, JUAN")});
        dpReportDate->setMaxDate(QDate(2024, 7, 3));
        dpReportDate->setValue(QDate(2024, 7, 3));
        sbrPharma->setPanelText(0, QStringLiteral(" JUANA"));
        sbrPharma->setPanelKind(4, ui::PanelKind::Date);
    }
};
