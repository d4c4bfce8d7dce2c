/*
 * Declares what the gazetteer's files share: accessors for the place rule data and its word lists,
 * the Word span type with wordsOf, and a long set of bool or int predicates. Many predicates take
 * a text, the QVector<Word> for that text and int positions such as first, last or index, and
 * judge whether that span of words, seen with its neighbours, is a place or something else. Only
 * isNameChar has its body here, inline, because it runs on every character.
 */
#pragma once

// What the gazetteer's files (gazetteer, gazetteerbuild, gazetteerimage, gazetteermatch,
// gazetteercontext, gazetteernames, gazetteerruns) ask of one another. Internal to the engine.

#include "gazetteer.h"
#include "ruledata.h"

#include <string>
#include <unicode/unistr.h>

namespace vaj::dizez::places {

// Returns a reference rather than a copy, so the RuleFile it names has to outlive the call.
// Callers read it through this reference.
const RuleFile& placeData();
QHash<QString, QStringList> declensionTable(const QString& section);
QStringList placeWordList(const QString& key);
QSet<QString> placeWordSet(const QString& key);
QHash<QString, QStringList> placeWordsByLanguage(const QString& name);
QHash<QString, QSet<QString>> placeWordSetsByLanguage(const QString& name);
// Returned by const reference like the other list and set accessors here. Callers can hold the
// reference without copying, but cannot change the shared data through it.
const QStringList& placeLanguages();
const QStringList& namesOnlyLanguages();
bool ordinaryWordOf(const QString& language, const QStringList& words);
const QSet<QString>& ambiguousNames();
// Large cities that are no time zone's place, with their names in other languages where they
// differ: each city's rows of data/places.rules, its tag's name first.
struct OwnCity
{
    // The tag's name comes first, so spellings[0] is the name the other spellings belong to.
    QStringList spellings;
    // Parallel to spellings. lines[i] belongs to spellings[i], so the two vectors must keep the
    // same length and order.
    QVector<int> lines; // each spelling's line in the data
};

// A const reference to the whole vector of cities, one OwnCity per city.
const QVector<OwnCity>& ownCities();
bool isRunScript(QChar c);
const QStringList& cityEndings();
int provinceEndings();
bool wordLikeInARun(const QString& name);
const QSet<QString>& wordsThatNameCountries();
// Asked of every character of every text: inlined, and ASCII (which holds no marks) told
// without the tables.
Q_ALWAYS_INLINE bool isNameChar(QChar c)
{
    // Works on one UTF-16 unit. A character outside the Basic Multilingual Plane arrives as two
    // surrogate halves. Qt classes each half as a surrogate, not as a letter or mark, so this
    // returns false for both halves.
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
    // Beyond ASCII, marks count too. For example, 'é' (0xE9) passes as a letter, and a combining
    // acute (0x0301) after a plain 'e' passes as a mark, so "e" plus the accent stays in one run
    // instead of splitting the word.
    return c.isLetterOrNumber() || c.isMark();
}

// The words of a name or a text: runs of letters and digits, a hyphen or an apostrophe inside
// kept; each with its start and end.
struct Word
{
    int start;
    int end;
};

// Yields one Word per run in the text. The predicates below that take a QVector<Word> are given
// such a vector alongside the same text.
QVector<Word> wordsOf(const QString& text);
QStringList splitName(const QString& name);
bool onlySpaceBetween(const QString& text, int from, int to);
bool afterInitialOrTitle(const QString& text, const QVector<Word>& words, int index);
const QSet<QString>& placePrepositions();
bool oneSyllableOfVietnamese(const QString& name, const QString& language);
bool isComma(const QString& mark);
bool isAcronymWord(const QString& word);
bool isArticle(const QString& word, const QString& language);
bool lineHasANumber(const QString& text, int position);
bool aloneUnderAStreetLine(const QString& text, const QVector<Word>& words, int first, int last);
bool headsAColumnOfPlaces(const QString& heading);
bool headsAColumnOfOtherNames(const QString& heading);
// The shortest line of running text (not an address's, a list's or a table's).
constexpr int minRunningLine = 50;

int lineLengthBefore(const QString& text, int end);
bool addressCodeAt(const QString& text, const QVector<Word>& words, int index);
bool afterATownAbbreviation(const QString& text, const Word& previous, int start);
bool afterAWordForATown(const QString& text, const QVector<Word>& words, int first);
bool provinceOfAnAddressLine(const QString& text, const QVector<Word>& words, int first, int last);
bool districtOfAnAddressLine(const QString& text, const QVector<Word>& words, int first, int last);
bool isYearLike(const QString& word);
bool onACopyrightLine(const QString& text, int position);
QString titleCased(const QString& word);
// Takes the word by value, so the function works on its own copy and the caller's string is
// untouched.
QStringList greekAccentedSpellings(QString word);
// Takes a QStringRef, a view into a QString that owns nothing. The string it points into must
// still exist while this runs.
bool containsAPostcode(const QStringRef& line);
bool inCapitalsInAnAddress(const QString& text, const QVector<Word>& words, int index);
bool beforeAStatesCode(const QString& text, const QVector<Word>& words, int first, int last);
// Returns a QStringRef into text rather than a new string. The result is only valid while text
// lives unchanged, so it must not be kept past a change to text or past its destruction.
QStringRef restOfLine(const QString& text, int position);
bool beforeABritishPostcode(const QString& text, const QVector<Word>& words, int first, int last);
bool namesAState(const QString& name);
int smallTownOfAnAddress(const QString& text, const QVector<Word>& words, int first);
bool startsASentence(const QString& text, int position);
// Also takes a view, so a word can be tested in place without first copying it out of the text.
bool digitsOnly(const QStringRef& word);
bool postcodeStartsAnAddressLine(const QString& text, const Word& postcode, const QString& word);
bool splitPostcodeBefore(const QString& text, const QVector<Word>& words, int first);
bool isPostcode(const QString& word);
bool placeOfALettersDate(const QString& text, const QVector<Word>& words, int first, int last);
const QSet<QString>& givenNames();
bool afterAGivenName(const QString& text, const QVector<Word>& words, int index);
bool gluedBefore(QChar before);
bool gluedAfter(const QString& text, int end);
bool inAPersonsNameBeforeAMailAddress(const QString& text, const QVector<Word>& words, int last);
bool theStateOfATown(const QString& text, const QVector<Word>& words, int first, int last);
bool afterAcronym(const QString& text, const QVector<Word>& words, int index);
QString neighbour(const QString& text, const QVector<Word>& words, int index);
bool onSameLine(const QString& text, const QVector<Word>& words, int left, int right);
bool afterTheWordForLanguage(const QString& text, const QVector<Word>& words, int first);
bool aDiameter(const QString& text, const QVector<Word>& words, int first, int last);
bool beforeATurkishCompound(
    const QString& text, const QVector<Word>& words, int last, const QString& language);
bool beforeAPostpositionOfPlace(const QString& text, const QVector<Word>& words, int last);
bool afterAThaiCapitalDistrict(const QString& text, const QVector<Word>& words, int first);
bool rightToLeftBeforeAPostcode(const QString& text, const QVector<Word>& words, int last);
bool namesAStreet(
    const QString& text, const QVector<Word>& words, int first, int last, const QString& language);
bool namesAnInstitution(const QString& text, const QVector<Word>& words, int first, const QString& language);
bool aSettingsValue(const QString& text, const QVector<Word>& words, int first, int last);
bool aLanguageOnASkillsLine(
    const QString& text, const QVector<Word>& words, int first, int last, const QString& language);
bool afterAClubsArticle(const QString& text, const QVector<Word>& words, int first, const QString& language);
bool insideAQuotedName(const QString& text, const QVector<Word>& words, int first, int last);
bool afterAPlaceAndConjunction(const QString& text, const QVector<Word>& words, int first, int lastPlaceWord);
bool aStopOnARoute(const QString& text, const QVector<Word>& words, int first, int last, int lastPlaceWord,
    const QString& language);
bool afterAPlaceAndArrow(const QString& text, const QVector<Word>& words, int first, int lastPlaceWord);
int otherOfAPairLine(const QString& text, const QVector<Word>& words, int index);
bool namesALocale(const QString& text, const QVector<Word>& words, int first, int last);
bool aloneUnderAPostcodeLine(const QString& text, const QVector<Word>& words, int first, int last);
bool inBracketsAfterATown(
    const QString& text, const QVector<Word>& words, int first, int last, int lastPlaceWord);
bool afterAPrepositionAndThe(const QString& text, const QVector<Word>& words, int first, int lastPlaceWord);
QString foldedSpelling(const QString& name);
// Converts from ICU's UnicodeString, which the header includes from unicode/unistr.h, to a
// std::string.
std::string utf8(const icu::UnicodeString& text);
bool isLatin(const QString& name);
QString gluedPrepositionsOf(const QString& language);
QChar gluedAndOf(const QString& language);
const QSet<QString>& calendarWords();
bool onlyWhiteSpaceOutside(const QString& name, const QVector<Word>& words);
// Given the list of codes to search and the one code to look for, answers only yes or no.
bool holdsCode(const QStringList& codes, const QString& code);
const QSet<QString>& feastNames();

} // namespace vaj::dizez::places
