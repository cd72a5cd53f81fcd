/*
 * Turns a catalogue code into a shown report. Request() closes any window left from an earlier
 * request. prepare() then looks the code up, prepares the document with progress and Cancel, and
 * keeps the caption, group-tree choice and modality in prepared_; for sites listed for that code
 * it also makes the Excel 5.0 export offer. Form_Load hands prepared_ to the viewer and
 * Form_Unload clears it, so each request prepares anew. The buttons print the shown document or
 * export it through a file dialog, and Print closes the window only when the print went through.
 */
#include "reports/frmView.h"

#include "core/Globals.h"
#include "core/ServerDate.h"
#include "platform/report/ExportDialog.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/DrawnPictures.h"
#include "platform/ui/LongWork.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportLaunch.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports {

frmView::frmView() : ui::Form(QStringLiteral("frmView")) {}

bool frmView::Request(QWidget* owner)
{
    // Closing the earlier window runs Form_Unload, which clears prepared_, so this request starts
    // from nothing.
    if (isLoaded()) unload(); // a modeless window of an earlier request
    if (!prepare()) return false;
    // prepare() succeeded, so prepared_ is set here, and its modeless flag comes from the
    // catalogue row.
    if (prepared_->modeless) show(owner);
    else showModal(owner);
    return true;
}

bool frmView::prepare()
{
    // The busy cursor lasts until prepare returns, so it also covers the export offer's questions
    // and messages.
    ui::BusyCursor busy;
    // Cleared first, so that a failure below leaves no half-prepared report for Form_Load to show.
    prepared_.reset();
    try {
        const auto row = reports::ReportCatalogueRowFor(WhatReport);
        if (!row) {
            vb::MsgBox(QStringLiteral("There is no report for the code %1.").arg(WhatReport), vb::vbExclamation);
            return false;
        }
        // Decided before the report opens: only a site whose client name is listed for this code
        // gets the offer.
        const bool offer = reports::ExportOfferSites(row->code).contains(gClientName);
        auto r = reports::OpenCatalogueReport(*row, *this);
        Prepared p;
        // A long report shows what it is doing, with Cancel.
        p.document = reports::PrepareWithProgress(*r);
        // An empty catalogue caption falls back to the report definition's own title.
        p.caption = row->caption.isEmpty() ? r->definition().title : row->caption;
        p.hideGroupTree = row->hideGroupTree;
        p.modeless = row->modeless;
        // Set before exportOffer, which reads the document's name from prepared_.
        prepared_ = std::move(p);
        // A failed export ends the request: the report is not shown.
        if (offer) exportOffer();
        return true;
    } catch (const ui::WorkCancelled&) {
        // Nothing was shown or exported: the user knows why.
        prepared_.reset();
        return false;
    } catch (const std::exception& e) {
        // Any other failure clears prepared_ as well, so Request returns false and nothing is
        // shown.
        prepared_.reset();
        vb::MsgBox(vb::errorDescription(e), vb::vbCritical);
        return false;
    }
}

void frmView::exportOffer()
{
    QString stamp;
    try {
        // The stamp is year, month, day, hour, minute and second joined by dots, which keeps
        // successive exports of one report apart.
        stamp = core::ServerNow().toString(QStringLiteral("yyyy.MM.dd.HH.mm.ss"));
    } catch (const vb::AppError&) {
        // No server time: the file is named without one, as before.
    }
    // The user's documents folder (made when the user has none yet).
    const QString folder = report::documentsFolder();
    const QString path = QDir(folder).filePath(prepared_->document.name + u'.' + stamp + QStringLiteral(".xls"));
    // The path is built before the question, but the folder is made only after Yes, so No creates
    // nothing.
    if (vb::MsgBox(QStringLiteral("Do you want to export the file?"), vb::vbYesNo | vb::vbInformation) != vb::vbYes)
        return;
    QDir().mkpath(folder);
    try {
        // Cancellation is the only error caught here; any other leaves this function and reaches
        // prepare()'s handlers.
        report::exportDocument(prepared_->document, report::ExportFormat::Excel5, path);
    } catch (const ui::WorkCancelled&) {
        return; // stopped as a No would have: the report shows, no file
    }
    vb::MsgBox(QStringLiteral("Report was successfully exported to ") + path, vb::vbInformation,
               QStringLiteral("Information"));
}

const report::Document* frmView::shownDocument() const
{
    // Null while there is no viewer or it holds no document yet.
    return viewer_ && viewer_->hasDocument() ? &viewer_->document() : nullptr;
}

