// The engine's rules kept as data: the format its one loader reads, faults refused with their
// line, every embedded file sound, and a rule added as a row of data taking effect.

#include "analysis.h"
#include "gazetteer.h"
#include "ruledata.h"

#include <QRegularExpression>
#include <QtTest>

using namespace vaj::dizez;

namespace {

// A form no country has, added as data in initTestCase.
const QByteArray addedForm = "Zqx\\.";

// The places' data with a city no catalogue names, with a second spelling that is a place only
// where the text says so.
QByteArray placesWithAddedCity()
{
    QByteArray places = embeddedRuleText(QStringLiteral("places.rules"));
    places.replace("\n[cities]\n", "\n[cities]\ncity Zqxhausen\nalso Zqxton\n");
    places.replace("\n[ambiguous]\n", "\n[ambiguous]\nZqxton\n");
    return places;
}

// The line of a row of a file's text.
int lineOf(const QByteArray& text, const QByteArray& row)
{
    const int at = text.indexOf("\n" + row + "\n");
    return at < 0 ? -1 : int(text.left(at + 1).count('\n')) + 1;
}

// Rows of a language no text is written in ("qaa", kept for local use), added as data in
// initTestCase to files whose sections are per language.
const QByteArray addedLanguage = "\n# a test's language\n";

const QByteArray addedTradeWords
    = "[trades qaa]\nword Qtradeq\nending qendq\n[name-ending-trades qaa]\nQwidgetr(?:y|ies)\n";

// A file with rows appended, for the rest of the process.
void appendRules(const QString& fileName, const QByteArray& rows)
{
    QByteArray text = embeddedRuleText(fileName);
    QVERIFY2(!text.isEmpty(), qPrintable(fileName));
    setRuleDataForTesting(fileName, text + addedLanguage + rows);
}

// The companies findTags gives, in its order.
QStringList companiesIn(const QString& text, const QString& language, const QString& type)
{
    QStringList names;
    for (const FoundTag& tag : findTags(text, {}, language, type)) {
        if (tag.type == QLatin1String("company"))
            names.append(tag.name);
    }
    return names;
}

const QVector<RuleSchema> sampleSchema { { "rule", true, { "weight", "minimum", "title-only" },
                                             { "weight", "minimum" }, { "keyword", "decisive" },
                                             { "weight" } },
    { "list", true, { "language" }, {}, {}, {}, { "language" } }, { "words", false, {}, {}, {}, {} } };

} // namespace

class tst_DizezRuleData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void readsRows();
    void refusesFaults_data();
    void refusesFaults();
    void embeddedFilesAreSound();
    void patternRowsAreSound();
    void legalFormAddedAsDataIsFound();
    void receiptsWordsAsData_data();
    void receiptsWordsAsData();
    void companyColumnHeadingAsData_data();
    void companyColumnHeadingAsData();
    void statementsAsData_data();
    void statementsAsData();
    void everySponsorPhraseHoldsAStem();
    void tradeWordsAsData_data();
    void tradeWordsAsData();
    void bankWordsAsData_data();
    void bankWordsAsData();
    void nameWordsAsData_data();
    void nameWordsAsData();
    void partnersWordAsData_data();
    void partnersWordAsData();
    void formAbbreviationAsData();
    void makerLabelAsData_data();
    void makerLabelAsData();
    void typeWordsOfALanguage_data();
    void typeWordsOfALanguage();
    void typeWordsNeedTheirLanguage();
    void subjectLabelAsData_data();
    void subjectLabelAsData();
    void wordListsPerLanguage_data();
    void wordListsPerLanguage();
    void ordinaryWordIsAPlaceOnlyInAnAddress_data();
    void ordinaryWordIsAPlaceOnlyInAnAddress();
    void cityAddedAsDataIsFound_data();
    void cityAddedAsDataIsFound();
    void placeNamesItsData_data();
    void placeNamesItsData();
    void givenNamesChangedAsData();
    void prepositionAddedAsDataGivesContext_data();
    void prepositionAddedAsDataGivesContext();
    void caseEndingAddedAsDataIsRead_data();
    void caseEndingAddedAsDataIsRead();
};

