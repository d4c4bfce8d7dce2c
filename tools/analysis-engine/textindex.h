#pragma once

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

namespace vaj::dizez {

// Searches in a long text under analysis that cost a binary search instead of a scan of the text:
// its line breaks, for the rules that look at a position's line (on a text of one long line, a
// scan back to the line's start reads the whole text at every word), and the places of phrases, for
// the rules that look for each name found elsewhere in the text (a long text names more of them).
// While an object lives, the functions below use it for its text. The text must not change meanwhile.
// One thread's; may nest.
class TextIndex
{
public:
    explicit TextIndex(const QString& text);
    ~TextIndex();
    TextIndex(const TextIndex&) = delete;
    TextIndex& operator=(const TextIndex&) = delete;

    // Texts shorter than this get no index: they are scanned about as fast as searched. Tests set 0
    // to run every rule with one.
    static constexpr int defaultMinimumSize = 16384;
    static void setMinimumSize(int size);

    // The index of a text, when an object of this thread holds one; null otherwise.
    static const TextIndex* of(const QString& text);

    // Whether the text is whole UTF-16 (no surrogate without its pair), as the pattern library checks
    // of each subject before it matches.
    bool wholeUtf16() const { return m_wholeUtf16; }

    // As QString's lastIndexOf and indexOf of a line feed, from the same position.
    int lastBreak(int from) const;
    int nextBreak(int from) const;
    // As QString's indexOf(phrase, from, cs), lastIndexOf(phrase, from, cs) and count(phrase, cs).
    int indexOf(const QString& phrase, int from, Qt::CaseSensitivity cs) const;
    int lastIndexOf(const QString& phrase, int from, Qt::CaseSensitivity cs) const;
    int count(const QString& phrase, Qt::CaseSensitivity cs) const;

    // What a rule found for a part of the text (a line, mostly), kept while the index lives: rules that
    // read a position's whole line read each line once.
    enum class Fact : quint8 { NoticeLine, SeparatorsOnLine, PersonLine, TabsOnLine };
    template <class Compute> int remembered(Fact fact, int position, Compute compute) const
    {
        const quint64 key = (quint64(fact) << 40) | quint32(position);
        const auto known = m_facts.constFind(key);
        if (known != m_facts.cend())
            return *known;
        const int value = compute();
        m_facts.insert(key, value);
        return value;
    }

private:
    struct Grams;
    const Grams& grams() const;
    // The enclosing index of the text this one's was made from by blanking parts out with spaces (of
    // the same length, every other character the same), or null: its runs of characters find this
    // text's phrases that hold no space. The places of a long text are looked for in such a copy, with
    // the companies' names blanked out, and indexing the copy again cost as much as the text's own.
    const TextIndex* blankedFrom() const;
    // Calls visit(position) at each place of the phrase from a position on (or, backward, at each
    // place that starts at or before it, the last first), in order, until it returns false; false when
    // the index cannot answer for this phrase.
    template <class Visit>
    bool forEachPlace(
        const QString& phrase, int from, Qt::CaseSensitivity cs, bool backward, Visit visit) const;

