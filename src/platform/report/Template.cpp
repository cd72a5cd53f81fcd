/*
 * Parses a template, a text of bracketed sections, into a Template in one pass over its lines
 * while keeping track of the current section; every error throws an AppError naming the file and
 * line through invalid(). Keyed sections take key = value lines; the band sections and the group
 * header and footer go through parseLayoutLine(), which tries a picture line before splitting text
 * into ||-separated styled segments. Checks that depend on the whole file run after the loop: the
 * query's placeholders, [fold] having both keys, and the cell count of each columns line.
 * Landscape swaps the page size last.
 */
#include "platform/report/Template.h"

#include "platform/report/TemplateFiles.h"

#include "platform/vb/AppError.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace report {

namespace {

[[noreturn]] void invalid(const QString& path, int line, const QString& what)
{
    // Without a line number (0 or less), the message names only the file.
    const QString where = line > 0 ? QStringLiteral("%1, line %2").arg(QFileInfo(path).fileName()).arg(line)
                                    : QFileInfo(path).fileName();
    throw vb::AppError(err::TemplateInvalid, QStringLiteral("Report template %1: %2").arg(where, what),
                       QStringLiteral("Report"));
}

// Each word sets one style or is a size from 4 to 72; any other word returns false, and
// parseSegment() then reads the whole piece as plain text. A later alignment word overrides an
// earlier one.
bool parseStyleWord(const QString& word, TextSegment& seg)
{
    const QString w = word.toLower();
    if (w == u"left") seg.align = Align::Left;
    else if (w == u"center" || w == u"centre") seg.align = Align::Center;
    else if (w == u"right") seg.align = Align::Right;
    else if (w == u"bold") seg.bold = true;
    else if (w == u"italic") seg.italic = true;
    else if (w == u"columns") seg.inColumns = true;
    else {
        bool ok = false;
        const double size = w.toDouble(&ok);
        if (!ok || size < 4 || size > 72) return false;
        seg.size = size;
    }
    return true;
}

// "center bold 12: text" -> a segment; text without a style prefix is left-aligned.
TextSegment parseSegment(const QString& source)
{
    TextSegment seg;
    const int colon = source.indexOf(u':');
    // A colon at index 0, or none at all, means there is no prefix. Styles gather in a separate
    // segment so that a failed word leaves none half applied: "bold 12: Total" is styled, but
    // "Note: see below" keeps its colon as text.
    if (colon > 0) {
        TextSegment styled;
        const QStringList words = source.left(colon).simplified().split(u' ', Qt::SkipEmptyParts);
        // A blank prefix, as in " : x", has no words and is read as text.
        bool allStyle = !words.isEmpty();
        for (const QString& w : words)
            allStyle = allStyle && parseStyleWord(w, styled);
        if (allStyle) {
            QString text = source.mid(colon + 1);
            if (text.startsWith(u' ')) text.remove(0, 1);
            // Text made only of blanks becomes a null QString.
            styled.text = text.trimmed().isEmpty() ? QString() : text;
            // Keep inner spacing but drop the blanks that only separate segments.
            while (styled.text.endsWith(u' ')) styled.text.chop(1);
            return styled;
        }
    }
    seg.text = source.trimmed();
    return seg;
}

// "picture left top width height: File.bmp" (twips). Nullopt when the text
// before the colon is not the word picture followed by numbers: a text line.
std::optional<TextLine> parsePictureLine(const QString& source, const QString& path, int lineNo)
{
    const int colon = source.indexOf(u':');
    if (colon <= 0) return std::nullopt;
    const QStringList words = source.left(colon).simplified().split(u' ', Qt::SkipEmptyParts);
    // A prefix that is just "picture", or that starts with another word, is read as text.
    if (words.size() < 2 || words[0].compare(u"picture", Qt::CaseInsensitive) != 0) return std::nullopt;
    QVector<int> twips;
    for (int i = 1; i < words.size(); ++i) {
        bool ok = false;
        twips.append(words[i].toInt(&ok));
        // A word that is not a number makes the line text, so "picture of the month: x" prints;
        // only the picture form with a wrong count of numbers or a bad value throws.
        if (!ok) return std::nullopt;
    }
    // left and top may be 0; width and height must be positive.
    if (twips.size() != 4 || twips[0] < 0 || twips[1] < 0 || twips[2] <= 0 || twips[3] <= 0)
        invalid(path, lineNo, QStringLiteral("expected picture left top width height: file (twips)"));
    const QString file = source.mid(colon + 1).trimmed();
    // Only a file of the template's own folder: a name never reaches elsewhere.
    static const QRegularExpression forbidden(QStringLiteral(R"([/\\:{}|*?"<>])"));
    if (file.isEmpty() || file == u"." || file == u".." || forbidden.match(file).hasMatch())
        invalid(path, lineNo, QStringLiteral("a picture names a file of the template's folder: \"%1\"").arg(file));
    TextSegment seg;
    // The line is a single segment holding only the picture, which is what linePicture()
    // recognises.
    seg.picture = {file, QRectF(twips[0], twips[1], twips[2], twips[3])};
    return TextLine{seg};
}

TextLine parseTextLine(const QString& source)
{
    TextLine line;
    // Splitting on "||" always gives at least one piece, so line.first() exists even for an empty
    // source.
    for (const QString& part : source.split(QStringLiteral("||")))
        line.append(parseSegment(part));
    // A row of cells: the first piece's style is the row's, and every piece
    // is a cell, empty ones included.
    if (line.first().inColumns) {
        for (TextSegment& cell : line) {
            cell.inColumns = true;
            // A cell keeps its own bold, italic and size, and only gains the row's.
            cell.bold = cell.bold || line.first().bold;
            cell.italic = cell.italic || line.first().italic;
            if (cell.size <= 0) cell.size = line.first().size;
            // Styled pieces keep the leading spaces after the first, and a cell drops them.
            cell.text = cell.text.trimmed();
        }
    }
    return line;
}

TextLine parseLayoutLine(const QString& source, const QString& path, int lineNo)
{
    // The picture form comes first, so a prefix of "picture" and numbers is never a styled text
    // line.
    if (auto picture = parsePictureLine(source, path, lineNo)) return *picture;
    return parseTextLine(source);
}

Align parseAlign(const QString& word, const QString& path, int lineNo)
{
    const QString w = word.trimmed().toLower();
    // An empty word is Left, so a columns line may leave its align field blank.
    if (w.isEmpty() || w == u"left") return Align::Left;
    if (w == u"right") return Align::Right;
    if (w == u"center" || w == u"centre") return Align::Center;
    invalid(path, lineNo, QStringLiteral("unknown alignment \"%1\"").arg(word.trimmed()));
}

ParameterType parseType(const QString& word, const QString& path, int lineNo)
{
    const QString w = word.trimmed().toLower();
    // Each type takes either of two spellings, in any case.
    if (w == u"text" || w == u"string") return ParameterType::Text;
    if (w == u"number" || w == u"double") return ParameterType::Number;
    if (w == u"int16" || w == u"integer") return ParameterType::Int16;
    if (w == u"bool" || w == u"boolean") return ParameterType::Bool;
    if (w == u"date") return ParameterType::Date;
    invalid(path, lineNo, QStringLiteral("unknown parameter type \"%1\"").arg(word.trimmed()));
}

QSizeF parsePageSize(const QString& value, const QString& path, int lineNo)
{
    // Named sizes are portrait millimetres; "W x H", with or without blanks around the x, allows
    // 50 to 1000 mm each way, for example "100x150.5".
    const QString v = value.trimmed().toLower();
    if (v == u"a4") return {210, 297};
    if (v == u"a5") return {148, 210};
    if (v == u"letter") return {215.9, 279.4};
    if (v == u"legal") return {215.9, 355.6};
    static const QRegularExpression wxh(QStringLiteral(R"(^(\d+(?:\.\d+)?)\s*x\s*(\d+(?:\.\d+)?)$)"));
    const auto m = wxh.match(v);
    if (m.hasMatch()) {
        const QSizeF size(m.captured(1).toDouble(), m.captured(2).toDouble());
        if (size.width() >= 50 && size.height() >= 50 && size.width() <= 1000 && size.height() <= 1000)
            return size;
    }
    invalid(path, lineNo, QStringLiteral("unknown page size \"%1\"").arg(value.trimmed()));
}

// Every {?NAME} must name a declared parameter, every {alias} of the query a table.
void checkPlaceholders(const Template& t, const QString& text, bool inQuery, int lineNo)
{
    // Matches {?NAME} and {?NAME|...}: the name is what lies before the first | or }, so
    // "{?From|anything}" needs a parameter named From.
    static const QRegularExpression param(QStringLiteral(R"(\{\?([^}|]*)(?:\|[^}]*)?\})"));
    for (auto it = param.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        const bool known = std::any_of(t.parameters.begin(), t.parameters.end(),
                                       [&](const ParameterDef& p) { return p.name == name; });
        // parse() calls this for band lines as it reads them, so there only parameters declared
        // above the line count; the query is checked at the end.
        if (!known) invalid(t.path, lineNo, QStringLiteral("parameter \"%1\" is not declared").arg(name));
    }
    if (!inQuery) return;
    // Table aliases are checked only in the query. A "{?...}" cannot match here, since ? is not a
    // name character.
    static const QRegularExpression table(QStringLiteral(R"(\{([A-Za-z_][A-Za-z0-9_]*)\})"));
    for (auto it = table.globalMatch(text); it.hasNext();) {
        const QString alias = it.next().captured(1);
        const bool known = std::any_of(t.tables.begin(), t.tables.end(),
                                       [&](const TableDef& d) { return d.alias == alias; });
        if (!known) invalid(t.path, lineNo, QStringLiteral("table \"%1\" is not declared").arg(alias));
    }
}

} // namespace

