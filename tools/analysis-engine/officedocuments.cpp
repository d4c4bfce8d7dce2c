#include "officedocuments.h"

#include "ziparchive.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVector>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <vector>

namespace vaj::dizez {

namespace {

// How text read from markup is set apart, weakest first: the strongest break asked for between
// two pieces of text is the one written, so that empty paragraphs and cells leave no gaps.
enum class Break { None, Space, Tab, Line, Paragraph };

// Text gathered piece by piece, clean, with its size as the driver counts it; full once it holds
// more than can be sent.
class TextBuilder
{
public:
    explicit TextBuilder(qint64 maxBytes)
        : m_max(maxBytes)
    {
    }

    void add(const QString& piece)
    {
        if (piece.isEmpty() || full())
            return;
        const QString clean = cleanText(piece);
        if (!m_text.isEmpty())
            m_text += separator();
        m_pending = Break::None;
        m_text += clean;
        m_bytes += encodedSize(clean);
        ++m_pieces;
    }
    void separate(Break kind) { m_pending = std::max(m_pending, kind); }
    // A table's cell: its own paragraphs' breaks give way to the tab that ends it, but a cell
    // without text keeps the break before it (the end of the row above).
    void openCell() { m_cells.push_back({ m_pieces, m_pending }); }
    void closeCell()
    {
        if (m_cells.isEmpty())
            return;
        const Cell cell = m_cells.takeLast();
        m_pending = cell.pieces < m_pieces ? Break::Tab : std::max(cell.pendingBefore, Break::Tab);
    }
    bool full() const { return m_bytes > m_max; }
    bool isEmpty() const { return m_text.isEmpty(); }
    QString take() { return std::move(m_text); }

private:
    QString separator() const
    {
        switch (m_pending) {
        case Break::None:
            return QString();
        case Break::Space:
            return QStringLiteral(" ");
        case Break::Tab:
            return QStringLiteral("\t");
        case Break::Line:
            return QStringLiteral("\n");
        case Break::Paragraph:
            return QStringLiteral("\n\n");
        }
        return QString();
    }

    qint64 m_max;
    qint64 m_bytes = 0;
    qint64 m_pieces = 0;
    QString m_text;
    Break m_pending = Break::None;
    struct Cell
    {
        qint64 pieces; // pieces of text before the cell
        Break pendingBefore;
    };
    QVector<Cell> m_cells;
};

// A reader of one XML part: told of each element's start and end and of the text between.
class XmlVisitor
{
public:
    virtual ~XmlVisitor() = default;
    virtual void start(const QXmlStreamReader&) { }
    virtual void end(const QXmlStreamReader&) { }
    virtual void characters(const QXmlStreamReader&) { }
    // True when nothing more is wanted of the part.
    virtual bool done() const { return false; }
};

enum class XmlOutcome { Complete, Cut, Broken };

struct XmlWalk
{
    XmlOutcome outcome = XmlOutcome::Complete;
    QString error;
};

QString attribute(const QXmlStreamReader& reader, QLatin1String localName)
{
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        if (attribute.name() == localName)
            return attribute.value().toString();
    }
    return QString();
}

// The relationship id an element names a part by (a slide's element has an "id" of its own too).
QString relationshipId(const QXmlStreamReader& reader)
{
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        if (attribute.name() == QLatin1String("id")
            && attribute.namespaceUri().endsWith(QLatin1String("relationships")))
            return attribute.value().toString();
    }
    return QString();
}

// Walks a part's elements, never deeper than the limit: the reader keeps a record per open
// element, and a file of nothing but nested elements would make it hold millions. A part that
// declares entities is refused: no office format needs them, and their expansions multiply.
XmlWalk walkXml(const QByteArray& xml, bool inputCut, int maxDepth, XmlVisitor& visitor)
{
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        if (visitor.done())
            return { XmlOutcome::Cut, QString() };
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (reader.text().contains(QLatin1String("<!ENTITY")))
                return { XmlOutcome::Broken, QStringLiteral("the XML declares entities") };
            break;
        case QXmlStreamReader::StartElement:
            if (++depth > maxDepth)
                return { XmlOutcome::Cut, QStringLiteral("elements nested too deep") };
            visitor.start(reader);
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            visitor.end(reader);
            break;
        case QXmlStreamReader::Characters:
            visitor.characters(reader);
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        // A part cut at the budget ends in the middle of its markup.
        if (inputCut)
            return { XmlOutcome::Cut, QString() };
        return { XmlOutcome::Broken, reader.errorString() };
    }
    return { inputCut ? XmlOutcome::Cut : XmlOutcome::Complete, QString() };
}

