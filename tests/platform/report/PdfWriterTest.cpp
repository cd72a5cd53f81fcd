// The engine's own PDF files: every word where Qt's painter puts it on the
// printer, the faces embedded as subsets that map back to their text, the
// widths texts are aligned by the layout's own, and a file that appears
// whole or not at all, however the writing ends.
#include "platform/report/Document.h"
#include "platform/report/PdfObjects.h"
#include "platform/report/PdfText.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Report.h"
#include "platform/report/TrueTypeFont.h"
#include "platform/ui/LongWork.h"
#include "support/HospitalDb.h"
#include "support/PdfPlacement.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFile>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

using namespace report;

namespace {

// Names as a ward writes them: accents, letters that kern, words a face
// joins into ligatures, a mark set apart from its letter, other scripts.
const char* const kNames[] = {
    "José PEÑA",          "NUÑEZ, Mª ÁNGELES",    "Ødegård, Søren",     "AVATAR WAVE To Yvonne",
    "office fluconazole", "José DE LA CRUZ",      "Ελένη Παπαδοπούλου", "Иванова Мария",
    "Zoë D'Souza-Łukasz", "Tabs\tand\rreturns",   "café, crème brûlée", "Ĳssel, Ŀlorenç",
};

// The progress window's stand-in: what the work said, and Cancel pressed
// once it has said so much.
class CancelAfter final : public ui::ProgressPresenter {
public:
    explicit CancelAfter(int advances) : advances_(advances), previous_(ui::setProgressPresenter(this)) {}
    ~CancelAfter() override { ui::setProgressPresenter(previous_); }
    void begin(const QString&) override {}
    bool advance(const ui::WorkStep& step, qint64) override
    {
        details.append(step.detail);
        return details.size() < advances_;
    }
    void end() override {}
    QStringList details;

private:
    int advances_;
    ui::ProgressPresenter* previous_;
};

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A grouped report of two wards over three pages: a title with a logo (and
// an accent typed after its letter, drawn before any name gives its glyph), page
// furniture, bold headings and group headings, italic totals, amounts right
// and codes centred.
class PdfWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage logo(60, 30, QImage::Format_ARGB32);
        logo.fill(Qt::transparent);
        for (int y = 5; y < 25; ++y)
            for (int x = 5; x < 55; ++x) logo.setPixel(x, y, qRgba(0, 90, 160, 200));
        ASSERT_TRUE(logo.save(dir_.filePath(QStringLiteral("Logo.png"))));
        h_.sql(QStringLiteral("CREATE TABLE Inventory.tbPdfNames (Ward TEXT, Code TEXT, Name TEXT, Amount REAL)"));
        for (int i = 0; i < 130; ++i)
            h_.sql(QStringLiteral("INSERT INTO Inventory.tbPdfNames VALUES (?, ?, ?, ?)"),
                   {i < 70 ? "2F" : "ICU", QStringLiteral("C%1").arg(i, 3, 10, QChar(u'0')),
                    QString::fromUtf8(kNames[i % std::size(kNames)]), (i * 123457 - 90000) / 100.0});
        const QString path = dir_.filePath(QStringLiteral("Names.rpt"));
        writeFile(path, "[report]\ntitle = Ward Names\nfont = 8\nmargins = 12\n"
                        "[title]\npicture 0 0 1440 720: Logo.png\ncenter bold 12: {=title} || right 7: Fiance\xCC\x81" "e of Ångström\n"
                        "[pageheader]\nright 7: Page {=page} of {=pages}\n"
                        "[columns]\nName | Name | 40 | left\nCode | Code | 10 | center\nAmount | Amount | 14 | right | #,##0.00\n"
                        "[group]\nby = Ward\nheader = bold: Ward {$Ward} — AWAY office\nfooter = right italic: {count} names, {sum:Amount}\n"
                        "[summary]\nbold italic: Total {sum:Amount}\n"
                        "[query]\nSelect Ward, Code, Name, Amount from Inventory..tbPdfNames order by Ward, Code\n");
        report_ = Report::open(path);
        report_->run(h_.connection());
        document_ = layout(*report_, QDateTime(QDate(2024, 7, 3), QTime(10, 15)));
    }