void tst_DizezRuleData::initTestCase()
{
    QByteArray forms = embeddedRuleText(QStringLiteral("legal-forms.rules"));
    QVERIFY(!forms.isEmpty());
    // Before every other form, as a row of the file, where nothing else would take its place.
    const int firstForm = forms.indexOf("[forms]\n") + 8;
    QVERIFY(firstForm > 8);
    forms.insert(firstForm, "# a test's form\n" + addedForm + "\n");
    setRuleDataForTesting(QStringLiteral("legal-forms.rules"), forms);
    // The image of places made by the build holds none of the added city: the gazetteer is built anew.
    const QByteArray places = placesWithAddedCity();
    QVERIFY(lineOf(places, "also Zqxton") > 0 && lineOf(places, "Zqxton") > 0);
    setRuleDataForTesting(QStringLiteral("places.rules"), places);
    appendRules(QStringLiteral("receipts.rules"),
        "[greetings qaa]\nsdravqo\n[slip-words qaa]\nqslipq\n[slip-word-ends qaa]\nqendq\n");
    appendRules(QStringLiteral("field-labels.rules"),
        "[company-headings qaa]\nqvendq\n[subject-labels qaa]\nqsubjq\n"
        "[maker-labels qaa]\nqmakerq\n[maker-phrases qaa]\nqmade byq\n");
    appendRules(QStringLiteral("statements.rules"),
        "[non-profit qaa]\nqnonprofq\n[sponsor-stems qaa]\nqspons\n[sponsor-phrases qaa]\nqsponsq\n");
    appendRules(QStringLiteral("trade-words.rules"), addedTradeWords);
    // A given name added, and one of the installed list taken out.
    QByteArray names = embeddedRuleText(QStringLiteral("first-names.rules"));
    QVERIFY(names.contains("\n[given-names]\n") && names.contains("\n[not-given-names]\n"));
    names.replace("\n[given-names]\n", "\n[given-names]\nStuttgart\n");
    names.replace("\n[not-given-names]\n", "\n[not-given-names]\nHans\n");
    setRuleDataForTesting(QStringLiteral("first-names.rules"), names);
    appendRules(QStringLiteral("bank-words.rules"),
        "[public-banks qaa]\nqcentq\n[bank-keys qaa]\nQkasse\nQbanq\n[bank-name-ends qaa]\nQkasse\n"
        "[bank-name-starts qaa]\nQbanq\n");
    appendRules(QStringLiteral("words.rules"),
        "[words payment-kinds language=qaa]\nQpayq\n[words words-before-names language=qaa]\nQvorq\n");
    appendRules(
        QStringLiteral("types-more-languages.rules"), "[more invoice language=qaa]\nkeyword qrechq\n");
    appendRules(QStringLiteral("name-words.rules"),
        "[role-word-ends qaa]\nqrolle\n[partners-words qaa]\nQpartq\n[form-abbreviations qaa]\nlong gmbh\n"
        "short ag\n");
    // A preposition of place of no language, before the others.
    QByteArray addressWords = embeddedRuleText(QStringLiteral("address-words.rules"));
    QVERIFY(addressWords.contains("\n[words prepositions]\n"));
    addressWords.replace("\n[words prepositions]\n", "\n[words prepositions]\nzqxin\n");
    // And an article of a test's language that is written as that preposition.
    setRuleDataForTesting(QStringLiteral("address-words.rules"),
        addressWords + addedLanguage + "[words articles.qaa]\nzqxin\n");
    // A language that declines places' names with one ending, which says "in".
    appendRules(QStringLiteral("declension.rules"), "[case-endings qaa]\nzqx\n[spatial qaa]\n");
}

void tst_DizezRuleData::readsRows()
{
    const QByteArray text = "# a comment\n"
                            "\n"
                            "[list greetings language=eng]\n"
                            "hello there\n"
                            "\"@home\"\n"
                            "[rule letter weight=3 title-only]\n"
                            "keyword \"dear \"\n"
                            "keyword @greetings\n"
                            "decisive yours sincerely\r\n"
                            "[words]\n"
                            "Straße\n"
                            "# Gasse\n"
                            "\"[Platz]\"\n";
    const RuleFile file = parseRuleFile(QStringLiteral("sample.rules"), text, sampleSchema);
    QCOMPARE(file.errors, QStringList());
    const RuleSection* rule = file.find(QStringLiteral("rule"), QStringLiteral("letter"));
    QVERIFY(rule != nullptr);
    QCOMPARE(rule->number(QStringLiteral("weight"), 0), 3);
    QCOMPARE(rule->number(QStringLiteral("minimum"), 1), 1);
    QVERIFY(rule->flag(QStringLiteral("title-only")));
    QCOMPARE(rule->values(QStringLiteral("keyword")), (QStringList { "dear ", "hello there", "@home" }));
    QCOMPARE(rule->values(QStringLiteral("decisive")), QStringList { "yours sincerely" });
    QCOMPARE(rule->rows.at(1).line, 8); // a list's rows carry the line that asked for them
    QCOMPARE(file.values(QStringLiteral("words")), (QStringList { "Straße", "[Platz]" }));
    QCOMPARE(file.find(QStringLiteral("list"), QStringLiteral("greetings"))
                 ->options.value(QStringLiteral("language")),
        QStringLiteral("eng"));
}