// One package being read: its archive, the parts read so far, the text and whether it was cut.
class Package
{
public:
    Package(const OfficeLimits& limits, qint64 maxBytes)
        : limits(limits)
        , archive(limits.unpackedBytes, limits.partBytes)
        , text(maxBytes)
    {
    }

    // A part walked whole or in part; false with the error when it is missing, unreadable or
    // broken. A part beyond the count of parts, or read when the budget is spent, counts as cut.
    bool walk(const QString& name, XmlVisitor& visitor)
    {
        QByteArray bytes;
        bool inputCut = false;
        if (!readPart(name, bytes, inputCut))
            return false;
        const XmlWalk walked = walkXml(bytes, inputCut, limits.xmlDepth, visitor);
        if (walked.outcome == XmlOutcome::Broken) {
            error = QStringLiteral("%1 is damaged: %2").arg(name, walked.error);
            return false;
        }
        if (walked.outcome == XmlOutcome::Cut)
            cut = true;
        return true;
    }

    bool readPart(const QString& name, QByteArray& bytes, bool& inputCut)
    {
        if (partsRead >= limits.parts || archive.spent()) {
            cut = true;
            bytes.clear();
            inputCut = true;
            return true;
        }
        ++partsRead;
        ZipArchive::Part part = archive.read(name);
        if (!part.ok) {
            error = part.error;
            return false;
        }
        inputCut = part.cut;
        cut = cut || part.cut;
        bytes = std::move(part.bytes);
        return true;
    }

    bool stopped() const { return text.full() || partsRead >= limits.parts || archive.spent(); }

    const OfficeLimits limits;
    ZipArchive archive;
    TextBuilder text;
    QVariantMap properties;
    QString error;
    bool cut = false;
    int partsRead = 0;
};

Extraction failure(const QString& error)
{
    Extraction result;
    result.error = error;
    return result;
}

Extraction finish(Package& package)
{
    Extraction result;
    result.ok = true;
    result.cut = package.cut || package.stopped();
    result.text = package.text.take();
    result.properties = package.properties;
    return result;
}

QString isoDate(const QString& text)
{
    const QDateTime date = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    return date.isValid() ? date.toUTC().toString(Qt::ISODateWithMs) : QString();
}

// ----- Office Open XML -----

struct Relationship
{
    QString id;
    QString type;
    QString target; // the part's name in the archive
};

// The name of a part a relationship of a part names: relative to the part's folder, or from the
// package's root with a leading slash; never outside the package.
QString resolvePart(const QString& source, const QString& target)
{
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    const int slash = int(source.lastIndexOf(QLatin1Char('/')));
    const QString joined = decoded.startsWith(QLatin1Char('/'))
        ? decoded.mid(1)
        : (slash >= 0 ? source.left(slash + 1) : QString()) + decoded;
    const QString clean = QDir::cleanPath(joined);
    if (clean.isEmpty() || clean == QLatin1String(".") || clean.startsWith(QLatin1String("../"))
        || clean == QLatin1String(".."))
        return QString();
    return clean;
}

class RelationshipsVisitor : public XmlVisitor
{
public:
    explicit RelationshipsVisitor(const QString& source)
        : m_source(source)
    {
    }
    void start(const QXmlStreamReader& reader) override
    {
        if (reader.name() != QLatin1String("Relationship"))
            return;
        if (attribute(reader, QLatin1String("TargetMode"))
                .compare(QLatin1String("External"), Qt::CaseInsensitive)
            == 0)
            return;
        const QString target = resolvePart(m_source, attribute(reader, QLatin1String("Target")));
        if (!target.isEmpty())
            relationships.append(
                { attribute(reader, QLatin1String("Id")), attribute(reader, QLatin1String("Type")), target });
    }
    QList<Relationship> relationships;

private:
    QString m_source;
};

// The relationships of a part (of the package itself for an empty name); none when it has none.
QList<Relationship> relationshipsOf(Package& package, const QString& part)
{
    const int slash = int(part.lastIndexOf(QLatin1Char('/')));
    const QString rels
        = part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
    RelationshipsVisitor visitor(part);
    if (!package.archive.contains(rels) || !package.walk(rels, visitor))
        return {};
    return visitor.relationships;
}