    // A report on the fixture's tables, its template `text`, run and laid out.
    Document laidOut(const QString& file, const char* text)
    {
        const QString path = dir_.filePath(file);
        writeFile(path, text);
        auto r = Report::open(path);
        r->run(h_.connection());
        return layout(*r, QDateTime(QDate(2024, 7, 3), QTime(10, 15)));
    }

    QTemporaryDir dir_;
    testsupport::HospitalDb h_;
    std::shared_ptr<Report> report_;
    Document document_;
};

} // namespace

TEST_F(PdfWriterTest, EveryWordWhereQtsPainterPutsItAndEveryFaceEmbeddedWithItsText)
{
    ASSERT_GE(document_.pageCount(), 3);
    const QStringList apart = testsupport::enginePdfAgainstQts(document_);
    EXPECT_TRUE(apart.isEmpty()) << apart.join(u'\n').toStdString();

    // What a copy of the page gives: the names as typed, a ligature's letters.
    const QString pdf = dir_.filePath(QStringLiteral("names.pdf"));
    ASSERT_TRUE(writePdf(document_, pdf));
    const QString text = testsupport::pdfText(pdf);
    for (const char* name : {"José PEÑA", "NUÑEZ, Mª ÁNGELES", "Ødegård, Søren", "office fluconazole",
                             "Ελένη Παπαδοπούλου", "Иванова Мария", "Zoë D'Souza-Łukasz", "café, crème brûlée",
                             "Ward 2F — AWAY office", "Fiancée of Ångström"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;
}

// A right-aligned text ends where the layout's own measure says: its width
// is Qt's layout width, kerning and rounding included, in every style.
TEST(PdfText, AlignsTextsByTheWidthsOfQtsLayout)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(72 / 0.0254));
    device.setDotsPerMeterY(qRound(72 / 0.0254));
    Typesetter typesetter(QStringLiteral("Sans Serif"));
    std::vector<GlyphRun> runs;
    for (const double size : {7.0, 8.0, 9.0, 10.0, 12.0})
        for (const bool bold : {false, true})
            for (const bool italic : {false, true})
                for (const char* text : {"1,234,567.89", "AVATAR WAVE To Yvonne", "José PEÑA y Ñandú", "office fluconazole",
                                         "Paracetamol 500 mg tablet", "LT. WAYNE, TYRONE V.", "Ελένη Иванова",
                                         "ÁVILA, TÁVORA Ý VÀ", "Half of a vial"}) {
                    PageItem item;
                    item.text = QString::fromUtf8(text);
                    item.rect = QRectF(100, 50, 300, size * 1.45);
                    item.align = Align::Right;
                    item.size = size;
                    item.bold = bold;
                    item.italic = italic;
                    typesetter.set(item, runs);
                    ASSERT_FALSE(runs.empty());
                    QFont font(QStringLiteral("Sans Serif"));
                    font.setPointSizeF(size);
                    font.setBold(bold);
                    font.setItalic(italic);
                    const QFontMetricsF metrics(font, &device);
                    EXPECT_NEAR(400 - runs.front().x, metrics.horizontalAdvance(item.text), 0.02)
                        << text << " at " << size << (bold ? " bold" : "") << (italic ? " italic" : "");
                    EXPECT_NEAR(runs.front().y, 50 + (size * 1.45 - metrics.height()) / 2 + metrics.ascent(), 0.02);
                }
}

