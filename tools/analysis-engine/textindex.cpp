#include "textindex.h"

#include <QStringView>
#include <algorithm>
#include <atomic>

namespace vaj::dizez {

namespace {
thread_local const TextIndex* innermost = nullptr;
// Shorter texts are scanned about as fast as searched.
std::atomic<int> minIndexedSize { TextIndex::defaultMinimumSize };
// Phrases are found by their rarest run of this many characters.
constexpr int gramSize = 3;
constexpr int bucketBits = 20;

QChar folded(QChar c)
{
    return c.isSurrogate() ? c : c.toCaseFolded();
}

quint32 gramHash(const QChar* at, bool fold)
{
    quint32 hash = 0;
    for (int i = 0; i < gramSize; ++i)
        hash = hash * 0x9E3779B1u + (fold ? folded(at[i]) : at[i]).unicode();
    return (hash ^ (hash >> 15)) & ((1u << bucketBits) - 1);
}
} // namespace

// Every position of the text by the hash of the characters that start there, in order within a bucket.
struct TextIndex::Grams
{
    QVector<int> bucketStarts; // bucket b holds positions[bucketStarts[b] .. bucketStarts[b + 1])
    QVector<int> positions;
};

TextIndex::TextIndex(const QString& text)
    : m_text(&text)
    , m_data(text.constData())
    , m_size(int(text.size()))
    , m_outer(innermost)
{
    if (m_size < minIndexedSize)
        return;
    for (int i = 0; i < m_size; ++i) {
        const QChar c = m_data[i];
        if (c == QLatin1Char('\n'))
            m_breaks.append(i);
        else if (c.isHighSurrogate() && i + 1 < m_size && m_data[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            m_wholeUtf16 = false;
    }
    innermost = this;
}

TextIndex::~TextIndex()
{
    if (innermost == this)
        innermost = m_outer;
}

const TextIndex* TextIndex::of(const QString& text)
{
    for (const TextIndex* index = innermost; index; index = index->m_outer) {
        if (index->m_text == &text && index->m_data == text.constData() && index->m_size == text.size())
            return index;
    }
    return nullptr;
}

void TextIndex::setMinimumSize(int size)
{
    minIndexedSize = size;
}

int TextIndex::lastBreak(int from) const
{
    if (from < 0)
        from += m_size;
    if (from < 0 || from >= m_size)
        return -1;
    // The last break at or before from.
    const auto after = std::upper_bound(m_breaks.cbegin(), m_breaks.cend(), from);
    return after == m_breaks.cbegin() ? -1 : *(after - 1);
}

int TextIndex::nextBreak(int from) const
{
    if (from < 0)
        from = std::max(from + m_size, 0);
    if (from >= m_size)
        return -1;
    const auto at = std::lower_bound(m_breaks.cbegin(), m_breaks.cend(), from);
    return at == m_breaks.cend() ? -1 : *at;
}

const TextIndex::Grams& TextIndex::grams(Qt::CaseSensitivity cs) const
{
    const bool fold = cs == Qt::CaseInsensitive;
    std::unique_ptr<Grams>& grams = m_grams[fold ? 1 : 0];
    if (grams)
        return *grams;
    grams = std::make_unique<Grams>();
    const int count = std::max(m_size - gramSize + 1, 0);
    QVector<quint32> hashes(count);
    QVector<int> sizes((1 << bucketBits) + 1, 0);
    for (int i = 0; i < count; ++i) {
        hashes[i] = gramHash(m_data + i, fold);
        ++sizes[int(hashes.at(i)) + 1];
    }
    for (int b = 1; b < sizes.size(); ++b)
        sizes[b] += sizes.at(b - 1);
    grams->bucketStarts = sizes;
    grams->positions.resize(count);
    for (int i = 0; i < count; ++i)
        grams->positions[sizes[int(hashes.at(i))]++] = i;
    return *grams;
}

template <class Visit>
bool TextIndex::forEachPlace(const QString& phrase, int from, Qt::CaseSensitivity cs, Visit visit) const
{
    const int length = int(phrase.size());
    // Folded a character at a time, as Qt compares them, but for pairs of surrogates.
    if (length < gramSize
        || (cs == Qt::CaseInsensitive
            && std::any_of(phrase.begin(), phrase.end(), [](QChar c) { return c.isSurrogate(); })))
        return false;
    const Grams& index = grams(cs);
    const bool fold = cs == Qt::CaseInsensitive;
    // The rarest of the phrase's runs.
    int offset = 0;
    int fewest = -1;
    quint32 bucket = 0;
    for (int o = 0; o + gramSize <= length; ++o) {
        const quint32 hash = gramHash(phrase.constData() + o, fold);
        const int size = index.bucketStarts.at(int(hash) + 1) - index.bucketStarts.at(int(hash));
        if (fewest < 0 || size < fewest) {
            fewest = size;
            offset = o;
            bucket = hash;
        }
    }
    const int* begin = index.positions.constData() + index.bucketStarts.at(int(bucket));
    const int* end = index.positions.constData() + index.bucketStarts.at(int(bucket) + 1);
    const QStringView wanted(phrase);
    for (const int* at = std::lower_bound(begin, end, from + offset); at != end; ++at) {
        const int start = *at - offset;
        if (start + length > m_size)
            break;
        if (QStringView(m_data + start, length).compare(wanted, cs) == 0 && !visit(start))
            break;
    }
    return true;
}

int TextIndex::indexOf(const QString& phrase, int from, Qt::CaseSensitivity cs) const
{
    if (from < 0)
        from = std::max(from + m_size, 0);
    int found = -1;
    if (!forEachPlace(phrase, from, cs, [&](int start) {
            found = start;
            return false;
        }))
        return int(m_text->indexOf(phrase, from, cs));
    return found;
}

int TextIndex::count(const QString& phrase, Qt::CaseSensitivity cs) const
{
    int found = 0;
    if (!forEachPlace(phrase, 0, cs, [&](int) {
            ++found;
            return true;
        }))
        return int(m_text->count(phrase, cs));
    return found;
}

int lastLineBreak(const QString& text, int from)
{
    const TextIndex* index = TextIndex::of(text);
    return index ? index->lastBreak(from) : int(text.lastIndexOf(QLatin1Char('\n'), from));
}

int nextLineBreak(const QString& text, int from)
{
    const TextIndex* index = TextIndex::of(text);
    return index ? index->nextBreak(from) : int(text.indexOf(QLatin1Char('\n'), from));
}

int indexIn(const QString& text, const QString& phrase, int from, Qt::CaseSensitivity cs)
{
    const TextIndex* index = TextIndex::of(text);
    return index ? index->indexOf(phrase, from, cs) : int(text.indexOf(phrase, from, cs));
}

int countIn(const QString& text, const QString& phrase, Qt::CaseSensitivity cs)
{
    const TextIndex* index = TextIndex::of(text);
    return index ? index->count(phrase, cs) : int(text.count(phrase, cs));
}

QRegularExpressionMatch matchIn(const QRegularExpression& pattern, const QStringRef& subject, int offset,
    QRegularExpression::MatchType type, QRegularExpression::MatchOptions options)
{
    const QString* text = subject.string();
    const TextIndex* index = text ? TextIndex::of(*text) : nullptr;
    // Within a whole text a part is whole too unless it starts after a pair's first half or ends
    // before its second; the library refuses a start inside a pair as well.
    const QChar* data = subject.constData();
    const int size = int(subject.size());
    if (index && index->wholeUtf16() && offset >= 0 && offset <= size
        && (size == 0 || (!data[0].isLowSurrogate() && !data[size - 1].isHighSurrogate()))
        && (offset == size || !data[offset].isLowSurrogate()))
        options |= QRegularExpression::DontCheckSubjectStringMatchOption;
    return pattern.match(subject, offset, type, options);
}

QRegularExpressionMatch matchIn(const QRegularExpression& pattern, const QString& text, int offset,
    QRegularExpression::MatchType type, QRegularExpression::MatchOptions options)
{
    return matchIn(pattern, QStringRef(&text), offset, type, options);
}

void forEachMatchInCjkRuns(const QRegularExpression& pattern, const QString& text,
    const std::function<void(const QRegularExpressionMatch&)>& visit)
{
    // Further than any such pattern's look-ahead reads beyond its match.
    constexpr int margin = 32;
    auto inRun = [](QChar c) {
        return c.unicode() >= 0x2000 || c == QLatin1Char('\n') || c == QLatin1Char('(')
            || c == QLatin1Char(')');
    };
    const int size = int(text.size());
    for (int i = 0; i < size; ++i) {
        if (text.at(i).unicode() < 0x2E80)
            continue;
        int start = i;
        while (start > 0 && inRun(text.at(start - 1)))
            --start;
        int end = i;
        while (end < size && inRun(text.at(end)))
            ++end;
        // The subject starts with the text, so that offsets are the text's and look-behinds see it.
        auto it = pattern.globalMatch(QStringRef(&text, 0, qMin(size, end + margin)), start);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            if (match.capturedStart() >= end)
                break; // the next run's
            visit(match);
        }
        i = end;
    }
}

void forEachMatchInRuns(const QRegularExpression& pattern, const QString& text,
    const std::function<bool(QChar)>& inRun, const std::function<bool(QChar)>& seed,
    const std::function<void(const QRegularExpressionMatch&)>& visit)
{
    // Further than any such pattern's look-ahead reads beyond the run, blanks aside: a stretch of
    // them ("御中" after a name's gap of spaces) is read whole.
    constexpr int margin = 64;
    auto blank
        = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c.unicode() == 0x3000; };
    const int size = int(text.size());
    for (int i = 0; i < size; ++i) {
        if (!seed(text.at(i)))
            continue;
        int start = i;
        while (start > 0 && inRun(text.at(start - 1)))
            --start;
        int end = i;
        while (end < size && inRun(text.at(end)))
            ++end;
        int sight = end;
        for (int read = 0; sight < size && read < margin; ++sight) {
            if (!blank(text.at(sight)))
                ++read;
        }
        // The subject starts with the text, so that offsets are the text's and look-behinds see it.
        auto it = pattern.globalMatch(QStringRef(&text, 0, sight), start);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            if (match.capturedStart() >= end)
                break; // the next run's
            visit(match);
        }
        i = end;
    }
}

} // namespace vaj::dizez
