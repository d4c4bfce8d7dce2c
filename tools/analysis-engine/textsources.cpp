#include "textsources.h"

#include "legacyspreadsheet.h"
#include "officedocuments.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextCodec>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <iterator>
#include <memory>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>
#include <thread>
#include <vector>

namespace vaj::dizez {

namespace {

// Plain-text files beyond this are not read whole; analysis needs no more.
constexpr qint64 maxTextBytes = 16 * 1024 * 1024;

Extraction failure(const QString& error)
{
    Extraction result;
    result.error = error;
    return result;
}

// A large PDF's pages are read by several threads, each with its own document (a document is
// not safe to share): chunks of pages are handed out in order, so the pages read always form a
// beginning of the document, and no chunk starts once the text read fills the budget.
constexpr int pagesPerChunk = 8;
constexpr int parallelFromPages = 4 * pagesPerChunk;
constexpr int maxPageReaders = 8;

// What one reader holds beyond the others, as poppler keeps it: an entry for each object of the
// cross-reference table, and the parsed page objects of every page up to the last it reached
// (kept until the document is closed). A very large document thus costs each reader about as
// much as the whole engine, and is read by fewer of them.
constexpr qint64 bytesPerObject = 48;
constexpr qint64 bytesPerPage = 2048;
// The engine's own resident size, without a document.
constexpr qint64 engineBaseBytes = 24 * 1024 * 1024;
// The readers beyond the first may take up to this share of what a single reader's engine needs.
constexpr double extraReadersShare = 0.5;

// The number of objects the file's last trailer (or cross-reference stream) declares; an
// estimate from the file's size when it declares none.
qint64 declaredObjects(QFile& file)
{
    constexpr qint64 tail = 256 * 1024;
    if (!file.seek(qMax<qint64>(0, file.size() - tail)))
        return file.size() / 64;
    const QByteArray end = file.read(tail);
    static const QRegularExpression size(QStringLiteral("/Size\\s+(\\d{1,10})"));
    QRegularExpressionMatch last;
    auto it = size.globalMatch(QString::fromLatin1(end));
    while (it.hasNext())
        last = it.next();
    return last.hasMatch() ? last.captured(1).toLongLong() : file.size() / 64;
}

int pageReaders(const QString& path, int pageCount)
{
    if (pageCount < parallelFromPages)
        return 1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const qint64 perReader = declaredObjects(file) * bytesPerObject + qint64(pageCount) * bytesPerPage;
    const qint64 extra
        = qint64(extraReadersShare * double(engineBaseBytes + perReader)) / qMax<qint64>(1, perReader);
    return int(qBound<qint64>(1, 1 + extra, qMin(QThread::idealThreadCount(), maxPageReaders)));
}

using PdfDocument = std::unique_ptr<poppler::document>;

PdfDocument loadPdf(const QString& path)
{
    // Poppler's complaints about damaged files are no news to anyone: the outcome says it.
    static const bool quiet = [] {
        poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
        return true;
    }();
    Q_UNUSED(quiet);
    return PdfDocument(poppler::document::load_from_file(QFile::encodeName(path).toStdString()));
}

QString pageText(const poppler::document& document, int index)
{
    const std::unique_ptr<poppler::page> page(document.create_page(index));
    if (!page)
        return QString();
    const poppler::byte_array utf8
        = page->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout).to_utf8();
    // A page ends with its last line; the blank line the pages are joined by marks the break.
    QString text = cleanText(QString::fromUtf8(utf8.data(), int(utf8.size())));
    int end = int(text.size());
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return end > 0 ? text + QLatin1Char('\n') : text;
}

QString infoText(const poppler::document& document, const char* key)
{
    const poppler::byte_array utf8 = document.info_key(key).to_utf8();
    return QString::fromUtf8(utf8.data(), int(utf8.size())).trimmed();
}

Extraction pdfText(const QString& path, qint64 maxBytes)
{
    PdfDocument document = loadPdf(path);
    if (!document)
        return failure(QStringLiteral("not a readable PDF"));
    if (document->is_locked())
        return failure(QStringLiteral("the PDF is protected by a password"));
    const int pageCount = document->pages();
    std::vector<PdfDocument> readers;
    readers.push_back(std::move(document));
    const int wanted = pageReaders(path, pageCount);
    while (int(readers.size()) < wanted) {
        PdfDocument more = loadPdf(path);
        if (!more || more->is_locked())
            break;
        readers.push_back(std::move(more));
    }

    std::vector<QString> pages(size_t(qMax(pageCount, 0)));
    std::atomic<int> nextChunk { 0 };
    std::atomic<qint64> bytesRead { 0 };
    auto readChunk = [&](const poppler::document* reader) {
        const int first = nextChunk.fetch_add(1) * pagesPerChunk;
        for (int i = first; i < qMin(first + pagesPerChunk, pageCount); ++i) {
            pages[size_t(i)] = pageText(*reader, i);
            bytesRead += encodedSize(pages[size_t(i)]) + 1;
        }
        return first < pageCount;
    };
    auto read = [&](const poppler::document* reader) {
        while (bytesRead.load() <= maxBytes && readChunk(reader)) { }
    };
    // Poppler sets its shared colour profiles when it lays out its first page, unguarded: the
    // first chunk is read alone, so that two readers never set them at once.
    readChunk(readers.front().get());
    std::vector<std::thread> threads;
    for (size_t i = 1; i < readers.size(); ++i)
        threads.emplace_back(read, readers[i].get());
    read(readers.front().get());
    for (std::thread& thread : threads)
        thread.join();

    Extraction result;
    result.ok = true;
    const int pagesRead = qMin(nextChunk.load() * pagesPerChunk, pageCount);
    QStringList texts;
    for (int i = 0; i < pagesRead; ++i)
        texts.append(std::move(pages[size_t(i)]));
    pages.clear();
    result.text = texts.join(QLatin1Char('\n'));
    result.cut = capEncodedSize(result.text, maxBytes) || pagesRead < pageCount;
    const poppler::document& info = *readers.front();
    result.properties.insert(QStringLiteral("pageCount"), pageCount);
    const QString author = infoText(info, "Author");
    if (!author.isEmpty())
        result.properties.insert(QStringLiteral("author"), author);
    const time_t created = info.info_date_t("CreationDate");
    if (created > 0) {
        result.properties.insert(QStringLiteral("documentDate"),
            QDateTime::fromSecsSinceEpoch(qint64(created), Qt::UTC).toString(Qt::ISODateWithMs));
    }
    return result;
}

QString decodeQuotedPrintable(const QByteArray& input)
{
    QByteArray out;
    out.reserve(input.size());
    for (int i = 0; i < input.size(); ++i) {
        const char c = input.at(i);
        if (c != '=') {
            out.append(c);
            continue;
        }
        if (i + 1 < input.size() && (input.at(i + 1) == '\n' || input.at(i + 1) == '\r')) {
            i += (i + 2 < input.size() && input.at(i + 1) == '\r' && input.at(i + 2) == '\n') ? 2 : 1;
            continue; // soft line break
        }
        bool ok = false;
        const int value = input.mid(i + 1, 2).toInt(&ok, 16);
        if (ok) {
            out.append(char(value));
            i += 2;
        } else {
            out.append(c);
        }
    }
    return decodeText(out);
}

// One MIME entity: its header fields (names in lower case) and its body.
struct Entity
{
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
};

Entity parseEntity(const QByteArray& raw)
{
    Entity entity;
    QByteArray data = raw;
    data.replace("\r\n", "\n");
    const int end = data.indexOf("\n\n");
    const QByteArray head = end < 0 ? data : data.left(end);
    entity.body = end < 0 ? QByteArray() : data.mid(end + 2);
    QByteArray name;
    for (const QByteArray& line : head.split('\n')) {
        if ((line.startsWith(' ') || line.startsWith('\t')) && !name.isEmpty()) {
            entity.headers[name] += ' ' + line.trimmed();
            continue;
        }
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        name = line.left(colon).trimmed().toLower();
        entity.headers[name] = line.mid(colon + 1).trimmed();
    }
    return entity;
}

QString entityText(const Entity& entity, int depth)
{
    const QByteArray type = entity.headers.value("content-type", "text/plain").toLower();
    if (type.startsWith("multipart/") && depth < 5) {
        const QRegularExpression boundaryPattern(
            QStringLiteral("boundary=\"?([^\";]+)\"?"), QRegularExpression::CaseInsensitiveOption);
        const auto match = boundaryPattern.match(QString::fromLatin1(entity.headers.value("content-type")));
        if (!match.hasMatch())
            return QString();
        const QByteArray boundary = "--" + match.captured(1).toLatin1();
        QStringList texts;
        QString html;
        const QList<QByteArray> parts = entity.body.split('\n');
        QByteArray current;
        bool inPart = false;
        auto flush = [&] {
            if (!inPart)
                return;
            const Entity part = parseEntity(current);
            const QByteArray partType = part.headers.value("content-type", "text/plain").toLower();
            if (partType.startsWith("text/html"))
                html += entityText(part, depth + 1);
            else if (partType.startsWith("text/") || partType.startsWith("multipart/"))
                texts.append(entityText(part, depth + 1));
        };
        for (const QByteArray& line : parts) {
            if (line.trimmed().startsWith(boundary)) {
                flush();
                current.clear();
                inPart = !line.trimmed().startsWith(boundary + "--");
                continue;
            }
            if (inPart)
                current += line + '\n';
        }
        flush();
        texts.removeAll(QString());
        return texts.isEmpty() ? html : texts.join(QLatin1Char('\n'));
    }
    if (!type.startsWith("text/"))
        return QString();
    const QByteArray encoding = entity.headers.value("content-transfer-encoding").toLower();
    QString text;
    if (encoding == "base64")
        text = decodeText(QByteArray::fromBase64(entity.body));
    else if (encoding == "quoted-printable")
        text = decodeQuotedPrintable(entity.body);
    else
        text = decodeText(entity.body);
    return type.startsWith("text/html") ? stripHtml(text) : text;
}

} // namespace

