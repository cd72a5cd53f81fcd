#pragma once
// The rows of the first worksheet of a spreadsheet export, as cell texts.
#include <QByteArray>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

inline QVector<QStringList> spreadsheetRows(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    QVector<QStringList> rows;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"Row") rows.append(QStringList());
        else if (xml.name() == u"Data" && !rows.isEmpty()) rows.last().append(xml.readElementText());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return rows;
}
