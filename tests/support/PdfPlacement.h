#pragma once
// A PDF file as a reader's tools see it (poppler's pdftotext and pdffonts):
// the words of each page with their boxes, and the faces the file embeds;
// its rules as poppler's renderer draws them (pdftocairo). The engine's PDF
// of a document is held against what Qt's painter writes for the same pages
// (as the engine wrote PDF files before it wrote them itself): the same
// words on every page, each within a point of its place, and the same rules,
// as wide and with the same caps.
#include "platform/report/Document.h"

#include <QLineF>
#include <QRectF>
#include <QStringList>
#include <QVector>

namespace testsupport {

struct PdfWord {
    QString text; // compatibility forms unfolded: a ligature "ﬁ" reads "fi"
    QRectF box;   // points from the page's top left
};
using PdfPageWords = QVector<PdfWord>;

// The words of every page; raises std::runtime_error when pdftotext fails.
QVector<PdfPageWords> pdfWords(const QString& path);
// The text of every page as pdftotext extracts it (what a copy gives).
QString pdfText(const QString& path);

// Each face of the file as pdffonts lists it: its name, type, encoding,
// whether embedded, a subset and mapped back to its text, one line each.
QStringList pdfFaces(const QString& path);

// Each face of the file that is not embedded, not a subset or without a map
// back to its text, one line each.
QStringList facesNotEmbedded(const QString& path);

// Each word of `expected` that `actual` lacks or places more than
// `tolerance` points away, each word `actual` has beyond, and pages more or
// fewer, one line each ("page 2: 'CRUZ' at 31,104 is at 33,104").
QStringList wordsPlacedApart(const QVector<PdfPageWords>& expected, const QVector<PdfPageWords>& actual,
                             double tolerance = 1.0);

// A rule as a reader's renderer draws it (poppler's pdftocairo): its ends
// and the width and caps of its stroke, in points from the page's top left.
struct PdfRule {
    QLineF line;
    double width = 0;
    QString caps; // "butt", "round" or "square"
};
using PdfPageRules = QVector<PdfRule>;

// The rules (stroked lines) of every page; raises std::runtime_error when
// pdftocairo fails.
QVector<PdfPageRules> pdfRules(const QString& path);

// Each rule of `expected` that `actual` lacks, draws at another width or
// with other caps, or places more than `tolerance` points away, and each
// rule `actual` has beyond, one line each.
QStringList rulesDrawnApart(const QVector<PdfPageRules>& expected, const QVector<PdfPageRules>& actual,
                            double tolerance = 1.0);

// The document as Qt's PDF writer draws it through the report painter.
void writeQtPdf(const report::Document& document, const QString& path);

// The text of every page as Ghostscript reads it, whose drawing printers'
// filters use (its txtwrite device). Its version 10.0 misreads the text of
// a glyph that stands for several characters (a ligature).
QString ghostscriptText(const QString& path);

// The text of every page as MuPDF reads it (`mutool draw -F txt`), with the
// warnings it gave on reading the file (a map it ignored, a code it could
// not read); raises std::runtime_error when mutool fails.
struct MupdfReading {
    QString text;
    QStringList warnings;
};
MupdfReading mupdfText(const QString& path);

// The characters of `actual` that `expected` lacks and those it has beyond
// (spaces and the marks of a direction aside, compatibility forms unfolded),
// one line each; empty when they hold the same characters as often.
QStringList charactersApart(const QString& expected, const QString& actual);

// The characters Ghostscript reads apart from `expected`, as
// charactersApart gives them, but for ligatures: its version 10.0 reads a
// glyph that stands for several letters ("ffi") as other characters, so a
// ligature's letters ("ff", "fi", "fl") are left out of `expected`, the
// characters `expected` lacks out of its reading, and a letter of them it
// reads beyond is no fault (a pair the face did not join).
QStringList ghostscriptApart(const QString& expected, const QString& ghostscript);

// The document's PDF as the engine writes it, to `engine`, and as Qt's
// painter writes it, to `qt`; false when the engine wrote no file.
bool writeEngineAndQtPdfs(const report::Document& document, const QString& engine, const QString& qt);

// The engine's pages against Qt's, as poppler reads and draws both: the
// words placed apart and the rules drawn apart, one line each.
QStringList placedApart(const QVector<PdfPageWords>& qtWords, const QVector<PdfPageWords>& engineWords,
                        const QVector<PdfPageRules>& qtRules, const QVector<PdfPageRules>& engineRules);

// The engine's PDF of the document against Qt's: the words placed apart,
// the rules drawn apart and the faces not embedded, one line each, named by
// the document; empty when they agree.
QStringList enginePdfAgainstQts(const report::Document& document);

// A paper as a sweep keeps it: the engine's PDF file of a document, Qt's of
// the same pages, and the document's text and pages.
struct PaperPdfs {
    QString name; // what each of its faults begins with
    QString engine;
    QString qt;
    QString text;
    int pages = 0;
};

// Every paper's engine PDF against Qt's as enginePdfAgainstQts holds them
// (the faces left to the writer's own tests), and read back whole in
// poppler and MuPDF against its text, with MuPDF's warnings; each tool run
// once for all the papers, over the files of a kind united in one in `dir`
// (pdfunite), its pages shared out by the papers' counts. A reading of
// other than so many pages is a fault, and each paper's file is then read
// alone. One line per fault, named by the paper.
QStringList papersApart(const QVector<PaperPdfs>& papers, const QString& dir);

} // namespace testsupport