// A relationship's type is a URI whose last segment names the kind (the transitional and the
// strict forms differ before it).
bool hasKind(const Relationship& relationship, QLatin1String kind)
{
    return relationship.type.endsWith(QLatin1Char('/') + kind);
}

QString partOfKind(const QList<Relationship>& relationships, QLatin1String kind)
{
    for (const Relationship& relationship : relationships) {
        if (hasKind(relationship, kind))
            return relationship.target;
    }
    return QString();
}

// Markup-compatible files hold an alternative for older readers after the content: the same
// text again.
bool isFallback(const QXmlStreamReader& reader)
{
    return reader.name() == QLatin1String("Fallback");
}

// Paragraphs, runs and tables: a paragraph a line, table cells apart by tabs. Word processing
// markup and slides' (DrawingML) share that shape under the same names; word processing adds tabs,
// carriage returns and non-breaking hyphens in its runs. Paragraph and run properties hold tab
// stops and no text.
class RunsVisitor : public XmlVisitor
{
public:
    enum class Markup { Word, Slide };

    RunsVisitor(TextBuilder& text, Markup markup)
        : m_text(text)
        , m_word(markup == Markup::Word)
    {
    }
    void start(const QXmlStreamReader& reader) override
    {
        const QStringRef name = reader.name();
        if (m_skip > 0 || isFallback(reader) || name == QLatin1String("pPr")
            || name == QLatin1String("rPr")) {
            ++m_skip;
            return;
        }
        if (name == QLatin1String("t"))
            m_inText = true;
        else if (m_word && name == QLatin1String("tab"))
            m_text.separate(Break::Tab);
        else if (name == QLatin1String("br") || (m_word && name == QLatin1String("cr")))
            m_text.separate(Break::Line);
        else if (m_word && name == QLatin1String("noBreakHyphen"))
            m_text.add(QStringLiteral("-"));
        else if (name == QLatin1String("tc"))
            m_text.openCell();
    }
    void end(const QXmlStreamReader& reader) override
    {
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        const QStringRef name = reader.name();
        if (name == QLatin1String("t"))
            m_inText = false;
        else if (name == QLatin1String("p") || name == QLatin1String("tr"))
            m_text.separate(Break::Line);
        else if (name == QLatin1String("tc"))
            m_text.closeCell();
    }
    void characters(const QXmlStreamReader& reader) override
    {
        if (m_inText && m_skip == 0)
            m_text.add(reader.text().toString());
    }
    bool done() const override { return m_text.full(); }

private:
    TextBuilder& m_text;
    const bool m_word;
    int m_skip = 0;
    bool m_inText = false;
};

// A spreadsheet's shared strings: each item's text, its phonetic guides left out.
class SharedStringsVisitor : public XmlVisitor
{
public:
    explicit SharedStringsVisitor(qint64 maxBytes)
        : m_max(maxBytes)
    {
    }
    void start(const QXmlStreamReader& reader) override
    {
        const QStringRef name = reader.name();
        if (name == QLatin1String("si"))
            m_current.clear();
        else if (name == QLatin1String("rPh"))
            ++m_phonetic;
        else if (name == QLatin1String("t"))
            m_inText = true;
    }
    void end(const QXmlStreamReader& reader) override
    {
        const QStringRef name = reader.name();
        if (name == QLatin1String("si")) {
            // An item costs its record besides its text, also when it is empty.
            m_bytes += encodedSize(m_current) + qint64(sizeof(QString)) * 2;
            strings.push_back(m_current);
        } else if (name == QLatin1String("rPh")) {
            --m_phonetic;
        } else if (name == QLatin1String("t")) {
            m_inText = false;
        }
    }
    void characters(const QXmlStreamReader& reader) override
    {
        if (m_inText && m_phonetic == 0)
            m_current += reader.text();
    }
    // Strings beyond what could ever be sent are of no use (an empty item costs a few bytes of
    // markup and a string's record here).
    bool done() const override { return m_bytes > m_max; }

    std::vector<QString> strings;

private:
    qint64 m_max;
    qint64 m_bytes = 0;
    QString m_current;
    int m_phonetic = 0;
    bool m_inText = false;
};