QString decodeText(const QByteArray& bytes)
{
    QTextCodec::ConverterState state;
    const QString text
        = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars == 0)
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    return QString::fromLatin1(bytes);
}

namespace {

// Every tag ("<...>") as one space; a "<" that no ">" follows stays. A page holds thousands of tags:
// one pass, not a pattern's match each.
QString tagsAsSpaces(const QString& html)
{
    QString text(html.size(), Qt::Uninitialized);
    QChar* out = text.data();
    const QChar* in = html.constData();
    const int size = int(html.size());
    for (int i = 0; i < size;) {
        if (in[i] != QLatin1Char('<')) {
            *out++ = in[i++];
            continue;
        }
        const int close = int(html.indexOf(QLatin1Char('>'), i + 1));
        if (close < 0) {
            // No tag closes after this one: the rest stays as it is.
            out = std::copy(in + i, in + size, out);
            break;
        }
        *out++ = QLatin1Char(' ');
        i = close + 1;
    }
    text.resize(int(out - text.constData()));
    return text;
}

// Each run of spaces, tabs, carriage returns and form feeds as one space: one pass, not a
// pattern's match for every word.
QString collapsedBlanks(const QString& text)
{
    QString collapsed(text.size(), Qt::Uninitialized);
    QChar* out = collapsed.data();
    bool inRun = false;
    for (const QChar c : text) {
        const bool blank = c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
            || c == QLatin1Char('\f');
        if (!blank || !inRun)
            *out++ = blank ? QChar(QLatin1Char(' ')) : c;
        inRun = blank;
    }
    collapsed.resize(int(out - collapsed.constData()));
    return collapsed;
}

// The white space of the patterns the markup was once taken apart with: ASCII's only.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

bool isAsciiWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

// Whether a tag's name (lower-case ASCII) stands at a position, in any case: as Unicode folds
// case, "s" is "ſ" too and "k" the Kelvin sign.
bool nameAt(const QString& text, int at, QLatin1String name)
{
    if (at < 0 || at + name.size() > text.size())
        return false;
    for (int k = 0; k < name.size(); ++k) {
        const char16_t u = text.at(at + k).unicode();
        const char c = name.at(k).toLatin1();
        const bool same = u == char16_t(c) || (u >= 'A' && u <= 'Z' && char(u + 32) == c)
            || (c == 's' && u == 0x017F) || (c == 'k' && u == 0x212A);
        if (!same)
            return false;
    }
    return true;
}

// The end of the first closing tag of a name at or after from ("</name", blanks, ">"); -1 when
// none.
int closingTagEnd(const QString& text, int from, QLatin1String name)
{
    for (int at = int(text.indexOf(QLatin1String("</"), from)); at >= 0;
         at = int(text.indexOf(QLatin1String("</"), at + 1))) {
        if (!nameAt(text, at + 2, name))
            continue;
        int end = at + 2 + name.size();
        while (end < text.size() && isBlank(text.at(end)))
            ++end;
        if (end < text.size() && text.at(end) == QLatin1Char('>'))
            return end + 1;
    }
    return -1;
}

// The page without its scripts, styles, head and comments: from "<script" (or "<style",
// "<head", in any case, as a whole word) to the first closing tag of the same name, and from
// "<!--" to the first "-->". An element that is never closed stays.
QString withoutHiddenParts(const QString& html)
{
    static const QLatin1String names[] { QLatin1String("script"), QLatin1String("style"),
        QLatin1String("head") };
    QString text;
    int last = 0;
    // Whether a comment, or an element of each name, was found never closed: the searches only go
    // forward, so later ones would find no end either, and a page of many would take quadratic time.
    bool unclosed[1 + std::size(names)] {};
    for (int at = int(html.indexOf(QLatin1Char('<'))); at >= 0;
         at = int(html.indexOf(QLatin1Char('<'), at))) {
        // Most tags are others: told by the letter after "<".
        const char16_t next = at + 1 < html.size() ? html.at(at + 1).unicode() : 0;
        if (next != '!' && next != 's' && next != 'S' && next != 0x017F && next != 'h' && next != 'H') {
            ++at;
            continue;
        }
        int end = -1;
        if (html.midRef(at + 1, 3) == QLatin1String("!--")) {
            const int close = unclosed[0] ? -1 : int(html.indexOf(QLatin1String("-->"), at + 4));
            end = close < 0 ? -1 : close + 3;
            unclosed[0] = close < 0;
        } else {
            for (size_t k = 0; k < std::size(names); ++k) {
                const QLatin1String& name = names[k];
                const int nameEnd = at + 1 + name.size();
                if (nameAt(html, at + 1, name)
                    && (nameEnd == html.size() || !isAsciiWordChar(html.at(nameEnd)))) {
                    end = unclosed[k + 1] ? -1 : closingTagEnd(html, nameEnd, name);
                    unclosed[k + 1] = end < 0;
                    break;
                }
            }
        }
        if (end < 0) {
            ++at;
            continue;
        }
        if (last == 0 && text.isEmpty())
            text.reserve(html.size());
        text += html.midRef(last, at - last);
        last = end;
        at = end;
    }
    if (last == 0)
        return html;
    text += html.midRef(last);
    return text;
}

// The text of the page's first title element: after "<title" (in any case) and its attributes,
// up to the first "</title" with blanks and ">"; empty without one.
QString titleOf(const QString& html)
{
    const int start = int(html.indexOf(QLatin1String("<title"), 0, Qt::CaseInsensitive));
    if (start < 0)
        return QString();
    const int tagEnd = int(html.indexOf(QLatin1Char('>'), start + 6));
    if (tagEnd < 0)
        return QString();
    // A later "<title" would be closed by no other tag than this one.
    for (int at = int(html.indexOf(QLatin1String("</title"), tagEnd + 1, Qt::CaseInsensitive)); at >= 0;
         at = int(html.indexOf(QLatin1String("</title"), at + 1, Qt::CaseInsensitive))) {
        int end = at + 7;
        while (end < html.size() && isBlank(html.at(end)))
            ++end;
        if (end < html.size() && html.at(end) == QLatin1Char('>'))
            return html.mid(tagEnd + 1, at - tagEnd - 1);
    }
    return QString();
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool isAsciiHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return isAsciiDigit(c) || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// The number of a numeric character reference at a position ("&#233;", "&#xE9;": "233", "xE9")
// and the reference's end; an empty number when none stands there.
QStringRef numericReference(const QString& text, int at, int* end)
{
    if (text.midRef(at, 2) != QLatin1String("&#"))
        return QStringRef();
    int i = at + 2;
    const bool hex = i < text.size() && text.at(i) == QLatin1Char('x');
    const int digits = hex ? i + 1 : i;
    i = digits;
    while (i < text.size() && (hex ? isAsciiHexDigit(text.at(i)) : isAsciiDigit(text.at(i))))
        ++i;
    if (i == digits || i >= text.size() || text.at(i) != QLatin1Char(';'))
        return QStringRef();
    *end = i + 1;
    return text.midRef(at + 2, i - at - 2);
}

// The name of a named character reference at a position ("&eacute;": "eacute", a letter and one
// to seven letters or digits) and the reference's end; an empty name when none stands there.
QStringRef namedReference(const QString& text, int at, int* end)
{
    int i = at + 1;
    if (i >= text.size() || !isAsciiLetter(text.at(i)))
        return QStringRef();
    ++i;
    while (i < text.size() && i - at - 2 < 8 && (isAsciiLetter(text.at(i)) || isAsciiDigit(text.at(i))))
        ++i;
    const int more = i - at - 2;
    if (more < 1 || more > 7 || i >= text.size() || text.at(i) != QLatin1Char(';'))
        return QStringRef();
    *end = i + 1;
    return text.midRef(at + 1, i - at - 1);
}

// HTML 4's named characters ("&copy;", "&mdash;", "&eacute;"); 0 for a name it does not know.
char32_t namedCharacter(const QStringRef& name)
{
    static const QHash<QString, char32_t> entities { { "AElig", 0xC6 }, { "Aacute", 0xC1 }, { "Acirc", 0xC2 },
        { "Agrave", 0xC0 }, { "Alpha", 0x391 }, { "Aring", 0xC5 }, { "Atilde", 0xC3 }, { "Auml", 0xC4 },
        { "Beta", 0x392 }, { "Ccedil", 0xC7 }, { "Chi", 0x3A7 }, { "Dagger", 0x2021 }, { "Delta", 0x394 },
        { "ETH", 0xD0 }, { "Eacute", 0xC9 }, { "Ecirc", 0xCA }, { "Egrave", 0xC8 }, { "Epsilon", 0x395 },
        { "Eta", 0x397 }, { "Euml", 0xCB }, { "Gamma", 0x393 }, { "Iacute", 0xCD }, { "Icirc", 0xCE },
        { "Igrave", 0xCC }, { "Iota", 0x399 }, { "Iuml", 0xCF }, { "Kappa", 0x39A }, { "Lambda", 0x39B },
        { "Mu", 0x39C }, { "Ntilde", 0xD1 }, { "Nu", 0x39D }, { "OElig", 0x152 }, { "Oacute", 0xD3 },
        { "Ocirc", 0xD4 }, { "Ograve", 0xD2 }, { "Omega", 0x3A9 }, { "Omicron", 0x39F }, { "Oslash", 0xD8 },
        { "Otilde", 0xD5 }, { "Ouml", 0xD6 }, { "Phi", 0x3A6 }, { "Pi", 0x3A0 }, { "Prime", 0x2033 },
        { "Psi", 0x3A8 }, { "Rho", 0x3A1 }, { "Scaron", 0x160 }, { "Sigma", 0x3A3 }, { "THORN", 0xDE },
        { "Tau", 0x3A4 }, { "Theta", 0x398 }, { "Uacute", 0xDA }, { "Ucirc", 0xDB }, { "Ugrave", 0xD9 },
        { "Upsilon", 0x3A5 }, { "Uuml", 0xDC }, { "Xi", 0x39E }, { "Yacute", 0xDD }, { "Yuml", 0x178 },
        { "Zeta", 0x396 }, { "aacute", 0xE1 }, { "acirc", 0xE2 }, { "acute", 0xB4 }, { "aelig", 0xE6 },
        { "agrave", 0xE0 }, { "alefsym", 0x2135 }, { "alpha", 0x3B1 }, { "amp", 0x26 }, { "and", 0x2227 },
        { "ang", 0x2220 }, { "apos", 0x27 }, { "aring", 0xE5 }, { "asymp", 0x2248 }, { "atilde", 0xE3 },
        { "auml", 0xE4 }, { "bdquo", 0x201E }, { "beta", 0x3B2 }, { "brvbar", 0xA6 }, { "bull", 0x2022 },
        { "cap", 0x2229 }, { "ccedil", 0xE7 }, { "cedil", 0xB8 }, { "cent", 0xA2 }, { "chi", 0x3C7 },
        { "circ", 0x2C6 }, { "clubs", 0x2663 }, { "cong", 0x2245 }, { "copy", 0xA9 }, { "crarr", 0x21B5 },
        { "cup", 0x222A }, { "curren", 0xA4 }, { "dArr", 0x21D3 }, { "dagger", 0x2020 }, { "darr", 0x2193 },
        { "deg", 0xB0 }, { "delta", 0x3B4 }, { "diams", 0x2666 }, { "divide", 0xF7 }, { "eacute", 0xE9 },
        { "ecirc", 0xEA }, { "egrave", 0xE8 }, { "empty", 0x2205 }, { "emsp", 0x2003 }, { "ensp", 0x2002 },
        { "epsilon", 0x3B5 }, { "equiv", 0x2261 }, { "eta", 0x3B7 }, { "eth", 0xF0 }, { "euml", 0xEB },
        { "euro", 0x20AC }, { "exist", 0x2203 }, { "fnof", 0x192 }, { "forall", 0x2200 }, { "frac12", 0xBD },
        { "frac14", 0xBC }, { "frac34", 0xBE }, { "frasl", 0x2044 }, { "gamma", 0x3B3 }, { "ge", 0x2265 },
        { "gt", 0x3E }, { "hArr", 0x21D4 }, { "harr", 0x2194 }, { "hearts", 0x2665 }, { "hellip", 0x2026 },
        { "iacute", 0xED }, { "icirc", 0xEE }, { "iexcl", 0xA1 }, { "igrave", 0xEC }, { "image", 0x2111 },
        { "infin", 0x221E }, { "int", 0x222B }, { "iota", 0x3B9 }, { "iquest", 0xBF }, { "isin", 0x2208 },
        { "iuml", 0xEF }, { "kappa", 0x3BA }, { "lArr", 0x21D0 }, { "lambda", 0x3BB }, { "lang", 0x2329 },
        { "laquo", 0xAB }, { "larr", 0x2190 }, { "lceil", 0x2308 }, { "ldquo", 0x201C }, { "le", 0x2264 },
        { "lfloor", 0x230A }, { "lowast", 0x2217 }, { "loz", 0x25CA }, { "lrm", 0x200E },
        { "lsaquo", 0x2039 }, { "lsquo", 0x2018 }, { "lt", 0x3C }, { "macr", 0xAF }, { "mdash", 0x2014 },
        { "micro", 0xB5 }, { "middot", 0xB7 }, { "minus", 0x2212 }, { "mu", 0x3BC }, { "nabla", 0x2207 },
        { "nbsp", 0xA0 }, { "ndash", 0x2013 }, { "ne", 0x2260 }, { "ni", 0x220B }, { "not", 0xAC },
        { "notin", 0x2209 }, { "nsub", 0x2284 }, { "ntilde", 0xF1 }, { "nu", 0x3BD }, { "oacute", 0xF3 },
        { "ocirc", 0xF4 }, { "oelig", 0x153 }, { "ograve", 0xF2 }, { "oline", 0x203E }, { "omega", 0x3C9 },
        { "omicron", 0x3BF }, { "oplus", 0x2295 }, { "or", 0x2228 }, { "ordf", 0xAA }, { "ordm", 0xBA },
        { "oslash", 0xF8 }, { "otilde", 0xF5 }, { "otimes", 0x2297 }, { "ouml", 0xF6 }, { "para", 0xB6 },
        { "part", 0x2202 }, { "permil", 0x2030 }, { "perp", 0x22A5 }, { "phi", 0x3C6 }, { "pi", 0x3C0 },
        { "piv", 0x3D6 }, { "plusmn", 0xB1 }, { "pound", 0xA3 }, { "prime", 0x2032 }, { "prod", 0x220F },
        { "prop", 0x221D }, { "psi", 0x3C8 }, { "quot", 0x22 }, { "rArr", 0x21D2 }, { "radic", 0x221A },
        { "rang", 0x232A }, { "raquo", 0xBB }, { "rarr", 0x2192 }, { "rceil", 0x2309 }, { "rdquo", 0x201D },
        { "real", 0x211C }, { "reg", 0xAE }, { "rfloor", 0x230B }, { "rho", 0x3C1 }, { "rlm", 0x200F },
        { "rsaquo", 0x203A }, { "rsquo", 0x2019 }, { "sbquo", 0x201A }, { "scaron", 0x161 },
        { "sdot", 0x22C5 }, { "sect", 0xA7 }, { "shy", 0xAD }, { "sigma", 0x3C3 }, { "sigmaf", 0x3C2 },
        { "sim", 0x223C }, { "spades", 0x2660 }, { "sub", 0x2282 }, { "sube", 0x2286 }, { "sum", 0x2211 },
        { "sup", 0x2283 }, { "sup1", 0xB9 }, { "sup2", 0xB2 }, { "sup3", 0xB3 }, { "supe", 0x2287 },
        { "szlig", 0xDF }, { "tau", 0x3C4 }, { "there4", 0x2234 }, { "theta", 0x3B8 }, { "thetasym", 0x3D1 },
        { "thinsp", 0x2009 }, { "thorn", 0xFE }, { "tilde", 0x2DC }, { "times", 0xD7 }, { "trade", 0x2122 },
        { "uArr", 0x21D1 }, { "uacute", 0xFA }, { "uarr", 0x2191 }, { "ucirc", 0xFB }, { "ugrave", 0xF9 },
        { "uml", 0xA8 }, { "upsih", 0x3D2 }, { "upsilon", 0x3C5 }, { "uuml", 0xFC }, { "weierp", 0x2118 },
        { "xi", 0x3BE }, { "yacute", 0xFD }, { "yen", 0xA5 }, { "yuml", 0xFF }, { "zeta", 0x3B6 },
        { "zwj", 0x200D }, { "zwnj", 0x200C } };
    return entities.value(name.toString(), 0);
}

// The character a reference at a position stands for, and the reference's end (0 when no
// reference it knows stands there). A name HTML 4 does not know stays as written; the no-break
// space is a blank to the rules.
QString referencedCharacter(const QString& text, int at, int* end)
{
    const QStringRef number = numericReference(text, at, end);
    if (!number.isEmpty()) {
        bool ok = false;
        const uint code
            = number.startsWith(QLatin1Char('x')) ? number.mid(1).toUInt(&ok, 16) : number.toUInt(&ok);
        // A surrogate's number is no character: alone in the text it would be broken UTF-16.
        if (ok && QChar::isSurrogate(code))
            return QString(QChar(QChar::ReplacementCharacter));
        return ok && code > 0 && code <= 0x10FFFF ? QString::fromUcs4(&code, 1) : QString();
    }
    const QStringRef name = namedReference(text, at, end);
    const char32_t character = name.isEmpty() ? 0 : namedCharacter(name);
    if (character == 0) {
        *end = 0;
        return QString();
    }
    return character == 0xA0 ? QString(QLatin1Char(' ')) : QString::fromUcs4(&character, 1);
}

// Each run of blank lines as one line break: from a line break over blanks to the last line
// break among them.
QString withoutBlankLines(const QString& text)
{
    QString joined;
    int last = 0;
    const int size = int(text.size());
    for (int at = int(text.indexOf(QLatin1Char('\n'))); at >= 0;
         at = int(text.indexOf(QLatin1Char('\n'), at))) {
        int lastBreak = -1;
        int i = at + 1;
        for (; i < size && isBlank(text.at(i)); ++i) {
            if (text.at(i) == QLatin1Char('\n'))
                lastBreak = i;
        }
        if (lastBreak < 0) {
            at = i;
            continue;
        }
        if (last == 0 && joined.isEmpty())
            joined.reserve(text.size());
        joined += text.midRef(last, at - last);
        joined += QLatin1Char('\n');
        last = lastBreak + 1;
        at = last;
    }
    if (last == 0)
        return text;
    joined += text.midRef(last);
    return joined;
}

} // namespace

QString stripHtml(const QString& html)
{
    // One pass each over the page for its parts, references and blank lines: patterns cost
    // several times as much on pages of many tags.
    // The title names what the page is; the rest of the head is no text.
    const QString titleText = titleOf(html).simplified();
    QString text = withoutHiddenParts(html);
    if (!titleText.isEmpty())
        text.prepend(titleText + QLatin1Char('\n'));
    text = tagsAsSpaces(text);
    // Numbers and names in one pass, so that a reference's result is never read as another
    // ("&#38;lt;" is "&lt;"). Decoding only shortens the text: each copy is made without growing.
    QString decoded;
    decoded.reserve(text.size());
    int last = 0;
    for (int at = int(text.indexOf(QLatin1Char('&'))); at >= 0;
         at = int(text.indexOf(QLatin1Char('&'), at))) {
        int end = 0;
        const QString character = referencedCharacter(text, at, &end);
        if (end == 0) {
            ++at;
            continue;
        }
        decoded += text.midRef(last, at - last);
        decoded += character;
        last = end;
        at = end;
    }
    decoded += text.midRef(last);
    decoded = collapsedBlanks(decoded);
    decoded = withoutBlankLines(decoded);
    return decoded.trimmed();
}

QDateTime mailDate(const QByteArray& message)
{
    const QByteArray date = parseEntity(message).headers.value("date").simplified();
    // "Tue, 1 Jul 2003 10:52:37 +0200", with a zone name or comment after it at times.
    static const QRegularExpression comment(QStringLiteral("\\s*\\([^)]*\\)$"));
    QString value = QString::fromLatin1(date).remove(comment);
    QDateTime parsed = QDateTime::fromString(value, Qt::RFC2822Date);
    return parsed.isValid() ? parsed.toUTC() : QDateTime();
}

namespace {

// Bytes in a charset as mail names it ("UTF-8", "iso-8859-2", "utf-8*de"); UTF-8 or Latin-1 when
// the charset is unknown.
QString inCharset(const QByteArray& bytes, const QByteArray& charset)
{
    QTextCodec* codec = QTextCodec::codecForName(charset.left(charset.indexOf('*')));
    return codec ? codec->toUnicode(bytes) : decodeText(bytes);
}

// A header's value with its encoded words decoded ("=?UTF-8?B?2KrYo9mD2YrYrw==?=", "=?iso-8859-1?Q?
// Gr=FC=DFe?="), as mail programs write subjects beyond ASCII. The blanks between two encoded words
// belong to neither; the bytes of adjacent words in one charset are decoded together, as mailers
// cut a character between two words at times.
QString decodedHeader(const QByteArray& value)
{
    static const QRegularExpression encodedWord(QStringLiteral("=\\?([^?\\s]+)\\?([BbQq])\\?([^?\\s]*)\\?="));
    const QString raw = QString::fromLatin1(value);
    QString decoded;
    QByteArray pending;
    QByteArray pendingCharset;
    auto flush = [&] {
        if (!pending.isEmpty())
            decoded += inCharset(pending, pendingCharset);
        pending.clear();
    };
    int at = 0;
    for (auto it = encodedWord.globalMatch(raw); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QByteArray between = value.mid(at, match.capturedStart() - at);
        if (!between.trimmed().isEmpty() || pending.isEmpty()) {
            flush();
            decoded += decodeText(between);
        }
        const QByteArray charset = match.captured(1).toLatin1().toLower();
        QByteArray bytes = match.captured(3).toLatin1();
        if (match.captured(2).compare(QLatin1String("b"), Qt::CaseInsensitive) == 0)
            bytes = QByteArray::fromBase64(bytes);
        else
            bytes = QByteArray::fromPercentEncoding(bytes.replace('_', ' '), '=');
        if (charset != pendingCharset)
            flush();
        pendingCharset = charset;
        pending += bytes;
        at = match.capturedEnd();
    }
    flush();
    return decoded + decodeText(value.mid(at));
}

} // namespace

QString mailText(const QByteArray& message)
{
    const Entity entity = parseEntity(message);
    const QString subject = decodedHeader(entity.headers.value("subject"));
    const QString body = entityText(entity, 0);
    return subject.isEmpty() ? body : subject + QLatin1Char('\n') + body;
}

QString texText(const QString& tex)
{
    static const QRegularExpression comment(QStringLiteral("(?<!\\\\)%[^\n]*"));
    static const QRegularExpression environment(QStringLiteral("\\\\(begin|end)\\s*\\{[^}]*\\}"));
    static const QRegularExpression command(QStringLiteral("\\\\[A-Za-z@]+\\*?"));
    static const QRegularExpression escaped(QStringLiteral("\\\\([^A-Za-z@])"));
    static const QRegularExpression spaces(QStringLiteral("[ \\t]+"));
    QString text = tex;
    text.remove(comment);
    // The body only, where there is one: the preamble holds settings, not text.
    const int begin = text.indexOf(QLatin1String("\\begin{document}"));
    const int end = text.lastIndexOf(QLatin1String("\\end{document}"));
    if (begin >= 0)
        text = text.mid(begin + 16, end > begin ? end - begin - 16 : -1);
    text.remove(environment);
    text.replace(command, QStringLiteral(" "));
    text.replace(escaped, QStringLiteral("\\1"));
    text.remove(QLatin1Char('{')).remove(QLatin1Char('}')).replace(QLatin1Char('~'), QLatin1Char(' '));
    text.replace(spaces, QStringLiteral(" "));
    return text.trimmed();
}

QString rtfText(const QByteArray& rtf)
{
    // Groups whose text is not the document's: tables, pictures, document facts, and every
    // destination marked ignorable ("{\\*\\...").
    static const QSet<QByteArray> skipped { "fonttbl", "colortbl", "stylesheet", "info", "pict", "header",
        "footer", "listtable", "listoverridetable", "rsidtbl", "themedata", "datastore", "xmlnstbl" };
    QTextCodec* codec = QTextCodec::codecForName("Windows-1252");
    QString text;
    QVector<bool> skipStack { false };
    int unicodeSkip = 0;
    for (int i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        const bool skip = skipStack.last();
        if (c == '{') {
            skipStack.append(skip);
        } else if (c == '}') {
            if (skipStack.size() > 1)
                skipStack.removeLast();
        } else if (c == '\\' && i + 1 < rtf.size()) {
            const char next = rtf.at(i + 1);
            if (next == '*') {
                skipStack.last() = true;
                ++i;
            } else if (next == '\'') {
                const int code = rtf.mid(i + 2, 2).toInt(nullptr, 16);
                if (!skip && unicodeSkip == 0)
                    text += codec->toUnicode(QByteArray(1, char(code)));
                unicodeSkip = qMax(0, unicodeSkip - 1);
                i += 3;
            } else if (!std::isalpha(static_cast<unsigned char>(next))) {
                if (!skip)
                    text += next == '~' ? QChar(' ') : QChar::fromLatin1(next);
                ++i;
            } else {
                int end = i + 1;
                while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf.at(end))))
                    ++end;
                const QByteArray word = rtf.mid(i + 1, end - i - 1);
                int numberEnd = end;
                if (numberEnd < rtf.size() && rtf.at(numberEnd) == '-')
                    ++numberEnd;
                while (numberEnd < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf.at(numberEnd))))
                    ++numberEnd;
                const int number = rtf.mid(end, numberEnd - end).toInt();
                i = numberEnd < rtf.size() && rtf.at(numberEnd) == ' ' ? numberEnd : numberEnd - 1;
                if (skipped.contains(word))
                    skipStack.last() = true;
                else if (skip)
                    continue;
                else if (word == "par" || word == "line" || word == "sect" || word == "page")
                    text += QLatin1Char('\n');
                else if (word == "tab" || word == "cell")
                    text += QLatin1Char('\t');
                else if (word == "u") {
                    text += QChar(ushort(number < 0 ? number + 65536 : number));
                    unicodeSkip = 1;
                }
            }
        } else if (c != '\r' && c != '\n' && !skip) {
            if (unicodeSkip > 0)
                --unicodeSkip;
            else
                text += QChar::fromLatin1(c);
        }
    }
    return text.trimmed();
}

