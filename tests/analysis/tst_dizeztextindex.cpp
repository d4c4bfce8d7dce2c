// The index through which the rules read long texts: its answers, and the tags found with it.

#include "analysis.h"
#include "textindex.h"

#include <QRegularExpression>
#include <QtTest>

using namespace vaj::dizez;

class tst_DizezTextIndex : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A long text's index answers as a scan of the text does, and the rules find the same with it.
    void textIndexAnswersAsAScan();
    void blankedCopysIndexAnswersAsAScan();
    void matchInAnswersAsThePatternLibrary();
    void matchesInCjkRunsAreTheGlobalMatches();
    void matchesInRunsAreTheGlobalMatches();
    void matchesNearAnchorsAreTheGlobalMatches();
    void matchesNearPlacesAreTheGlobalMatches();
    void matchesBeforeFormsAreTheGlobalMatches();
    void placesOfWordsAreThePatternsMatches();
    void rulesFindTheSameWithATextsIndex_data();
    void rulesFindTheSameWithATextsIndex();
};

void tst_DizezTextIndex::textIndexAnswersAsAScan()
{
    // Case folding beyond ASCII, a letter outside the basic plane, lines of every length.
    QString text;
    for (int i = 0; text.size() < 40000; ++i) {
        text += QStringLiteral("Straße STRASSE straße İstanbul ıi 𝐀𝐁 Ärger ärger\n").repeated(i % 3)
            + QStringLiteral("Müller GmbH, 75008 PARIS, müller gmbh %1;%2\n\n").arg(i).arg(i * 7)
            + QString(i % 50, QLatin1Char(' ')) + QStringLiteral("ΟΔΟΣ οδος Οδός ");
    }
    const TextIndex index(text);
    QVERIFY(TextIndex::of(text) == &index);
    QVERIFY(TextIndex::of(QString(text)) == nullptr); // another string, even of the same text
    for (const int from : { -1000000, -60000, -text.size(), -1, 0, 1, 7, 5000, text.size() - 1, text.size(),
             text.size() + 5 }) {
        QCOMPARE(lastLineBreak(text, from), int(text.lastIndexOf(QLatin1Char('\n'), from)));
        QCOMPARE(nextLineBreak(text, from), int(text.indexOf(QLatin1Char('\n'), from)));
    }
    for (int from = 0; from < text.size(); from += 97) {
        QCOMPARE(lastLineBreak(text, from), int(text.lastIndexOf(QLatin1Char('\n'), from)));
        QCOMPARE(nextLineBreak(text, from), int(text.indexOf(QLatin1Char('\n'), from)));
    }
    const QStringList phrases { "Straße", "strasse", "İstanbul", "istanbul", "𝐀𝐁", "ärger", "GmbH, 7",
        "müller gmbh", "ΟΔΟΣ", "οδος", "Ab", "x", "", "\n\n", "absent phrase", "; " };
    for (const QString& phrase : phrases) {
        for (const Qt::CaseSensitivity cs : { Qt::CaseSensitive, Qt::CaseInsensitive }) {
            QCOMPARE(countIn(text, phrase, cs), int(text.count(phrase, cs)));
            for (const int from : { -5, 0, 3, 1234, 20000, text.size() - 3, text.size() + 1 })
                QCOMPARE(indexIn(text, phrase, from, cs), int(text.indexOf(phrase, from, cs)));
            for (const int from : { -text.size() - 1, -text.size(), -5, -1, 0, 2, 3, 1234, 20000,
                     text.size() - 9, text.size() - 3, text.size() - 1, text.size(), text.size() + 1 })
                QCOMPARE(lastIndexIn(text, phrase, from, cs), int(text.lastIndexOf(phrase, from, cs)));
        }
    }
}

