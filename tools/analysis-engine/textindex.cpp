#include "textindex.h"

#include "analysisrules.h"

#include <QStringView>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <bitset>
#include <cstring>

namespace vaj::dizez {

namespace {
thread_local const TextIndex* innermost = nullptr;
// Shorter texts are scanned about as fast as searched.
std::atomic<int> minIndexedSize { TextIndex::defaultMinimumSize };
// Phrases are found by their rarest run of this many characters.
constexpr int gramSize = 3;
// About four positions a bucket, up to a million buckets: the table a text's length needs, no more
// (on a short text, clearing and reaching a larger one costs more than the hashing).
constexpr int maxBucketBits = 20;
constexpr int minBucketBits = 10;

QChar folded(QChar c)
{
    // ASCII folds to its small letters; looked up in Unicode's tables only beyond it.
    if (c.unicode() < 0x80)
        return c.unicode() >= 'A' && c.unicode() <= 'Z' ? QChar(c.unicode() + 32) : c;
    return c.isSurrogate() ? c : c.toCaseFolded();
}

// The hash of a run of gramSize characters, folded.
quint32 gramHash(const QChar* folded, int bucketBits)
{
    quint32 hash = 0;
    for (int i = 0; i < gramSize; ++i)
        hash = hash * 0x9E3779B1u + folded[i].unicode();
    return (hash ^ (hash >> 15)) & ((1u << bucketBits) - 1);
}

// Characters below U+0200: ASCII and the Latin letters of Europe's languages, most of a long text.
constexpr ushort latinEnd = 0x200;

// The first place from at on whose character is not such a letter, or size: passed over four
// characters at a time.
int nextBeyondLatin(const ushort* data, int at, int size)
{
    constexpr quint64 beyondLatin = 0xFE00FE00FE00FE00ull;
    for (quint64 four = 0; at + 4 <= size; at += 4) {
        std::memcpy(&four, data + at, sizeof four);
        if (four & beyondLatin)
            break;
    }
    while (at < size && data[at] < latinEnd)
        ++at;
    return at;
}
} // namespace

// Every position of the text by the hash of the characters that start there, in order within a bucket.
struct TextIndex::Grams
{
    int bucketBits = minBucketBits;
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

const TextIndex::Grams& TextIndex::grams() const
{
    if (m_grams)
        return *m_grams;
    m_grams = std::make_unique<Grams>();
    Grams& grams = *m_grams;
    const int count = std::max(m_size - gramSize + 1, 0);
    while (grams.bucketBits < maxBucketBits && (count >> (grams.bucketBits + 2)) > 0)
        ++grams.bucketBits;
    const int buckets = 1 << grams.bucketBits;
    // Two walks hashing each run, the first counting each bucket's runs, the second placing them: a
    // table of every run's hash would be as large as the positions, and on a text of megabytes
    // reaching fresh memory costs more than the hashing.
    auto forEachHash = [&](auto visit) {
        QChar window[gramSize];
        for (int i = 0; i < gramSize - 1 && i < m_size; ++i)
            window[i + 1] = folded(m_data[i]);
        for (int i = 0; i < count; ++i) {
            for (int k = 0; k + 1 < gramSize; ++k)
                window[k] = window[k + 1];
            window[gramSize - 1] = folded(m_data[i + gramSize - 1]);
            visit(i, gramHash(window, grams.bucketBits));
        }
    };
    grams.bucketStarts.fill(0, buckets + 1);
    int* starts = grams.bucketStarts.data();
    forEachHash([&](int, quint32 hash) { ++starts[hash + 1]; });
    for (int b = 1; b <= buckets; ++b)
        starts[b] += starts[b - 1];
    grams.positions.resize(count);
    // Each bucket's next free place, moved on as it fills: positions stay in order within a bucket
    // and each start ends as the next bucket's, so the table is shifted back once after.
    int* positions = grams.positions.data();
    forEachHash([&](int i, quint32 hash) { positions[starts[hash]++] = i; });
    std::memmove(starts + 1, starts, sizeof(int) * size_t(buckets));
    starts[0] = 0;
    return grams;
}

const TextIndex* TextIndex::blankedFrom() const
{
    if (m_blankedFromKnown)
        return m_blankedFrom;
    m_blankedFromKnown = true;
    for (const TextIndex* outer = m_outer; outer && !m_blankedFrom; outer = outer->m_outer) {
        if (outer->m_size != m_size)
            continue;
        const QChar* other = outer->m_data;
        int i = 0;
        while (i < m_size && (m_data[i] == other[i] || m_data[i] == QLatin1Char(' ')))
            ++i;
        if (i == m_size)
            m_blankedFrom = outer;
    }
    return m_blankedFrom;
}

template <class Visit>
bool TextIndex::forEachPlace(
    const QString& phrase, int from, Qt::CaseSensitivity cs, bool backward, Visit visit) const
{
    const int length = int(phrase.size());
    // Folded a character at a time, as Qt compares them, but for pairs of surrogates.
    if (length < gramSize
        || (cs == Qt::CaseInsensitive
            && std::any_of(phrase.begin(), phrase.end(), [](QChar c) { return c.isSurrogate(); })))
        return false;
    // One index of folded runs serves both kinds of search: a phrase written exactly as it stands
    // is written so folded too, and each place is compared as the search asks.
    // A phrase without a space is written in a blanked copy only where the text it was made from
    // writes it: those places are among that text's runs, each compared with this text as below.
    const TextIndex* base = phrase.contains(QLatin1Char(' ')) ? nullptr : blankedFrom();
    const Grams& index = base ? base->grams() : grams();
    QVarLengthArray<QChar, 64> foldedPhrase(length);
    std::transform(phrase.cbegin(), phrase.cend(), foldedPhrase.begin(), folded);
    // The rarest of the phrase's runs.
    int offset = 0;
    int fewest = -1;
    quint32 bucket = 0;
    for (int o = 0; o + gramSize <= length; ++o) {
        const quint32 hash = gramHash(foldedPhrase.constData() + o, index.bucketBits);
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
    if (backward) {
        for (const int* at = std::upper_bound(begin, end, from + offset); at != begin;) {
            const int start = *--at - offset;
            if (start < 0)
                break;
            if (start + length <= m_size && QStringView(m_data + start, length).compare(wanted, cs) == 0
                && !visit(start))
                break;
        }
        return true;
    }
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
    if (!forEachPlace(phrase, from, cs, false, [&](int start) {
            found = start;
            return false;
        }))
        return int(m_text->indexOf(phrase, from, cs));
    return found;
}

int TextIndex::lastIndexOf(const QString& phrase, int from, Qt::CaseSensitivity cs) const
{
    // A place starts at or before from, and no later than the phrase fits; the text's end and
    // positions outside it are left to QString, which answers them as it always has.
    const int last = from < 0 ? from + m_size : from;
    const int length = int(phrase.size());
    int found = -1;
    if (last < 0 || last >= m_size || length > m_size
        || !forEachPlace(phrase, std::min(last, m_size - length), cs, true, [&](int start) {
               found = start;
               return false;
           }))
        return int(m_text->lastIndexOf(phrase, from, cs));
    return found;
}

int TextIndex::count(const QString& phrase, Qt::CaseSensitivity cs) const
{
    int found = 0;
    if (!forEachPlace(phrase, 0, cs, false, [&](int) {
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

int lastIndexIn(const QString& text, const QString& phrase, int from, Qt::CaseSensitivity cs)
{
    const TextIndex* index = TextIndex::of(text);
    return index ? index->lastIndexOf(phrase, from, cs) : int(text.lastIndexOf(phrase, from, cs));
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
    // Korean's syllables share the runs' range but hold no such letter: a Korean text writes a blank
    // after each word, and a run at each of them cost more than the rest of the text.
    auto seed
        = [](QChar c) { return c.unicode() >= 0x2E80 && (c.unicode() < 0xAC00 || c.unicode() > 0xD7AF); };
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
    // Asking seed of every character cost more than the pattern on the runs: where no Latin letter
    // is a seed, they are passed over. A short text is not worth the asking.
    bool latinSeeds = size < 8 * latinEnd;
    for (ushort c = 0; c < latinEnd && !latinSeeds; ++c)
        latinSeeds = seed(QChar(c));
    const ushort* data = reinterpret_cast<const ushort*>(text.constData());
    for (int i = 0; i < size; ++i) {
        if (!latinSeeds) {
            i = nextBeyondLatin(data, i, size);
            if (i == size)
                break;
        }
        if (!seed(QChar(data[i])))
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

namespace {
// Whether the library would match in the text at all: where a pair's half stands alone it matches
// nothing in the whole text, but may in a part.
bool wholeUtf16(const QString& text)
{
    const TextIndex* index = TextIndex::of(text);
    if (index)
        return index->wholeUtf16();
    const int size = int(text.size());
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return false;
    }
    return true;
}

// The places of the anchors in one pass, in order, by their first characters: anchors of two characters
// are too short for the index, and a search of the text for each costs more than a pattern at each
// character.
QVector<int> placesOf(const QString& text, const QStringList& anchors)
{
    // Where no anchor starts with a Latin letter, those are passed over.
    std::bitset<0x10000> starts;
    bool latinStarts = false;
    for (const QString& anchor : anchors) {
        if (!anchor.isEmpty()) {
            starts.set(anchor.at(0).unicode());
            latinStarts = latinStarts || anchor.at(0).unicode() < latinEnd;
        }
    }
    QVector<int> places;
    const QStringView view(text);
    const ushort* data = reinterpret_cast<const ushort*>(text.constData());
    const int size = int(text.size());
    for (int at = 0; at < size; ++at) {
        if (!latinStarts) {
            at = nextBeyondLatin(data, at, size);
            if (at == size)
                break;
        }
        if (starts.test(view[at].unicode())
            && std::any_of(anchors.begin(), anchors.end(),
                [&](const QString& anchor) { return !anchor.isEmpty() && view.mid(at).startsWith(anchor); }))
            places.append(at);
    }
    return places;
}

void matchesNearPlaces(const QRegularExpression& pattern, const QString& text, const QVector<int>& places,
    const std::function<int(int)>& earliest, int reach,
    const std::function<void(const QRegularExpressionMatch&)>& visit,
    const std::function<bool(QChar)>& goesOn)
{
    const int size = int(text.size());
    auto blank
        = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c.unicode() == 0x3000; };
    int resume = 0; // the end of the last match: the search goes on from there
    for (int i = 0; i < places.size();) {
        // The positions a match may start at, those of places close together joined.
        int first = std::max({ 0, resume, earliest(places.at(i)) });
        int last = places.at(i);
        while (++i < places.size() && earliest(places.at(i)) <= last + 1)
            last = places.at(i);
        if (first > last)
            continue;
        // The library starts no match inside a pair.
        if (first > 0 && text.at(first).isLowSurrogate() && text.at(first - 1).isHighSurrogate())
            --first;
        int sight = last;
        auto readOn = [&] {
            for (int read = 0; sight < size && read < reach; ++sight) {
                if (!blank(text.at(sight)))
                    ++read;
            }
        };
        readOn();
        // A run read whole from inside the reach on, and what is read after it.
        if (goesOn) {
            while (sight < size && goesOn(text.at(sight)))
                ++sight;
            readOn();
        }
        // Nor does it match in a subject that ends inside a pair.
        if (sight > 0 && sight < size && text.at(sight).isLowSurrogate()
            && text.at(sight - 1).isHighSurrogate())
            ++sight;
        // The subject starts with the text, so that offsets are the text's and look-behinds see it.
        auto it = pattern.globalMatch(QStringRef(&text, 0, sight), first);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            if (match.capturedStart() > last)
                break; // the next places'
            visit(match);
            resume = int(match.capturedEnd());
        }
    }
}
} // namespace

void forEachMatchNearAnchors(const QRegularExpression& pattern, const QString& text,
    const QStringList& anchors, int before, int reach,
    const std::function<void(const QRegularExpressionMatch&)>& visit,
    const std::function<bool(QChar)>& goesOn)
{
    if (!wholeUtf16(text)) {
        for (auto it = pattern.globalMatch(text); it.hasNext();)
            visit(it.next());
        return;
    }
    matchesNearPlaces(
        pattern, text, placesOf(text, anchors), [before](int place) { return place - before; }, reach, visit,
        goesOn);
}

void forEachMatchBeforeForms(const QRegularExpression& pattern, const QString& text, const QStringList& forms,
    int words, int breaks, int reach, const std::function<void(const QRegularExpressionMatch&)>& visit)
{
    if (!wholeUtf16(text)) {
        for (auto it = pattern.globalMatch(text); it.hasNext();)
            visit(it.next());
        return;
    }
    // Back from the form's place over the runs of other characters than blanks and line breaks, the
    // form's own first, and the blanks before each, across at most so many line breaks.
    auto earliest = [&](int place) {
        int start = place;
        int counted = 1;
        int crossed = 0;
        bool inWord = true;
        for (; start > 0; --start) {
            const QChar c = text.at(start - 1);
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
                inWord = false;
            } else if (c == QLatin1Char('\n')) {
                if (crossed++ == breaks)
                    break;
                inWord = false;
            } else {
                if (!inWord && counted++ == words)
                    break;
                inWord = true;
            }
        }
        return start;
    };
    matchesNearPlaces(pattern, text, placesOf(text, forms), earliest, reach, visit, nullptr);
}

void forEachMatchNearPlaces(const QRegularExpression& pattern, const QString& text,
    const QVector<int>& places, const std::function<int(int)>& earliest, int reach,
    const std::function<void(const QRegularExpressionMatch&)>& visit)
{
    if (!wholeUtf16(text)) {
        for (auto it = pattern.globalMatch(text); it.hasNext();)
            visit(it.next());
        return;
    }
    matchesNearPlaces(pattern, text, places, earliest, reach, visit, nullptr);
}

void forEachPlaceOfWords(
    const QString& text, const QStringList& words, int reach, const std::function<void(int, int)>& visit)
{
    if (words.isEmpty())
        return;
    const QChar* data = text.constData();
    const int size = int(text.size());
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    auto wholeUtf16 = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            if (data[i].isHighSurrogate() && i + 1 < to && data[i + 1].isLowSurrogate())
                ++i;
            else if (data[i].isSurrogate())
                return false;
        }
        return true;
    };
    // Where the words are written from a start on, their end; -1 where they are not.
    auto endFrom = [&](int start) {
        const int limit = std::min(size, start + reach);
        int at = start;
        for (int w = 0; w < words.size(); ++w) {
            if (w > 0) {
                const int blanksFrom = at;
                while (at < limit && blank(data[at]))
                    ++at;
                if (at < limit && data[at] == QLatin1Char('\n')) {
                    ++at;
                    while (at < limit && blank(data[at]))
                        ++at;
                }
                if (at == blanksFrom)
                    return -1;
            }
            const QString& word = words.at(w);
            if (limit - at < word.size()
                || QStringView(data + at, word.size()).compare(word, Qt::CaseInsensitive) != 0)
                return -1;
            at += int(word.size());
        }
        return (at >= size || !rules::isWordChar(data[at])) && wholeUtf16(start, limit) ? at : -1;
    };
    const QString& first = words.first();
    // A first word too short for the index ("H3 Industries", "Κ. Παππάς & Σια Ο.Ε.") would be looked for
    // in the whole text: the longest of the others is, and the first only in the reach before each of
    // its places. That finds each of the first's places unless two of them can overlap, which a search
    // from one's end on passes over.
    auto overlaps = [](const QString& word) {
        for (int length = 1; length < word.size(); ++length) {
            if (QStringView(word).left(length).compare(QStringView(word).right(length), Qt::CaseInsensitive)
                == 0)
                return true;
        }
        return false;
    };
    const auto longest = words.size() < 2
        ? words.cend()
        : std::max_element(words.cbegin() + 1, words.cend(),
            [](const QString& a, const QString& b) { return a.size() < b.size(); });
    if (first.size() < gramSize && longest != words.cend() && longest->size() >= gramSize
        && !overlaps(first)) {
        QVector<int> starts;
        for (int place = indexIn(text, *longest, 0, Qt::CaseInsensitive); place >= 0;
             place = indexIn(text, *longest, place + 1, Qt::CaseInsensitive)) {
            if (place == 0 || !(blank(data[place - 1]) || data[place - 1] == QLatin1Char('\n')))
                continue; // blanks stand before every word but the first
            const int from = std::max(0, place + int(longest->size()) - reach);
            const QStringView before(data + from, place - from);
            for (qsizetype at = before.indexOf(first, 0, Qt::CaseInsensitive); at >= 0;
                 at = before.indexOf(first, at + 1, Qt::CaseInsensitive)) {
                const int start = from + int(at);
                const int end = start + int(first.size());
                if ((start == 0 || !rules::isWordChar(data[start - 1]))
                    && (end >= size || !rules::isWordChar(data[end])))
                    starts.append(start);
            }
        }
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        for (const int start : qAsConst(starts)) {
            const int end = endFrom(start);
            if (end >= 0)
                visit(start, end);
        }
        return;
    }
    rules::forEachWholeWord(text, first, Qt::CaseInsensitive, [&](int start, int) {
        const int end = endFrom(start);
        if (end >= 0)
            visit(start, end);
        return true;
    });
}

} // namespace vaj::dizez
