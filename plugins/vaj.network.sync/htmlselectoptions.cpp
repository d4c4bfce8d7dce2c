/*
 * Fetches an HTML page over https only and finds the options of one select element. The body is
 * capped at maxPageBytes (1,048,576): download progress aborts a larger one, and the finished
 * reply is read to one byte past the cap. The page is then parsed with gumbo, and the first select
 * in document order whose id or name matches is found. Its options, including those in optgroups,
 * are emitted as (value, text) pairs.
 */
#include "plugins/vaj.network.sync/htmlselectoptions.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <gumbo.h>

namespace vaj {

namespace {

bool hasAttribute(const GumboElement& element, const char* name, const QByteArray& value)
{
    // An absent attribute never matches; a present one compares byte for byte, case-sensitively.
    const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
    return attribute && value == attribute->value;
}

const GumboNode* findSelect(const GumboNode* node, const QByteArray& name)
{
    // The search is depth-first in document order, so the first matching select wins; text,
    // comment and other leaf nodes end the search of their branch.
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT)
        return nullptr;
    if (node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == GUMBO_TAG_SELECT
        && (hasAttribute(node->v.element, "id", name) || hasAttribute(node->v.element, "name", name)))
        return node;
    const GumboVector& children
        = node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        if (const GumboNode* found = findSelect(static_cast<const GumboNode*>(children.data[i]), name))
            return found;
    }
    return nullptr;
}

void appendText(const GumboNode* node, QByteArray* text)
{
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE
        || node->type == GUMBO_NODE_CDATA) {
        text->append(node->v.text.text);
        return;
    }
    // A browser leaves script text out of an option's text.
    if (node->type != GUMBO_NODE_ELEMENT || node->v.element.tag == GUMBO_TAG_SCRIPT)
        return;
    for (unsigned i = 0; i < node->v.element.children.length; ++i)
        appendText(static_cast<const GumboNode*>(node->v.element.children.data[i]), text);
}

// An option's text as a browser gives it: runs of ASCII blanks as one space, trimmed.
QString optionText(const GumboNode* option)
{
    QByteArray raw;
    appendText(option, &raw);
    QByteArray collapsed;
    collapsed.reserve(raw.size());
    bool blank = false;
    // Blanks are ASCII only, and UTF-8 multi-byte characters contain no ASCII bytes, so those
    // characters pass through whole. A space is written only before a following non-blank, which
    // drops leading and trailing blanks: "\n  New   York \t" becomes "New York".
    for (char c : qAsConst(raw)) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r') {
            blank = true;
            continue;
        }
        if (blank && !collapsed.isEmpty())
            collapsed.append(' ');
        blank = false;
        collapsed.append(c);
    }
    return QString::fromUtf8(collapsed);
}

void collectOptions(const GumboNode* node, HtmlSelectOptions::Options* options)
{
    // Only the select's direct children and the children of optgroups are read; options nested in
    // other elements are skipped.
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type != GUMBO_NODE_ELEMENT)
            continue;
        if (child->v.element.tag == GUMBO_TAG_OPTION) {
            const GumboAttribute* value = gumbo_get_attribute(&child->v.element.attributes, "value");
            // An option without a value attribute gets a null byte array as its value.
            options->append({ value ? QByteArray(value->value) : QByteArray(), optionText(child) });
        } else if (child->v.element.tag == GUMBO_TAG_OPTGROUP) {
            collectOptions(child, options);
        }
    }
}

} // namespace

HtmlSelectOptions::HtmlSelectOptions(
    QNetworkAccessManager* manager, const QUrl& url, const QString& selectName, QObject* parent)
    : QObject(parent)
    , m_selectName(selectName)
{
    // The page names what the user may choose: it comes from the server over https or not at all.
    if (url.scheme() != QLatin1String("https")) {
        // Emitted from the event loop, after the constructor has returned and the caller could
        // connect.
        QTimer::singleShot(0, this, [this] { Q_EMIT error(QNetworkReply::ProtocolUnknownError); });
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/html"));
    QNetworkReply* reply = manager->get(request);
    // received counts the body bytes so far; the total may be unknown, so the cap is checked as
    // data arrives.
    connect(reply, &QNetworkReply::downloadProgress, this,
        [this, reply](qint64 received, qint64) { refuseOversizedBody(reply, received); });
    connect(reply, &QNetworkReply::finished, this, &HtmlSelectOptions::replyFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &HtmlSelectOptions::error);
}

void HtmlSelectOptions::refuseOversizedBody(QNetworkReply* reply, qint64 received)
{
    // m_oversized makes the abort happen once, since progress may be reported again. E.g.
    // 1,048,577 bytes received is over the 1,048,576 cap.
    if (received <= maxPageBytes || m_oversized)
        return;
    m_oversized = true;
    reply->abort();
}

void HtmlSelectOptions::replyFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    // The reply is released later in the event loop, after this slot has read from it.
    reply->deleteLater();
    if (m_oversized)
        return;
    // Reading one byte past the cap tells a page at the cap from one over it, without reading the
    // rest.
    const QByteArray page = reply->read(maxPageBytes + 1);
    if (page.size() > maxPageBytes)
        return;
    Options options;
    if (parse(page, m_selectName, &options))
        Q_EMIT finished(options);
}

bool HtmlSelectOptions::parse(const QByteArray& page, const QString& selectName, Options* options)
{
    GumboOutput* output
        = gumbo_parse_with_options(&kGumboDefaultOptions, page.constData(), size_t(page.size()));
    // Gumbo gives attribute values as UTF-8, so the name is compared in that encoding.
    const GumboNode* select = findSelect(output->document, selectName.toUtf8());
    if (select)
        collectOptions(select, options);
    // The options hold copies of the texts, so the parse tree can be freed before returning.
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return select != nullptr;
}

} // namespace vaj