void tst_DizezTextIndex::blankedCopysIndexAnswersAsAScan()
{
    // A copy of an indexed text with names blanked out by spaces, as the places are looked for in,
    // and one with a word written in too: neither finds what only the text writes, and the blanks make
    // phrases of spaces that the text does not write.
    QString text;
    for (int i = 0; text.size() < 40000; ++i) {
        text += QStringLiteral("Müller GmbH, 75008 PARIS, müller gmbh %1;%2 Straße 𝐀𝐁\n").arg(i).arg(i * 7)
            + QStringLiteral("ΟΔΟΣ οδος Οδός ").repeated(i % 3);
    }
    const TextIndex index(text);
    QString blanked = text;
    for (int at = int(blanked.indexOf(QLatin1String("Müller GmbH"))); at >= 0;
         at = int(blanked.indexOf(QLatin1String("Müller GmbH"), at + 200)))
        blanked.replace(at, 11, QString(11, QLatin1Char(' ')));
    blanked.replace(30000, 500, QString(500, QLatin1Char(' ')));
    QString changed = blanked;
    changed.replace(20000, 5, QStringLiteral("XYZZY"));
    const QStringList phrases { "Müller GmbH", "müller", "MÜLLER", "GmbH, 7", "ler Gm", "PARIS", "𝐀𝐁", "οδος",
        "   ", "          G", "aße 𝐀", "XYZZY", "absent" };
    for (const QString* copy : { &blanked, &changed }) {
        const TextIndex copyIndex(*copy);
        for (const QString& phrase : phrases) {
            for (const Qt::CaseSensitivity cs : { Qt::CaseSensitive, Qt::CaseInsensitive }) {
                QCOMPARE(countIn(*copy, phrase, cs), int(copy->count(phrase, cs)));
                QCOMPARE(countIn(text, phrase, cs), int(text.count(phrase, cs)));
                for (const int from : { 0, 3, 1234, 20002, 29990, 30400, int(copy->size()) - 3 }) {
                    QCOMPARE(indexIn(*copy, phrase, from, cs), int(copy->indexOf(phrase, from, cs)));
                    QCOMPARE(lastIndexIn(*copy, phrase, from, cs), int(copy->lastIndexOf(phrase, from, cs)));
                }
            }
        }
    }
}

void tst_DizezTextIndex::matchInAnswersAsThePatternLibrary()
{
    // Parts of an indexed text that start or end inside a pair of surrogates, offsets inside one, and a
    // text with a surrogate alone, which the library refuses to match: every answer as the library's.
    const QString pair = QStringLiteral("𝐀");
    QString whole;
    for (int i = 0; whole.size() < 20000; ++i)
        whole += QStringLiteral("Leeds LS1 4DY, %1 York %2YO30 4RY\n").arg(i).arg(i % 2 ? pair : QString());
    QString broken = whole;
    broken[int(whole.indexOf(QLatin1String("Leeds"), whole.size() / 2))] = QChar(0xD800);
    const QRegularExpression postcode(QStringLiteral("[A-Z]{1,2}[0-9][A-Z0-9]? [0-9][A-Z]{2}[ \\t]*(?:$|,)"));
    const QRegularExpression anyLetter(
        QStringLiteral("\\p{L}"), QRegularExpression::UseUnicodePropertiesOption);
    for (const QString* text : { &whole, &broken }) {
        const TextIndex index(*text);
        QCOMPARE(index.wholeUtf16(), text == &whole);
        const int firstPair = int(text->indexOf(pair));
        for (const int start : { 0, 6, firstPair, firstPair + 1, firstPair + 2, int(text->size()) / 2 - 3 }) {
            for (const int length : { 0, 1, 3, 14, 25, 40, int(text->size()) - start }) {
                const QStringRef part = text->midRef(start, length);
                for (const int offset : { 0, 1, 2, length / 2, length, length + 1, -1 }) {
                    for (const auto options :
                        { QRegularExpression::MatchOptions(QRegularExpression::NoMatchOption),
                            QRegularExpression::MatchOptions(QRegularExpression::AnchoredMatchOption) }) {
                        for (const QRegularExpression* pattern : { &postcode, &anyLetter }) {
                            const QRegularExpressionMatch expected
                                = pattern->match(part, offset, QRegularExpression::NormalMatch, options);
                            const QRegularExpressionMatch got
                                = matchIn(*pattern, part, offset, QRegularExpression::NormalMatch, options);
                            QCOMPARE(got.hasMatch(), expected.hasMatch());
                            QCOMPARE(got.capturedStart(), expected.capturedStart());
                            QCOMPARE(got.captured(), expected.captured());
                        }
                    }
                }
            }
        }
        QCOMPARE(matchIn(postcode, *text, 100).capturedStart(), postcode.match(*text, 100).capturedStart());
    }
}