// A worksheet: a row a line, its cells' values apart by tabs; a shared string by its number.
class SheetVisitor : public XmlVisitor
{
public:
    SheetVisitor(TextBuilder& text, const std::vector<QString>& strings)
        : m_text(text)
        , m_strings(strings)
    {
    }
    void start(const QXmlStreamReader& reader) override
    {
        const QStringRef name = reader.name();
        if (name == QLatin1String("c")) {
            m_type = attribute(reader, QLatin1String("t"));
            m_value.clear();
            m_text.openCell();
        } else if (name == QLatin1String("rPh")) {
            ++m_phonetic;
        } else if (name == QLatin1String("v") || name == QLatin1String("t")) {
            m_inValue = true;
        }
    }
    void end(const QXmlStreamReader& reader) override
    {
        const QStringRef name = reader.name();
        if (name == QLatin1String("c")) {
            if (m_type == QLatin1String("s")) {
                bool ok = false;
                const qulonglong index = m_value.trimmed().toULongLong(&ok);
                m_value = ok && index < m_strings.size() ? m_strings[index] : QString();
            }
            m_text.add(m_value);
            m_text.closeCell();
        } else if (name == QLatin1String("row")) {
            m_text.separate(Break::Line);
        } else if (name == QLatin1String("rPh")) {
            --m_phonetic;
        } else if (name == QLatin1String("v") || name == QLatin1String("t")) {
            m_inValue = false;
        }
    }
    void characters(const QXmlStreamReader& reader) override
    {
        if (m_inValue && m_phonetic == 0)
            m_value += reader.text();
    }
    bool done() const override { return m_text.full(); }

private:
    TextBuilder& m_text;
    const std::vector<QString>& m_strings;
    QString m_type;
    QString m_value;
    int m_phonetic = 0;
    bool m_inValue = false;
};

// The parts listed by an element naming each with a relationship id (slides, sheets), in order.
class ListedPartsVisitor : public XmlVisitor
{
public:
    explicit ListedPartsVisitor(QLatin1String element)
        : m_element(element)
    {
    }
    void start(const QXmlStreamReader& reader) override
    {
        if (reader.name() == m_element)
            ids.append(relationshipId(reader));
    }
    QStringList ids;

private:
    QLatin1String m_element;
};

// The values of the named elements, each its text, the first of each kept.
class FieldsVisitor : public XmlVisitor
{
public:
    explicit FieldsVisitor(QStringList names)
        : m_names(std::move(names))
    {
    }
    void start(const QXmlStreamReader& reader) override
    {
        m_current = m_names.contains(reader.name().toString()) ? reader.name().toString() : QString();
        // OpenDocument says its page count as an attribute.
        const QString pages = attribute(reader, QLatin1String("page-count"));
        if (!pages.isEmpty() && !values.contains(QStringLiteral("page-count")))
            values.insert(QStringLiteral("page-count"), pages);
    }
    void end(const QXmlStreamReader&) override { m_current.clear(); }
    void characters(const QXmlStreamReader& reader) override
    {
        if (!m_current.isEmpty() && !values.contains(m_current))
            values.insert(m_current, reader.text().toString().trimmed());
    }
    QHash<QString, QString> values;

private:
    QStringList m_names;
    QString m_current;
};

void setProperties(Package& package, const QString& author, const QString& created, const QString& pages)
{
    if (!author.trimmed().isEmpty())
        package.properties.insert(QStringLiteral("author"), author.trimmed());
    const QString date = isoDate(created);
    if (!date.isEmpty())
        package.properties.insert(QStringLiteral("documentDate"), date);
    bool ok = false;
    const int count = pages.toInt(&ok);
    if (ok && count > 0)
        package.properties.insert(QStringLiteral("pageCount"), count);
}

enum class OoxmlKind { Word, Spreadsheet, Presentation };

// The document's main part: the package's office-document relationship, else where every
// producer puts it.
QString mainPart(const QList<Relationship>& packageRelationships, OoxmlKind kind)
{
    const QString part = partOfKind(packageRelationships, QLatin1String("officeDocument"));
    if (!part.isEmpty())
        return part;
    switch (kind) {
    case OoxmlKind::Word:
        return QStringLiteral("word/document.xml");
    case OoxmlKind::Spreadsheet:
        return QStringLiteral("xl/workbook.xml");
    case OoxmlKind::Presentation:
        return QStringLiteral("ppt/presentation.xml");
    }
    return QString();
}

// Headers and footers of several sections are often the same text: each is written once.
bool readWordParts(Package& package, const QStringList& parts, QSet<QString>& seen)
{
    for (const QString& part : parts) {
        if (package.stopped())
            return true;
        TextBuilder piece(maxEncodedTextBytes);
        RunsVisitor visitor(piece, RunsVisitor::Markup::Word);
        if (package.archive.contains(part) && !package.walk(part, visitor))
            return false;
        const QString text = piece.take().trimmed();
        if (text.isEmpty() || seen.contains(text))
            continue;
        seen.insert(text);
        package.text.separate(Break::Paragraph);
        package.text.add(text);
    }
    return true;
}

