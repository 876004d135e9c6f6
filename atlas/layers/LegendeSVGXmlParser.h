#pragma once

#include <QFile>
#include <QMap>
#include <QString>

class QDomDocument;
class QDomElement;

// Reads a legend authored as SVG: top-level groups hold legend blocks, a block holds one
// sub-group per entry with its texts. The texts land in two tables keyed by the ids the
// author gave; the tables are never cleared, so a second file adds to the first.
//
// Also home of the one rule every legend text passes before it is shown (cleanText).
class LegendeSVGXmlParser
{
public:
    LegendeSVGXmlParser();

    // False when the file cannot be opened, is not XML or is no SVG document.
    bool readXmlFile(const QString &path);
    // Checks the root tag ("svg" exactly) and reads the groups; on a wrong root sets
    // `errorText` and answers false.
    bool loadContents(const QDomDocument *document, QString &errorText);
    void parseSvgElement(const QDomElement &root);
    // Reads one legend block; `key` is the block key of its top-level group, or empty to
    // use the block's own id.
    void parseGroupElement(const QDomElement &group, const QString &key);

    // Markers and spacing rules of legend texts: white space collapsed, a blank before
    // "(" and after a comma between words, "-und" split, square units, line breaks,
    // graphic placeholders and the estimates sign.
    static QString cleanText(const QString &text);

    // Block key -> entry id -> text; a block's heading stands under its first entry id's
    // first character followed by "000", its text ending in "~".
    const QMap<QString, QMap<QString, QString>> &groupTable() const { return m_groupTable; }
    // Entry id -> text over all blocks.
    const QMap<QString, QString> &textTable() const { return m_textTable; }
    int childCount() const { return m_childCount; }

private:
    QMap<QString, QMap<QString, QString>> m_groupTable;
    QMap<QString, QString> m_textTable;
    QFile m_file;
    int m_childCount = 0;
};