void tst_DizezTextIndex::matchesInCjkRunsAreTheGlobalMatches()
{
    // Names after a particle or at a line's start, broken over lines, with a look-ahead past the name and
    // the text's end; runs between Latin words, at the text's ends, next to each other, with letters
    // outside the basic plane, between Korean words and joined to them.
    const QList<QRegularExpression> patterns {
        QRegularExpression(
            QStringLiteral("(?:(?<=[由的])|(?<=[はが]))((?:[\\p{Han}\\p{Katakana}ー・]|\\n(?=\\p{Han})){2,8}?"
                           "(?:（\\p{Han}{2}）)?(?:有限公司|株式会社))(?![的了]|公司)"),
            QRegularExpression::UseUnicodePropertiesOption),
        QRegularExpression(
            QStringLiteral("(?:^|(?<=[ \\t：]))(\\p{Han}{2,4}(?:超市|酒店))(?=[ \\t，]|\\n|\\z)"),
            QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption),
        QRegularExpression(
            QStringLiteral(
                "(?<![\\p{Latin}])(?:\\(株\\)|㈱)[\\p{Han}\\p{Hiragana}\\p{Katakana}ー]{2,6}(?=[\\s、]|\\z)"),
            QRegularExpression::UseUnicodePropertiesOption),
    };
    const QStringList pieces { "由北风运输有限公司", "的东方\n科技（苏州）有限公司的",
        "はミナト・ロジ株式会社が", "Invoice No. 12 ", "\n", "华联超市 ", "商户：同仁超市，", "㈱ホクエツ ",
        "(株)さくら電機", "𠀋𠀋酒店", " – ", "由的公司", "“quoted” ", "Müller GmbH ", "\n大和インキ",
        " 华联超市No. 5", "서울 한빛 정밀 ", "한빛由北风运输有限公司", "대성はミナト・ロジ株式会社가 " };
    QString text;
    for (int i = 0; text.size() < 6000; ++i)
        text += pieces.at((i * 7 + i / 3) % pieces.size());
    for (const QString& sample :
        { text, text.left(40), pieces.at(5).trimmed(), QString(), text.mid(1, 3000) }) {
        for (const QRegularExpression& pattern : patterns) {
            QVERIFY(pattern.isValid());
            QList<QPair<int, QString>> expected, got;
            for (auto it = pattern.globalMatch(sample); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                expected.append({ int(match.capturedStart()), match.captured() });
            }
            forEachMatchInCjkRuns(pattern, sample, [&](const QRegularExpressionMatch& match) {
                got.append({ int(match.capturedStart()), match.captured() });
            });
            QCOMPARE(got, expected);
            if (sample.size() > 1000)
                QVERIFY(expected.size() > 5);
        }
    }
}