    const QString* m_text;
    const QChar* m_data;
    int m_size;
    QVector<int> m_breaks;
    bool m_wholeUtf16 = true;
    mutable std::unique_ptr<Grams> m_grams; // of the folded text, made on first use
    mutable const TextIndex* m_blankedFrom = nullptr;
    mutable bool m_blankedFromKnown = false;
    mutable QHash<quint64, int> m_facts;
    const TextIndex* m_outer;
};

// As the QString functions of the same name, by the text's TextIndex where it has one.
int lastLineBreak(const QString& text, int from);
int nextLineBreak(const QString& text, int from);
int indexIn(
    const QString& text, const QString& phrase, int from = 0, Qt::CaseSensitivity cs = Qt::CaseSensitive);
int lastIndexIn(
    const QString& text, const QString& phrase, int from = -1, Qt::CaseSensitivity cs = Qt::CaseSensitive);
int countIn(const QString& text, const QString& phrase, Qt::CaseSensitivity cs = Qt::CaseSensitive);
// A fact of a part of the text, computed once where the text has an index.
template <class Compute>
int remembered(const QString& text, TextIndex::Fact fact, int position, Compute compute)
{
    const TextIndex* index = TextIndex::of(text);
    return index ? index->remembered(fact, position, compute) : compute();
}
// As pattern.match(subject, offset, type, options) on a part of a text (or the whole). Where the text
// has an index and is whole UTF-16, the library does not check the subject again: it reads all of it
// from the offset on at every call, which on a long line costs more than most matches (a pattern
// anchored on the rest of a line of megabytes). A part whose ends split a pair is checked as before.
QRegularExpressionMatch matchIn(const QRegularExpression& pattern, const QStringRef& subject, int offset = 0,
    QRegularExpression::MatchType type = QRegularExpression::NormalMatch,
    QRegularExpression::MatchOptions options = QRegularExpression::NoMatchOption);
QRegularExpressionMatch matchIn(const QRegularExpression& pattern, const QString& text, int offset = 0,
    QRegularExpression::MatchType type = QRegularExpression::NormalMatch,
    QRegularExpression::MatchOptions options = QRegularExpression::NoMatchOption);

// Calls visit(match) for each match of a pattern in the text, in order, as pattern.globalMatch(text)
// finds them, for a pattern whose every match is written in the Chinese and Japanese scripts: their
// letters and marks, line breaks and brackets, all of them but those at U+2000 or beyond, and at least
// one Han or kana letter (none of which stands before U+2E80 or among Korean's syllables). The pattern
// is tried only on the text's runs of such characters that hold one, with the text around each run in
// sight of its look-arounds (up to 32 characters after it): a pattern that starts with a look-behind
// cannot skip ahead, and tried at every position of a long text of other scripts it costs hundreds of
// times the text's length.
void forEachMatchInCjkRuns(const QRegularExpression& pattern, const QString& text,
    const std::function<void(const QRegularExpressionMatch&)>& visit);

// Calls visit(match) for each match of a pattern in the text, in order, as pattern.globalMatch(text)
// finds them, for a pattern whose every match is made of characters that inRun accepts, at least one
// of them one that seed accepts (and inRun too), and whose look-aheads read, past the characters
// inRun accepts after a match, fewer than 64 characters other than blanks (spaces, tabs and the
// ideographic space). The pattern is tried only on the text's runs of such characters that hold a
// seed, the text before each run and after it as far as those look-aheads read in sight: a pattern
// that starts with a look-behind or a line's start cannot skip ahead, and tried at every position of
// a long text of other scripts it costs hundreds of times the text's length.
void forEachMatchInRuns(const QRegularExpression& pattern, const QString& text,
    const std::function<bool(QChar)>& inRun, const std::function<bool(QChar)>& seed,
    const std::function<void(const QRegularExpressionMatch&)>& visit);

// Calls visit(match) for each match of a pattern in the text, in order, as pattern.globalMatch(text)
// finds them, for a pattern whose every match is not empty and holds one of the anchors (phrases
// written as they stand) starting at most `before` characters after the match's start, and which,
// tried at any position, reads fewer than `reach` characters past it other than blanks (spaces, tabs
// and the ideographic space) and, where goesOn is given, than a run of characters it accepts. The
// pattern is tried only just before the anchors' places: a pattern that starts with a look-behind
// cannot skip ahead, and tried at every character of a long run of its script it costs a hundred
// times the run's length.
void forEachMatchNearAnchors(const QRegularExpression& pattern, const QString& text,
    const QStringList& anchors, int before, int reach,
    const std::function<void(const QRegularExpressionMatch&)>& visit,
    const std::function<bool(QChar)>& goesOn = nullptr);

// As above, with the anchors' places found by the caller (in order), for a pattern whose every match
// holds one of them and starts at earliest(place) or after it, not a fixed number of characters before
// (a few words of any length before a legal form). earliest(place) is at most the place, and no
// earlier for a later place.
void forEachMatchNearPlaces(const QRegularExpression& pattern, const QString& text,
    const QVector<int>& places, const std::function<int(int)>& earliest, int reach,
    const std::function<void(const QRegularExpressionMatch&)>& visit);

// As above, for a pattern whose every match holds one of the forms (phrases written as they stand) and,
// from its start to the form's place, touches at most `words` runs of characters other than blanks and
// line breaks (the run the form starts in among them) on at most breaks + 1 lines; and which reads
// fewer than `reach` characters past the form's place other than blanks. A name's few words before its
// legal form, each of any length.
void forEachMatchBeforeForms(const QRegularExpression& pattern, const QString& text, const QStringList& forms,
    int words, int breaks, int reach, const std::function<void(const QRegularExpressionMatch&)>& visit);

// Calls visit(start, end) at each place where the text writes the words one after another, in any case,
// each pair parted by blanks or by a line's break with blanks around it, within reach characters of
// the start (which hold no half of a pair of surrogates alone), the first and the last word whole:
// in order, the places a pattern of them would find, tried at each place of the first word found by a
// search on from the last place's end.
void forEachPlaceOfWords(
    const QString& text, const QStringList& words, int reach, const std::function<void(int, int)>& visit);

inline bool holds(const QString& text, const QString& phrase, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    return indexIn(text, phrase, 0, cs) >= 0;
}

} // namespace vaj::dizez