void tst_DizezRuleData::refusesFaults_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("row before a section")
        << QByteArray("hello\n") << "sample.rules:1: row outside a known section";
    QTest::newRow("unknown section") << QByteArray("[rules letter weight=1]\n")
                                     << "sample.rules:1: unknown section \"rules\"";
    QTest::newRow("section without its key")
        << QByteArray("[rule weight=1]\n") << "sample.rules:1: section \"rule\" without its key";
    QTest::newRow("unknown option") << QByteArray("[rule letter weight=1 heavy]\n")
                                    << "sample.rules:1: unknown option \"heavy\"";
    QTest::newRow("weight not a number") << QByteArray("[rule letter weight=high]\n")
                                         << "sample.rules:1: option \"weight\" needs a whole number";
    QTest::newRow("flag with a value") << QByteArray("[rule letter weight=1 title-only=yes]\n")
                                       << "sample.rules:1: option \"title-only\" takes no value";
    QTest::newRow("language without its value")
        << QByteArray("[list greetings language]\n") << "sample.rules:1: option \"language\" needs a value";
    QTest::newRow("weight missing") << QByteArray("[rule letter]\n")
                                    << "sample.rules:1: section \"rule\" without its option \"weight\"";
    QTest::newRow("unclosed header") << QByteArray("[rule letter weight=1\n")
                                     << "sample.rules:1: section header without its closing bracket";
    QTest::newRow("unknown row kind") << QByteArray("[rule letter weight=1]\nkeywrd dear\n")
                                      << "sample.rules:2: unknown row kind \"keywrd\"";
    QTest::newRow("kind without a value")
        << QByteArray("[rule letter weight=1]\nkeyword\n") << "sample.rules:2: empty value";
    QTest::newRow("unclosed quote") << QByteArray("[words]\n\"dear \n")
                                    << "sample.rules:2: unclosed quotation mark";
    QTest::newRow("blank at the end") << QByteArray(
        "[words]\ndear \n") << "sample.rules:2: blank at the end of a value (quote it when it is meant)";
    QTest::newRow("blank at the start")
        << QByteArray("[words]\n dear\n")
        << "sample.rules:2: blank at the start of a line (quote the value when it is meant)";
    QTest::newRow("tab") << QByteArray("[words]\ndear\tsir\n") << "sample.rules:2: tab in a line";
    QTest::newRow("unknown list") << QByteArray("[rule letter weight=1]\nkeyword @greetings\n")
                                  << "sample.rules:2: unknown list \"@greetings\"";
    QTest::newRow("not UTF-8") << QByteArray("[words]\nStra\xdf"
                                             "e\n")
                               << "sample.rules:0: not UTF-8";
}

// A faulty row is named with its line, never dropped in silence; the sound rows around it stay.
void tst_DizezRuleData::refusesFaults()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    const RuleFile file
        = parseRuleFile(QStringLiteral("sample.rules"), text + "[words]\nsound\n", sampleSchema);
    QCOMPARE(file.errors, QStringList { error });
    if (!error.endsWith(QLatin1String("not UTF-8")))
        QCOMPARE(file.values(QStringLiteral("words")).constLast(), QStringLiteral("sound"));
}

void tst_DizezRuleData::embeddedFilesAreSound()
{
    QVERIFY(!ruleFileNames().isEmpty());
    for (const QString& name : ruleFileNames()) {
        const RuleFile file = parseRuleFile(name, embeddedRuleText(name), ruleSchema(name));
        QVERIFY2(file.errors.isEmpty(), qPrintable(file.errors.join(QLatin1Char('\n'))));
        QVERIFY2(!file.sections.isEmpty(), qPrintable(name));
    }
    const QStringList forms = ruleData(QStringLiteral("legal-forms.rules")).values(QStringLiteral("forms"));
    QVERIFY(forms.size() > 100);
    for (const QString& form : forms) {
        QVERIFY2(QRegularExpression(form).isValid(), qPrintable(form));
        // The forms are joined as alternatives: one of them with an alternative of its own would split.
        QVERIFY2(!form.contains(QLatin1Char('|')), qPrintable(form));
    }
}

// Rows that the code joins into one pattern's alternatives: each a pattern, and none with a group
// that captures, which would shift the groups the code reads.
void tst_DizezRuleData::patternRowsAreSound()
{
    const QStringList wordSections { "trades", "venue-nouns" };
    const QStringList files { "receipts.rules", "field-labels.rules", "statements.rules",
        "trade-words.rules" };
    for (const QString& name : files) {
        const RuleFile& file = ruleData(name);
        for (const RuleSection& section : file.sections) {
            if (wordSections.contains(section.name))
                continue;
            for (const RuleRow& row : section.rows) {
                const QRegularExpression pattern(row.value);
                const QString where = QStringLiteral("%1:%2 %3").arg(name).arg(row.line).arg(row.value);
                QVERIFY2(pattern.isValid(), qPrintable(where + QLatin1Char(' ') + pattern.errorString()));
                QVERIFY2(pattern.captureCount() == 0, qPrintable(where));
            }
        }
    }
}