void tst_DizezTextIndex::matchesInRunsAreTheGlobalMatches()
{
    // Forms at a line's start or after a look-behind, with look-aheads past the run: over a gap of
    // blanks longer than the run's margin to an honorific or a line's end, into a bracket after it;
    // runs at the text's ends, next to Latin words, next to each other. A seed among Latin letters too,
    // which the scan may not pass over with the rest of them.
    struct Case
    {
        QRegularExpression pattern;
        std::function<bool(QChar)> inRun;
        std::function<bool(QChar)> seed;
        QStringList pieces;
    };
    const QString gap(80, QLatin1Char('\t'));
    const QList<Case> cases {
        { QRegularExpression(
              QStringLiteral("(?<![\\p{L}])\\p{Lu}\\p{Ll}+[ \\t]+\\p{Ll}*č\\p{Ll}*[ \\t]+s\\.r\\.o\\."),
              QRegularExpression::UseUnicodePropertiesOption),
            [](QChar c) { return c.isLetter() || QStringLiteral(" \t.").contains(c); },
            [](QChar c) { return c.unicode() == 0x010D; },
            { "Pekárna bočná s.r.o. ", "Nr. 12, ", "Ύ Tiskárna účetní s.r.o.", "Firma malá s.r.o. ",
                "𠀋 " } },
        { QRegularExpression(
              QStringLiteral(
                  "(?<![\\p{L}\\p{N}])(?:주식회사[ \\t]+[\\p{Hangul}\\p{N}]{2,15}(?=[ \\t]*(?:\\n|\\z|"
                  "\\([^()\\n]{1,40}\\)[ \\t]*(?:\\n|\\z))|\\t|[ ]{3})|\\p{Hangul}{2,15}(?:\\(주\\)|㈜))"),
              QRegularExpression::UseUnicodePropertiesOption),
            [](QChar c) {
                return c.unicode() >= 0x80 || c == QLatin1Char(' ') || c == QLatin1Char('\t')
                    || c == QLatin1Char('(') || c == QLatin1Char(')')
                    || (c.unicode() < 0x80 && c.isLetterOrNumber());
            },
            [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; },
            { "주식회사 한빛정밀\n", "주식회사 한빛물류 (brand, see below)" + QString(70, ' ') + "\n",
                "주식회사 대성 (x)" + gap + "next", "Invoice 12, ", "대성기계(주), ",
                "주식회사 성원전기" + QString(100, ' '), "; ", "주식회사 나라" } },
        { QRegularExpression(QStringLiteral("(?:^|(?<=[\\s、]))株式会社[ \\x{3000}]\\p{Han}{2,6}"
                                            "(?=[ \\t\\x{3000}]*(?:御中[ \\t\\x{3000}]*)?(?:\\n|\\z))"),
              QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption),
            [](QChar c) { return c.unicode() >= 0x80 || c == QLatin1Char(' '); },
            [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; },
            { "株式会社 北光電設" + gap + "御中" + QString(10, ' ') + "\n", "株式会社 松風堂 御中\n",
                "株式会社 北光電設" + gap + "x\n", "No. 7 ", "、株式会社\u3000松風堂", "\n" } },
        // A line's start or a field's mark before the name, a hyphen in it and a case's ending after the
        // form, an emphasis's marks, the form at the text's end.
        { QRegularExpression(
              QStringLiteral("(?:^|(?<=[:,;।])|(?<=\\*\\*))[ \\t]*(?:[\\p{Bengali}\\-]+[ "
                             "\\t]+){1,5}(?:প্রাইভেট[ \\t]+)?(?:লিমিটেড|লিঃ|পিএলসি)(?![\\p{L}\\p{M}])"
                             "(?=[ \\t]*(?:[,;।\\n]|\\*\\*|$)|-\\p{Bengali})"),
              QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption),
            [](QChar c) { return c.unicode() >= 0x80 || QStringLiteral(" \t-").contains(c); },
            [](QChar c) { return c.unicode() >= 0x0980 && c.unicode() <= 0x09FF; },
            { "মেঘনা বিল্ডার্স লিমিটেড\n", "বিক্রেতা: পদ্মা-যমুনা ট্রেডার্স লিঃ, ", "**রূপসা ব্যাংক পিএলসি**",
                "মেঘনা বিল্ডার্স লিমিটেড-এর তৈরি ", "Invoice 12 ", "রূপসা ব্যাংক পিএলসি" + gap + "x", "; ",
                "মেঘনা বিল্ডার্স লিমিটেড" } },
        { QRegularExpression(
              QStringLiteral("(?:^|(?<=[:,;])|(?<=\\*\\*))[ \\t]*(?:[\\p{Tamil}\\-]+[ \\t]+){1,5}"
                             "(?:பிரைவேட்[ \\t]+)?லிமிடெட்(?![\\p{L}\\p{M}])(?=[ "
                             "\\t]*(?:[,;\\n]|\\*\\*|$))"),
              QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption),
            [](QChar c) { return c.unicode() >= 0x80 || QStringLiteral(" \t-").contains(c); },
            [](QChar c) { return c.unicode() >= 0x0B80 && c.unicode() <= 0x0BFF; },
            { "காவேரி டெக்ஸ்டைல்ஸ் பிரைவேட் லிமிடெட்\n", "விற்பனையாளர்: மதுரை-சென்னை மோட்டார்ஸ் லிமிடெட், ",
                "**காவேரி டெக்ஸ்டைல்ஸ் லிமிடெட்**", "Order 7 ", "காவேரி லிமிடெட்" + gap + "next",
                "காவேரி டெக்ஸ்டைல்ஸ் லிமிடெட்" } },
        { QRegularExpression(
              QStringLiteral("(?:ห้างหุ้นส่วนจำกัด|หจก\\.)[ \\t]+(?!หรือ|และ|ของ|ซึ่ง|ที่|ใน)%1{2,30}|"
                             "(?<![\\p{Thai}])(?!โดย|จาก|และ|หรือ|ของ)%1{2,30}[ \\t]+หจก\\.(?![ \\t]*%1)")
                  .arg(QStringLiteral("(?:(?![\\p{P}\\p{S}\\p{Z}\\s\\p{N}])\\p{Thai})")),
              QRegularExpression::UseUnicodePropertiesOption),
            [](QChar c) { return c.unicode() >= 0x80 || QStringLiteral(" \t.").contains(c); },
            [](QChar c) { return c.unicode() >= 0x0E00 && c.unicode() <= 0x0E7F; },
            { "ห้างหุ้นส่วนจำกัด เชียงใหม่วัสดุภัณฑ์\n", "หจก. ล้านนาสุขภัณฑ์ ", "เบเกอรี่ลำพูน หจก.", " 12 ",
                "โดย หจก. ลำปางเซรามิค", "เบเกอรี่ลำพูน หจก." + gap + "ลำพูน", "Tel. 053 ", "หจก. ล้านนา" } },
    };
    for (const Case& one : cases) {
        QVERIFY(one.pattern.isValid());
        QString text;
        for (int i = 0; text.size() < 8000; ++i)
            text += one.pieces.at((i * 5 + i / 3) % one.pieces.size());
        for (const QString& sample :
            { text, text.left(60), one.pieces.last(), QString(), text.mid(3, 4000) }) {
            QList<QPair<int, QString>> expected, got;
            for (auto it = one.pattern.globalMatch(sample); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                expected.append({ int(match.capturedStart()), match.captured() });
            }
            forEachMatchInRuns(
                one.pattern, sample, one.inRun, one.seed, [&](const QRegularExpressionMatch& match) {
                    got.append({ int(match.capturedStart()), match.captured() });
                });
            QCOMPARE(got, expected);
            if (sample.size() > 3000)
                QVERIFY(expected.size() > 10);
        }
    }
}

