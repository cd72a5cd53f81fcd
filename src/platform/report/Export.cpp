#include "platform/report/Export.h"

#include "platform/vb/AppError.h"

#include <QBuffer>
#include <QSaveFile>

namespace report {

namespace {

// Rich text: 7-bit text with \uN escapes for everything else.
QString rtfEscape(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'{' || c == u'}') out += u'\\' + QString(c);
        else if (c == u'\n') out += QStringLiteral("\\line ");
        else if (c.unicode() < 0x80) out += c;
        else out += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
    }
    return out;
}

QString rtfStyled(const ReportRow& row, const QString& text)
{
    if (row.bold) return QStringLiteral("\\b %1\\b0").arg(text);
    if (row.italic) return QStringLiteral("\\i %1\\i0").arg(text);
    return text;
}

} // namespace

void writeRichText(const Document& d, QIODevice& out)
{
    auto write = [&](const QString& text) { out.write(text.toLatin1()); };
    write(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}}\\fs18\n"));
    const int columns = d.headings.size();
    const int width = columns > 0 ? 9600 / columns : 9600; // twips across a portrait page
    bool inTable = false;
    // A row of cells: a detail, the headings, a total whose figures stand in
    // their columns, any row of several cells.
    auto tableRow = [&](const ReportRow& row) {
        const int cells = std::max(columns, int(row.cells.size()));
        QString r = QStringLiteral("\\trowd\\trgaph60");
        for (int c = 1; c <= cells; ++c) r += QStringLiteral("\\cellx%1").arg(c * width);
        r += u'\n';
        for (int c = 0; c < cells; ++c)
            r += QStringLiteral("\\pard\\intbl %1\\cell\n").arg(rtfStyled(row, rtfEscape(row.cells.value(c))));
        write(r + QStringLiteral("\\row\n"));
        inTable = true;
    };
    d.forEachRow([&](const ReportRow& row) {
        if (row.cells.size() > 1)
            return tableRow(row);
        switch (row.kind) {
        case ReportRow::Title:
        case ReportRow::Summary:
            if (inTable) write(QStringLiteral("\\pard\n"));
            inTable = false;
            write(QStringLiteral("{\\pard %1\\par}\n").arg(rtfStyled(row, rtfEscape(row.cells.value(0)))));
            return;
        case ReportRow::GroupHeading:
        case ReportRow::GroupTotal:
            // One cell across the table.
            write(QStringLiteral("\\trowd\\trgaph60\\cellx%1\n\\pard\\intbl %2\\cell\n\\row\n")
                      .arg(columns * width)
                      .arg(rtfStyled(row, rtfEscape(row.cells.value(0)))));
            inTable = true;
            return;
        case ReportRow::Headings:
        case ReportRow::Detail:
            tableRow(row);
            return;
        }
    });
    if (inTable) write(QStringLiteral("\\pard\n"));
    write(QStringLiteral("}"));
}

QByteArray richTextBytes(const Document& document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeRichText(document, buffer);
    return bytes;
}

void exportDocument(const Document& document, ExportFormat format, const QString& path)
{
    QSaveFile file(path);
    QString reason;
    if (file.open(QIODevice::WriteOnly)) {
        try {
            switch (format) {
            case ExportFormat::Excel8: writeExcelWorkbook(document, ExcelVersion::Excel8, file); break;
            case ExportFormat::Excel5: writeExcelWorkbook(document, ExcelVersion::Excel5, file); break;
            case ExportFormat::RichText: writeRichText(document, file); break;
            }
            if (file.commit())
                return;
            reason = file.errorString();
        } catch (const vb::AppError& e) {
            reason = e.description(); // the file is left as it was
        }
    } else {
        reason = file.errorString();
    }
    throw vb::AppError(err::ExportFailed, QStringLiteral("The report could not be exported to %1: %2").arg(path, reason),
                       QStringLiteral("Report"));
}

} // namespace report