// Every place and size is written with at most two decimals, rounded as
// the page's layout rounds (halves away from zero), however large.
TEST(PdfNumbers, AreWrittenRoundedToHundredthsWithoutTrailingZeros)
{
    const std::pair<double, const char*> numbers[] = {
        {0, "0"},           {-0.0, "0"},           {0.004, "0"},        {-0.004, "0"},
        {0.3, "0.3"},       {12.5, "12.5"},        {-12.05, "-12.05"},  {7.05, "7.05"},
        {100, "100"},       {306.37, "306.37"},    {-841.89, "-841.89"}, {999.99, "999.99"},
        {999.999, "1000"},  {-1000, "-1000"},      {1234567.89, "1234567.89"},
        {1e15, "1000000000000000"},                {-2.5e16, "-25000000000000000"},
    };
    for (const auto& [x, written] : numbers) {
        char buffer[kMaxNumber];
        EXPECT_EQ(QByteArray(buffer, writeNumber(buffer, x) - buffer), QByteArray(written)) << x;
    }
    for (const double x : {0.5, -0.5, 1.5, -2.5, 0.49999999999999994, -0.49999999999999994, -0.3, -0.0, 0.0,
                           4503599627370495.5, -4503599627370497.0, 1e300, -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(roundToWhole(x), std::round(x)) << x;
        EXPECT_EQ(std::signbit(roundToWhole(x)), std::signbit(std::round(x))) << x;
    }
    EXPECT_TRUE(std::isnan(roundToWhole(std::numeric_limits<double>::quiet_NaN())));
}

// A face's glyphs take one-byte codes, then two-byte codes once 192 are
// drawn, among them every code a string escapes (line ends, parentheses, the
// backslash); a face of more glyphs than those codes reach (a fallback for
// Chinese) takes its glyph numbers. Both readers a printer's filters use
// read every character back, and every word is where Qt's painter puts it.
TEST_F(PdfWriterTest, EveryCodeAFaceDrawsReadsBackInBothReadersWhereQtPutsIt)
{
    QString letters = QStringLiteral("ABCDEGHIJKLMNOPQRSTUVWXYZabcdeghijklmnopqrstuvwxyz0123456789.,:;-+*/=<>'\"");
    for (const auto& [from, to] : {std::pair{0xC0, 0x17F}, {0x391, 0x3C9}, {0x410, 0x44F}})
        for (char16_t c = char16_t(from); c <= char16_t(to); ++c)
            if (QChar(c).isLetter()) letters += QChar(c);
    letters += QStringLiteral("()\\"); // strings escape their codes' bytes, not the characters themselves
    h_.sql(QStringLiteral("CREATE TABLE Inventory.tbPdfLetters (Line INTEGER, Letters TEXT)"));
    // Each letter alone, then thrice over: a reader may take a run of line
    // ends in a string as one.
    QString thrice;
    for (const QChar c : letters) thrice += QString(3, c);
    int line = 0;
    for (const QString& text : {letters, thrice})
        for (qsizetype at = 0; at < text.size(); at += 40)
            h_.sql(QStringLiteral("INSERT INTO Inventory.tbPdfLetters VALUES (?, ?)"), {++line, text.mid(at, 40)});
    h_.sql(QStringLiteral("INSERT INTO Inventory.tbPdfLetters VALUES (?, ?)"), {++line, QStringLiteral("药房 病房 急诊")});
    const Document d = laidOut(QStringLiteral("Letters.rpt"),
                               "[report]\ntitle = Letters\nfont = 8\nmargins = 12\n"
                               "[columns]\nLine | Line | 6 | right\nLetters | Letters | 60 | left\n"
                               "[query]\nSelect Line, Letters from Inventory..tbPdfLetters order by Line\n");
    const QStringList apart = testsupport::enginePdfAgainstQts(d);
    EXPECT_TRUE(apart.isEmpty()) << apart.join(u'\n').toStdString();

    const QString pdf = dir_.filePath(QStringLiteral("letters.pdf"));
    ASSERT_TRUE(writePdf(d, pdf));
    const QString poppler = testsupport::pdfText(pdf);
    QString drawn = poppler;
    drawn.remove(QRegularExpression(QStringLiteral("\\s")));
    for (const QString& text : {letters, thrice})
        for (qsizetype at = 0; at < text.size(); at += 40)
            EXPECT_TRUE(drawn.contains(text.mid(at, 40))) << text.mid(at, 40).toStdString();
    EXPECT_TRUE(poppler.contains(QStringLiteral("药房 病房 急诊")));
    const QStringList misread = testsupport::charactersApart(poppler, testsupport::ghostscriptText(pdf));
    EXPECT_TRUE(misread.isEmpty()) << misread.join(u'\n').toStdString();
    const testsupport::MupdfReading mupdf = testsupport::mupdfText(pdf);
    EXPECT_TRUE(mupdf.warnings.isEmpty()) << mupdf.warnings.join(u'\n').toStdString();
    const QStringList misreadByMupdf = testsupport::charactersApart(poppler, mupdf.text);
    EXPECT_TRUE(misreadByMupdf.isEmpty()) << misreadByMupdf.join(u'\n').toStdString();
    const QStringList faces = testsupport::pdfFaces(pdf);
    EXPECT_EQ(faces.filter(QStringLiteral("Identity-H")).size(), 1) << faces.join(u'\n').toStdString();
    EXPECT_EQ(faces.filter(QStringLiteral("Custom")).size(), faces.size() - 1) << faces.join(u'\n').toStdString();
}

// A sweep's papers are read in one run of each tool over all their files,
// the pages shared out by each paper's count: a fault is its own paper's,
// after a paper of several pages, and a reading of other pages than the
// papers have says so and reads each paper alone.
TEST_F(PdfWriterTest, PapersReadTogetherGiveEachFaultToItsOwnPaper)
{
    ASSERT_GE(document_.pageCount(), 3);
    auto ward = [&](int margins) {
        return laidOut(QStringLiteral("Ward%1.rpt").arg(margins),
                       QStringLiteral("[report]\ntitle = ICU\nfont = 8\nmargins = %1\n"
                                      "[columns]\nCode | Code | 10 | left\nName | Name | 40 | left\n"
                                      "[query]\nSelect Code, Name from Inventory..tbPdfNames where Ward = 'ICU' order by Code\n")
                           .arg(margins)
                           .toUtf8()
                           .constData());
    };
    const Document icu = ward(12);
    testsupport::PaperPdfs names{QStringLiteral("Names"), dir_.filePath(QStringLiteral("names.pdf")),
                                 dir_.filePath(QStringLiteral("names.qt.pdf")), document_.text(), document_.pageCount()};
    ASSERT_TRUE(testsupport::writeEngineAndQtPdfs(document_, names.engine, names.qt));
    // The second paper's words a millimetre from where Qt puts them, the
    // first's text a letter short of what its pages draw.
    testsupport::PaperPdfs shifted{QStringLiteral("ICU"), dir_.filePath(QStringLiteral("icu.pdf")),
                                   dir_.filePath(QStringLiteral("icu.qt.pdf")), icu.text(), icu.pageCount()};
    ASSERT_TRUE(writePdf(icu, shifted.engine));
    testsupport::writeQtPdf(ward(13), shifted.qt);
    names.text.remove(names.text.indexOf(u'W'), 1);

    const QStringList apart = testsupport::papersApart({names, shifted}, dir_.path());
    // Its words and its rules (a file of one page) both.
    for (const char* moved : {"^ICU: page 1: 'C\\d+' at .* is at ", "^ICU: page 1: the rule from .* is missing$"})
        EXPECT_FALSE(apart.filter(QRegularExpression(QString::fromLatin1(moved))).isEmpty()) << moved;
    const QStringList misread{QStringLiteral("Names: poppler reads 'W' (U+0057) 1 time(s) beyond"),
                              QStringLiteral("Names: MuPDF reads 'W' (U+0057) 1 time(s) beyond")};
    for (const QString& line : misread) EXPECT_TRUE(apart.contains(line)) << line.toStdString();
    EXPECT_EQ(apart.filter(QRegularExpression(QStringLiteral("^ICU: page 1: "))).size() + misread.size(), apart.size())
        << apart.join(u'\n').toStdString();

    --names.pages;
    const QStringList miscounted = testsupport::papersApart({names, shifted}, dir_.path());
    const QStringList counts = miscounted.filter(QRegularExpression(QStringLiteral(" reads \\d+ pages where the papers have \\d+$")));
    EXPECT_EQ(counts.filter(QStringLiteral("engine-all.pdf")).size(), 2) << counts.join(u'\n').toStdString();
    EXPECT_EQ(counts.filter(QStringLiteral("qt-all.pdf")).size(), 2) << counts.join(u'\n').toStdString();
    EXPECT_EQ(counts.filter(QStringLiteral("MuPDF")).size(), 1) << counts.join(u'\n').toStdString();
    // Each file alone, its words come in another order.
    QStringList alone = miscounted.mid(counts.size()), together = apart;
    alone.sort();
    together.sort();
    EXPECT_EQ(alone.join(u'\n').toStdString(), together.join(u'\n').toStdString());
}

// A text of every script the report's face and the fallback face carry, and
// the words that trip readers (ligatures, "œuvre", the euro sign, a dotted
// capital I, Vietnamese): poppler, MuPDF and Ghostscript read every
// character of every page back, with no warning of a map they could not
// use ("office" reads "office" in each reader that reads ligatures).
TEST_F(PdfWriterTest, EveryScriptOfTheFacesReadsBackWholeInEveryReader)
{
    QStringList texts = {QStringLiteral("office fluconazole affluent"), QString::fromUtf8("œuvre Œdipe"),
                         QString::fromUtf8("€ 1,234.50 £ ¥"), QString::fromUtf8("İstanbul ığdır"),
                         QString::fromUtf8("Tiếng Việt: Nguyễn Thị Hương")};
    const QString face = QFontInfo(QFont(QStringLiteral("Sans Serif"))).family();
    QStringList scripts;
    for (const QString& family : {face, QStringLiteral("Droid Sans Fallback")})
        for (const QFontDatabase::WritingSystem ws : QFontDatabase::writingSystems(family))
            if (ws != QFontDatabase::Any && ws != QFontDatabase::Symbol && ws != QFontDatabase::Other) {
                texts << QFontDatabase::writingSystemSample(ws);
                scripts << family + u' ' + QFontDatabase::writingSystemName(ws);
            }
    ASSERT_GE(scripts.size(), 5) << scripts.join(u'\n').toStdString();
    h_.sql(QStringLiteral("CREATE TABLE Inventory.tbPdfScripts (Line INTEGER, Words TEXT)"));
    for (int i = 0; i < texts.size(); ++i)
        h_.sql(QStringLiteral("INSERT INTO Inventory.tbPdfScripts VALUES (?, ?)"), {i + 1, texts[i]});
    const Document d = laidOut(QStringLiteral("Scripts.rpt"),
                               "[report]\ntitle = Scripts\nfont = 9\nmargins = 12\n"
                               "[columns]\nLine | Line | 6 | right\nWords | Words | 80 | left\n"
                               "[query]\nSelect Line, Words from Inventory..tbPdfScripts order by Line\n");
    const QString pdf = dir_.filePath(QStringLiteral("scripts.pdf"));
    ASSERT_TRUE(writePdf(d, pdf));
    const QString drawn = d.text();
    const QStringList byPoppler = testsupport::charactersApart(drawn, testsupport::pdfText(pdf));
    EXPECT_TRUE(byPoppler.isEmpty()) << "poppler:\n" << byPoppler.join(u'\n').toStdString();
    const testsupport::MupdfReading mupdf = testsupport::mupdfText(pdf);
    EXPECT_TRUE(mupdf.warnings.isEmpty()) << mupdf.warnings.join(u'\n').toStdString();
    const QStringList byMupdf = testsupport::charactersApart(drawn, mupdf.text);
    EXPECT_TRUE(byMupdf.isEmpty()) << "MuPDF:\n" << byMupdf.join(u'\n').toStdString();
    EXPECT_TRUE(mupdf.text.contains(QStringLiteral("office fluconazole affluent"))) << mupdf.text.toStdString();
    const QStringList byGhostscript = testsupport::ghostscriptApart(drawn, testsupport::ghostscriptText(pdf));
    EXPECT_TRUE(byGhostscript.isEmpty()) << "Ghostscript:\n" << byGhostscript.join(u'\n').toStdString();
}

// The writing says how far it has come after every page to the long work
// it runs in; Cancel there stops it, and neither a new file nor a piece of
// one is left: a file of the same name from before stays as it was.
TEST_F(PdfWriterTest, CancelledWritingLeavesNoFileAndTheOneBeforeWhole)
{
    const QString pdf = dir_.filePath(QStringLiteral("names.pdf"));
    const int pages = document_.pageCount();
    {
        CancelAfter never(1000);
        ui::LongWork work(QStringLiteral("Printing"));
        ASSERT_TRUE(writePdf(document_, pdf));
        ASSERT_EQ(never.details.size(), pages);
        EXPECT_EQ(never.details.first(), QStringLiteral("1 of %1 pages written").arg(pages));
        EXPECT_EQ(never.details.last(), QStringLiteral("%1 of %1 pages written").arg(pages));
    }
    const QByteArray whole = contents(pdf);
    const QStringList before = QDir(dir_.path()).entryList(QDir::Files, QDir::Name);
    for (const bool fileBefore : {true, false}) {
        SCOPED_TRACE(fileBefore);
        if (!fileBefore) QFile::remove(pdf);
        CancelAfter cancel(2);
        ui::LongWork work(QStringLiteral("Printing"));
        EXPECT_THROW(writePdf(document_, pdf), ui::WorkCancelled);
        EXPECT_EQ(cancel.details.size(), 2);
        EXPECT_EQ(contents(pdf), fileBefore ? whole : QByteArray());
        QStringList left = QDir(dir_.path()).entryList(QDir::Files, QDir::Name);
        if (!fileBefore) left.append(QStringLiteral("names.pdf"));
        left.sort();
        EXPECT_EQ(left, before);
    }
}

// A print job's device in memory that fails, as a full disk does, once it
// would hold more than `room` bytes.
class FillingDevice final : public QIODevice {
public:
    explicit FillingDevice(qint64 room) : room_(room) {}
    QByteArray bytes;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (bytes.size() + size > room_) return -1;
        bytes.append(data, size);
        return size;
    }

private:
    qint64 room_;
};