void tst_DizezTextIndex::matchesNearAnchorsAreTheGlobalMatches()
{
    // Names that end in their anchor after look-behinds and a lazy run of letters, broken over lines,
    // with a look-ahead past a gap of blanks longer than the reach; names that start with it; anchors
    // close together and a match that runs over the next anchor's start; letters outside the basic
    // plane right before a window's start; a run read to its end, longer than the reach; the text's ends.
    struct Case
    {
        QRegularExpression pattern;
        QStringList anchors;
        int before;
        int reach;
        QStringList pieces;
        std::function<bool(QChar)> goesOn = nullptr;
    };
    const QString gap(80, QLatin1Char(' '));
    const QList<Case> cases {
        { QRegularExpression(
              QStringLiteral(
                  "(?:(?<=[由的])|(?<=委托|通过)|(?<=[はが]))((?:(?![的了]|公司)[\\p{Han}\\p{Katakana}ー・]|"
                  "\\n(?=\\p{Han})){2,8}?(?:（\\p{Han}{2}）)?(?:股份有限公司|有限公司|株式会社))"),
              QRegularExpression::UseUnicodePropertiesOption),
            { "公司", "会社" }, 32, 48,
            { "由北风运输有限公司", "委托东方\n科技（苏州）有限公司的", "はミナト・ロジ株式会社が",
                "Invoice 12 ", "的𠀋𠀋𠀋𠀋𠀋𠀋𠀋𠀋有限公司", "的公司有限公司", "由华联股份有限公司有限公司",
                "\n", "由" } },
        { QRegularExpression(
              QStringLiteral("(?:^|(?<=[ \\t：]))(\\p{Han}{2,4}(?:超市|酒店))(?=[ \\t，]|\\n|\\z)"),
              QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption),
            { "超市", "酒店" }, 12, 16,
            { "华联超市 ", "商户：同仁超市，", "𠀋𠀋酒店", "\n东方酒店", " 华联超市超市No. 5", "：超市酒店 ",
                "城南酒店" } },
        { QRegularExpression(QStringLiteral("(?<![\\p{L}\\p{N}])\\p{Hangul}{2,6}카드(?=[ \\t]*[*＊]{4})"),
              QRegularExpression::UseUnicodePropertiesOption),
            { "카드" }, 8, 16,
            { "한결카드 ****-1182 ", "신용카드" + gap + "****", "대성카드" + gap + "x ", "카드카드 ****",
                "No. 7 ", "한결카드 ****" } },
        { QRegularExpression(QStringLiteral("(?<![\\p{L}\\p{N}])(\\p{Hangul}{2,6}(?:택배|통운))(\\p{Hangul}*)"
                                            "(?![\\p{L}\\p{N}])"),
              QRegularExpression::UseUnicodePropertiesOption),
            { "택배", "통운" }, 8, 8,
            { "한진택배로 ", "대성통운" + QString(40, QChar(0xAC00)) + " ",
                "대성통운" + QString(40, QChar(0xAC00)) + "x ", "한진택배택배를 ", "No. 7 ", "한진택배" },
            [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; } },
    };
    for (const Case& one : cases) {
        QVERIFY(one.pattern.isValid());
        QString text;
        for (int i = 0; text.size() < 20000; ++i)
            text += one.pieces.at((i * 5 + i / 3) % one.pieces.size());
        // The last with half a pair alone, in which the library matches nothing.
        const QStringList samples { text, text.left(60), one.pieces.last(), QString(), text.mid(1, 4000),
            text.left(9000) + QChar(0xD800) + text.mid(9000) };
        for (const QString& sample : samples) {
            QList<QPair<int, QString>> expected;
            for (auto it = one.pattern.globalMatch(sample); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                expected.append({ int(match.capturedStart()), match.captured() });
            }
            if (sample.size() > 3000 && &sample != &samples.last())
                QVERIFY(expected.size() > 20);
            // Anchors found by a scan and through an index.
            for (const bool indexed : { false, true }) {
                TextIndex::setMinimumSize(indexed ? 0 : std::numeric_limits<int>::max());
                const TextIndex index(sample);
                QList<QPair<int, QString>> got;
                forEachMatchNearAnchors(
                    one.pattern, sample, one.anchors, one.before, one.reach,
                    [&](const QRegularExpressionMatch& match) {
                        got.append({ int(match.capturedStart()), match.captured() });
                    },
                    one.goesOn);
                QCOMPARE(got, expected);
            }
            TextIndex::setMinimumSize(TextIndex::defaultMinimumSize);
        }
    }
}