// A new legal form is a row of data: the engine finds a company by it, and not by a form it lacks.
void tst_DizezRuleData::legalFormAddedAsDataIsFound()
{
    const auto companies = [](const QString& text) {
        QStringList names;
        for (const FoundTag& tag : findTags(text, {}, QStringLiteral("deu"), QStringLiteral("invoice"))) {
            if (tag.type == QLatin1String("company"))
                names.append(tag.name);
        }
        return names;
    };
    QCOMPARE(
        companies(QStringLiteral("Rechnung\n\nBrunnhuber Werkzeugbau Zqx.\nHauptstraße 4\n80331 München\n")),
        QStringList { "Brunnhuber Werkzeugbau Zqx." });
    // The tag says which rule and which row of data gave it: the row added before the first form.
    const QList<TagOrigin> origins = findTagOrigins(
        QStringLiteral("Rechnung\n\nBrunnhuber Werkzeugbau Zqx.\nHauptstraße 4\n80331 München\n"), {},
        QStringLiteral("deu"), QStringLiteral("invoice"));
    const auto company = std::find_if(origins.cbegin(), origins.cend(),
        [](const TagOrigin& origin) { return origin.type == QLatin1String("company"); });
    QVERIFY(company != origins.cend());
    QCOMPARE(company->name, QStringLiteral("Brunnhuber Werkzeugbau Zqx."));
    QVERIFY2(company->rule.startsWith(QLatin1String("companyName")), qPrintable(company->rule));
    const QByteArray forms = embeddedRuleText(QStringLiteral("legal-forms.rules"));
    const int formsHeader = int(forms.left(forms.indexOf("[forms]\n")).count('\n')) + 1;
    QCOMPARE(company->data, QStringLiteral("legal-forms.rules:%1 Zqx\\.").arg(formsHeader + 2));
    QCOMPARE(
        companies(QStringLiteral("Rechnung\n\nBrunnhuber Werkzeugbau Qzx.\nHauptstraße 4\n80331 München\n")),
        QStringList());
}

void tst_DizezRuleData::receiptsWordsAsData_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("companies");
    const QString rest = QStringLiteral("\nRosas 12,00\nTotal 12,00\n");
    QTest::newRow("shop's name first") << "FLORISTERIA ROSA" + rest << QStringList { "FLORISTERIA ROSA" };
    QTest::newRow("a greeting above it")
        << "Herzlich willkommen\nFLORISTERIA ROSA" + rest << QStringList { "FLORISTERIA ROSA" };
    QTest::newRow("a greeting of a script matched anywhere")
        << "欢迎光临\nFLORISTERIA ROSA" + rest << QStringList { "FLORISTERIA ROSA" };
    QTest::newRow("an added language's greeting")
        << "SDRAVQO\nFLORISTERIA ROSA" + rest << QStringList { "FLORISTERIA ROSA" };
    QTest::newRow("the copy it is") << "KUNDENBELEG" + rest << QStringList();
    QTest::newRow("an added language's slip word") << "FLORISTERIA QSLIPQ" + rest << QStringList();
    QTest::newRow("an added language's word's end") << "KASSAQENDQ" + rest << QStringList();
}

// What a till writes above or instead of the shop's name is read from data/receipts.rules, a
// language's words in a section of their own.
void tst_DizezRuleData::receiptsWordsAsData()
{
    QFETCH(QString, text);
    QFETCH(QStringList, companies);
    QCOMPARE(companiesIn(text, QStringLiteral("und"), QStringLiteral("receipt")), companies);
}

void tst_DizezRuleData::companyColumnHeadingAsData_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("companies");
    const QStringList both { "Nordlicht Handel GmbH", "Tessin Werkzeuge" };
    QTest::newRow("a language's heading") << "Lieferant" << both;
    QTest::newRow("with its word for the name") << "Leverantör namn" << both;
    QTest::newRow("an added language's heading") << "Qvendq" << both;
    QTest::newRow("no such heading") << "Farbe" << QStringList { "Nordlicht Handel GmbH" };
}

// A table's column whose heading (data/field-labels.rules) says it holds companies names them.
void tst_DizezRuleData::companyColumnHeadingAsData()
{
    QFETCH(QString, heading);
    QFETCH(QStringList, companies);
    const QString table
        = QStringLiteral("Nr;%1;Betrag\n1;Nordlicht Handel GmbH;120,00\n2;Tessin Werkzeuge;80,00\n")
              .arg(heading);
    QCOMPARE(companiesIn(table, QStringLiteral("deu"), QStringLiteral("unknown")), companies);
}

void tst_DizezRuleData::statementsAsData_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("a firm") << "Sunrise Widgets Ltd makes toys for schools in the north of the country."
                            << QStringList { "Sunrise Widgets Ltd" };
    QTest::newRow("called non-profit")
        << "Sunrise Widgets Ltd is a registered charity. It makes toys for schools in the north."
        << QStringList();
    QTest::newRow("a consortium") << "Sunrise Widgets Ltd is a consortium of toy makers from the north."
                                  << QStringList();
    QTest::newRow("called non-profit in an added language")
        << "Sunrise Widgets Ltd is a qnonprofq body. It makes toys for schools in the north."
        << QStringList();
    QTest::newRow("sponsors")
        << "The summer fair was funded by Halvorsen Visual Effects and Brightwater Studios."
        << QStringList { "Halvorsen Visual Effects", "Brightwater Studios" };
    QTest::newRow("sponsors in an added language")
        << "The summer fair was qsponsq Halvorsen Visual Effects and Brightwater Studios."
        << QStringList { "Halvorsen Visual Effects", "Brightwater Studios" };
}

