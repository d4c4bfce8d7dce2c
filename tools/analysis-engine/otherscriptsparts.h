/*
 * Declares the name finders for non-Latin scripts and the helpers they share; each finder takes
 * the text and returns NameAt entries, and the helpers supply pattern fragments, word sets or
 * positions for the finders to combine. The bank finders call withBankWordJoined first, search the
 * joined copy, then widen each hit with bankNameEnd, which consults opensAField.
 */
#pragma once

// What the files of company candidates in other scripts and languages (otherscripts*.cpp) ask of each
// other. Internal to the engine.

#include "analysisrules.h"

namespace vaj::dizez::rules {

QList<NameAt> namesOfFirstGroup(const QRegularExpression& pattern, const QString& text);
QList<NameAt> namesOfFirstGroupNearAnchors(const QRegularExpression& pattern, const QString& text,
    const QStringList& anchors, int before, int reach);
QList<NameAt> matchedNames(const QRegularExpression& pattern, const QString& text);
QString nameInQuotes();
QString withoutKoreanParticle(const QString& name);
QString afterArabicPreposition(const QString& name);
QString afterHebrewLeadingWords(const QString& name);
QString hebrewNameOpenedAbove(const QString& text, int nameStart);
QString withoutArabicHonorific(const QString& name);
QString koreanNameAround(const QString& name);
const QSet<QString>& chainWords();
bool isCyrillicOrGreekTrade(const QString& text);
bool isFirmsKind(const QStringList& words);
int quotedNameStart(const QString& text, int quoteStart);
int koreanParticleAtEnd(const QString& name);
QString chineseSeatInBrackets();
QString japaneseLetter();
QString japaneseNameInKana();
const QStringList& japaneseParticles();
bool isJapaneseGrammarInKana(const QString& run);
int japaneseNameStartAfterParticle(const QString& text, int nameStart);
bool fillsAJapaneseField(const QString& text, int start, int nameStart);
bool afterJapaneseVerbsClause(const QString& text, int hanStart, int han);
int japaneseNameStartBeforeKana(const QString& text, int nameStart);
int hindiNameStartOnLineAbove(const QString& text, int start);
int chineseClauseBeforeName(const QString& text, int start, const QString& name);
bool withJapaneseCareOf(const QString& name);
qsizetype afterJapaneseNameAfterForm(const QString& name);
bool namesAKindOfFirm(const QString& name);
QString writtenOutCyrillicForms();
QString arabicFormsWrittenOut();
int arabicCompanyWord(const QString& name);
int thaiTownEndingName(const QString& text, int nameEnd);
int otherTradeBefore(const QString& text, int tradeStart);
bool namesNoShop(const QString& text, const QRegularExpressionMatch& match);
int fieldStart(const QString& text, int nameStart, int nameEnd);
QList<NameAt> cyrillicLowerCaseNouns(const QString& text);
QString notInChineseName();
QString chineseVerbsBeforeName();
QString chineseRoles();
QList<NameAt> cyrillicBanks(const QString& text);
int shopBeforeOwner(const QString& text, int ownerStart);
QList<NameAt> cyrillicSoleTraders(const QString& text);
QList<NameAt> namesInChineseSentences(const QString& text);
QList<NameAt> chineseCarriers(const QString& text);
QList<NameAt> chineseShopNames(const QString& text);
const QStringList& japaneseForms();
QList<NameAt> japaneseTradeNames(const QString& text);
QList<NameAt> japaneseShortForms(const QString& text);
QList<NameAt> vietnameseNames(const QString& text);
QList<NameAt> vietnameseTradeNames(const QString& text, const QString& language);
bool startsASentence(const QString& text, int position);
QList<NameAt> turkishTradeNames(const QString& text, const QString& language);
QList<NameAt> indonesianNames(const QString& text, const QString& language);
QList<NameAt> thaiBanks(const QString& text);
// Skips spaces and tabs backwards from start. It is true at the text's start or after a newline, a
// colon, a full-width colon, a hyphen, a dash or a bar.
bool opensAField(const QString& text, int start);
// A branch match is tried first. A line-end match is tried only where opensAField holds, and is
// dropped when it runs to the end of the 60-character window short of the text's end: with end 10
// in a 200-character text, a match ending at 70 returns 10.
int bankNameEnd(const QString& text, int start, int end, const QRegularExpression& beforeBranch,
    const QRegularExpression& beforeLineEnd);
// Only newlines are replaced, by blanks, so the copy keeps the text's length and its offsets. Each
// test uses up to 60 characters of the next line, trimmed, with a blank put before them.
QString withBankWordJoined(const QString& text, const QString& bankWord, const QRegularExpression& toBranch);
// Searches the joined copy, but reads the word before each hit from the original text. A prefix
// ending in the article ה drops the hit.
QList<NameAt> hebrewBanks(const QString& text);
QList<NameAt> hebrewNames(const QString& text);
QList<NameAt> persianNames(const QString& text);
QList<NameAt> arabicTradeNames(const QString& text);
// Looks for the hamza above (U+0654) or the kasra (U+0650) before end, reads 40 characters per
// step, and joins at most two words.
int afterEzafe(const QString& text, int end);
// The Arabic pass runs before the Persian one, so the result is not in text order. The Persian
// pass is skipped unless the text holds keheh or Farsi yeh.
QList<NameAt> shopsInArabicScript(const QString& text);
// With four own words and a light verb after them, min(3, 2) keeps two. A single word before a
// light verb keeps none and is dropped. Appositions are appended after the other names.
QList<NameAt> persianTradeNames(const QString& text);
QRegularExpressionMatch matchBefore(
    const QRegularExpression& pattern, const QString& text, int end, int reach);
bool namesABranchOfTheFirmBefore(const QString& text, int formStart, const QString& found);
QList<NameAt> koreanNamesBeforeParticles(const QString& text);
QList<NameAt> koreanCardIssuers(const QString& text);
QList<NameAt> koreanTradeNames(const QString& text);
QList<NameAt> serbianSoleTraders(const QString& text, const QString& language);
const QSet<QString>& hindiSentenceWords();
// If the last sentence word ends the name, the whole name is returned.
QString afterHindiSentenceWords(const QString& name);
// Applies only when a straight or closing double quote follows end. The quote is looked for within
// 60 characters before start.
int hindiQuotedNameStart(const QString& text, int start, int end);
bool inDevanagariRun(QChar c);
bool devanagari(QChar c);
// Matches are gathered first. The start then moves past the last sentence word, to a later श्री or
// होटल, to an opening quote, and to a होटल on the line above.
QList<NameAt> hindiTradeNames(const QString& text);
// The last NameAt field is true only when the match ends in लिमिटेड or लि..
QList<NameAt> hindiBanks(const QString& text);
QList<NameAt> slavicAdjectiveBanks(const QString& text, const QString& language);
int venueWithPrepositionBefore(const QString& text, int nameStart);

} // namespace vaj::dizez::rules