QString flatOpenDocumentText(const QByteArray& xml)
{
    return openDocumentBodyText(xml);
}

QString cleanText(const QString& text)
{
    // Most texts are clean already: those are kept as they are, without a copy. A surrogate sends
    // the text through the whole pass, which tells pairs from halves alone.
    const auto needsCleaning = [](QChar c) {
        const ushort u = c.unicode();
        return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || (u >= 0x7f && u < 0xa0)
            || c.isSurrogate();
    };
    if (std::none_of(text.cbegin(), text.cend(), needsCleaning))
        return text;
    // No character becomes more than one: written in place, not appended one by one.
    QString clean(text.size(), Qt::Uninitialized);
    QChar* out = clean.data();
    const QChar* chars = text.constData();
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const ushort c = chars[i].unicode();
        if (c < 0x20 || (c >= 0x7f && c < 0xa0)) {
            if (c == '\t' || c == '\n' || c == '\r')
                *out++ = chars[i];
            else if (c == '\f' || c == '\v')
                *out++ = QLatin1Char('\n');
        } else if (QChar::isHighSurrogate(c) && i + 1 < size
            && QChar::isLowSurrogate(chars[i + 1].unicode())) {
            *out++ = chars[i];
            *out++ = chars[++i];
        } else if (QChar::isSurrogate(c)) {
            *out++ = QChar(QChar::ReplacementCharacter);
        } else {
            *out++ = chars[i];
        }
    }
    clean.resize(int(out - clean.constData()));
    return clean;
}