const PictureDef* linePicture(const TextLine& line)
{
    // A text segment has no picture file, so only a line of one segment naming a file is a picture
    // line.
    return line.size() == 1 && !line[0].picture.file.isEmpty() ? &line[0].picture : nullptr;
}

bool isColumnsLine(const TextLine& line)
{
    return !line.isEmpty() && line.first().inColumns;
}

QString Template::folder() const
{
    // A template parsed from text with an empty path has no folder.
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

QVector<const QVector<TextLine>*> Template::textBands() const
{
    // The six text bands in a fixed order; the pointers point into this Template and last only as
    // long as it does.
    return {&titleLines, &pageHeader, &group.header, &group.footer, &summary, &pageFooter};
}

QString typeName(ParameterType type)
{
    switch (type) {
    case ParameterType::Text: return QStringLiteral("text");
    case ParameterType::Number: return QStringLiteral("number");
    case ParameterType::Int16: return QStringLiteral("int16");
    case ParameterType::Bool: return QStringLiteral("bool");
    case ParameterType::Date: return QStringLiteral("date");
    }
    return {};
}

Template Template::load(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file throws TemplateNotFound; the contents are read as UTF-8, and
    // every other error comes from parse().
    if (!file.open(QIODevice::ReadOnly))
        throw vb::AppError(err::TemplateNotFound,
                           templateMissing(QFileInfo(path).fileName(), QFileInfo(path).absolutePath()),
                           QStringLiteral("Report"));
    return parse(QString::fromUtf8(file.readAll()), path);
}

Template Template::parse(const QString& text, const QString& path)
{
    Template t;
    t.path = path;
    t.baseName = QFileInfo(path).completeBaseName();
    // The title defaults to the file's base name until a title = line in [report] replaces it.
    t.title = t.baseName;

    QString section;
    QStringList queryLines;
    int queryLine = 0;
    QVector<std::pair<int, int>> rowsOfCells; // line number and cells of each "columns" line
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString raw = lines[i];
        // CRLF files leave a \r after the split on \n, dropped here.
        if (raw.endsWith(u'\r')) raw.chop(1);
        const QString trimmed = raw.trimmed();
        // A header has no blanks inside, so "[page header]" is not a header: it is read as a line
        // of the current section.
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']') && !trimmed.contains(u' ')) {
            section = trimmed.mid(1, trimmed.size() - 2).toLower();
            static const QStringList known = {QStringLiteral("report"),  QStringLiteral("parameters"), QStringLiteral("tables"),
                                              QStringLiteral("query"),   QStringLiteral("title"),      QStringLiteral("pageheader"),
                                              QStringLiteral("columns"), QStringLiteral("group"),      QStringLiteral("summary"),
                                              QStringLiteral("pagefooter"), QStringLiteral("fold")};
            if (!known.contains(section)) invalid(path, lineNo, QStringLiteral("unknown section [%1]").arg(section));
            // Placeholder errors in the query are reported at the line after its header.
            if (section == u"query") queryLine = lineNo + 1;
            continue;
        }
        // Query lines are kept raw, including blank lines and lines starting with #, until the
        // next header.
        if (section == u"query") {
            queryLines.append(raw);
            continue;
        }
        // In every other section, blank lines and lines starting with # are skipped, band lines
        // included.
        if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
        if (section.isEmpty()) invalid(path, lineNo, QStringLiteral("text outside a section"));

        const int eq = raw.indexOf(u'=');
        // There is a key and a value only when '=' comes after the first character; a leading '='
        // counts as none.
        const QString key = eq > 0 ? raw.left(eq).trimmed().toLower() : QString();
        const QString value = eq > 0 ? raw.mid(eq + 1).trimmed() : QString();

        if (section == u"report") {
            if (eq <= 0) invalid(path, lineNo, QStringLiteral("expected key = value"));
            if (key == u"title") t.title = value;
            else if (key == u"page") t.pageSizeMm = parsePageSize(value, path, lineNo);
            else if (key == u"orientation") t.landscape = value.toLower() == u"landscape";
            else if (key == u"font") {
                bool ok = false;
                const double size = value.toDouble(&ok);
                // The report's font size ranges from 4 to 36, while a segment's size may reach 72.
                if (!ok || size < 4 || size > 36) invalid(path, lineNo, QStringLiteral("bad font size"));
                t.fontSize = size;
            } else if (key == u"family") t.fontFamily = value;
            else if (key == u"margins") {
                // One number sets all four margins; four numbers go to QMarginsF in the order
                // left, top, right, bottom, each from 0 to 50 mm.
                const QStringList parts = value.split(u' ', Qt::SkipEmptyParts);
                QVector<double> mm;
                for (const QString& p : parts) {
                    bool ok = false;
                    mm.append(p.toDouble(&ok));
                    if (!ok || mm.last() < 0 || mm.last() > 50) invalid(path, lineNo, QStringLiteral("bad margins"));
                }
                if (mm.size() == 1) t.marginsMm = QMarginsF(mm[0], mm[0], mm[0], mm[0]);
                else if (mm.size() == 4) t.marginsMm = QMarginsF(mm[0], mm[1], mm[2], mm[3]);
                else invalid(path, lineNo, QStringLiteral("margins take one or four numbers (mm)"));
            } else invalid(path, lineNo, QStringLiteral("unknown report setting \"%1\"").arg(key));
        } else if (section == u"parameters") {
            // The last colon separates the type, so a quoted name may contain colons: "\"Ratio:
            // min\" : number" declares Ratio: min.
            const int colon = raw.lastIndexOf(u':');
            if (colon <= 0) invalid(path, lineNo, QStringLiteral("expected name : type"));
            QString name = raw.left(colon).trimmed();
            if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"')) name = name.mid(1, name.size() - 2);
            // A } or | would end a {?NAME} placeholder early, so a name containing either could
            // never be referred to.
            if (name.isEmpty() || name.contains(u'}') || name.contains(u'|'))
                invalid(path, lineNo, QStringLiteral("bad parameter name"));
            for (const ParameterDef& p : t.parameters)
                if (p.name == name) invalid(path, lineNo, QStringLiteral("parameter \"%1\" declared twice").arg(name));
            t.parameters.append({name, parseType(raw.mid(colon + 1), path, lineNo)});
        } else if (section == u"tables") {
            // The same pattern as checkPlaceholders() uses for {alias}, so every alias declared
            // here can be referred to in the query.
            static const QRegularExpression alias(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
            if (eq <= 0 || !alias.match(raw.left(eq).trimmed()).hasMatch() || value.isEmpty())
                invalid(path, lineNo, QStringLiteral("expected alias = database.owner.table"));
            t.tables.append({raw.left(eq).trimmed(), value});
        } else if (section == u"fold") {
            static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
            // Commas and blanks both separate fields, so "Region, Year" and "Region Year" give the
            // same list; a repeated by or sum replaces the earlier one.
            const QStringList fields = value.split(separators, Qt::SkipEmptyParts);
            if (fields.isEmpty()) invalid(path, lineNo, QStringLiteral("expected by = fields or sum = fields"));
            if (key == u"by") t.fold.by = fields;
            else if (key == u"sum") t.fold.sum = fields;
            else invalid(path, lineNo, QStringLiteral("expected by or sum"));
        } else if (section == u"columns") {
            // The line is split on every |, so a format that contains | is joined back: "Amount |
            // amt | 30 | right | a|b" keeps "a|b" as the format.
            const QStringList f = raw.split(u'|');
            if (f.size() < 2 || f[1].trimmed().isEmpty())
                invalid(path, lineNo, QStringLiteral("expected heading | field | width | align | format"));
            ColumnDef c;
            c.heading = f[0].trimmed();
            c.field = f[1].trimmed();
            // The width is optional; when it is given, it must be a positive number.
            if (f.size() > 2 && !f[2].trimmed().isEmpty()) {
                bool ok = false;
                c.width = f[2].trimmed().toDouble(&ok);
                if (!ok || c.width <= 0) invalid(path, lineNo, QStringLiteral("bad column width"));
            }
            if (f.size() > 3) c.align = parseAlign(f[3], path, lineNo);
            if (f.size() > 4) c.format = f.mid(4).join(u'|').trimmed();
            t.columns.append(c);
        } else if (section == u"group") {
            // Header and footer text is what follows the first '='; a line without a key falls to
            // the error.
            if (key == u"by") t.group.field = value;
            else if (key == u"header") t.group.header.append(parseLayoutLine(raw.mid(eq + 1).trimmed(), path, lineNo));
            else if (key == u"footer") t.group.footer.append(parseLayoutLine(raw.mid(eq + 1).trimmed(), path, lineNo));
            else invalid(path, lineNo, QStringLiteral("expected by, header or footer"));
            // invalid() throws on any other key, so last() here is the line just appended.
            if (key == u"header" && isColumnsLine(t.group.header.last()))
                rowsOfCells.append({lineNo, int(t.group.header.last().size())});
            if (key == u"footer" && isColumnsLine(t.group.footer.last()))
                rowsOfCells.append({lineNo, int(t.group.footer.last().size())});
            // The by value is a field name rather than printed text, so it is not checked for
            // placeholders.
            if (key != u"by") checkPlaceholders(t, raw, false, lineNo);
        } else {
            // Only the four band sections reach this branch, so the final else is [pagefooter].
            TextLine line = parseLayoutLine(raw, path, lineNo);
            checkPlaceholders(t, raw, false, lineNo);
            if (isColumnsLine(line)) rowsOfCells.append({lineNo, int(line.size())});
            if (section == u"title") t.titleLines.append(line);
            else if (section == u"pageheader") t.pageHeader.append(line);
            else if (section == u"summary") t.summary.append(line);
            else t.pageFooter.append(line);
        }
    }
    t.query = queryLines.join(u'\n').trimmed();
    // [fold] needs both keys or neither; the error names the file's last line.
    if (t.fold.by.isEmpty() != t.fold.sum.isEmpty())
        invalid(path, lines.size(), QStringLiteral("[fold] takes both by and sum"));
    // The query is checked against every parameter and table in the file, wherever they were
    // declared.
    checkPlaceholders(t, t.query, true, queryLine);
    // A row of cells has a detail column for each of its cells.
    for (const auto& [lineNo, cells] : rowsOfCells)
        if (cells > t.columns.size())
            invalid(path, lineNo, QStringLiteral("a columns line has %1 cells for %2 detail columns")
                                      .arg(cells)
                                      .arg(t.columns.size()));
    // Swapped last, so page and orientation may come in either order: A4 landscape becomes 297 x
    // 210.
    if (t.landscape) t.pageSizeMm.transpose();
    return t;
}

} // namespace report
