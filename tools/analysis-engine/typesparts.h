#pragma once

// What the document type's files (types, typesbuild) ask of one another. Internal to the engine.

#include "analysisrules.h"

namespace vaj::dizez::rules {

// A signature's most characters.
constexpr int maxSignatureChars = 30;

// Lines longer than this hold no closing of their own.
constexpr int maxClosingLine = 60;

constexpr int maxTitleChars = 120;

bool sectionedLikeAManual(const QString& firstPage);
// A title that numbers a section, a chapter or an appendix ("1.1. Ce este Debian?", "Kapitel 3.
// Installation", "Приложение A. …"): a page of a book or a manual, in any language. Appendices
// count by a letter only: a contract's "Приложение 1" is an attachment.
// What a title that numbers the text says of it: numbered sections ("1.1. Ce este Debian?", "2.4.1
// Distribuce") or an appendix ("Приложение A. …") are the build of a manual, a numbered chapter
// ("Kapitel 3. Installation", "Capítulo 1. Introducción") only that of a book. Appendices count
// by a letter only: a contract's "Приложение 1" is an attachment.
enum class TitleNumbering { None, Chapter, Section };

TitleNumbering titleNumbering(const QString& start);
bool manualPageHeader(const QString& start);
bool manualPageSections(const QString& firstPage);
bool showsASession(const QString& firstPage);
bool isReleaseHistory(const QString& text);
bool dividedIntoLabelledSections(const QString& text);
bool creditsItsPeople(const QString& firstPage);
bool titledCredits(const QString& firstPage);
bool isAuthorsFile(const QString& lower);
bool letterLayout(const QString& firstPage);
bool endsSignedOff(const QString& end);
bool isCopyrightFile(const QString& firstPage);
bool opensWithDateline(const QString& text, int titleEnd);
bool isTable(const QString& text);
int titleBlockEnd(const QString& text);

} // namespace vaj::dizez::rules