namespace {

// The bytes of one character of clean text inside a JSON string (a surrogate pair counts two
// per half).
int encodedCharSize(ushort c)
{
    if (c == '"' || c == '\\' || c < 0x20)
        return 2;
    if (c < 0x80)
        return 1;
    if (c < 0x800 || QChar::isSurrogate(c))
        return 2;
    return 3;
}

} // namespace

qint64 encodedSize(const QString& cleanText)
{
    qint64 size = 0;
    for (const QChar c : cleanText)
        size += encodedCharSize(c.unicode());
    return size;
}

bool capEncodedSize(QString& cleanText, qint64 maxBytes)
{
    // No character takes more than three bytes: a text short enough needs no count.
    if (cleanText.size() * qint64(3) <= maxBytes)
        return false;
    qint64 size = 0;
    const QChar* chars = cleanText.constData();
    for (int i = 0; i < cleanText.size(); ++i) {
        size += encodedCharSize(chars[i].unicode());
        if (size > maxBytes) {
            // Never between the halves of a pair.
            cleanText.truncate(i > 0 && cleanText.at(i).isLowSurrogate() ? i - 1 : i);
            return true;
        }
    }
    return false;
}

Extraction extractText(const QString& path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return failure(QStringLiteral("no such file"));
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return pdfText(path, maxBytes);
    if (isOfficeDocument(suffix))
        return officeDocumentText(path, suffix, maxBytes);
    if (suffix == QLatin1String("xls"))
        return legacySpreadsheetText(path, maxBytes);
    static const QStringList textKinds { "txt", "md", "csv", "html", "htm", "eml", "emlx", "tex", "textile",
        "rtf", "fodt", "fods", "fodp", "fodg" };
    if (!textKinds.contains(suffix))
        return failure(QStringLiteral("files of type %1 are not analysed").arg(suffix));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(file.errorString());
    // Reading beyond what can be sent is pointless; escaping never shrinks a byte.
    const QByteArray bytes = file.read(qMin(maxTextBytes, maxBytes + 4));
    if (file.error() != QFileDevice::NoError)
        return failure(file.errorString());
    Extraction result;
    result.ok = true;
    if (suffix == QLatin1String("eml") || suffix == QLatin1String("emlx")) {
        // An Apple mail file starts with the message's byte count on a line of its own.
        const QByteArray message
            = suffix == QLatin1String("emlx") ? bytes.mid(bytes.indexOf('\n') + 1) : bytes;
        result.text = mailText(message);
        const QDateTime sent = mailDate(message);
        if (sent.isValid())
            result.properties.insert(QStringLiteral("documentDate"), sent.toString(Qt::ISODateWithMs));
    } else if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        result.text = stripHtml(decodeText(bytes));
    else if (suffix == QLatin1String("tex"))
        result.text = texText(decodeText(bytes));
    else if (suffix == QLatin1String("rtf"))
        result.text = rtfText(bytes);
    else if (suffix.startsWith(QLatin1String("fod")))
        result.text = flatOpenDocumentText(bytes);
    else
        result.text = decodeText(bytes);
    result.text = cleanText(result.text);
    result.cut = capEncodedSize(result.text, maxBytes) || !file.atEnd();
    return result;
}

} // namespace vaj::dizez
