#include "textsources.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>
#include <memory>
#include <poppler-qt5.h>

namespace vaj::dizez {

namespace {

// Plain-text files beyond this are not read whole; analysis needs no more.
constexpr qint64 maxTextBytes = 16 * 1024 * 1024;

using vaj::util::failure;

vaj::util::Result<Extraction> pdfText(const QString& path)
{
    std::unique_ptr<Poppler::Document> document(Poppler::Document::load(path));
    if (!document)
        return failure(QStringLiteral("not a readable PDF"));
    if (document->isLocked())
        return failure(QStringLiteral("the PDF is protected by a password"));
    Extraction result;
    QStringList pages;
    for (int i = 0; i < document->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page(document->page(i));
        if (page)
            pages.append(page->text(QRectF()));
    }
    result.text = pages.join(QLatin1Char('\n'));
    result.properties.insert(QStringLiteral("pageCount"), document->numPages());
    const QString author = document->info(QStringLiteral("Author")).trimmed();
    if (!author.isEmpty())
        result.properties.insert(QStringLiteral("author"), author);
    const QDateTime created = document->date(QStringLiteral("CreationDate"));
    if (created.isValid())
        result.properties.insert(QStringLiteral("documentDate"), created.toUTC().toString(Qt::ISODateWithMs));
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

QString stripHtml(const QString& html)
{
    static const QRegularExpression hidden(QStringLiteral("<(script|style|head)\\b.*?</\\1\\s*>|<!--.*?-->"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression numeric(QStringLiteral("&#(x[0-9a-fA-F]+|[0-9]+);"));
    static const QRegularExpression spaces(QStringLiteral("[ \\t\\r\\f]+"));
    static const QRegularExpression blankLines(QStringLiteral("\\n\\s*\\n+"));
    QString text = html;
    text.remove(hidden);
    text.replace(tags, QStringLiteral(" "));
    QString decoded;
    int last = 0;
    auto it = numeric.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        decoded += text.midRef(last, match.capturedStart() - last);
        const QString number = match.captured(1);
        bool ok = false;
        const uint code
            = number.startsWith(QLatin1Char('x')) ? number.mid(1).toUInt(&ok, 16) : number.toUInt(&ok);
        if (ok && code > 0 && code <= 0x10FFFF)
            decoded += QString::fromUcs4(&code, 1);
        last = match.capturedEnd();
    }
    decoded += text.midRef(last);
    static const QList<QPair<QString, QString>> entities { { "&nbsp;", " " }, { "&lt;", "<" },
        { "&gt;", ">" }, { "&quot;", "\"" }, { "&apos;", "'" }, { "&auml;", "ä" }, { "&ouml;", "ö" },
        { "&uuml;", "ü" }, { "&Auml;", "Ä" }, { "&Ouml;", "Ö" }, { "&Uuml;", "Ü" }, { "&szlig;", "ß" },
        { "&euro;", "€" }, { "&eacute;", "é" }, { "&egrave;", "è" }, { "&ccedil;", "ç" }, { "&euml;", "ë" },
        { "&amp;", "&" } };
    for (const auto& entity : entities)
        decoded.replace(entity.first, entity.second);
    decoded.replace(spaces, QStringLiteral(" "));
    decoded.replace(blankLines, QStringLiteral("\n"));
    return decoded.trimmed();
}

QString mailText(const QByteArray& message)
{
    const Entity entity = parseEntity(message);
    const QString subject = QString::fromUtf8(entity.headers.value("subject"));
    const QString body = entityText(entity, 0);
    return subject.isEmpty() ? body : subject + QLatin1Char('\n') + body;
}

vaj::util::Result<Extraction> extractText(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return failure(QStringLiteral("no such file"));
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return pdfText(path);
    static const QStringList textKinds { "txt", "md", "csv", "html", "htm", "eml" };
    if (!textKinds.contains(suffix))
        return failure(QStringLiteral("files of type %1 are not analysed").arg(suffix));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(file.errorString());
    const QByteArray bytes = file.read(maxTextBytes);
    if (file.error() != QFileDevice::NoError)
        return failure(file.errorString());
    Extraction result;
    if (suffix == QLatin1String("eml"))
        result.text = mailText(bytes);
    else if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        result.text = stripHtml(decodeText(bytes));
    else
        result.text = decodeText(bytes);
    return result;
}

} // namespace vaj::dizez
