// The least the benchmark's report costs as a PDF file: the same query on the
// same file and the same page plan as the report engine's, written by plain
// C++ on SQLite and zlib alone (no Qt, no application object, no translation
// of the query, no check of the file's pages). It knows this one report only:
// its template's lines, sizes and line heights are written out below as the
// engine computes them from the template (bench/report_pdf.cpp). The
// standard fonts (Helvetica, nothing embedded, Latin-1 texts), one text
// operator per text, every page compressed with zlib at the engine's level,
// on one thread.
//
//   bench_report_pdf_lean FOLDER LINES FILE.pdf
//
// Prints as the engine's writer process does: pages, then the seconds from
// its start to the rows read (and the pages planned as they came), to the
// plan done, to the file written, then its peak resident memory in kB.
#include <sqlite3.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

long peakKb()
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
    std::fclose(f);
    return kb;
}

// ---- the page plan, as the engine derives it from the template ------------

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kPageWidth = 210 * kPointsPerMm, kPageHeight = 297 * kPointsPerMm; // A4
constexpr double kMargin = 10 * kPointsPerMm;
constexpr double kLeft = kMargin, kRight = kPageWidth - kMargin, kTop = kMargin, kBottom = kPageHeight - kMargin;
constexpr double kFontSize = 9, kLineFactor = 1.45;
constexpr double kRow = kFontSize * kLineFactor; // a detail's, and every line's of at most 9 points
constexpr double kTitleLines = 12 * kLineFactor + 11 * kLineFactor;
constexpr double kHeadingRuleGap = 3, kCellPadding = 3;
constexpr double kBodyBottom = kBottom - kRow; // above the one footer line
// Where the body starts: the title lines on the first page, the page header's
// line, the headings and their rule.
constexpr double headerBottom(int page) { return kTop + (page == 0 ? kTitleLines : 0) + kRow + kRow + kHeadingRuleGap + 0.01; }

// The columns' widths as the template gives them (16, 10, 34, 8, 12), over the width between the margins.
constexpr double kColumnUnits[] = {16, 10, 34, 8, 12};
constexpr double kUnits = 80;

// ---- the standard fonts: Helvetica's widths (thousandths) for 32..126 -------

constexpr short kRegular[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556, 556, 556, 556, 556, 556,
    556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278, 556,
    556, 222, 222, 500, 222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
constexpr short kBold[95] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556, 556, 556, 556, 556, 556,
    556, 556, 333, 333, 584, 584, 584, 611, 975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556, 333, 556, 611, 556, 611, 556, 333, 611,
    611, 278, 278, 556, 278, 889, 611, 611, 611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};
constexpr double kAscent = 0.718, kDescent = 0.207;

enum Font { Regular, Bold, Italic }; // /F1, /F2, /F3
enum Align { Left, Right, Center };

double width(const char* text, size_t n, Font font, double size)
{
    const short* w = font == Bold ? kBold : kRegular;
    long units = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        units += c >= 32 && c < 127 ? w[c - 32] : 556;
    }
    return double(units) * size / 1000;
}

// ---- numbers and texts as the report prints them ---------------------------

