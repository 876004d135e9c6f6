#include "CatalogueFileReader.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>

namespace {

using Entry = CatalogueEntryElements;

const QLatin1String kRoot("hrz");
const QLatin1String kImpressum("impressum");
const QLatin1String kBasis("basis");
const QLatin1String kKarte("karte");
const QLatin1String kBild("bild");
const QLatin1String kKartentyp("V1DIGI_Kartentyp");
const QLatin1String kStichwort("stichwort");
const QLatin1String kGroup("ueberblendgruppe");
const QLatin1String kTheme("ThemaTKS");
const QLatin1String kSubTheme("UnterthemaTKS");
const QLatin1String kAnzahl("anzahl");
const QLatin1String kTyp("typ");
const QLatin1String kPosition("position");
const QLatin1String kCode("code");

int fieldOf(const QStringRef &name)
{
    static const QVector<QLatin1String> names = [] {
        QVector<QLatin1String> list;
        for (int f = 0; f < Entry::FieldCount; ++f)
            list << QLatin1String(Entry::fieldName(f));
        return list;
    }();
    for (int f = 0; f < Entry::FieldCount; ++f) {
        if (name == names.at(f))
            return f;
    }
    return -1;
}

// The document model drops a run of character data that holds nothing but white space
// (in the wide sense of QChar::isSpace); a CDATA section it keeps whole.
bool droppedByDocument(const QXmlStreamReader &xml)
{
    if (xml.isCDATA())
        return false;
    for (const QChar c : xml.text()) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// The catalogue's names are ASCII without a namespace prefix. The streaming read takes
// some control characters into a name where the document model rejects the file, and the
// document model finds an element by the name without its prefix; a name with any other
// character leaves the decision to the document model.
bool plainName(const QStringRef &name)
{
    for (const QChar c : name) {
        if (c.unicode() >= 0x80 || c == QLatin1Char(':'))
            return false;
    }
    return true;
}

bool plainNames(const QXmlStreamReader &xml)
{
    if (!plainName(xml.qualifiedName()))
        return false;
    for (const QXmlStreamAttribute &attribute : xml.attributes()) {
        if (!plainName(attribute.qualifiedName()))
            return false;
    }
    return true;
}

// A character reference beyond the 16-bit range, which the document model reads
// differently from a streaming read.
bool hasWideCharacterReference(const QByteArray &bytes)
{
    const char *const begin = bytes.constData();
    const char *const end = begin + bytes.size();
    for (const char *amp = begin; (amp = static_cast<const char *>(std::memchr(amp, '&', size_t(end - amp))));) {
        const int at = int(amp - begin);
        ++amp;
        if (at + 1 >= bytes.size() || bytes.at(at + 1) != '#')
            continue;
        int i = at + 2;
        const bool hex = i < bytes.size() && bytes.at(i) == 'x';
        if (hex)
            ++i;
        int digits = 0;
        qint64 value = 0;
        for (; i < bytes.size() && digits < 12; ++i, ++digits) {
            const char c = bytes.at(i);
            const int digit = c >= '0' && c <= '9' ? c - '0'
                : hex && c >= 'a' && c <= 'f'      ? c - 'a' + 10
                : hex && c >= 'A' && c <= 'F'      ? c - 'A' + 10
                                                   : -1;
            if (digit < 0)
                break;
            value = value * (hex ? 16 : 10) + digit;
        }
        if (digits >= 12 || value > 0xFFFF)
            return true;
    }
    return false;
}

// An element open in the streaming pass and where its text goes, if anywhere: a string
// that stays in place while the element is open, or an item of a list that may grow
// meanwhile (by list and index).
struct Open
{
    QString *text = nullptr;
    QStringList *list = nullptr;
    QVector<Entry::Coded> *coded = nullptr;
    QString Entry::BlendGroup::*groupPart = nullptr;
    int index = -1;
    int group = -1; // for a "ueberblendgruppe": its index, for its direct children
    bool entry = false;
    QString collected;

    bool collects() const { return text || list || coded || groupPart; }
};

} // namespace

void CatalogueFileReader::clear()
{
    m_impressum.clear();
    m_basis.clear();
    m_entries.clear();
}

bool CatalogueFileReader::read(const QByteArray &bytes)
{
    clear();
    if (!hasWideCharacterReference(bytes)) {
        switch (readStream(bytes)) {
        case Stream::Read:
            return true;
        case Stream::NoCatalogue:
            clear();
            return false;
        case Stream::NeedsDocument:
            break;
        }
    }
    clear();
    return readDocument(bytes);
}

CatalogueFileReader::Stream CatalogueFileReader::readStream(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    // The document model keeps a carriage return in text where a streaming read turns it
    // (and a following line feed) into a line feed: a line feed in a text that counts
    // could have been either.
    const bool carriageReturns = std::memchr(bytes.constData(), '\r', size_t(bytes.size())) != nullptr;
    QVector<Open> open;
    bool rootSeen = false;
    bool impressumSeen = false;
    bool basisSeen = false;
    bool fieldSeen[Entry::FieldCount] = {};
    QVector<bool> groupPartSeen;
    Entry *entry = nullptr;

    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (!plainNames(xml))
                return Stream::NeedsDocument;
            const QStringRef name = xml.qualifiedName();
            Open element;
            if (open.isEmpty()) {
                // A second root is an error the stream reports next.
                if (rootSeen)
                    return Stream::NeedsDocument;
                if (name != kRoot)
                    return Stream::NoCatalogue;
                rootSeen = true;
            } else if (open.size() == 1) {
                if (name == kKarte || name == kBild) {
                    m_entries.append(Entry());
                    entry = &m_entries.last();
                    element.entry = true;
                    std::fill(std::begin(fieldSeen), std::end(fieldSeen), false);
                } else if (name == kImpressum && !impressumSeen) {
                    impressumSeen = true;
                    element.text = &m_impressum;
                } else if (name == kBasis && !basisSeen) {
                    basisSeen = true;
                    element.text = &m_basis;
                }
            } else if (entry) {
                const Open &parent = open.last();
                const int field = parent.entry ? fieldOf(name) : -1;
                const int part = parent.group < 0 ? -1 : name == kAnzahl ? 0 : name == kTyp ? 1 : name == kPosition ? 2 : -1;
                if (field >= 0 && !fieldSeen[field]) {
                    fieldSeen[field] = true;
                    element.text = &entry->fields[field];
                } else if (part >= 0 && !groupPartSeen.at(3 * parent.group + part)) {
                    static QString Entry::BlendGroup::*const parts[] = {&Entry::BlendGroup::anzahl, &Entry::BlendGroup::typ,
                                                                        &Entry::BlendGroup::position};
                    groupPartSeen[3 * parent.group + part] = true;
                    element.groupPart = parts[part];
                    element.index = parent.group;
                } else if (name == kKartentyp || name == kStichwort) {
                    element.list = name == kKartentyp ? &entry->kartentypen : &entry->stichworte;
                    element.index = element.list->size();
                    element.list->append(QString());
                } else if (name == kTheme || name == kSubTheme) {
                    const QStringRef code = xml.attributes().value(kCode);
                    // The document model keeps a tab or line break of an attribute value
                    // that a streaming read turns into a blank.
                    if (code.contains(QLatin1Char(' ')))
                        return Stream::NeedsDocument;
                    element.coded = name == kTheme ? &entry->themes : &entry->subThemes;
                    element.index = element.coded->size();
                    element.coded->append({code.toString(), QString()});
                } else if (name == kGroup) {
                    element.group = entry->groups.size();
                    entry->groups.append(Entry::BlendGroup());
                    groupPartSeen.resize(3 * entry->groups.size());
                    std::fill(groupPartSeen.end() - 3, groupPartSeen.end(), false);
                }
            }
            open.append(element);
            break;
        }
        case QXmlStreamReader::Characters:
            if (droppedByDocument(xml))
                break;
            // An element's text is all the text inside it, that of its child elements too.
            for (Open &element : open) {
                if (!element.collects())
                    continue;
                if (carriageReturns && xml.text().contains(QLatin1Char('\n')))
                    return Stream::NeedsDocument;
                element.collected += xml.text();
            }
            break;
        case QXmlStreamReader::EndElement: {
            Open element = open.takeLast();
            if (element.text)
                *element.text = std::move(element.collected);
            else if (element.list)
                (*element.list)[element.index] = std::move(element.collected);
            else if (element.coded)
                (*element.coded)[element.index].text = std::move(element.collected);
            else if (element.groupPart)
                entry->groups[element.index].*element.groupPart = std::move(element.collected);
            if (element.entry)
                entry = nullptr;
            break;
        }
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::Invalid:
            return Stream::NeedsDocument;
        default:
            break;
        }
    }
    return xml.hasError() || !rootSeen ? Stream::NeedsDocument : Stream::Read;
}