// What a text says of a firm (non-profit, a consortium, a sponsor) is read from
// data/statements.rules, a language's words in a section of their own.
void tst_DizezRuleData::statementsAsData()
{
    QFETCH(QString, text);
    QFETCH(QStringList, companies);
    QCOMPARE(companiesIn(text, QStringLiteral("eng"), QStringLiteral("unknown")), companies);
}

// The sponsors' phrases are looked for only in a text that holds one of the stems: a language's
// phrase without its stem would never be found.
void tst_DizezRuleData::everySponsorPhraseHoldsAStem()
{
    const RuleFile& file = ruleData(QStringLiteral("statements.rules"));
    const QRegularExpression stems(ruleAlternatives(file.name, QStringLiteral("sponsor-stems")));
    for (const QString& phrase : file.values(QStringLiteral("sponsor-phrases")))
        QVERIFY2(stems.match(phrase.toLower()).hasMatch(), qPrintable(phrase));
}

void tst_DizezRuleData::tradeWordsAsData_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("row"); // the data row the tag names, as the file writes it
    const QString letter
        = QStringLiteral("Rechnung\n\n%1\nHauptstraße 4\n80331 München\n\nBetrag: 120,00 EUR\n");
    QTest::newRow("a trade's word") << letter.arg("Schreinerei Brunnhuber") << "deu"
                                    << "Schreinerei Brunnhuber"
                                    << "ending erei";
    QTest::newRow("an added language's trade's word") << letter.arg("Qtradeq Brunnhuber") << "qaa"
                                                      << "Qtradeq Brunnhuber"
                                                      << "word Qtradeq";
    QTest::newRow("an added language's trade's ending") << letter.arg("Fahrqendq Brunnhuber") << "qaa"
                                                        << "Fahrqendq Brunnhuber"
                                                        << "ending qendq";
    QTest::newRow("a name's trade at its end")
        << "We travelled with Dalesway Coaches to the coast last summer, as every year."
        << "eng"
        << "Dalesway Coaches"
        << "Coaches";
    QTest::newRow("an added row of a name's trade at its end")
        << "We bought the parts from Dalesway Qwidgetries last summer, as every year."
        << "eng"
        << "Dalesway Qwidgetries"
        << "Qwidgetr(?:y|ies)";
}

// Firms named by their trade's word are found by the rows of data/trade-words.rules, and a tag
// found so names the row that found it.
void tst_DizezRuleData::tradeWordsAsData()
{
    QFETCH(QString, text);
    QFETCH(QString, language);
    QFETCH(QString, company);
    QFETCH(QString, row);
    QVERIFY(companiesIn(text, language, QStringLiteral("invoice")).contains(company));
    const QList<TagOrigin> origins = findTagOrigins(text, {}, language, QStringLiteral("invoice"));
    const auto found = std::find_if(
        origins.cbegin(), origins.cend(), [&](const TagOrigin& origin) { return origin.name == company; });
    QVERIFY(found != origins.cend());
    const QRegularExpression rowAt(QStringLiteral("^trade-words\\.rules:(\\d+) (.*)$"));
    const QRegularExpressionMatch at = rowAt.match(found->data);
    QVERIFY2(at.hasMatch(), qPrintable(found->rule + QLatin1Char(' ') + found->data));
    QCOMPARE(at.captured(2), row);
    const QList<QByteArray> lines
        = (embeddedRuleText(QStringLiteral("trade-words.rules")) + addedLanguage + addedTradeWords)
              .split('\n');
    QCOMPARE(QString::fromUtf8(lines.value(at.captured(1).toInt() - 1)), row);
}

void tst_DizezRuleData::bankWordsAsData_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("key");
    QTest::newRow("a bank") << "Norvik Bank"
                            << "Norvik Bank"
                            << "[Bb]ank";
    QTest::newRow("a central bank") << "Norges Bank" << QString() << QString();
    QTest::newRow("an added language's public bank") << "Qcentq Bank" << QString() << QString();
    QTest::newRow("an added language's word after the name") << "Norvik Qkasse"
                                                             << "Norvik Qkasse"
                                                             << "Qkasse";
    QTest::newRow("an added language's word before the town") << "Qbanq Vestland"
                                                              << "Qbanq Vestland"
                                                              << "Qbanq";
    QTest::newRow("a word of no bank") << "Norvik Qfooq" << QString() << QString();
}