// "#,##0" (decimals 0) and "#,##0.00" (decimals 2).
void appendGrouped(std::string& out, double x, int decimals)
{
    const long long scale = decimals == 2 ? 100 : 1;
    long long v = std::llround(x * double(scale));
    if (v < 0) {
        out += '-';
        v = -v;
    }
    long long whole = v / scale;
    char digits[32];
    int n = 0;
    do {
        if (n % 4 == 3) digits[n++] = ',';
        digits[n++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    while (n > 0) out += digits[--n];
    if (decimals == 2) {
        const int f = int(v % 100);
        out += '.';
        out += char('0' + f / 10);
        out += char('0' + f % 10);
    }
}

// A PDF operand: at most two decimals, no trailing zeros.
void appendNumber(std::string& out, double x)
{
    long long h = std::llround(x * 100);
    if (h < 0) {
        out += '-';
        h = -h;
    }
    char digits[24];
    int n = 0;
    long long whole = h / 100;
    do {
        digits[n++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    while (n > 0) out += digits[--n];
    const int f = int(h % 100);
    if (f != 0) {
        out += '.';
        out += char('0' + f / 10);
        if (f % 10 != 0) out += char('0' + f % 10);
    }
}

// ---- the rows ---------------------------------------------------------------

struct Row {
    unsigned text = 0;          // where its texts start in the arena: date (10), item id, name
    unsigned char idLength = 0, nameLength = 0;
    double quantity = 0, amount = 0;
};

struct Group {
    std::string ward;
    int first = 0, last = 0;
    double sum = 0;
};

// A band of the body, in order: a group's start (which prints nothing but
// moves to the next page when its heading and first row do not fit), its
// heading, a detail row, a group's total, the summary.
struct Band {
    enum Kind : unsigned char { Start, Heading, Detail, Total, Summary } kind;
    int index; // the row of a detail, the group of the others
};

class Plan {
public:
    std::vector<Band> bands;
    std::vector<size_t> pageStarts{0}; // the band each page starts with

    // Places a band needing `needed` points, `height` of them its own.
    void place(Band band, double needed, double height)
    {
        const int page = int(pageStarts.size()) - 1;
        if (y_ + needed > kBodyBottom && y_ > headerBottom(page)) {
            pageStarts.push_back(bands.size());
            y_ = headerBottom(page + 1);
        }
        bands.push_back(band);
        y_ += height;
    }

private:
    double y_ = headerBottom(0);
};

// ---- the file ---------------------------------------------------------------

class PdfFile {
public:
    explicit PdfFile(std::FILE* f) : f_(f) { put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"); }

    void put(const char* s, size_t n)
    {
        std::fwrite(s, 1, n, f_);
        at_ += long(n);
    }
    void put(const char* s) { put(s, std::strlen(s)); }
    void put(const std::string& s) { put(s.data(), s.size()); }

    int reserve() { return next_++; }
    void start(int object)
    {
        if (offsets_.size() <= size_t(object)) offsets_.resize(size_t(object) + 1);
        offsets_[size_t(object)] = at_;
        char head[32];
        put(head, size_t(std::snprintf(head, sizeof head, "%d 0 obj\n", object)));
    }
    bool finish(int catalog)
    {
        const long xref = at_;
        char line[64];
        put(line, size_t(std::snprintf(line, sizeof line, "xref\n0 %d\n0000000000 65535 f \n", next_)));
        for (int n = 1; n < next_; ++n) put(line, size_t(std::snprintf(line, sizeof line, "%010ld 00000 n \n", offsets_[size_t(n)])));
        put(line, size_t(std::snprintf(line, sizeof line, "trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%ld\n%%%%EOF\n",
                                       next_, catalog, xref)));
        return std::fclose(f_) == 0;
    }

private:
    std::FILE* f_;
    long at_ = 0;
    int next_ = 1;
    std::vector<long> offsets_;
};

class Writer {
public:
    Writer(const std::vector<Row>& rows, const std::string& texts, const std::vector<Group>& groups, const Plan& plan,
           std::string printed)
        : rows_(rows), texts_(texts), groups_(groups), plan_(plan), printed_(std::move(printed))
    {
        double x = kLeft;
        for (int c = 0; c < 5; ++c) {
            const double w = (kRight - kLeft) * kColumnUnits[c] / kUnits;
            cellLeft_[c] = x + kCellPadding;
            cellRight_[c] = x + w - kCellPadding;
            x += w;
        }
    }

    bool write(const char* path)
    {
        std::FILE* f = std::fopen(path, "wb");
        if (!f) return false;
        std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
        PdfFile pdf(f);
        const int catalog = pdf.reserve(), tree = pdf.reserve(), resources = pdf.reserve();
        const int pages = int(plan_.pageStarts.size());
        std::string kids, packed, head;
        std::string mediaBox = "[0 0 ";
        appendNumber(mediaBox, kPageWidth);
        mediaBox += ' ';
        appendNumber(mediaBox, kPageHeight);
        mediaBox += ']';
        for (int p = 0; p < pages; ++p) {
            page(p, pages);
            uLongf size = compressBound(uLong(content_.size()));
            if (packed.size() < size) packed.resize(size);
            compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(content_.data()),
                      uLong(content_.size()), 6);
            const int contents = pdf.reserve(), object = pdf.reserve();
            pdf.start(contents);
            head = "<< /Length " + std::to_string(size) + " /Filter /FlateDecode >>\nstream\n";
            pdf.put(head);
            pdf.put(packed.data(), size);
            pdf.put("\nendstream\nendobj\n");
            pdf.start(object);
            head = "<< /Type /Page /Parent " + std::to_string(tree) + " 0 R /MediaBox " + mediaBox + " /Resources " +
                   std::to_string(resources) + " 0 R /Contents " + std::to_string(contents) + " 0 R >>\nendobj\n";
            pdf.put(head);
            kids += std::to_string(object);
            kids += " 0 R ";
        }
        int fonts[3];
        const char* const names[3] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique"};
        for (int i = 0; i < 3; ++i) {
            fonts[i] = pdf.reserve();
            pdf.start(fonts[i]);
            pdf.put(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + names[i] +
                    " /Encoding /WinAnsiEncoding >>\nendobj\n");
        }
        pdf.start(resources);
        pdf.put("<< /Font << /F1 " + std::to_string(fonts[0]) + " 0 R /F2 " + std::to_string(fonts[1]) + " 0 R /F3 " +
                std::to_string(fonts[2]) + " 0 R >> >>\nendobj\n");
        pdf.start(tree);
        pdf.put("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>\nendobj\n");
        pdf.start(catalog);
        pdf.put("<< /Type /Catalog /Pages " + std::to_string(tree) + " 0 R >>\nendobj\n");
        return pdf.finish(catalog);
    }

private:
    void page(int p, int pages)
    {
        content_.clear();
        font_ = -1;
        size_ = 0;
        y_ = kTop;
        // The rule under the headings first, then one text object.
        const double rule = kPageHeight - (kTop + (p == 0 ? kTitleLines : 0) + kRow + kRow + 1);
        content_ += "0.5 w 2 J\n";
        appendNumber(content_, kLeft);
        content_ += ' ';
        appendNumber(content_, rule);
        content_ += " m ";
        appendNumber(content_, kRight);
        content_ += ' ';
        appendNumber(content_, rule);
        content_ += " l S\nBT\n";
        if (p == 0) {
            line("Issued Medicines", Bold, 12, Center, 12 * kLineFactor);
            line("ISSUED MEDICINES BY WARD", Bold, 11, Center, 11 * kLineFactor);
        }
        text_ = "Page " + std::to_string(p + 1) + " of " + std::to_string(pages);
        line(text_, Regular, 7, Right, kRow);
        static const char* const headings[] = {"Date", "Item", "Description", "Qty", "Amount"};
        for (int c = 0; c < 5; ++c) cell(c, headings[c], std::strlen(headings[c]), Bold);
        y_ += kRow + kHeadingRuleGap;
        const size_t end = size_t(p) + 1 < plan_.pageStarts.size() ? plan_.pageStarts[size_t(p) + 1] : plan_.bands.size();
        for (size_t b = plan_.pageStarts[size_t(p)]; b < end; ++b) band(plan_.bands[b]);
        y_ = kBodyBottom;
        line(printed_, Regular, 7, Left, kRow);
        content_ += "ET\n";
    }

    void band(const Band& b)
    {
        switch (b.kind) {
        case Band::Start: return;
        case Band::Heading:
            text_ = "Ward " + groups_[size_t(b.index)].ward;
            return line(text_, Bold, kFontSize, Left, kRow);
        case Band::Total: {
            const Group& g = groups_[size_t(b.index)];
            text_ = std::to_string(g.last - g.first) + " line(s), ";
            appendGrouped(text_, g.sum, 2);
            return line(text_, Italic, kFontSize, Right, kRow);
        }
        case Band::Summary: {
            double sum = 0;
            for (const Group& g : groups_) sum += g.sum;
            text_ = "Total ";
            appendGrouped(text_, sum, 2);
            text_ += " in " + std::to_string(rows_.size()) + " lines";
            return line(text_, Bold, kFontSize, Left, kRow);
        }
        case Band::Detail: {
            const Row& r = rows_[size_t(b.index)];
            const char* t = texts_.data() + r.text;
            cell(0, t, 10, Regular);
            cell(1, t + 10, r.idLength, Regular);
            cell(2, t + 10 + r.idLength, r.nameLength, Regular);
            text_.clear();
            appendGrouped(text_, r.quantity, 0);
            cell(3, text_.data(), text_.size(), Regular);
            text_.clear();
            appendGrouped(text_, r.amount, 2);
            cell(4, text_.data(), text_.size(), Regular);
            y_ += kRow;
            return;
        }
        }
    }

    void line(const std::string& text, Font font, double size, Align align, double height)
    {
        show(text.data(), text.size(), font, size, align, kLeft, kRight, height);
        y_ += height;
    }
    void line(const char* text, Font font, double size, Align align, double height)
    {
        show(text, std::strlen(text), font, size, align, kLeft, kRight, height);
        y_ += height;
    }
    void cell(int c, const char* text, size_t n, Font font)
    {
        show(text, n, font, kFontSize, c >= 3 ? Right : Left, cellLeft_[c], cellRight_[c], kRow);
    }

    // One text on the line at y_, centred on its height; a left-aligned text
    // too wide for its room ends in "...".
    void show(const char* text, size_t n, Font font, double size, Align align, double left, double right, double height)
    {
        if (n == 0) return;
        double w = width(text, n, font, size);
        bool cut = false;
        if (align == Left && w > right - left) {
            const double room = right - left - width("...", 3, font, size);
            while (n > 0 && width(text, n, font, size) > room) --n;
            w = width(text, n, font, size) + width("...", 3, font, size);
            cut = true;
        }
        if (font != font_ || size != size_) {
            content_ += "/F";
            content_ += char('1' + font);
            content_ += ' ';
            appendNumber(content_, size);
            content_ += " Tf\n";
            font_ = font;
            size_ = size;
        }
        const double x = align == Right ? right - w : align == Center ? left + (right - left - w) / 2 : left;
        const double y = y_ + (height - (kAscent + kDescent) * size) / 2 + kAscent * size;
        content_ += "1 0 0 1 ";
        appendNumber(content_, x);
        content_ += ' ';
        appendNumber(content_, kPageHeight - y);
        content_ += " Tm (";
        for (size_t i = 0; i < n; ++i) {
            const char ch = text[i];
            if (ch == '(' || ch == ')' || ch == '\\') content_ += '\\';
            content_ += ch;
        }
        if (cut) content_ += "...";
        content_ += ")Tj\n";
    }

    const std::vector<Row>& rows_;
    const std::string& texts_;
    const std::vector<Group>& groups_;
    const Plan& plan_;
    const std::string printed_;
    double cellLeft_[5], cellRight_[5];
    std::string content_, text_;
    int font_ = -1;
    double size_ = 0, y_ = 0;
};

// The printing time as the page footer shows it.
std::string printedText()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char out[64];
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    std::snprintf(out, sizeof out, "Printed %02d/%02d/%04d %02d:%02d %s", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, hour, local.tm_min, local.tm_hour < 12 ? "AM" : "PM");
    return out;
}

// The TSQL collation of the table's texts, for the texts this report holds
// (ASCII codes): letter case and trailing blanks ignored.
int compareText(void*, int an, const void* a, int bn, const void* b)
{
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    while (an > 0 && x[an - 1] == ' ') --an;
    while (bn > 0 && y[bn - 1] == ' ') --bn;
    const int n = std::min(an, bn);
    for (int i = 0; i < n; ++i) {
        const int cx = std::tolower(x[i]), cy = std::tolower(y[i]);
        if (cx != cy) return cx - cy;
    }
    return an - bn;
}

} // namespace

int main(int argc, char** argv)
{
    const double start = now();
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FOLDER LINES FILE.pdf\n", argv[0]);
        return 2;
    }
    const std::string file = std::string(argv[1]) + "/Inventory.db";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), sqlite3_errmsg(db));
        return 1;
    }
    sqlite3_create_collation(db, "TSQL", SQLITE_UTF8, nullptr, compareText);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT Ward, TransDate, ItemID, ItemName, Quantity, Amount FROM tbBenchIssue "
                           "WHERE LineID <= ? ORDER BY Ward, LineID",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    sqlite3_bind_int(stmt, 1, std::atoi(argv[2]));

    // One pass: the rows kept compactly, the groups and their totals found,
    // and the pages planned as the rows come.
    std::vector<Row> rows;
    std::string texts;
    std::vector<Group> groups;
    Plan plan;
    auto endGroup = [&] {
        Group& g = groups.back();
        g.last = int(rows.size());
        plan.place({Band::Total, int(groups.size()) - 1}, kRow, kRow);
    };
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* ward = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const int wardLength = sqlite3_column_bytes(stmt, 0);
        if (groups.empty() || groups.back().ward.compare(0, std::string::npos, ward, size_t(wardLength)) != 0) {
            if (!groups.empty()) endGroup();
            groups.push_back({std::string(ward, size_t(wardLength)), int(rows.size()), 0, 0});
            // A group's heading keeps one row with it.
            plan.place({Band::Start, int(groups.size()) - 1}, kRow + kRow, 0);
            plan.place({Band::Heading, int(groups.size()) - 1}, kRow, kRow);
        }
        Row r;
        r.text = unsigned(texts.size());
        // "yyyy-mm-dd..." printed as "mm/dd/yyyy".
        const auto* date = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        char printed[10] = {date[5], date[6], '/', date[8], date[9], '/', date[0], date[1], date[2], date[3]};
        texts.append(printed, 10);
        const int idLength = sqlite3_column_bytes(stmt, 2);
        texts.append(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)), size_t(idLength));
        const int nameLength = sqlite3_column_bytes(stmt, 3);
        texts.append(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)), size_t(nameLength));
        r.idLength = static_cast<unsigned char>(idLength);
        r.nameLength = static_cast<unsigned char>(nameLength);
        r.quantity = sqlite3_column_double(stmt, 4);
        r.amount = sqlite3_column_double(stmt, 5);
        groups.back().sum += r.amount;
        plan.place({Band::Detail, int(rows.size())}, kRow, kRow);
        rows.push_back(r);
    }
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (!groups.empty()) endGroup();
    plan.place({Band::Summary, 0}, kRow, kRow);
    const double query = now() - start;

    if (!Writer(rows, texts, groups, plan, printedText()).write(argv[3])) {
        std::fprintf(stderr, "the PDF file could not be written\n");
        return 1;
    }
    std::printf("%d %.6f %.6f %.6f %ld\n", int(plan.pageStarts.size()), query, 0.0, now() - start, peakKb());
    return 0;
}
