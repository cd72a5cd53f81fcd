#include "platform/report/Export.h"

#include "platform/vb/AppError.h"

#include <QBuffer>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace report {

namespace {

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString rowStyle(const ReportRow& row)
{
    if (row.bold) return QStringLiteral("Bold");
    if (row.italic) return QStringLiteral("Italic");
    return {};
}

void writeStyle(QXmlStreamWriter& xml, const QString& id, const QString& fontAttribute)
{
    xml.writeStartElement(QStringLiteral("Style"));
    xml.writeAttribute(QStringLiteral("ss:ID"), id);
    xml.writeEmptyElement(QStringLiteral("Font"));
    xml.writeAttribute(fontAttribute, QStringLiteral("1"));
    xml.writeEndElement();
}

void writeCell(QXmlStreamWriter& xml, const QString& text, bool number = false, const QString& style = {})
{
    xml.writeStartElement(QStringLiteral("Cell"));
    if (!style.isEmpty()) xml.writeAttribute(QStringLiteral("ss:StyleID"), style);
    xml.writeStartElement(QStringLiteral("Data"));
    xml.writeAttribute(QStringLiteral("ss:Type"), number ? QStringLiteral("Number") : QStringLiteral("String"));
    xml.writeCharacters(text);
    xml.writeEndElement();
    xml.writeEndElement();
}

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

void writeSpreadsheet(const Document& d, QIODevice& out)
{
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    xml.writeStartElement(QStringLiteral("Workbook"));
    xml.writeDefaultNamespace(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"));
    xml.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"), QStringLiteral("ss"));
    xml.writeStartElement(QStringLiteral("Styles"));
    writeStyle(xml, QStringLiteral("Bold"), QStringLiteral("ss:Bold"));
    writeStyle(xml, QStringLiteral("Italic"), QStringLiteral("ss:Italic"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("Worksheet"));
    QString sheet = d.name.isEmpty() ? QStringLiteral("Report") : d.name.left(31);
    for (const QChar bad : {u'/', u'\\', u'?', u'*', u'[', u']', u':'}) sheet.replace(bad, u'_');
    xml.writeAttribute(QStringLiteral("ss:Name"), sheet);
    xml.writeStartElement(QStringLiteral("Table"));
    d.forEachRow([&](const ReportRow& row) {
        // A blank row sets the title apart from the table.
        if (row.kind == ReportRow::Headings) xml.writeEmptyElement(QStringLiteral("Row"));
        xml.writeStartElement(QStringLiteral("Row"));
        if (row.kind == ReportRow::Detail) {
            for (int c = 0; c < row.values.size(); ++c) {
                const QVariant& v = row.values[c];
                if (isNumber(v)) writeCell(xml, QString::number(v.toDouble(), 'g', 15), true);
                else writeCell(xml, row.cells.value(c));
            }
        } else {
            for (const QString& text : row.cells) writeCell(xml, text, false, rowStyle(row));
        }
        xml.writeEndElement();
    });
    xml.writeEndElement(); // Table
    xml.writeEndElement(); // Worksheet
    xml.writeEndElement(); // Workbook
    xml.writeEndDocument();
}

void writeRichText(const Document& d, QIODevice& out)
{
    auto write = [&](const QString& text) { out.write(text.toLatin1()); };
    write(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}}\\fs18\n"));
    const int columns = d.headings.size();
    const int width = columns > 0 ? 9600 / columns : 9600; // twips across a portrait page
    QString cellBounds;
    for (int c = 1; c <= columns; ++c) cellBounds += QStringLiteral("\\cellx%1").arg(c * width);
    bool inTable = false;
    d.forEachRow([&](const ReportRow& row) {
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
        case ReportRow::Detail: {
            QString r = QStringLiteral("\\trowd\\trgaph60") + cellBounds + u'\n';
            for (int c = 0; c < columns; ++c)
                r += QStringLiteral("\\pard\\intbl %1\\cell\n").arg(rtfStyled(row, rtfEscape(row.cells.value(c))));
            write(r + QStringLiteral("\\row\n"));
            inTable = true;
            return;
        }
        }
    });
    if (inTable) write(QStringLiteral("\\pard\n"));
    write(QStringLiteral("}"));
}

namespace {

QByteArray inMemory(const Document& document, void (*write)(const Document&, QIODevice&))
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    write(document, buffer);
    return bytes;
}

} // namespace

QByteArray spreadsheetBytes(const Document& document)
{
    return inMemory(document, writeSpreadsheet);
}

QByteArray richTextBytes(const Document& document)
{
    return inMemory(document, writeRichText);
}

void exportDocument(const Document& document, ExportFormat format, const QString& path)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        if (format == ExportFormat::Spreadsheet) writeSpreadsheet(document, file);
        else writeRichText(document, file);
        written = file.commit();
    }
    if (!written)
        throw vb::AppError(err::ExportFailed,
                           QStringLiteral("The report could not be exported to %1: %2").arg(path, file.errorString()),
                           QStringLiteral("Report"));
}

} // namespace report