bool readWord(Package& package, const QString& main)
{
    const QList<Relationship> relationships = relationshipsOf(package, main);
    QStringList headers, notes, footers;
    for (const Relationship& relationship : relationships) {
        if (hasKind(relationship, QLatin1String("header")))
            headers.append(relationship.target);
        else if (hasKind(relationship, QLatin1String("footer")))
            footers.append(relationship.target);
        else if (hasKind(relationship, QLatin1String("footnotes"))
            || hasKind(relationship, QLatin1String("endnotes")))
            notes.append(relationship.target);
    }
    QSet<QString> seen;
    // The letterhead first, as it stands on the first page.
    if (!readWordParts(package, headers, seen))
        return false;
    package.text.separate(Break::Paragraph);
    RunsVisitor body(package.text, RunsVisitor::Markup::Word);
    if (!package.walk(main, body))
        return false;
    return readWordParts(package, notes, seen) && readWordParts(package, footers, seen);
}

QHash<QString, QString> targetsById(const QList<Relationship>& relationships)
{
    QHash<QString, QString> targets;
    for (const Relationship& relationship : relationships)
        targets.insert(relationship.id, relationship.target);
    return targets;
}

// The parts a list names by relationship id (sheets, slides), in order, each after a blank line;
// ids naming no part in the archive are passed over. False with the package's error when a part
// cannot be read.
bool readListedParts(Package& package, const QList<Relationship>& relationships, const QStringList& ids,
    const std::function<bool(const QString& part)>& read)
{
    const QHash<QString, QString> targets = targetsById(relationships);
    for (const QString& id : ids) {
        const QString part = targets.value(id);
        if (package.stopped())
            break;
        if (part.isEmpty() || !package.archive.contains(part))
            continue;
        package.text.separate(Break::Paragraph);
        if (!read(part))
            return false;
    }
    return true;
}

bool readSpreadsheet(Package& package, const QString& main)
{
    const QList<Relationship> relationships = relationshipsOf(package, main);
    ListedPartsVisitor sheets(QLatin1String("sheet"));
    if (!package.walk(main, sheets))
        return false;
    SharedStringsVisitor strings(maxEncodedTextBytes);
    const QString stringsPart = partOfKind(relationships, QLatin1String("sharedStrings"));
    if (!stringsPart.isEmpty() && package.archive.contains(stringsPart)
        && !package.walk(stringsPart, strings))
        return false;
    return readListedParts(package, relationships, sheets.ids, [&](const QString& part) {
        SheetVisitor sheet(package.text, strings.strings);
        return package.walk(part, sheet);
    });
}

bool readPresentation(Package& package, const QString& main)
{
    const QList<Relationship> relationships = relationshipsOf(package, main);
    ListedPartsVisitor slides(QLatin1String("sldId"));
    if (!package.walk(main, slides))
        return false;
    // A single slide's package has the slide itself as its main part.
    if (slides.ids.isEmpty()) {
        RunsVisitor slide(package.text, RunsVisitor::Markup::Slide);
        return package.walk(main, slide);
    }
    return readListedParts(package, relationships, slides.ids, [&](const QString& part) {
        RunsVisitor slide(package.text, RunsVisitor::Markup::Slide);
        return package.walk(part, slide);
    });
}

Extraction ooxmlText(Package& package, OoxmlKind kind)
{
    const QList<Relationship> packageRelationships = relationshipsOf(package, QString());
    if (!package.error.isEmpty())
        return failure(package.error);
    const QString main = mainPart(packageRelationships, kind);
    if (!package.archive.contains(main))
        return failure(QStringLiteral("the document's main part %1 is missing").arg(main));
    bool read = false;
    switch (kind) {
    case OoxmlKind::Word:
        read = readWord(package, main);
        break;
    case OoxmlKind::Spreadsheet:
        read = readSpreadsheet(package, main);
        break;
    case OoxmlKind::Presentation:
        read = readPresentation(package, main);
        break;
    }
    if (!read)
        return failure(package.error);
    const QString core = partOfKind(packageRelationships, QLatin1String("core-properties"));
    const QString app = partOfKind(packageRelationships, QLatin1String("extended-properties"));
    FieldsVisitor facts({ QStringLiteral("creator"), QStringLiteral("created"), QStringLiteral("Pages") });
    // Facts are a bonus: a damaged properties part leaves the text as it is.
    for (const QString& part : { core, app }) {
        if (!part.isEmpty() && package.archive.contains(part) && !package.stopped())
            package.walk(part, facts);
    }
    setProperties(package, facts.values.value(QStringLiteral("creator")),
        facts.values.value(QStringLiteral("created")),
        kind == OoxmlKind::Word ? facts.values.value(QStringLiteral("Pages")) : QString());
    return finish(package);
}