bool CatalogueFileReader::readDocument(const QByteArray &bytes)
{
    QDomDocument document;
    if (!document.setContent(bytes, true) || document.documentElement().tagName() != kRoot)
        return false;
    const QDomElement root = document.documentElement();
    m_impressum = root.firstChildElement(kImpressum).text();
    m_basis = root.firstChildElement(kBasis).text();
    for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        if (element.tagName() == kKarte || element.tagName() == kBild)
            m_entries.append(fromElement(element));
    }
    return true;
}

CatalogueEntryElements CatalogueFileReader::fromElement(const QDomElement &element)
{
    Entry entry;
    for (int f = 0; f < Entry::FieldCount; ++f)
        entry.fields[f] = element.firstChildElement(QLatin1String(Entry::fieldName(f))).text();
    // Every element of a name at any depth, in document order.
    const auto each = [&element](const QString &tag, const auto &take) {
        const QDomNodeList nodes = element.elementsByTagName(tag);
        for (int i = 0; i < nodes.size(); ++i)
            take(nodes.at(i).toElement());
    };
    each(kKartentyp, [&entry](const QDomElement &e) { entry.kartentypen << e.text(); });
    each(kStichwort, [&entry](const QDomElement &e) { entry.stichworte << e.text(); });
    each(kGroup, [&entry](const QDomElement &e) {
        entry.groups.append({e.firstChildElement(kAnzahl).text(), e.firstChildElement(kTyp).text(),
                             e.firstChildElement(kPosition).text()});
    });
    each(kTheme, [&entry](const QDomElement &e) { entry.themes.append({e.attribute(kCode), e.text()}); });
    each(kSubTheme, [&entry](const QDomElement &e) { entry.subThemes.append({e.attribute(kCode), e.text()}); });
    return entry;
}
