#pragma once
// The papers of a sweep over many reports read back as their readers read
// them, each reader started as few times as it can be: a report's PDF
// files (the engine's and Qt's) and its Excel export are kept as it is
// added, and at the end every file is read in one run of each reader
// (poppler, MuPDF, Ghostscript, LibreOffice). Each reading is held against
// the paper: every character the pages draw read back, every cell of the
// export as the report's rows give it.
#include "platform/report/Document.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>

namespace testsupport {

class PaperReadback {
public:
    PaperReadback();

    // The document's total lines exported as the paper prints them
    // (totalsApartFromPaper); its PDF files (the engine's and Qt's) and
    // export are kept for the runs below. One line per fault, named by the
    // document.
    QStringList add(const report::Document& document);

    // Every paper added, its engine's PDF against Qt's, every word and rule
    // where Qt's painter puts it, and read back whole in poppler and MuPDF
    // (papersApart), each tool run once.
    QStringList pdfsApart() const;

    // Every PDF file added, read in one run of Ghostscript.
    QStringList ghostscriptApart() const;
    // Every export added, read in one run of LibreOffice: each row's cells as
    // the report's rows give them, every figure a number.
    QStringList exportsApart() const;

private:
    struct Kept {
        QString name;
        QString pdf;      // the engine's
        QString qt;       // Qt's
        bool written = false;
        QString workbook;
        QString text;   // the pages' text
        int pages = 0;
        QVector<QStringList> rows; // the worksheet's rows as LibreOffice should read them
    };
    QTemporaryDir dir_;
    QVector<Kept> kept_;
};

// The papers a test program's sweeps over the catalogue add, read back by
// each reader once, at the program's end (ReadSweptPapers).
PaperReadback& sweptPapers();

// The program's last step where its sweeps add papers: every paper swept is
// read by poppler, MuPDF and Ghostscript and its export by LibreOffice, each
// in one run, a fault failing the program.
class ReadSweptPapers : public ::testing::Environment {
public:
    void TearDown() override;
};

// Each total line of the paper (a group's footer, a summary line) that its
// export does not write whole, in order, on one row or on rows one after
// another: every figure beside the words printed before it, nothing left
// out. One line per fault.
QStringList totalsApartFromPaper(const report::Document& document);

} // namespace testsupport