// ----- OpenDocument -----

// The text under the given elements (the body, or the master pages' headers): paragraphs and
// headings a line each, tables' rows a line, cells apart by tabs; slides and sheets apart by a
// blank line. Deleted changes and comments are no part of the text.
class OpenDocumentVisitor : public XmlVisitor
{
public:
    OpenDocumentVisitor(TextBuilder& text, QStringList roots)
        : m_text(text)
        , m_roots(std::move(roots))
    {
    }
    void start(const QXmlStreamReader& reader) override
    {
        const QStringRef name = reader.name();
        if (m_inside == 0) {
            if (m_roots.contains(name.toString()))
                m_inside = 1;
            return;
        }
        ++m_inside;
        if (m_skip > 0 || name == QLatin1String("tracked-changes") || name == QLatin1String("annotation")
            || name == QLatin1String("note-citation")) {
            ++m_skip;
            return;
        }
        if (name == QLatin1String("p") || name == QLatin1String("h"))
            ++m_paragraphs;
        else if (name == QLatin1String("tab"))
            m_text.separate(Break::Tab);
        else if (name == QLatin1String("line-break"))
            m_text.separate(Break::Line);
        else if (name == QLatin1String("s"))
            m_text.separate(Break::Space);
        else if (name == QLatin1String("table-cell") || name == QLatin1String("covered-table-cell"))
            m_text.openCell();
    }
    void end(const QXmlStreamReader& reader) override
    {
        if (m_inside == 0)
            return;
        --m_inside;
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        const QStringRef name = reader.name();
        if (name == QLatin1String("p") || name == QLatin1String("h")) {
            --m_paragraphs;
            m_text.separate(Break::Line);
        } else if (name == QLatin1String("table-cell") || name == QLatin1String("covered-table-cell")) {
            m_text.closeCell();
        } else if (name == QLatin1String("table-row")) {
            m_text.separate(Break::Line);
        } else if (name == QLatin1String("table") || name == QLatin1String("page")) {
            m_text.separate(Break::Paragraph);
        }
    }
    void characters(const QXmlStreamReader& reader) override
    {
        // Blanks between the elements of pretty-printed markup are no text.
        if (m_inside > 0 && m_skip == 0 && (m_paragraphs > 0 || !reader.isWhitespace()))
            m_text.add(reader.text().toString());
    }
    bool done() const override { return m_text.full(); }

private:
    TextBuilder& m_text;
    QStringList m_roots;
    int m_inside = 0;
    int m_skip = 0;
    int m_paragraphs = 0;
};

// The parts the manifest says are encrypted (a password-protected document's content is).
class ManifestVisitor : public XmlVisitor
{
public:
    void start(const QXmlStreamReader& reader) override
    {
        if (reader.name() == QLatin1String("file-entry"))
            m_path = attribute(reader, QLatin1String("full-path"));
        else if (reader.name() == QLatin1String("encryption-data"))
            encrypted.insert(m_path);
    }
    QSet<QString> encrypted;

private:
    QString m_path;
};

const QStringList& headerElements()
{
    static const QStringList names { "header", "header-left", "header-first" };
    return names;
}

const QStringList& footerElements()
{
    static const QStringList names { "footer", "footer-left", "footer-first" };
    return names;
}

