/*
 * Reads PDF files with outside tools and compares what they read. pdftotext gives each word's box,
 * pdftocairo's SVG gives each straight stroked line, pdffonts gives the faces, and Ghostscript and
 * MuPDF give text. The words and rules of the engine's PDF are matched one to one, within a
 * tolerance, against those of a PDF that Qt's painter draws from the same document. The characters
 * each reader gets back are counted against the document's text. papersApart does this for many
 * papers at once: it joins the files with pdfunite so each tool runs once, then cuts the reading
 * back into each paper's pages by their page counts.
 */
#include "support/PdfPlacement.h"

#include "platform/report/PdfWriter.h"
#include "platform/report/Render.h"

#include <QFile>
#include <QHash>
#include <QMultiHash>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTransform>
#include <cmath>
#include <stdexcept>

namespace testsupport {

namespace {

// Waits up to a minute. A timeout, crash or nonzero exit throws with the command line, the tool's
// error output and QProcess's error string; otherwise only standard output is returned.
QByteArray runTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        throw std::runtime_error((program + u' ' + arguments.join(u' ') + QStringLiteral(" failed: ") +
                                  QString::fromLocal8Bit(tool.readAllStandardError()) + tool.errorString())
                                     .toStdString());
    return tool.readAllStandardOutput();
}

// "&amp;" is replaced last, so an escaped "&amp;lt;" ends as the text "&lt;" and not as "<". NFKC
// then folds compatibility forms the same way the expected text is folded elsewhere.
QString unescaped(const QString& html)
{
    QString text = html;
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.normalized(QString::NormalizationForm_KC);
}

QString describe(const PdfWord& w)
{
    // The position given is the box's top-left, to one decimal.
    return QStringLiteral("'%1' at %2,%3").arg(w.text).arg(w.box.left(), 0, 'f', 1).arg(w.box.top(), 0, 'f', 1);
}

bool near(const QRectF& a, const QRectF& b, double tolerance)
{
    // All four edges must each be within the tolerance, so a word in the right place but of the
    // wrong width also fails.
    return std::abs(a.left() - b.left()) <= tolerance && std::abs(a.top() - b.top()) <= tolerance &&
           std::abs(a.right() - b.right()) <= tolerance && std::abs(a.bottom() - b.bottom()) <= tolerance;
}

} // namespace

QVector<PdfPageWords> pdfWords(const QString& path)
{
    const QString xhtml = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    // One pattern finds both a page's start and a word. A word's box comes from its attributes in
    // the order xMin, yMin, xMax, yMax, and its text is the element's content.
    static const QRegularExpression element(
        QStringLiteral(R"re(<page |<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re"));
    QVector<PdfPageWords> pages;
    for (auto m = element.globalMatch(xhtml); m.hasNext();) {
        const auto e = m.next();
        if (e.captured(0) == u"<page ") {
            pages.append(PdfPageWords());
            continue;
        }
        // A word before any page element has no page to go to and is dropped.
        if (pages.isEmpty()) continue;
        pages.last().append({unescaped(e.captured(5)), QRectF(QPointF(e.captured(1).toDouble(), e.captured(2).toDouble()),
                                                              QPointF(e.captured(3).toDouble(), e.captured(4).toDouble()))});
    }
    return pages;
}

QString pdfText(const QString& path)
{
    return QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}));
}

QString ghostscriptText(const QString& path)
{
    // Ghostscript's txtwrite device writes the text to standard output, and -dSAFER restricts the
    // file access of what it runs.
    return QString::fromUtf8(runTool(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"),
                                                            QStringLiteral("-dBATCH"), QStringLiteral("-dSAFER"),
                                                            QStringLiteral("-sDEVICE=txtwrite"),
                                                            QStringLiteral("-sOutputFile=-"), path}));
}