void tst_DizezTextIndex::matchesNearPlacesAreTheGlobalMatches()
{
    // Names of any length before their legal form, a few words of letters, blanks, line breaks, hyphens
    // and commas: tried from as many words before each form's place. Forms after a letter or a dot, which
    // start no name, are no places; a form's dot inside another's; names whose words outrun the words
    // counted; letters outside the basic plane; the text's ends.
    const QRegularExpression name(
        QStringLiteral(
            "(?<![\\p{L}\\p{N}])(\\p{Lu}\\p{Ll}+)(?:[ \\t]+|[ \\t]*\\n[ \\t]*)(\\p{Ll}{3,})((?:[ "
            "\\t]+\\p{Lu}\\p{Ll}+(?:-\\p{Lu}\\p{Ll}+)?){1,2})?(?:,[ \\t]*|[ \\t]+)"
            "(a\\. ?s\\.|s\\. ?r\\. ?o\\.|spol\\. s r\\.o\\.|d\\.d\\.|d\\.o\\.o\\.)(?![\\p{L}\\p{N}])"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QStringList pieces { "u Komerční banka, a.s. ", "Pardubická\nenergetika Nový-Dvůr Kraj a. s.\n",
        "Savinjska hranilnica d.d., ", "Úklidová služba Mráz, s.r.o.", "banka.s.r.o. ", "Nr. 12 ",
        "Jedna dva tři čtyři pět šest sedm osm spol. s r.o. ",
        "Dlouhéééééééééééééééééééé slovooooooooooo s. r. o.", "Pekárna 𠀋𠀋𠀋 d.o.o. ",
        "Firma malá s.r.o.a.s. ", "Tiskárna tisková" };
    QString text;
    for (int i = 0; text.size() < 20000; ++i)
        text += pieces.at((i * 5 + i / 3) % pieces.size());
    constexpr int words = 6;
    constexpr int reach = 16;
    for (const QString& sample : { text, text.left(60), pieces.last(), QString(), text.mid(1, 4000) }) {
        QList<QPair<int, QString>> expected, got;
        for (auto it = name.globalMatch(sample); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            expected.append({ int(match.capturedStart()), match.captured() });
        }
        if (sample.size() > 3000)
            QVERIFY(expected.size() > 20);
        // The forms' starts after a blank or a comma, and the sixth word before each.
        QVector<int> places;
        for (int at = 1; at + 1 < sample.size(); ++at) {
            if (sample.at(at + 1) == QLatin1Char('.') && QStringLiteral("asd").contains(sample.at(at))
                && QStringLiteral(" \t,").contains(sample.at(at - 1)))
                places.append(at);
            else if (QStringView(sample).mid(at).startsWith(QLatin1String("spol."))
                && QStringLiteral(" \t,").contains(sample.at(at - 1)))
                places.append(at);
        }
        auto earliest = [&](int place) {
            int start = place;
            int counted = 0;
            bool inWord = false;
            for (; start > 0; --start) {
                const QChar c = sample.at(start - 1);
                if (c.unicode() >= 0x80 || c.isLetter()) {
                    if (!inWord && counted++ == words)
                        break;
                    inWord = true;
                } else if (QStringLiteral(" \t\n-,").contains(c)) {
                    inWord = false;
                } else {
                    break;
                }
            }
            return start;
        };
        forEachMatchNearPlaces(
            name, sample, places, earliest, reach, [&](const QRegularExpressionMatch& match) {
                got.append({ int(match.capturedStart()), match.captured() });
            });
        QCOMPARE(got, expected);
    }
}

void tst_DizezTextIndex::matchesBeforeFormsAreTheGlobalMatches()
{
    // Names of a few words of any length before their legal form, as Hebrew and Arabic write them: from a
    // line's start, a colon, a bracket or a word before them that a look-behind reads, one of them over a
    // line break; forms written out in words the names' words could be, forms inside other forms, names of
    // more words than counted, a form at the text's ends, letters outside the basic plane, Latin words.
    const QRegularExpression hebrew(
        QStringLiteral("(?:^|(?<=[:,;(])|(?<=(?<![\\p{L}])חברת )|(?<=(?<![\\p{L}])אצל ))[ \\t]*(?:(?:"
                       "\\p{Hebrew}\\.|[\\p{Hebrew}&\\-'\"]+)[ \\t]+){1,4}בע(?:\"\"|[\"״])מ(?![\\p{L}])"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    const QString arabicForm = QStringLiteral(
        "(?:ش\\.ذ\\.م\\.م|ذ\\.م\\.م|ش\\.م\\.ع\\.[عم]|ش\\.م\\.ع|م\\.ع\\.م|المساهمة[ \\t]+(?:العامة|الخاصة)"
        "(?:[ \\t]+المحدودة)?)");
    const QRegularExpression arabic(
        QStringLiteral("(?:(?<!\\p{L})ال)?شركة(?:[ \\t]+[\\p{Arabic}&\\-]+){1,4}[ \\t]*\\n[ \\t]*"
                       "(?:[\\p{Arabic}&\\-]+[ \\t]+){1,3}%1(?![\\p{L}])|"
                       "(?:(?:(?<!\\p{L})ال)?شركة|^|(?<=:)|(?<=(?<!\\p{L})إلى ))[ \\t]*"
                       "(?:[\\p{Arabic}&\\-]+[ \\t]+){1,5}%1(?![\\p{L}])")
            .arg(arabicForm),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption);
    struct Case
    {
        const QRegularExpression* pattern;
        QStringList forms;
        int words;
        int breaks;
        int reach;
        QStringList pieces;
    };
    const QList<Case> cases {
        { &hebrew, { "בע\"מ", "בע״מ", "בע\"\"מ" }, 5, 0, 8,
            { "ספק: אלון שיווק בע\"מ\n", "ספק: אלון שיווק והפצה ארצית בע\"מ\n", "(א. מזרחי שיפוצים בע״מ) ",
                "לבטח אצל איילון ביטוח בע\"מ ", "חברת ", "נגב שמש אנרגיה בע\"\"מ\"\n",
                "אחת שתיים שלוש ארבע חמש שש בע\"מ\n", "מילהארוכהמאודמאודמאוד בע\"מ", "בע\"מ ",
                "𐤀𐤁 שם בע\"מ\n", "סתם טקסט ", "\n", "שם בע\"מי ", "x ", "Latin words. " } },
        { &arabic, { "م.", "المساهمة" }, 9, 1, 32,
            { "شركة الواحة للتجهيزات ذ.م.م، ", "جهة الإصدار: وكالة السفر الذهبية ش.ذ.م.م\n",
                "تحويل إلى بنك الظاهرة الوطني ش.م.ع.ع ", "وكيلنا في دبي، شركة الأفق للتجهيزات\n",
                "الطبية ش.ذ.م.م، خلال ",
                "شركة الأفق للتجهيزات الطبية الحديثة\nالعامة للتجارة الدولية ش.ذ.م.م ",
                "شركة الاتصالات الأردنية المساهمة العامة المحدودة\n",
                "واحد اثنان ثلاثة أربعة خمسة ستة سبعة م.ع.م\n", "كلمةطويلةجداجداجداجدا ش.م.ع ", "ذ.م.م",
                "شركة ", "نص عادي ", "\n", ":", "𐤀 ش.م.ع ", "Latin words. And dots. " } },
    };
    for (const Case& test : cases) {
        QString text;
        for (int i = 0; text.size() < 20000; ++i)
            text += test.pieces.at((i * 7 + i / 5) % test.pieces.size());
        for (const QString& sample :
            { text, text.left(70), test.pieces.first(), QString(), text.mid(3, 5000), text.right(333) }) {
            QList<QPair<int, QString>> expected, got;
            for (auto it = test.pattern->globalMatch(sample); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                expected.append({ int(match.capturedStart()), match.captured() });
            }
            if (sample.size() > 3000)
                QVERIFY(expected.size() > 50);
            forEachMatchBeforeForms(*test.pattern, sample, test.forms, test.words, test.breaks, test.reach,
                [&](const QRegularExpressionMatch& match) {
                    got.append({ int(match.capturedStart()), match.captured() });
                });
            QCOMPARE(got, expected);
        }
    }
}

void tst_DizezTextIndex::placesOfWordsAreThePatternsMatches()
{
    // A pattern of the words, as the rules matched at each whole place of the first word: first words
    // too short for the index and found near the longest, one that can overlap itself, case folding
    // beyond ASCII, words parted by tabs and by a line's break, a window that ends inside a pair of
    // surrogates, words at the text's ends, a longer word after the last.
    const QList<QStringList> names { { "H3", "Industries,", "Inc." }, { "Κ.", "Παππάς", "&", "Σια", "Ο.Ε." },
        { "Red", "Hat,", "Inc." }, { "aa", "Bank" }, { "--", "Bank" }, { "X", "Y" },
        { "𠀋", "Trading", "Co." } };
    const QStringList pieces { "h3 industries, INC. ", "H3  Industries,\n  Inc.", "H3\n\nIndustries, Inc. ",
        "xH3 Industries, Inc. ", "κ. ΠΑΠΠΆΣ & σια ο.ε., ", "Κ. Παππάς &\tΣια Ο.Ε.", "Red Hat, Inc.s ",
        "red hat,\ninc. ", "aaa Bank ", "aa aa Bank ", "AA bank\n", "x y ", "X\nY", "𠀋 trading co. ",
        "H3 Industries,                          Inc.", "Nr. 7 ", "𠀋𠀋 ", "--- Bank ", "x -- bank ",
        "H3 Industries, Inc. " + QString(33, QLatin1Char('-')) + "𠀋",
        "𠀋 Trading Co. " + QString(28, QLatin1Char('-')) + "𠀋" };
    QString text;
    for (int i = 0; text.size() < 20000; ++i)
        text += pieces.at((i * 7 + i / 3) % pieces.size());
    for (const QStringList& words : names) {
        QStringList escaped;
        for (const QString& word : words)
            escaped << QRegularExpression::escape(word);
        const QRegularExpression pattern(
            QLatin1Char('^') + escaped.join(QStringLiteral("(?:[ \\t]*\\n[ \\t]*|[ \\t]+)")),
            QRegularExpression::CaseInsensitiveOption);
        const int reach = 2 * int(words.join(QLatin1Char(' ')).size()) + 16;
        for (const QString& sample : { text, text.left(300), pieces.at(1), QString(), text.mid(1, 4000) }) {
            auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
            QList<QPair<int, int>> expected, got;
            for (int from = 0; (from = int(sample.indexOf(words.first(), from, Qt::CaseInsensitive))) >= 0;) {
                const int firstEnd = from + int(words.first().size());
                if ((from == 0 || !isWordChar(sample.at(from - 1)))
                    && (firstEnd >= sample.size() || !isWordChar(sample.at(firstEnd)))) {
                    const QRegularExpressionMatch match = pattern.match(sample.midRef(from, reach));
                    const int end = from + int(match.capturedEnd());
                    if (match.hasMatch() && (end >= sample.size() || !isWordChar(sample.at(end))))
                        expected.append({ from, end });
                }
                from = firstEnd;
            }
            if (sample.size() > 3000)
                QVERIFY2(expected.size() > 3, qPrintable(words.join(QLatin1Char(' '))));
            for (const bool indexed : { false, true }) {
                TextIndex::setMinimumSize(indexed ? 0 : std::numeric_limits<int>::max());
                const TextIndex index(sample);
                got.clear();
                forEachPlaceOfWords(sample, words, reach, [&](int start, int end) {
                    got.append({ start, end });
                });
                QCOMPARE(got, expected);
            }
            TextIndex::setMinimumSize(TextIndex::defaultMinimumSize);
        }
    }
}

void tst_DizezTextIndex::rulesFindTheSameWithATextsIndex_data()
{
    QTest::addColumn<bool>("oneLine");
    QTest::newRow("many lines") << false;
    QTest::newRow("one line") << true;
}

void tst_DizezTextIndex::rulesFindTheSameWithATextsIndex()
{
    QFETCH(bool, oneLine);
    // Letters, notices, addresses, a table of places and names broken over lines, long enough for an index.
    const QStringList parts {
        "Copyright (C) 2004 Quillstone Software Ltd.\nAll rights reserved.\n",
        "Rechnung der Muster Handel GmbH aus Berlin über 120 Euro.\nBäckerei Sommer GmbH\nGewerbestraße 14\n"
        "25813 Husum\n",
        "Acme Widgets Ltd., 12 Harbour Road, London SW1A 2AA, United Kingdom\n",
        "Town;Country;Contact\nLyon;France;Anna\nGraz;Austria;Jan\nBrno;Czechia;Eva\n",
        "Offer of Stavební firma Král s.r.o.\nKrál s.r.o. builds roofs in Brno.\n",
        "北風運輸株式会社 札幌支店\n北風運輸の佐藤です。東京都港区\n",
        "Banca Monte dei Paschi di Siena S.p.A.\nTrattoria Da Nello al Portico S.n.c. di Bertoni & C.\n",
        "(számlavezető: Tiszántúli\nKereskedelmi Bank Zrt.)\n",
        "Bothell, WA 98011\nMississauga, ON L5B 3C1\nFreundliche Grüße aus München\n",
    };
    QString text;
    for (int i = 0; text.size() < 40000; ++i)
        text += parts.at(i % parts.size()) + QStringLiteral("Nr. %1\n").arg(i);
    if (oneLine)
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    TextIndex::setMinimumSize(std::numeric_limits<int>::max());
    const QList<FoundTag> scanned = findTags(text, {}, QStringLiteral("deu"), QStringLiteral("invoice"));
    TextIndex::setMinimumSize(0);
    const QList<FoundTag> indexed = findTags(text, {}, QStringLiteral("deu"), QStringLiteral("invoice"));
    TextIndex::setMinimumSize(TextIndex::defaultMinimumSize);
    QVERIFY(scanned.size() > 5);
    QCOMPARE(indexed, scanned);
}

QTEST_GUILESS_MAIN(tst_DizezTextIndex)
#include "tst_dizeztextindex.moc"