void frmView::buildControls(ui::FormWindow& window)
{
    // Stacks, top to bottom, the Print/More strip, the hidden white command panel and the viewer,
    // which takes all spare height (stretch 1).
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(4, 4, 4, 4);
    auto* print = new QPushButton(QStringLiteral("&Print"), &window);
    print->setObjectName(QStringLiteral("cmdPrint"));
    // Not auto-default, so that Enter reaches the key preview, which closes the window.
    print->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &frmView::cmdPrint_Click);
    auto* more = new QPushButton(QStringLiteral("&More"), &window);
    more->setObjectName(QStringLiteral("cmdMore"));
    more->setAutoDefault(false);
    connect(more, &QPushButton::clicked, this, &frmView::cmdMore_Click);
    strip->addWidget(print);
    strip->addWidget(more);
    strip->addStretch();
    layout->addLayout(strip);

    pctMore_ = new QFrame(&window);
    pctMore_->setObjectName(QStringLiteral("pctMore"));
    pctMore_->setAutoFillBackground(true);
    QPalette white = pctMore_->palette();
    white.setColor(QPalette::Window, Qt::white);
    pctMore_->setPalette(white);
    auto* panel = new QVBoxLayout(pctMore_);
    // Each command is an auto-raised tool button with a drawn picture, plus a label whose text is
    // also the button's tooltip, wired to the given member slot.
    auto addCommand = [&](const QString& name, ui::Picture picture, const QString& label, void (frmView::*slot)()) {
        auto* row = new QHBoxLayout;
        auto* button = new QToolButton(pctMore_);
        button->setObjectName(name);
        button->setIcon(ui::drawnPicture(picture));
        button->setAutoRaise(true);
        button->setToolTip(label);
        connect(button, &QToolButton::clicked, this, slot);
        auto* text = new QLabel(label, pctMore_);
        row->addWidget(button);
        row->addWidget(text);
        row->addStretch();
        panel->addLayout(row);
    };
    addCommand(QStringLiteral("imgPrint"), ui::Picture::Printer, QStringLiteral("Print report without closing the report window"),
               &frmView::imgPrint_Click);
    addCommand(QStringLiteral("imgExcel"), ui::Picture::Spreadsheet, QStringLiteral("Export Report to Microsoft Excel Document"),
               &frmView::imgExcel_Click);
    addCommand(QStringLiteral("imgRTF"), ui::Picture::Document, QStringLiteral("Export Report to Rich Text Format"), &frmView::imgRTF_Click);
    // The panel starts hidden; cmdMore_Click toggles it.
    pctMore_->hide();
    layout->addWidget(pctMore_);

    viewer_ = new report::ReportViewer(&window);
    viewer_->setObjectName(QStringLiteral("CRViewer1"));
    layout->addWidget(viewer_, 1);
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    // Key preview lets Form_KeyPress see Enter before the focused control does.
    setKeyPreview(true);
}

void frmView::Form_Load()
{
    // A requester that opened the window without Request() gets the same steps.
    if (!prepared_ && !prepare()) return;
    window()->setWindowTitle(prepared_->caption);
    viewer_->setGroupTreeVisible(!prepared_->hideGroupTree);
    viewer_->setDocument(prepared_->document);
}

void frmView::Form_KeyPress(int& keyAscii)
{
    // Only Enter (13) closes the window; zeroing keyAscii swallows the key so no control also acts
    // on it.
    if (keyAscii != 13) return;
    keyAscii = 0;
    unload();
}

void frmView::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    // Dropping the prepared report makes the next load or Request prepare again instead of reusing
    // it.
    prepared_.reset();
}

void frmView::cmdPrint_Click()
{
    // Printed, the window has done its work; a print cancelled (its dialog
    // or its progress) or refused leaves the report shown, to print again.
    if (printShown())
        unload();
}

void frmView::cmdMore_Click()
{
    // Toggles the command panel: it is shown when hidden and hidden when shown.
    if (pctMore_) pctMore_->setVisible(pctMore_->isHidden());
}

void frmView::imgPrint_Click()
{
    // Unlike cmdPrint_Click, the result is ignored: the window stays open either way.
    printShown();
}

bool frmView::printShown()
{
    // Without a viewer nothing prints, and false keeps cmdPrint_Click from closing the window.
    if (!viewer_) return false;
    try {
        return viewer_->printReport();
    } catch (const vb::AppError& e) {
        // No printer took it: the user learns so, the report stays.
        vb::MsgBox(e.description(), vb::vbExclamation);
        return false;
    }
}

void frmView::imgExcel_Click()
{
    // Excel 8.0 here, where the offer made before the report shows writes Excel 5.0.
    exportWithDialog(QStringLiteral("Microsof Excel (*.xls)"), int(report::ExportFormat::Excel8));
}

void frmView::imgRTF_Click()
{
    exportWithDialog(QStringLiteral("Rich Text Format (*.rtf)"), int(report::ExportFormat::RichText));
}

void frmView::exportWithDialog(const QString& filter, int format)
{
    // There is nothing to export until the viewer holds a document.
    if (!viewer_ || !viewer_->hasDocument()) return;
    // The dialog offers only the one filter passed in; its result carries the chosen path and that
    // filter's format.
    const auto target = report::chooseExportFile(window(), {{filter, report::ExportFormat(format)}});
    if (!target) return; // cancelled
    try {
        viewer_->exportTo(target->format, target->path);
    } catch (const ui::WorkCancelled&) {
        // The user stopped it: no file, nothing to say.
    } catch (const vb::AppError& e) {
        // The user learns the file was not written.
        vb::MsgBox(e.description(), vb::vbExclamation);
    }
}

} // namespace reports