// A target in memory: what a try kept, and how often one was dropped.
class MemoryTarget final : public PdfTarget {
public:
    explicit MemoryTarget(qint64 room = std::numeric_limits<qint64>::max()) : room_(room) {}
    QIODevice* open() override
    {
        device_ = std::make_unique<FillingDevice>(room_);
        device_->open(QIODevice::WriteOnly);
        return device_.get();
    }
    bool keep() override
    {
        kept = device_->bytes;
        return true;
    }
    void drop() override { ++dropped; }
    QByteArray kept;
    int dropped = 0;

private:
    qint64 room_;
    std::unique_ptr<FillingDevice> device_;
};

// The file with its moment of writing blanked, the one thing two writings
// of a document may differ in.
QByteArray undated(QByteArray pdf)
{
    const QByteArray mark = "/CreationDate (D:";
    const qsizetype at = pdf.indexOf(mark);
    if (at >= 0) pdf.replace(at + mark.size(), 14, QByteArray(14, '0'));
    return pdf;
}

// A long report's pages are compressed on the second thread several at a
// time: the file is the one written without it, byte for byte. A device that
// fills up at the file's start, its middle or its last byte, and a Cancel
// midway, end the writing with nothing kept, whatever the second thread held.
TEST_F(PdfWriterTest, ALongReportWrittenAsideIsTheOneWrittenInLineAndEndsWholeOrNotAtAll)
{
    for (int i = 130; i < 1700; ++i)
        h_.sql(QStringLiteral("INSERT INTO Inventory.tbPdfNames VALUES (?, ?, ?, ?)"),
               {i % 3 ? "2F" : "ICU", QStringLiteral("D%1").arg(i, 4, 10, QChar(u'0')),
                QString::fromUtf8(kNames[i % std::size(kNames)]), i * 1.25});
    report_->run(h_.connection());
    const Document d = layout(*report_, QDateTime(QDate(2024, 7, 3), QTime(10, 15)));
    ASSERT_GT(d.pageCount(), 20); // the second thread takes several batches
    MemoryTarget inLine, aside;
    ASSERT_TRUE(writePdf(d, inLine, PdfOptions{{}, false}));
    ASSERT_TRUE(writePdf(d, aside, PdfOptions{{}, true}));
    EXPECT_EQ(undated(aside.kept), undated(inLine.kept));
    const QString pdf = dir_.filePath(QStringLiteral("long.pdf"));
    writeFile(pdf, aside.kept);
    EXPECT_EQ(testsupport::pdfText(pdf).count(QStringLiteral("José PEÑA")), 142); // every twelfth of 1,700 names
    const qint64 size = inLine.kept.size();
    for (const bool compressAside : {false, true}) {
        for (const qint64 room : {qint64(100), size / 2, size - 1}) {
            SCOPED_TRACE(testing::Message() << compressAside << ' ' << room);
            MemoryTarget full(room);
            EXPECT_FALSE(writePdf(d, full, PdfOptions{{}, compressAside}));
            EXPECT_TRUE(full.kept.isEmpty());
            EXPECT_EQ(full.dropped, 1);
        }
    }
    CancelAfter cancel(d.pageCount() / 2);
    ui::LongWork work(QStringLiteral("Printing"));
    MemoryTarget cancelled;
    EXPECT_THROW(writePdf(d, cancelled), ui::WorkCancelled);
    EXPECT_TRUE(cancelled.kept.isEmpty());
    EXPECT_EQ(cancelled.dropped, 1);
}