Extraction openDocumentText(Package& package, bool textDocument)
{
    if (!package.archive.contains(QStringLiteral("content.xml")))
        return failure(QStringLiteral("the document's content.xml is missing"));
    ManifestVisitor manifest;
    if (package.archive.contains(QStringLiteral("META-INF/manifest.xml")))
        package.walk(QStringLiteral("META-INF/manifest.xml"), manifest);
    if (manifest.encrypted.contains(QStringLiteral("content.xml")))
        return failure(QStringLiteral("the document is protected by a password"));

    // A text document's headers and footers sit with its page styles.
    QByteArray styles;
    bool stylesCut = false;
    if (textDocument && package.archive.contains(QStringLiteral("styles.xml"))
        && !manifest.encrypted.contains(QStringLiteral("styles.xml"))
        && !package.readPart(QStringLiteral("styles.xml"), styles, stylesCut))
        return failure(package.error);
    auto readStyles = [&](const QStringList& elements) {
        if (styles.isEmpty())
            return;
        TextBuilder piece(maxEncodedTextBytes);
        OpenDocumentVisitor visitor(piece, elements);
        if (walkXml(styles, stylesCut, package.limits.xmlDepth, visitor).outcome == XmlOutcome::Cut)
            package.cut = true;
        package.text.separate(Break::Paragraph);
        package.text.add(piece.take().trimmed());
        package.text.separate(Break::Paragraph);
    };
    readStyles(headerElements());
    OpenDocumentVisitor body(package.text, { QStringLiteral("body") });
    if (!package.walk(QStringLiteral("content.xml"), body))
        return failure(package.error);
    readStyles(footerElements());

    FieldsVisitor facts(
        { QStringLiteral("initial-creator"), QStringLiteral("creator"), QStringLiteral("creation-date") });
    if (package.archive.contains(QStringLiteral("meta.xml")) && !package.stopped())
        package.walk(QStringLiteral("meta.xml"), facts);
    const QString author = facts.values.value(QStringLiteral("initial-creator"));
    setProperties(package, author.isEmpty() ? facts.values.value(QStringLiteral("creator")) : author,
        facts.values.value(QStringLiteral("creation-date")),
        textDocument ? facts.values.value(QStringLiteral("page-count")) : QString());
    return finish(package);
}

// ----- EPUB -----

class ContainerVisitor : public XmlVisitor
{
public:
    void start(const QXmlStreamReader& reader) override
    {
        if (reader.name() == QLatin1String("rootfile") && rootFile.isEmpty())
            rootFile = attribute(reader, QLatin1String("full-path"));
    }
    QString rootFile;
};

class EncryptionVisitor : public XmlVisitor
{
public:
    void start(const QXmlStreamReader& reader) override
    {
        if (reader.name() == QLatin1String("CipherReference"))
            encrypted.insert(resolvePart(QString(), attribute(reader, QLatin1String("URI"))));
    }
    QSet<QString> encrypted;
};

// The book's package: its chapters in reading order and its author.
class BookVisitor : public XmlVisitor
{
public:
    void start(const QXmlStreamReader& reader) override
    {
        const QStringRef name = reader.name();
        if (name == QLatin1String("item")) {
            const QString type = attribute(reader, QLatin1String("media-type"));
            if (type == QLatin1String("application/xhtml+xml") || type == QLatin1String("text/html"))
                m_chapters.insert(
                    attribute(reader, QLatin1String("id")), attribute(reader, QLatin1String("href")));
        } else if (name == QLatin1String("itemref")) {
            m_spine.append(attribute(reader, QLatin1String("idref")));
        } else if (name == QLatin1String("creator")) {
            m_inCreator = author.isEmpty();
        }
    }
    void end(const QXmlStreamReader&) override { m_inCreator = false; }
    void characters(const QXmlStreamReader& reader) override
    {
        if (m_inCreator)
            author += reader.text();
    }
    // The chapters' hrefs in reading order.
    QStringList chapters() const
    {
        QStringList hrefs;
        for (const QString& id : m_spine) {
            const QString href = m_chapters.value(id);
            if (!href.isEmpty())
                hrefs.append(href);
        }
        return hrefs;
    }
    QString author;

private:
    QHash<QString, QString> m_chapters;
    QStringList m_spine;
    bool m_inCreator = false;
};

// A chapter's body: its title is the book's, over and over.
QString chapterText(const QByteArray& bytes)
{
    const QString page = decodeText(bytes);
    const int body = int(page.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive));
    return stripHtml(body >= 0 ? page.mid(body) : page);
}

