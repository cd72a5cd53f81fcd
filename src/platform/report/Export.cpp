#include "platform/report/Export.h"

#include "platform/vb/AppError.h"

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

void writeTextRow(QXmlStreamWriter& xml, const QString& text, const QString& style = {})
{
    xml.writeStartElement(QStringLiteral("Row"));
    writeCell(xml, text, false, style);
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

} // namespace

QByteArray spreadsheetBytes(const Document& d)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    xml.writeStartElement(QStringLiteral("Workbook"));
    xml.writeDefaultNamespace(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"));
    xml.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"), QStringLiteral("ss"));
    xml.writeStartElement(QStringLiteral("Styles"));
    xml.writeStartElement(QStringLiteral("Style"));
    xml.writeAttribute(QStringLiteral("ss:ID"), QStringLiteral("Bold"));
    xml.writeEmptyElement(QStringLiteral("Font"));
    xml.writeAttribute(QStringLiteral("ss:Bold"), QStringLiteral("1"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("Worksheet"));
    QString sheet = d.name.isEmpty() ? QStringLiteral("Report") : d.name.left(31);
    for (const QChar bad : {u'/', u'\\', u'?', u'*', u'[', u']', u':'}) sheet.replace(bad, u'_');
    xml.writeAttribute(QStringLiteral("ss:Name"), sheet);
    xml.writeStartElement(QStringLiteral("Table"));
    for (const QString& line : d.headerLines)
        if (!line.trimmed().isEmpty()) writeTextRow(xml, line, QStringLiteral("Bold"));
    if (!d.headings.isEmpty()) {
        xml.writeEmptyElement(QStringLiteral("Row"));
        xml.writeStartElement(QStringLiteral("Row"));
        for (const QString& h : d.headings) writeCell(xml, h, false, QStringLiteral("Bold"));
        xml.writeEndElement();
    }
    for (int r = 0; r < d.values.size(); ++r) {
        xml.writeStartElement(QStringLiteral("Row"));
        for (int c = 0; c < d.values[r].size(); ++c) {
            const QVariant& v = d.values[r][c];
            if (isNumber(v)) writeCell(xml, QString::number(v.toDouble(), 'g', 15), true);
            else writeCell(xml, d.cells[r].value(c));
        }
        xml.writeEndElement();
    }
    for (const QString& line : d.summaryLines)
        if (!line.trimmed().isEmpty()) writeTextRow(xml, line, QStringLiteral("Bold"));
    xml.writeEndElement(); // Table
    xml.writeEndElement(); // Worksheet
    xml.writeEndElement(); // Workbook
    xml.writeEndDocument();
    return bytes;
}

QByteArray richTextBytes(const Document& d)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}}\\fs18\n");
    for (const QString& line : d.headerLines)
        if (!line.trimmed().isEmpty()) rtf += QStringLiteral("{\\pard\\b %1\\par}\n").arg(rtfEscape(line));
    const int columns = d.headings.size();
    if (columns > 0) {
        const int width = 9600 / columns; // twips across a portrait page
        auto row = [&](const QStringList& cells, bool bold) {
            QString r = QStringLiteral("\\trowd\\trgaph60");
            for (int c = 1; c <= columns; ++c) r += QStringLiteral("\\cellx%1").arg(c * width);
            r += u'\n';
            for (int c = 0; c < columns; ++c)
                r += QStringLiteral("\\pard\\intbl%1 %2\\cell\n").arg(bold ? QStringLiteral("\\b") : QString(),
                                                                     rtfEscape(cells.value(c)) +
                                                                         (bold ? QStringLiteral("\\b0") : QString()));
            return r + QStringLiteral("\\row\n");
        };
        rtf += row(d.headings, true);
        for (const QStringList& cells : d.cells) rtf += row(cells, false);
        rtf += QStringLiteral("\\pard\n");
    }
    for (const QString& line : d.summaryLines)
        if (!line.trimmed().isEmpty()) rtf += QStringLiteral("{\\pard\\b %1\\par}\n").arg(rtfEscape(line));
    rtf += u'}';
    return rtf.toLatin1();
}

void exportDocument(const Document& document, ExportFormat format, const QString& path)
{
    QSaveFile file(path);
    const QByteArray bytes = format == ExportFormat::Spreadsheet ? spreadsheetBytes(document) : richTextBytes(document);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw vb::AppError(err::ExportFailed,
                           QStringLiteral("The report could not be exported to %1: %2").arg(path, file.errorString()),
                           QStringLiteral("Report"));
}

} // namespace report