TEST_F(PdfWriterTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    EXPECT_FALSE(writePdf(document_, dir_.filePath(QStringLiteral("no such folder/names.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("no such folder"))));
}

// A subset draws each glyph it was given as the whole face does, the parts
// of a composite glyph (an accented letter) included, and no other.
TEST(TrueTypeFont, ASubsetKeepsTheGlyphsGivenAndTheirPartsOnly)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(40);
    const QRawFont whole = QRawFont::fromFont(font);
    const TrueTypeFont program([&](const char* tag) { return whole.fontTable(tag); });
    ASSERT_TRUE(program.isValid());
    const QList<quint32> kept = whole.glyphIndexesForString(QString::fromUtf8("éñgŁ"));
    const QList<quint32> dropped = whole.glyphIndexesForString(QStringLiteral("eB"));
    std::vector<bool> used(size_t(program.glyphCount()), false);
    for (const quint32 g : kept) used[g] = true;
    const QRawFont subset(program.subset(used), 40);
    ASSERT_TRUE(subset.isValid());
    for (const quint32 g : kept) {
        const QPainterPath expected = whole.pathForGlyph(g), drawn = subset.pathForGlyph(g);
        EXPECT_FALSE(drawn.isEmpty()) << g;
        EXPECT_EQ(drawn.elementCount(), expected.elementCount()) << g;
        EXPECT_EQ(drawn.boundingRect(), expected.boundingRect()) << g;
    }
    EXPECT_TRUE(subset.pathForGlyph(dropped[1]).isEmpty()); // "B"
    EXPECT_FALSE(subset.pathForGlyph(dropped[0]).isEmpty()); // "e", a part of "é"
    EXPECT_EQ(subset.advancesForGlyphIndexes(kept), whole.advancesForGlyphIndexes(kept));
}

// A family whose faces hold no TrueType outlines cannot be embedded by the
// engine: Qt's writer writes the file instead, whole, with every word, and
// Cancel still leaves nothing.
TEST_F(PdfWriterTest, AFaceWithoutTrueTypeOutlinesIsWrittenByQtsWriter)
{
    const QString family = QStringLiteral("Nimbus Sans");
    QFont font(family);
    font.setPixelSize(12);
    if (TrueTypeFont([raw = QRawFont::fromFont(font)](const char* tag) { return raw.fontTable(tag); }).isValid())
        GTEST_SKIP() << "no face of this workstation lacks TrueType outlines";
    const Document d = laidOut(QStringLiteral("Nimbus.rpt"),
                               "[report]\ntitle = Ward Names\nfamily = Nimbus Sans\nfont = 8\n"
                               "[columns]\nName | Name | 40 | left\n"
                               "[query]\nSelect Name from Inventory..tbPdfNames order by Code\n");
    const QString pdf = dir_.filePath(QStringLiteral("nimbus.pdf"));
    ASSERT_TRUE(writePdf(d, pdf, PdfOptions{{}, true}));
    EXPECT_TRUE(testsupport::pdfText(pdf).contains(QStringLiteral("José PEÑA")));
    {
        CancelAfter cancel(1);
        ui::LongWork work(QStringLiteral("Printing"));
        const QString cancelled = dir_.filePath(QStringLiteral("cancelled.pdf"));
        EXPECT_THROW(writePdf(d, cancelled), ui::WorkCancelled);
        EXPECT_FALSE(QFileInfo::exists(cancelled));
    }
}