namespace {

// MuPDF's text of the files, one after another, every page ended by a form
// feed.
MupdfReading mupdfReading(const QStringList& paths)
{
    QProcess tool;
    tool.start(QStringLiteral("mutool"), QStringList{QStringLiteral("draw"), QStringLiteral("-F"), QStringLiteral("txt"),
                                                     QStringLiteral("-o"), QStringLiteral("-")} + paths);
    // The limit is four minutes rather than runTool's one, since one run reads every file. A
    // failure is thrown the way runTool throws it.
    if (!tool.waitForFinished(240000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        throw std::runtime_error(("mutool draw " + paths.join(u' ') + QStringLiteral(" failed: ") +
                                  QString::fromLocal8Bit(tool.readAllStandardError()) + tool.errorString())
                                     .toStdString());
    MupdfReading reading;
    reading.text = QString::fromUtf8(tool.readAllStandardOutput());
    // Its build's own limits ("ICC support is not available") are no
    // warning about the file.
    for (const QString& line : QString::fromUtf8(tool.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts))
        if (!line.contains(QLatin1String("ICC support")))
            reading.warnings << line;
    return reading;
}

QStringList mupdfPages(const QString& text)
{
    QStringList pages = text.split(u'\f');
    // Every page, the last included, ends in a form feed, so the last piece is what follows it. An
    // empty reading gives no pages.
    pages.removeLast(); // what follows the last page's form feed
    return pages;
}

} // namespace

MupdfReading mupdfText(const QString& path)
{
    return mupdfReading({path});
}

QStringList charactersApart(const QString& expected, const QString& actual)
{
    QHash<QString, qsizetype> count; // by character: in actual less in expected
    auto add = [&](const QString& text, int sign) {
        const QString unfolded = text.normalized(QString::NormalizationForm_KC);
        for (qsizetype i = 0; i < unfolded.size(); ++i) {
            // A surrogate pair is taken as one character, so a character outside the Basic
            // Multilingual Plane is not split into two halves.
            const qsizetype n = unfolded[i].isHighSurrogate() && i + 1 < unfolded.size() ? 2 : 1;
            const QString c = unfolded.mid(i, n);
            i += n - 1;
            // A reader's marks of a direction (poppler's around Arabic) are no text.
            if (!c.trimmed().isEmpty() && c.at(0).category() != QChar::Other_Format) count[c] += sign;
        }
    };
    // Expected characters count down and read ones count up, so a character read as often as
    // printed nets zero. "Total 12" against "Total 1" leaves '2' at -1, reported as 1 time
    // missing. Whitespace is not counted, so spacing and line breaks never differ.
    add(expected, -1);
    add(actual, 1);
    QStringList found;
    for (auto it = count.constBegin(); it != count.constEnd(); ++it)
        if (it.value() != 0)
            found << QStringLiteral("'%1' (U+%2) %3 time(s) %4")
                         .arg(it.key())
                         .arg(it.key().toUcs4().value(0), 4, 16, QChar(u'0'))
                         .arg(std::abs(it.value()))
                         .arg(it.value() > 0 ? QStringLiteral("beyond") : QStringLiteral("missing"));
    // The hash's order is arbitrary, so the faults are sorted to come out the same on each run.
    found.sort();
    return found;
}

QStringList ghostscriptApart(const QString& expected, const QString& ghostscript)
{
    // The alternation tries ff followed by i or l first, so "office" loses "ffi" whole and becomes
    // "oce".
    static const QRegularExpression ligature(QStringLiteral("ff[il]|f[fil]"));
    const QString unfolded = expected.normalized(QString::NormalizationForm_KC);
    QString letters = unfolded;
    // Ligature letters are taken out of the expected side, so a ligature counts the same whether
    // the reading gives its letters or leaves it out.
    letters.remove(ligature);
    QString read;
    // Only characters that occur somewhere in the expected text are kept from Ghostscript's
    // reading, so characters foreign to the paper are never reported.
    for (const QChar c : ghostscript.normalized(QString::NormalizationForm_KC))
        if (unfolded.contains(c)) read += c;
    QStringList found;
    // An extra f, i or l (the second character of a line, inside its quotes) is left unreported.
    // "office" read back whole against "oce" gives f and i beyond, and both are dropped; a missing
    // letter is still a fault.
    for (const QString& line : charactersApart(letters, read))
        if (!line.endsWith(QLatin1String("beyond")) || !QStringLiteral("fil").contains(line.at(1)))
            found << line;
    return found;
}

QStringList pdfFaces(const QString& path)
{
    // Two lines of headings, then a face a line.
    return QString::fromUtf8(runTool(QStringLiteral("pdffonts"), {path})).split(u'\n', Qt::SkipEmptyParts).mid(2);
}

QStringList facesNotEmbedded(const QString& path)
{
    QStringList found;
    // name, type..., encoding, then emb sub uni (yes/no), object, generation
    for (const QString& line : pdfFaces(path)) {
        // Fields are counted from the end because a type can be more than one word. Of the last
        // five fields, the first three are emb, sub and uni.
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        // A line of fewer than six fields cannot hold a name and those five, so it is skipped.
        if (fields.size() < 6) continue;
        const QStringList flags = fields.mid(fields.size() - 5, 3);
        // Any face not marked yes in all three is a fault that names the face and gives its whole
        // line.
        if (flags != QStringList{"yes", "yes", "yes"}) found << QStringLiteral("the face %1 is not embedded as a subset with its text: %2")
                                                                  .arg(fields.first(), line);
    }
    return found;
}

QStringList wordsPlacedApart(const QVector<PdfPageWords>& expected, const QVector<PdfPageWords>& actual, double tolerance)
{
    QStringList found;
    // Pages beyond the shorter count are not compared; the difference in count is one fault.
    if (expected.size() != actual.size())
        found << QStringLiteral("%1 pages where %2 were expected").arg(actual.size()).arg(expected.size());
    for (qsizetype p = 0; p < std::min(expected.size(), actual.size()); ++p) {
        // Actual words still free are keyed by text, so each printed word is claimed by one
        // expected word only and repeated words pair off one to one.
        QMultiHash<QString, qsizetype> unmatched;
        for (qsizetype i = 0; i < actual[p].size(); ++i) unmatched.insert(actual[p][i].text, i);
        for (const PdfWord& w : expected[p]) {
            qsizetype best = -1;
            for (auto it = unmatched.constFind(w.text); it != unmatched.constEnd() && it.key() == w.text; ++it) {
                const QRectF& box = actual[p][*it].box;
                // Among unclaimed words with the same text, the nearest top-left by Manhattan
                // distance wins. For an expected word at 100,50, candidates at 101,50 and 300,50
                // give the first (distance 1 against 200).
                if (best < 0 || (box.topLeft() - w.box.topLeft()).manhattanLength() <
                                    (actual[p][best].box.topLeft() - w.box.topLeft()).manhattanLength())
                    best = *it;
            }
            if (best < 0) {
                found << QStringLiteral("page %1: %2 is missing").arg(p + 1).arg(describe(w));
                continue;
            }
            // The chosen word leaves the pool even when it is out of place, so it is not also
            // reported as more.
            unmatched.remove(w.text, best);
            // Placement is checked only after matching, so a word found far off is reported with
            // its box rather than as both missing and more.
            if (!near(actual[p][best].box, w.box, tolerance))
                found << QStringLiteral("page %1: %2 is at %3,%4 to %5,%6 (expected to %7,%8)")
                             .arg(p + 1)
                             .arg(describe(w))
                             .arg(actual[p][best].box.left(), 0, 'f', 2)
                             .arg(actual[p][best].box.top(), 0, 'f', 2)
                             .arg(actual[p][best].box.right(), 0, 'f', 2)
                             .arg(actual[p][best].box.bottom(), 0, 'f', 2)
                             .arg(w.box.right(), 0, 'f', 2)
                             .arg(w.box.bottom(), 0, 'f', 2);
        }
        // Whatever no expected word claimed is drawn beyond the expected page.
        for (const qsizetype i : std::as_const(unmatched))
            found << QStringLiteral("page %1: %2 is more").arg(p + 1).arg(describe(actual[p][i]));
    }
    return found;
}

QVector<PdfPageRules> pdfRules(const QString& path)
{
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("pages.svg"));
    runTool(QStringLiteral("pdftocairo"), {QStringLiteral("-svg"), path, svg});
    QFile file(svg);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("pdftocairo wrote no drawing of " + path.toStdString());
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression element(QStringLiteral(R"re(<page>|<path ([^>]*)/>)re"));
    static const QRegularExpression style(QStringLiteral(R"re(style="([^"]*)")re"));
    static const QRegularExpression drawn(
        QStringLiteral(R"re(\bd="\s*M\s*([-0-9.e]+)\s+([-0-9.e]+)\s*L\s*([-0-9.e]+)\s+([-0-9.e]+)\s*")re"));
    static const QRegularExpression matrix(QStringLiteral(R"re(transform="matrix\(([^)]*)\)")re"));
    QVector<PdfPageRules> pages;
    // The drawing of a file of one page has no page elements.
    if (!text.contains(QLatin1String("<page>"))) pages.append(PdfPageRules());
    for (auto m = element.globalMatch(text); m.hasNext();) {
        const auto e = m.next();
        if (e.captured(0) == u"<page>") {
            pages.append(PdfPageRules());
            continue;
        }
        const QString attributes = e.captured(1);
        const QString look = style.match(attributes).captured(1);
        const auto line = drawn.match(attributes);
        // Only paths with a stroke width whose data is one move and one line count as rules.
        // Filled shapes and curves are passed over.
        if (pages.isEmpty() || !look.contains(QLatin1String("stroke-width")) || !line.hasMatch())
            continue;
        QHash<QString, QString> properties;
        for (const QString& property : look.split(u';', Qt::SkipEmptyParts)) {
            const qsizetype colon = property.indexOf(u':');
            // A property without a colon, or starting with one, is ignored.
            if (colon > 0) properties.insert(property.left(colon).trimmed(), property.mid(colon + 1).trimmed());
        }
        QTransform t;
        const QStringList six = matrix.match(attributes).captured(1).split(u',', Qt::SkipEmptyParts);
        // Without a six-number matrix, the identity transform stays.
        if (six.size() == 6)
            t = QTransform(six[0].toDouble(), six[1].toDouble(), six[2].toDouble(), six[3].toDouble(), six[4].toDouble(),
                           six[5].toDouble());
        const QLineF at(t.map(QPointF(line.captured(1).toDouble(), line.captured(2).toDouble())),
                        t.map(QPointF(line.captured(3).toDouble(), line.captured(4).toDouble())));
        // The stroke width scales by the square root of the transform's determinant. A matrix
        // scaling both axes by 2 has determinant 4, so a width of 0.5 becomes 1.0.
        const double width = properties.value(QStringLiteral("stroke-width")).toDouble() * std::sqrt(std::abs(t.determinant()));
        // Caps default to butt, SVG's own default when no stroke-linecap is given.
        pages.last().append({at, width, properties.value(QStringLiteral("stroke-linecap"), QStringLiteral("butt"))});
    }
    return pages;
}

QStringList rulesDrawnApart(const QVector<PdfPageRules>& expected, const QVector<PdfPageRules>& actual, double tolerance)
{
    auto describeRule = [](const PdfRule& r) {
        return QStringLiteral("the rule from %1,%2 to %3,%4 (%5 pt, %6 caps)")
            .arg(r.line.x1(), 0, 'f', 1)
            .arg(r.line.y1(), 0, 'f', 1)
            .arg(r.line.x2(), 0, 'f', 1)
            .arg(r.line.y2(), 0, 'f', 1)
            .arg(r.width, 0, 'f', 2)
            .arg(r.caps);
    };
    // The distance between two points is the larger of their x and y differences.
    auto apart = [](const QPointF& a, const QPointF& b) {
        return std::max(std::abs(a.x() - b.x()), std::abs(a.y() - b.y()));
    };
    QStringList found;
    for (qsizetype p = 0; p < std::min(expected.size(), actual.size()); ++p) {
        QList<qsizetype> unmatched;
        for (qsizetype i = 0; i < actual[p].size(); ++i) unmatched << i;
        for (const PdfRule& r : expected[p]) {
            qsizetype best = -1;
            double nearest = 0;
            for (const qsizetype i : std::as_const(unmatched)) {
                // A rule's distance is the worse of its two ends, matched start to start and end
                // to end. So a rule drawn in the opposite direction does not match.
                const double d = std::max(apart(actual[p][i].line.p1(), r.line.p1()), apart(actual[p][i].line.p2(), r.line.p2()));
                if (best < 0 || d < nearest) {
                    best = i;
                    nearest = d;
                }
            }
            // A nearest rule farther off than the tolerance counts as missing and stays free, to
            // be reported later as more.
            if (best < 0 || nearest > tolerance) {
                found << QStringLiteral("page %1: %2 is missing").arg(p + 1).arg(describeRule(r));
                continue;
            }
            unmatched.removeOne(best);
            const PdfRule& drawnRule = actual[p][best];
            // The width may differ by up to 0.05 pt, and the caps must be equal.
            if (std::abs(drawnRule.width - r.width) > 0.05 || drawnRule.caps != r.caps)
                found << QStringLiteral("page %1: %2 is drawn as %3").arg(p + 1).arg(describeRule(r), describeRule(drawnRule));
        }
        for (const qsizetype i : std::as_const(unmatched))
            found << QStringLiteral("page %1: %2 is more").arg(p + 1).arg(describeRule(actual[p][i]));
    }
    return found;
}

void writeQtPdf(const report::Document& document, const QString& path)
{
    // A resolution of 300 sets the device units per inch in which renderDocument paints.
    QPdfWriter pdf(path);
    pdf.setTitle(document.title);
    pdf.setResolution(300);
    report::renderDocument(pdf, document);
}

bool writeEngineAndQtPdfs(const report::Document& document, const QString& engine, const QString& qt)
{
    // The Qt file is written first and unconditionally. Only the engine's result is returned, so
    // false means the engine's file is missing.
    writeQtPdf(document, qt);
    return report::writePdf(document, engine, report::PdfOptions{{}, true});
}

QStringList placedApart(const QVector<PdfPageWords>& qtWords, const QVector<PdfPageWords>& engineWords,
                        const QVector<PdfPageRules>& qtRules, const QVector<PdfPageRules>& engineRules)
{
    // Both comparisons are called with their default tolerances.
    return wordsPlacedApart(qtWords, engineWords) + rulesDrawnApart(qtRules, engineRules);
}

QStringList enginePdfAgainstQts(const report::Document& document)
{
    // Both files live in a directory that is removed when this function returns, after every
    // reading is done.
    QTemporaryDir dir;
    const QString qt = dir.filePath(QStringLiteral("qt.pdf"));
    const QString engine = dir.filePath(QStringLiteral("engine.pdf"));
    QStringList found;
    if (!writeEngineAndQtPdfs(document, engine, qt))
        found << QStringLiteral("the engine wrote no PDF file");
    else
        found << placedApart(pdfWords(qt), pdfWords(engine), pdfRules(qt), pdfRules(engine)) << facesNotEmbedded(engine);
    // Every fault, including the engine's failure to write, is prefixed with the document's name.
    for (QString& line : found) line.prepend(document.name + QStringLiteral(": "));
    return found;
}

namespace {

// Each paper's pages of `all`, the pages of every paper's file in turn as
// `reading` reads them; where they are not as many as the papers', that
// fault, and each paper's file read alone by `alone`.
template <class Page, class Alone>
QVector<QList<Page>> sharedOut(const QList<Page>& all, const QVector<PaperPdfs>& papers, const QString& reading,
                               const Alone& alone, QStringList& found)
{
    // Page counts come from the papers, not from the files read: papers of 2 and 3 pages cut a
    // five-page reading into pages 0–1 and 2–4.
    qsizetype pages = 0;
    for (const PaperPdfs& p : papers) pages += p.pages;
    QVector<QList<Page>> each;
    // When the joined reading has a different count, cutting it would give pages to the wrong
    // papers. So after one fault saying so, each file is read alone instead.
    if (all.size() != pages) {
        found << QStringLiteral("%1 reads %2 pages where the papers have %3").arg(reading).arg(all.size()).arg(pages);
        for (const PaperPdfs& p : papers) each << alone(p);
        return each;
    }
    qsizetype at = 0;
    for (const PaperPdfs& p : papers) {
        each << all.mid(at, p.pages);
        at += p.pages;
    }
    return each;
}

} // namespace

QStringList papersApart(const QVector<PaperPdfs>& papers, const QString& dir)
{
    // With no papers, no tool is run.
    if (papers.isEmpty()) return {};
    QStringList found;
    try {
        QStringList engines, qts;
        for (const PaperPdfs& p : papers) {
            engines << p.engine;
            qts << p.qt;
        }
        const QString engine = dir + QStringLiteral("/engine-all.pdf");
        const QString qt = dir + QStringLiteral("/qt-all.pdf");
        // pdfunite joins each side's files into one, so pdftotext and pdftocairo each run once per
        // side instead of once per paper.
        runTool(QStringLiteral("pdfunite"), engines + QStringList{engine});
        runTool(QStringLiteral("pdfunite"), qts + QStringList{qt});
        const auto engineWords = sharedOut(pdfWords(engine), papers, QStringLiteral("pdftotext of ") + engine,
                                           [](const PaperPdfs& p) { return pdfWords(p.engine); }, found);
        const auto qtWords = sharedOut(pdfWords(qt), papers, QStringLiteral("pdftotext of ") + qt,
                                       [](const PaperPdfs& p) { return pdfWords(p.qt); }, found);
        const auto engineRules = sharedOut(pdfRules(engine), papers, QStringLiteral("pdftocairo of ") + engine,
                                           [](const PaperPdfs& p) { return pdfRules(p.engine); }, found);
        const auto qtRules = sharedOut(pdfRules(qt), papers, QStringLiteral("pdftocairo of ") + qt,
                                       [](const PaperPdfs& p) { return pdfRules(p.qt); }, found);
        // MuPDF reads the engine's own files, not poppler's union of them:
        // its warnings are about what the engine wrote.
        const MupdfReading mupdf = mupdfReading(engines);
        // MuPDF's text is split at form feeds and cut up by page counts the same way.
        const auto byMupdf = sharedOut(mupdfPages(mupdf.text), papers, QStringLiteral("MuPDF over the engine's files"),
                                       [](const PaperPdfs& p) { return mupdfPages(mupdfText(p.engine).text); }, found);
        // Its warnings name no file: only when it gives some is each file
        // read alone for its own.
        QVector<QStringList> warnings(papers.size());
        // The files are read alone only when the joined run warned, and then each paper gets its
        // own warnings.
        if (!mupdf.warnings.isEmpty()) {
            bool named = false;
            for (qsizetype i = 0; i < papers.size(); ++i) {
                warnings[i] = mupdfText(papers[i].engine).warnings;
                named = named || !warnings[i].isEmpty();
            }
            // Warnings that no file repeats when read alone are still faults, reported for the
            // files together.
            if (!named)
                for (const QString& warning : mupdf.warnings)
                    found << QStringLiteral("MuPDF warns over the engine's files, of none alone: ") + warning;
        }
        for (qsizetype i = 0; i < papers.size(); ++i) {
            const PaperPdfs& p = papers[i];
            QStringList apart = placedApart(qtWords[i], engineWords[i], qtRules[i], engineRules[i]);
            QString byPoppler;
            // The engine's words are joined with spaces; spaces are not counted, so only the
            // characters matter.
            for (const PdfPageWords& page : engineWords[i])
                for (const PdfWord& w : page) byPoppler += w.text + u' ';
            for (const QString& line : charactersApart(p.text, byPoppler)) apart << QStringLiteral("poppler reads ") + line;
            for (const QString& warning : warnings[i]) apart << QStringLiteral("MuPDF warns: ") + warning;
            // The paper's pages are joined back with form feeds, which charactersApart does not
            // count, being whitespace.
            for (const QString& line : charactersApart(p.text, byMupdf[i].join(u'\f')))
                apart << QStringLiteral("MuPDF reads ") + line;
            for (const QString& line : apart) found << p.name + QStringLiteral(": ") + line;
        }
    } catch (const std::exception& e) {
        // Any tool failure ends the comparison for every paper with that one message.
        found << QString::fromStdString(e.what());
    }
    return found;
}

} // namespace testsupport
