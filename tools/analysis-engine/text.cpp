// Text helpers of every stage: lower case as the rules read it, whole words, phrases.
#include "analysis.h"
#include "analysisrules.h"

#include <malloc.h>

namespace vaj::dizez {

using namespace rules;

namespace rules {

// Soft hyphens (U+00AD) mark where a word may break; inside a word they hide it from every
// match ("Ber\u00adlin").
QString withoutSoftHyphens(const QString& text)
{
    const QChar softHyphen(0x00AD);
    return text.contains(softHyphen) ? QString(text).remove(softHyphen) : text;
}

// Lower case as the keywords are written: a capital I with a dot (Turkish "SİPARİŞ") becomes a
// plain i, not an i with a combining dot that no keyword holds.
QString lowerCase(const QString& text)
{
    // Most texts are ASCII, whose capitals are the only letters that change: lowered without
    // Unicode's tables, which cost several times as much a character.
    const QChar* chars = text.constData();
    const int size = int(text.size());
    if (size > 0 && std::all_of(chars, chars + size, [](QChar c) { return c.unicode() < 0x80; })) {
        QString ascii(size, Qt::Uninitialized);
        QChar* out = ascii.data();
        for (int i = 0; i < size; ++i) {
            const char16_t u = chars[i].unicode();
            out[i] = QChar(u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u);
        }
        return ascii;
    }
    return lowerCaseOf(text, text.toLower());
}

QString lowerCaseOf(const QString& text, QString lower)
{
    if (text.contains(QChar(0x0130)))
        lower.remove(QChar(0x0307));
    // Greek capitals lower-case to the middle sigma everywhere; at a word's end it is the final one
    // ("ΕΠΙΒΑΤΗΣ" is "επιβατης"), as the keywords write it.
    if (lower.size() == text.size() && text.contains(QChar(0x03A3))) {
        for (int i = 1; i < lower.size(); ++i) {
            if (text.at(i) == QChar(0x03A3) && lower.at(i - 1).isLetter()
                && (i + 1 == lower.size() || !lower.at(i + 1).isLetter()))
                lower[i] = QChar(0x03C2);
        }
    }
    // Greek writes capitals without their accents ("ΤΙΜΟΛΟΓΙΟ" is "τιμολόγιο"): both without them.
    // Looked for before the text is written to, which would copy a lower case shared with the caller.
    static const QString accented = QStringLiteral("άέήίόύώΐΰ");
    static const QString plain = QStringLiteral("αεηιουωϊϋ");
    const QChar* chars = lower.constData();
    const QChar* end = chars + lower.size();
    const QChar* first = std::find_if(chars, end,
        [](QChar c) { return c.unicode() >= 0x0390 && c.unicode() <= 0x03CE && accented.contains(c); });
    for (int i = int(first - chars); i < lower.size(); ++i) {
        const QChar c = lower.at(i);
        if (c.unicode() < 0x0390 || c.unicode() > 0x03CE)
            continue;
        const int at = int(accented.indexOf(c));
        if (at >= 0)
            lower[i] = plain.at(at);
    }
    return lower;
}

// Asked of every character of every text: inlined, and ASCII told without the tables.
// The last word of a part of the text, as the part simplified and cut at its last blank gives it:
// read back from the part's end, since the part may be the start of a long line.
QString lastWordBetween(const QString& text, int from, int to)
{
    int wordEnd = to;
    while (wordEnd > from && text.at(wordEnd - 1).isSpace())
        --wordEnd;
    int wordStart = wordEnd;
    while (wordStart > from && !text.at(wordStart - 1).isSpace())
        --wordStart;
    return text.mid(wordStart, wordEnd - wordStart);
}

// A letter of a word, and Catalan's middle dot between two ("Instal·lacions").
bool isLetterOfWord(QChar c)
{
    return c.isLetter() || c == u'·';
}

// Whether text holds "(c)" or "(C)": a search for the bracket, not one that folds the case of
// every character.
bool holdsCopyrightC(QStringView text)
{
    for (qsizetype at = text.indexOf(QLatin1Char('(')); at >= 0 && at + 2 < text.size();
         at = text.indexOf(QLatin1Char('('), at + 1)) {
        if ((text.at(at + 1) == QLatin1Char('c') || text.at(at + 1) == QLatin1Char('C'))
            && text.at(at + 2) == QLatin1Char(')'))
            return true;
    }
    return false;
}

// Whether text holds needle, looked for only where its character at anchor stands: with a
// character rarer than most (a capital, a dot), far quicker than a search at every character.
bool holdsAround(QStringView text, QLatin1String needle, int anchor)
{
    const QLatin1Char key(needle.at(anchor));
    for (qsizetype at = text.indexOf(key, anchor); at >= 0; at = text.indexOf(key, at + 1)) {
        if (text.mid(at - anchor).startsWith(needle))
            return true;
    }
    return false;
}

// The ASCII letters a text holds, whatever their case, as bits from "a" up; the long s and the
// Kelvin sign count as "s" and "k", the only other characters whose case folds to ASCII letters.
quint32 asciiLetters(QStringView text)
{
    quint32 letters = 0;
    for (const QChar c : text) {
        ushort u = c.unicode();
        if (u >= 'A' && u <= 'Z')
            u += 'a' - 'A';
        else if (u == 0x017F)
            u = 's';
        else if (u == 0x212A)
            u = 'k';
        if (u >= 'a' && u <= 'z')
            letters |= 1u << (u - 'a');
    }
    return letters;
}

// Whether line holds any of phrases, case ignored. A phrase is looked for, folding the case of
// each character, only in a line that holds all its ASCII letters.
bool holdsAnyIgnoringCase(const QStringRef& line, const QStringList& phrases)
{
    const quint32 held = asciiLetters(line);
    return std::any_of(phrases.begin(), phrases.end(), [&](const QString& phrase) {
        const quint32 needed = asciiLetters(phrase);
        return (held & needed) == needed && line.contains(phrase, Qt::CaseInsensitive);
    });
}

bool containsPhrase(const QString& text, const QString& phrase)
{
    bool found = false;
    forEachWholeWord(text, phrase, Qt::CaseInsensitive, [&](int, int) { return !(found = true); });
    return found;
}

} // namespace rules

// An analysis of a text of megabytes allocates and frees tens of megabytes. By default the library
// maps each block of a few megabytes or more apart and unmaps it when freed, and hands its heap's free
// top back to the system once it passes twice the largest such block: each long text's memory was
// then faulted in afresh, page by page, which cost a tenth of its analysis and more for the longer
// texts. Blocks of up to 64 MB now come from the heap, and up to 128 MB of it stays between texts.
void keepMemoryBetweenTexts()
{
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
}

} // namespace vaj::dizez
