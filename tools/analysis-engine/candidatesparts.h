/*
 * Declares the helpers that the company-candidate sources share, along with Partners, the result
 * of partnersAfterForm. Most take the text and an offset where a name or form starts or ends, and
 * return the words that belong before it, or an empty list when none fit. withoutClosing,
 * withoutDocumentsKind, withoutTermsHeading and withoutDepartment take a word list and return a
 * tail of it, or the whole list when nothing is cut.
 */
#pragma once

// What the company candidates' files (candidates, candidatestarts, candidatename) ask of one
// another. Internal to the engine.

#include "analysisrules.h"

namespace vaj::dizez::rules {

bool paymentPhraseAt(const QStringList& words, int i);
const QSet<QString>& wordsBeforeNames();
const QSet<QString>& cuttingPrepositions();
bool namesOnlyARole(const QString& word);
const QSet<QString>& fragmentWords();
bool hasLowerCase(const QString& word);
std::optional<QString> lineBeforeName(const QString& text, int nameStart);
bool namesAPost(const QString& line);
QStringList nameStartOnLineBefore(const QString& text, int nameStart);
QStringList tradeAboveOwnersLine(const QString& text, int nameStart);
QStringList nameEndOnLineBefore(const QString& text, int nameStart, bool afterJoiningWord);
QStringList nameStartAfterFirmWord(const QString& text, int nameStart);
QStringList nameStartInBracketAbove(const QString& text, int nameStart);
QStringList nameStartInParagraphAbove(
    const QString& text, int nameStart, int formEnd, int room, bool nounsCapitalised);
QStringList tradeJoinedBefore(const QString& text, int wordStart);
bool namesPartners(const QString& word);
QStringList surnamesBeforeComma(const QString& text, int nameStart);
QStringList nameBeforeJoiningWord(const QString& text, int nameStart, bool tableRow);
bool opensListItem(const QString& text, int position);
QStringList nameBeforeParticles(const QString& text, int nameStart);
bool isPrivateMark(const QString& word);
QStringList withoutPersonBefore(const QStringList& words);
bool followedByNoName(const QString& text, const QString& form, int formEnd);
// Returns the words before capture 1 followed by capture 1's words, or an empty list when the line
// does not stand alone as the name.
QStringList wholeLineBeforeName(const QString& text, const QRegularExpressionMatch& match);
bool labelsACode(const QStringList& words, const QString& form);
bool followsAModelCode(const QStringList& words, const QString& form);
QStringList withoutClosing(const QStringList& words);
QStringList nameStartBeforeOf(const QString& text, int nameStart);
QStringList firmNounBeforeJoiningWord(const QString& text, int nameStart);
QStringList inTheFormsScript(const QStringList& words, const QString& form);
bool wordOfTheTextBeforeACode(
    const QString& text, const QStringList& words, const QString& form, int wordEnd);
// Reads only the 30 characters after formEnd.
bool disclaimsCopyright(const QString& text, int formEnd);
QStringList withoutDocumentsKind(const QStringList& words);
QStringList withoutTermsHeading(const QStringList& words);
QStringList withoutDepartment(const QStringList& words);
bool namesASchoolClub(const QStringList& words, const QString& form);
// Built once, on the first call, from every TypeRule's keywords.
const QSet<QString>& typeKeywords();
// Looks back at most 120 characters; a line break, full stop or colon returns false first.
bool closesAside(const QString& text, int dashAt);
// The separator ends the result: a comma is appended to the last word, and a dash is added as a
// word of its own.
QStringList ownerBefore(const QString& text, int separator, bool inSentence);
QStringList headBeforePreposition(const QString& text, int wordStart);
QStringList nameBeforePreposition(const QString& text, int nameStart, bool beforeJoined);
// The partners a partnership names after its form, and how many characters of the text they take.
struct Partners
{
    QString words; // with the blank before them; empty when none are named
    int length = 0;
};

Partners partnersAfterForm(const QString& text, const QString& form, int formEnd);
QStringList nameBeforeDesignation(const QString& text, int designationStart);
bool rowOfTabs(const QString& text, int pos);
// Returns the index of the first acronym in words, or 0 when no phrase is found; for
// {"Regulaminem", "Premiowania", "ABC"} it gives 2, if a governing preposition ends the 120
// characters before the first word.
int instrumentalPhraseBeforeAcronym(
    const QString& text, int nameEnd, const QStringList& words, const QString& language);
bool placeInLocalCase(const QString& word, const QString& language);
QStringList englishPhraseBefore(const QString& text, int start, const QString& language);

} // namespace vaj::dizez::rules