// Banks are found around the words of data/bank-words.rules, and a public bank's words make its
// name no firm's; a bank found names the row of its word.
void tst_DizezRuleData::bankWordsAsData()
{
    QFETCH(QString, bank);
    QFETCH(QString, found);
    QFETCH(QString, key);
    const QString text
        = QStringLiteral("Please pay the amount into our account at %1, IBAN GB29 NWBK 6016 1331 9268 19.\n")
              .arg(bank);
    QCOMPARE(companiesIn(text, QStringLiteral("eng"), QStringLiteral("invoice")),
        found.isEmpty() ? QStringList() : QStringList { found });
    if (!found.isEmpty()) {
        const QList<TagOrigin> origins
            = findTagOrigins(text, {}, QStringLiteral("eng"), QStringLiteral("invoice"));
        QCOMPARE(origins.size(), 1);
        QCOMPARE(origins.first().rule, QStringLiteral("banksNamed"));
        QVERIFY2(origins.first().data.startsWith(QLatin1String("bank-words.rules:"))
                && origins.first().data.endsWith(QLatin1Char(' ') + key),
            qPrintable(origins.first().data));
    }
}

void tst_DizezRuleData::nameWordsAsData_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("a language's role") << "Hauptsponsor" << QStringList { "Kessler Wärmesysteme AG" };
    QTest::newRow("an added language's role") << "Hauptqrolle" << QStringList { "Kessler Wärmesysteme AG" };
    QTest::newRow("no role") << "Hauptqfoo" << QStringList { "Hauptqfoo Kessler Wärmesysteme AG" };
}

// A word that names a party's role before a name (data/name-words.rules) is no part of it.
void tst_DizezRuleData::nameWordsAsData()
{
    QFETCH(QString, role);
    QFETCH(QStringList, companies);
    const QString text
        = QStringLiteral("Wir danken unserem %1 Kessler Wärmesysteme AG für die Unterstützung des Festes.\n")
              .arg(role);
    QCOMPARE(companiesIn(text, QStringLiteral("deu"), QStringLiteral("unknown")), companies);
}

void tst_DizezRuleData::partnersWordAsData_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("company");
    QTest::newRow("a language's partners' word") << "Wspólnicy"
                                                 << "Hurtownia „Ogrodnik” Sp.j. Nowak i Wspólnicy";
    QTest::newRow("an added language's partners' word") << "Qpartq"
                                                        << "Hurtownia „Ogrodnik” Sp.j. Nowak i Qpartq";
    QTest::newRow("no partners' word") << "Qfooq"
                                       << "Hurtownia „Ogrodnik” Sp.j.";
}

// The partners' word after a partnership's form (data/name-words.rules) names the partners, who are
// part of the firm's name.
void tst_DizezRuleData::partnersWordAsData()
{
    QFETCH(QString, word);
    QFETCH(QString, company);
    const QString text
        = QStringLiteral("1;Hurtownia „Ogrodnik” Sp.j. Nowak i %1;7792314501;Poznań\n").arg(word);
    QCOMPARE(companiesIn(text, QStringLiteral("pol"), QStringLiteral("unknown")), QStringList { company });
}

// A form written out and abbreviated (data/name-words.rules) is one firm's name either way: the
// first the text writes is kept. The test's language pairs two forms that no language does.
void tst_DizezRuleData::formAbbreviationAsData()
{
    const QString text = QStringLiteral("Wir danken der Kessler Wärmesysteme GmbH für die Unterstützung.\n"
                                        "Die Kessler Wärmesysteme AG liefert auch im nächsten Jahr.\n");
    QCOMPARE(companiesIn(text, QStringLiteral("deu"), QStringLiteral("unknown")),
        QStringList { "Kessler Wärmesysteme GmbH" });
}

void tst_DizezRuleData::makerLabelAsData_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("a language's label") << "Hersteller: Weber Werkzeuge" << QStringList { "Weber Werkzeuge" };
    QTest::newRow("an added language's label")
        << "Qmakerq: Weber Werkzeuge" << QStringList { "Weber Werkzeuge" };
    QTest::newRow("an added language's phrase")
        << "Qmade byq Weber Werkzeuge" << QStringList { "Weber Werkzeuge" };
    QTest::newRow("no label") << "Qfooq: Weber Werkzeuge" << QStringList();
}

// A maker's label or phrase (data/field-labels.rules) names the maker after it.
void tst_DizezRuleData::makerLabelAsData()
{
    QFETCH(QString, line);
    QFETCH(QStringList, companies);
    QCOMPARE(companiesIn(QStringLiteral("Modell 12\n%1\n").arg(line), QStringLiteral("deu"),
                 QStringLiteral("unknown")),
        companies);
}

void tst_DizezRuleData::typeWordsOfALanguage_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("type");
    QTest::newRow("a language's word") << "Reikningur"
                                       << "invoice";
    QTest::newRow("an added language's word") << "Qrechq"
                                              << "invoice";
    QTest::newRow("no word of the type") << "Qfooq"
                                         << "unknown";
}

// The words of more languages for a type (data/types-more-languages.rules) stand in a section of
// their language; a new language's word is a row of data that names the type.
void tst_DizezRuleData::typeWordsOfALanguage()
{
    QFETCH(QString, title);
    QFETCH(QString, type);
    QCOMPARE(
        documentType(
            QStringLiteral("%1 nr. 2025-114\n\nDagsetning: 03.03.2025\n\nUpphæð: 12.400 kr.\n").arg(title)),
        type);
}