Extraction bookText(Package& package)
{
    ContainerVisitor container;
    if (!package.walk(QStringLiteral("META-INF/container.xml"), container))
        return failure(package.error);
    const QString root = resolvePart(QString(), container.rootFile);
    if (root.isEmpty() || !package.archive.contains(root))
        return failure(QStringLiteral("the book's package document is missing"));
    EncryptionVisitor encryption;
    if (package.archive.contains(QStringLiteral("META-INF/encryption.xml")))
        package.walk(QStringLiteral("META-INF/encryption.xml"), encryption);
    BookVisitor book;
    if (!package.walk(root, book))
        return failure(package.error);
    int chapters = 0;
    int encrypted = 0;
    for (const QString& href : book.chapters()) {
        if (package.stopped())
            break;
        const QString part = resolvePart(root, href);
        if (part.isEmpty() || !package.archive.contains(part))
            continue;
        if (encryption.encrypted.contains(part)) {
            ++encrypted;
            continue;
        }
        QByteArray bytes;
        bool cut = false;
        if (!package.readPart(part, bytes, cut))
            return failure(package.error);
        ++chapters;
        package.text.separate(Break::Paragraph);
        package.text.add(chapterText(bytes));
    }
    if (chapters == 0 && encrypted > 0)
        return failure(QStringLiteral("the book is encrypted"));
    if (chapters == 0 && !package.stopped())
        return failure(QStringLiteral("the book has no readable chapter"));
    if (!book.author.trimmed().isEmpty())
        package.properties.insert(QStringLiteral("author"), book.author.trimmed());
    return finish(package);
}

enum class Format { Ooxml, OpenDocument, Book };

struct Kind
{
    Format format;
    OoxmlKind ooxml;
    bool textDocument; // a word processor's: headers, footers and pages count
};

const QHash<QString, Kind>& kinds()
{
    static const QHash<QString, Kind> all {
        { "docx", { Format::Ooxml, OoxmlKind::Word, true } },
        { "docm", { Format::Ooxml, OoxmlKind::Word, true } },
        { "dotx", { Format::Ooxml, OoxmlKind::Word, true } },
        { "xlsx", { Format::Ooxml, OoxmlKind::Spreadsheet, false } },
        { "xlsm", { Format::Ooxml, OoxmlKind::Spreadsheet, false } },
        { "pptx", { Format::Ooxml, OoxmlKind::Presentation, false } },
        { "pptm", { Format::Ooxml, OoxmlKind::Presentation, false } },
        { "ppsx", { Format::Ooxml, OoxmlKind::Presentation, false } },
        { "ppsm", { Format::Ooxml, OoxmlKind::Presentation, false } },
        { "sldx", { Format::Ooxml, OoxmlKind::Presentation, false } },
        { "sldm", { Format::Ooxml, OoxmlKind::Presentation, false } },
        { "odt", { Format::OpenDocument, OoxmlKind::Word, true } },
        { "ott", { Format::OpenDocument, OoxmlKind::Word, true } },
        { "oth", { Format::OpenDocument, OoxmlKind::Word, true } },
        { "ods", { Format::OpenDocument, OoxmlKind::Word, false } },
        { "ots", { Format::OpenDocument, OoxmlKind::Word, false } },
        { "odp", { Format::OpenDocument, OoxmlKind::Word, false } },
        { "otp", { Format::OpenDocument, OoxmlKind::Word, false } },
        { "odg", { Format::OpenDocument, OoxmlKind::Word, false } },
        { "otg", { Format::OpenDocument, OoxmlKind::Word, false } },
        { "epub", { Format::Book, OoxmlKind::Word, false } },
    };
    return all;
}

} // namespace

bool isOfficeDocument(const QString& suffix)
{
    return kinds().contains(suffix);
}

Extraction officeDocumentText(
    const QString& path, const QString& suffix, qint64 maxBytes, const OfficeLimits& limits)
{
    const auto kind = kinds().constFind(suffix);
    if (kind == kinds().constEnd())
        return failure(QStringLiteral("files of type %1 are not office documents").arg(suffix));
    Package package(limits, maxBytes);
    if (!package.archive.open(path))
        return failure(package.archive.error());
    Extraction result;
    switch (kind->format) {
    case Format::Ooxml:
        result = ooxmlText(package, kind->ooxml);
        break;
    case Format::OpenDocument:
        result = openDocumentText(package, kind->textDocument);
        break;
    case Format::Book:
        result = bookText(package);
        break;
    }
    if (result.ok)
        result.cut = capEncodedSize(result.text, maxBytes) || result.cut;
    return result;
}

QString openDocumentBodyText(const QByteArray& xml)
{
    TextBuilder text(maxEncodedTextBytes);
    OpenDocumentVisitor body(text, { QStringLiteral("body") });
    walkXml(xml, false, OfficeLimits().xmlDepth, body);
    return text.take().trimmed();
}

} // namespace vaj::dizez