// A type's words without their language are refused: each stands in a section of its language.
void tst_DizezRuleData::typeWordsNeedTheirLanguage()
{
    const RuleFile withoutLanguage = parseRuleFile(QStringLiteral("types-more-languages.rules"),
        "[more invoice]\nkeyword qrechq\n", ruleSchema(QStringLiteral("types-more-languages.rules")));
    QCOMPARE(withoutLanguage.errors.value(0),
        QStringLiteral("types-more-languages.rules:1: section \"more\" without its option \"language\""));
}

void tst_DizezRuleData::subjectLabelAsData_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("type");
    QTest::newRow("a language's label") << "Tárgy"
                                        << "offer";
    QTest::newRow("an added language's label") << "Qsubjq"
                                               << "offer";
    QTest::newRow("no label") << "Qfooq"
                              << "letter";
}

// A subject line's label (data/field-labels.rules) makes its words name what the text is.
void tst_DizezRuleData::subjectLabelAsData()
{
    QFETCH(QString, label);
    QFETCH(QString, type);
    const QString text
        = QStringLiteral("Tetőmester Kft.\nGyőr, 2026. november 9.\n\n%1: Árajánlat – lapostető "
                         "felújítása\n\nTisztelt Horváth Ildikó!\n\nA bejárás alapján az alábbi "
                         "ajánlatot tesszük: bruttó 10 629 900 Ft.\n\nTisztelettel:\n\nSzalai Gábor")
              .arg(label);
    QCOMPARE(documentType(text), type);
}

void tst_DizezRuleData::wordListsPerLanguage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("company");
    QTest::newRow("a code") << "DD"
                            << "Northwind Energy Ltd";
    QTest::newRow("a language's word") << "Lastschrift"
                                       << "Northwind Energy Ltd";
    QTest::newRow("an added language's word") << "Qpayq"
                                              << "Northwind Energy Ltd";
    QTest::newRow("an added language's word before names") << "Qvorq"
                                                           << "Northwind Energy Ltd";
    QTest::newRow("no payment's word") << "Qfooq"
                                       << "Qfooq Northwind Energy Ltd";
}

// A list of words.rules may go on in a section of each language ([words KEY language=CODE]): a
// payment's kind or a word before names in any of them stands before the payee, no part of its name.
void tst_DizezRuleData::wordListsPerLanguage()
{
    QFETCH(QString, kind);
    QFETCH(QString, company);
    const QString statement = QStringLiteral("Kontoauszug Nr. 4\n\n02.03. %1 Northwind Energy Ltd    -54,20\n"
                                             "03.03. Gutschrift    1.200,00\n")
                                  .arg(kind);
    QCOMPARE(
        companiesIn(statement, QStringLiteral("deu"), QStringLiteral("statement")), QStringList { company });
}

void tst_DizezRuleData::ordinaryWordIsAPlaceOnlyInAnAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("places");
    QTest::newRow("Christmas after a preposition")
        << "Olá Maria,\n\nDesejamos-lhe um feliz Natal e um próspero Ano Novo. O nosso escritório estará "
           "fechado no Natal. Obrigado pela colaboração durante todo o ano que "
           "passou.\n\nCumprimentos,\nJoão\n"
        << "por" << QStringList();
    QTest::newRow("you after a comma")
        << "Halo Budi,\n\nTerima kasih, Anda sudah mendaftar untuk pelatihan bulan depan. Silakan datang ke "
           "kantor kami dengan membawa kartu identitas Anda dan formulir yang sudah diisi.\n\nSalam,\nSiti\n"
        << "ind" << QStringList();
    QTest::newRow("the town in an address")
        << "Comercial Potiguar Ltda.\nAvenida Prudente de Morais 1200\n59020 Natal\n\nFatura n.º 118\n"
        << "por" << QStringList { "Natal" };
}

// A place's name that is an ordinary word of the text's language (data/place-words.rules) is
// that word, unless an address's postcode stands before it.
void tst_DizezRuleData::ordinaryWordIsAPlaceOnlyInAnAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, language);
    QFETCH(QStringList, places);
    QStringList found;
    for (const FoundTag& tag : findTags(text, {}, language)) {
        if (tag.type == QLatin1String("location"))
            found.append(tag.name);
    }
    QCOMPARE(found, places);
}

void tst_DizezRuleData::cityAddedAsDataIsFound_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("places");
    QTest::newRow("its name") << "Thank you for your visit. Zqxhausen is lovely in spring.\n"
                              << QStringList { "Zqxhausen" };
    QTest::newRow("another spelling, after a preposition") << "Our new branch in Zqxton opens in May.\n"
                                                           << QStringList { "Zqxhausen" };
    QTest::newRow("an ambiguous spelling without a place's context")
        << "Thank you for your visit. Zqxton is lovely in spring.\n"
        << QStringList();
}

// A city is a row of data: found under its first name by each of its spellings, an ambiguous one
// only where the text says it means the place.
void tst_DizezRuleData::cityAddedAsDataIsFound()
{
    QFETCH(QString, text);
    QFETCH(QStringList, places);
    QStringList found;
    for (const FoundTag& tag : findTags(text, {}, QStringLiteral("eng"))) {
        if (tag.type == QLatin1String("location"))
            found.append(tag.name);
    }
    QCOMPARE(found, places);
}

void tst_DizezRuleData::placeNamesItsData_data()
{
    const QByteArray places = placesWithAddedCity();
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("data");
    QTest::newRow("a city of ours")
        << "Thank you for your visit. Zqxhausen is lovely in spring.\n"
        << "Zqxhausen" << QStringLiteral("places.rules:%1 Zqxhausen").arg(lineOf(places, "city Zqxhausen"));
    QTest::newRow("its ambiguous spelling")
        << "Our new branch in Zqxton opens in May.\n"
        << "Zqxhausen"
        << QStringLiteral("places.rules:%1 Zqxton; ambiguous: places.rules:%2 Zqxton")
               .arg(lineOf(places, "also Zqxton"))
               .arg(lineOf(places, "Zqxton"));
    QTest::newRow("a country") << "We ship our goods to Portugal every week.\n"
                               << "Portugal"
                               << "iso-codes and ICU (countries)";
}

// Each place found says which data gave it: the row of our data, or the installed catalogue.
void tst_DizezRuleData::placeNamesItsData()
{
    QFETCH(QString, text);
    QFETCH(QString, place);
    QFETCH(QString, data);
    const QList<TagOrigin> origins = findTagOrigins(text, {}, QStringLiteral("eng"));
    QCOMPARE(origins.size(), 1);
    QCOMPARE(origins.first().name, place);
    QCOMPARE(origins.first().rule, QStringLiteral("Gazetteer::placesIn"));
    QCOMPARE(origins.first().data, data);
}

// A given name is a row of data, and so is a word of the installed list that is none here. A place's
// name that is a given name too counts only where the text says it means the place.
void tst_DizezRuleData::givenNamesChangedAsData()
{
    QVERIFY(Gazetteer::isGivenName(QStringLiteral("Stuttgart")));
    QVERIFY(!Gazetteer::isGivenName(QStringLiteral("Hans")));
    const auto places = [](const QString& text) {
        QStringList found;
        for (const FoundTag& tag : findTags(text, {}, QStringLiteral("eng"))) {
            if (tag.type == QLatin1String("location"))
                found.append(tag.name);
        }
        return found;
    };
    QCOMPARE(
        places(QStringLiteral("Thank you for your visit. Stuttgart is lovely in spring.\n")), QStringList());
    QCOMPARE(
        places(QStringLiteral("Our new branch in Stuttgart opens in May.\n")), QStringList { "Stuttgart" });
}

void tst_DizezRuleData::prepositionAddedAsDataGivesContext_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("places");
    QTest::newRow("after the added preposition") << "The team met zqxin Darwin last year.\n"
                                                 << "eng" << QStringList { "Darwin" };
    QTest::newRow("after a word that is none") << "The team met zqxout Darwin last year.\n"
                                               << "eng" << QStringList();
    QTest::newRow("after the language's article") << "The team met zqxin Darwin last year.\n"
                                                  << "qaa" << QStringList();
}

// A preposition of place is a row of data: an ambiguous name after it stands as the place, unless
// the text's language writes it as its article.
void tst_DizezRuleData::prepositionAddedAsDataGivesContext()
{
    QFETCH(QString, text);
    QFETCH(QString, language);
    QFETCH(QStringList, places);
    QStringList found;
    for (const FoundTag& tag : findTags(text, {}, language)) {
        if (tag.type == QLatin1String("location"))
            found.append(tag.name);
    }
    QCOMPARE(found, places);
}

void tst_DizezRuleData::caseEndingAddedAsDataIsRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("places");
    QTest::newRow("a name with the ending") << "Zqx olo Hamburgzqx qavu tela.\n" << QStringList { "Hamburg" };
    QTest::newRow("an ambiguous name with the ending, which says in") << "Zqx olo Bonnzqx qavu tela.\n"
                                                                      << QStringList { "Bonn" };
    QTest::newRow("another ending") << "Zqx olo Hamburgzqy qavu tela.\n" << QStringList();
}

// A language's case endings are rows of data: a place's name declined with one is that place.
void tst_DizezRuleData::caseEndingAddedAsDataIsRead()
{
    QFETCH(QString, text);
    QFETCH(QStringList, places);
    QStringList found;
    for (const FoundTag& tag : findTags(text, {}, QStringLiteral("qaa"))) {
        if (tag.type == QLatin1String("location"))
            found.append(tag.name);
    }
    QCOMPARE(found, places);
}

QTEST_GUILESS_MAIN(tst_DizezRuleData)
#include "tst_dizezruledata.moc"
