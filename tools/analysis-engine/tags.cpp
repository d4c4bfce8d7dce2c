// The tags of a text: candidates and evidence joined, doubtful names dropped, places added.
#include "analysisrules.h"

namespace vaj::dizez {

using namespace rules;

namespace rules {

// How many firms the names are: a letterhead in capitals and a signature in mixed case are one,
// though Greek capitals drop the accents ("ΛΟΓΙΣΤΙΚΟ ΓΡΑΦΕΙΟ … Ο.Ε.", "Λογιστικό Γραφείο … Ο.Ε."); so
// are a Russian or Ukrainian form written out and short ("Общество с ограниченной ответственностью
// «Альфа»", "ООО «Альфа»"), and a sole trader with given names and initials ("ИП Петров С. И.").
int distinctFirms(const QStringList& names)
{
    static const QList<QPair<QRegularExpression, QString>> shortForms {
        { QRegularExpression(QStringLiteral("^Общество с ограниченной ответственностью")), "ООО" },
        { QRegularExpression(QStringLiteral("^Публичное акционерное общество")), "ПАО" },
        { QRegularExpression(QStringLiteral("^Акционерное общество")), "АО" },
        { QRegularExpression(QStringLiteral("^Товариство з обмеженою відповідальністю")), "ТОВ" },
        { QRegularExpression(QStringLiteral("^Приватне акціонерне товариство")), "ПрАТ" },
        { QRegularExpression(QStringLiteral("^Акціонерне товариство")), "АТ" },
        // A sole trader by the surname.
        { QRegularExpression(QStringLiteral("^(?:ИП|ФОП|ФЛП|Индивидуальный предприниматель|Фізична особа[ "
                                            "]*[-–‑][ ]*підприємець) (\\S+) .*$"),
              QRegularExpression::UseUnicodePropertiesOption),
            "ИП \\1" },
    };
    QSet<QString> firms;
    for (QString name : names) {
        if (name.at(0).script() == QChar::Script_Cyrillic) {
            for (const auto& [form, shortForm] : shortForms)
                name.replace(form, shortForm);
        }
        QString folded;
        for (const QChar c : name.normalized(QString::NormalizationForm_D)) {
            if (c.category() != QChar::Mark_NonSpacing)
                folded += c.toLower();
        }
        folded.replace(QChar(0x03C2), QChar(0x03C3)); // the final sigma, which capitals do not write
        firms.insert(folded);
    }
    return int(firms.size());
}

// Whether the text gives a person's mailbox after the name, as authors and contributors are named
// ("Dominique Louis <dominique@example.org>"): one whose own part, not its domain, holds a word of
// the name. A firm's is its service's ("sales@kestrel.example") or its own domain's
// ("kestrel@kestrelyachts.example").
bool namedWithMailbox(const QString& text, const QString& name)
{
    static const QRegularExpression mailbox(QStringLiteral("^[ \\t]*[<(]([^\\s<>()@]+)@([^\\s<>()@]+)[>)]"),
        QRegularExpression::UseUnicodePropertiesOption);
    constexpr int minLetters = 3;
    const QStringList words = name.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool found = false;
    forEachWholeWord(text, name, Qt::CaseSensitive, [&](int, int end) {
        const QRegularExpressionMatch match = mailbox.match(text.midRef(end, 120));
        if (match.hasMatch()) {
            const QString local = match.captured(1).toLower();
            const QString domain = match.captured(2).toLower();
            found = std::any_of(words.begin(), words.end(), [&](const QString& word) {
                return word.size() >= minLetters && local.contains(word) && !domain.contains(word);
            });
        }
        return !found;
    });
    return found;
}

// How often the text writes a name, a line break between its words too ("die Firma Haustechnik" /
// "Brunner GmbH & Co. KG").
// How often the text writes the words with blanks or line breaks between them, as the words joined by
// "\\s+" in a pattern match them: found by the first word, since the text may be long and the names
// many. -1 where a word is empty or starts with a blank, which the pattern would match otherwise.
int timesWrittenLoosely(const QString& text, const QStringList& words)
{
    auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || (c.unicode() >= 9 && c.unicode() <= 13); };
    if (words.isEmpty() || std::any_of(words.begin(), words.end(), [&](const QString& word) {
            return word.isEmpty() || isBlank(word.at(0));
        }))
        return -1;
    int times = 0;
    for (int at = indexIn(text, words.first()); at >= 0;) {
        int end = at + int(words.first().size());
        bool whole = true;
        for (int i = 1; i < words.size() && whole; ++i) {
            const int from = end;
            while (end < text.size() && isBlank(text.at(end)))
                ++end;
            whole = end > from && text.midRef(end, words.at(i).size()) == words.at(i);
            end += int(words.at(i).size());
        }
        if (whole)
            ++times;
        at = indexIn(text, words.first(), whole ? end : at + 1);
    }
    return times;
}

int timesWritten(const QString& text, const QString& name, Qt::CaseSensitivity cs)
{
    const int once = countIn(text, name, cs);
    if (once > 0 || !name.contains(QLatin1Char(' ')))
        return once;
    QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (cs == Qt::CaseSensitive) {
        const int times = timesWrittenLoosely(text, words);
        if (times >= 0)
            return times;
    }
    for (QString& word : words)
        word = QRegularExpression::escape(word);
    const QRegularExpression broken(words.join(QStringLiteral("\\s+")),
        cs == Qt::CaseSensitive ? QRegularExpression::NoPatternOption
                                : QRegularExpression::CaseInsensitiveOption);
    int times = 0;
    for (auto it = broken.globalMatch(text); it.hasNext(); it.next())
        ++times;
    return times;
}

} // namespace rules

// A Hebrew name without the word "company" the text writes before it ("חברת אורט מערכות", the
// company Ort Systems).
QString withoutHebrewCompanyWord(const QString& name)
{
    static const QRegularExpression company(QStringLiteral("^[ובלמהשכ]{0,2}חברת[ \\t]+(?=\\S)"));
    return QString(name).remove(company);
}

// A name in quotes inside a longer one with its form ("כלי בית וטמבור "הכרמל" בע"מ", "PHU „Termostal”
// Sp. z o.o."): the quoted part is that firm's, not another. quoted: the name in each kind of quotes.
bool quotedInside(const QString& found, const QStringList& quoted)
{
    return std::any_of(
        quoted.begin(), quoted.end(), [&](const QString& name) { return found.contains(name); });
}

// The characters of a name, folded as a comparison that ignores case folds them, as a set of bits (a
// character's code modulo 64): a name holds another, in any case, only where its set holds the other's.
// Pairs of surrogates fold together: a name with one holds every bit, or, as the name looked for, none.
quint64 foldedCharacters(const QString& name, bool holder)
{
    quint64 bits = 0;
    for (const QChar c : name) {
        if (c.isSurrogate())
            return holder ? ~quint64(0) : 0;
        bits |= quint64(1) << (c.toCaseFolded().unicode() % 64);
    }
    return bits;
}

// A name in each kind of quotes, made once for all the names it is looked for in.
QStringList inQuotes(const QString& name)
{
    static const QStringList pairs = ruleWords(QStringLiteral("in-quotes.pairs"));
    QStringList quoted;
    for (const QString& pair : pairs)
        quoted.append(pair.at(0) + name + pair.at(1));
    return quoted;
}

// One firm found as two names, cut at a preposition inside it: a name by its trade's or a bank's word
// before it and a name with its form after it ("Banca Monte" dei "Paschi di Siena S.p.A.", "Trattoria
// Da Nello" al "Portico S.n.c. di Bertoni & C."). Where the text writes them so, the whole is the name;
// the halves go with the names written only inside others. "And" between them joins two firms.
void joinNamesCutAtAPreposition(QList<FoundTag>& tags, const QString& text)
{
    static const QSet<QString> prepositions
        = ruleWordSet(QStringLiteral("join-names-cut-at-apreposition.prepositions"));
    QStringList withoutForm;
    QStringList names;
    for (const FoundTag& tag : tags) {
        if (tag.type != QLatin1String("company") || !tag.aggregateId.isEmpty())
            continue;
        names.append(tag.name);
        if (!hasLegalForm(tag.name))
            withoutForm.append(tag.name);
    }
    QStringList joined;
    // Looked for after the names without a form only: they are the fewer.
    for (const QString& before : withoutForm) {
        for (int at = indexIn(text, before); at >= 0; at = indexIn(text, before, at + 1)) {
            const int end = at + int(before.size());
            if ((at > 0 && text.at(at - 1).isLetterOrNumber()) || end >= text.size()
                || text.at(end) != QLatin1Char(' '))
                continue;
            const QString preposition = wordAround(text, end + 1, 1);
            const int nameStart = end + 2 + int(preposition.size());
            if (!prepositions.contains(preposition) || text.midRef(end + 1, preposition.size()) != preposition
                || nameStart >= text.size() || text.at(nameStart - 1) != QLatin1Char(' '))
                continue;
            const QStringRef rest = text.midRef(nameStart);
            for (const QString& name : names) {
                if (name != before && rest.startsWith(name)
                    && (rest.size() == name.size() || !rest.at(name.size()).isLetterOrNumber())) {
                    joined.append(before + QLatin1Char(' ') + preposition + QLatin1Char(' ') + name);
                    break;
                }
            }
        }
    }
    for (const QString& name : joined) {
        if (std::none_of(tags.begin(), tags.end(), [&](const FoundTag& tag) { return tag.name == name; }))
            tags.append({ name, QStringLiteral("company"), QString() });
    }
}

// Where the text writes a name, in any case and with a line's break for a blank in it, as [start, end)
// spans.
QVector<QPair<int, int>> spansOfName(const QString& text, const QString& name)
{
    QVector<QPair<int, int>> spans;
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2) {
        forEachWholeWord(text, name, Qt::CaseInsensitive, [&](int start, int end) {
            spans.append({ start, end });
            return true;
        });
        return spans;
    }
    // Its words stand within twice its length and a few blanks of its start.
    const int reach = 2 * int(name.size()) + 16;
    forEachPlaceOfWords(text, words, reach, [&](int start, int end) { spans.append({ start, end }); });
    return spans;
}

// Two names found where the text writes one over both, the end of the one the start of the other
// ("Banco Lusitano de Investimento" by the banks' rule, "Investimento, S.A." by the legal forms'): the
// words they share make them one firm, the whole of what the text writes. A part the text also writes
// on its own stays a name.
void joinOverlappingNames(QList<FoundTag>& tags, const QString& text)
{
    QStringList names;
    QVector<QVector<QPair<int, int>>> spans;
    for (const FoundTag& tag : tags) {
        if (tag.type == QLatin1String("company") && tag.aggregateId.isEmpty()) {
            names.append(tag.name);
            spans.append(spansOfName(text, tag.name));
        }
    }
    struct Span
    {
        int start;
        int end;
        int name;
        int at; // which of the name's spans
    };
    QVector<Span> all;
    QVector<QVector<bool>> joined(spans.size());
    for (int index = 0; index < spans.size(); ++index) {
        joined[index].fill(false, spans.at(index).size());
        for (int at = 0; at < spans.at(index).size(); ++at)
            all.append({ spans.at(index).at(at).first, spans.at(index).at(at).second, index, at });
    }
    std::sort(all.begin(), all.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    QStringList wholes;
    for (int first = 0; first < all.size(); ++first) {
        const Span& span = all.at(first);
        for (int second = first + 1; second < all.size() && all.at(second).start < span.end; ++second) {
            const Span& other = all.at(second);
            if (other.start == span.start || other.end <= span.end)
                continue;
            const QString whole = text.mid(span.start, other.end - span.start).simplified();
            if (namesNoFirm(whole))
                continue;
            if (!wholes.contains(whole))
                wholes.append(whole);
            joined[span.name][span.at] = true;
            joined[other.name][other.at] = true;
        }
    }
    if (wholes.isEmpty())
        return;
    // A part stays where the text writes it outside every whole too.
    QSet<QString> parts;
    for (int index = 0; index < names.size(); ++index) {
        if (!joined.at(index).isEmpty() && !joined.at(index).contains(false))
            parts.insert(names.at(index));
    }
    tags.erase(std::remove_if(tags.begin(), tags.end(),
                   [&](const FoundTag& tag) {
                       return tag.type == QLatin1String("company") && tag.aggregateId.isEmpty()
                           && parts.contains(tag.name);
                   }),
        tags.end());
    for (const QString& whole : wholes) {
        if (std::none_of(tags.begin(), tags.end(),
                [&](const FoundTag& tag) { return tag.name.compare(whole, Qt::CaseInsensitive) == 0; }))
            tags.append({ whole, QStringLiteral("company"), QString() });
    }
}

// How often the text writes a name, in a table's quoted field too, which doubles its quotes ("בע""מ").
int timesWritten(const QString& text, const QString& name)
{
    const int plain = countIn(text, name);
    return name.contains(QLatin1Char('"'))
        ? plain + countIn(text, QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")))
        : plain;
}

// A firm's name found cut by one rule ("Alt Camp S.L.U.") and whole by another ("Làctics de l'Alt Camp
// S.L.U."), where the text never writes the cut name on its own, is the one firm; the whole name may be
// broken over two lines ("(számlavezető: Tiszántúli" / "Kereskedelmi Bank Zrt.)").
void dropNamesOnlyWrittenInsideOthers(QList<FoundTag>& tags, const QString& text)
{
    // Each company's shorter parts that start and end at a word's bounds, with the companies holding
    // them: a long text names hundreds of firms, and looking for each in every other costs more than
    // the rest of the rule.
    auto dropped = [](const FoundTag& tag) {
        return tag.type == QLatin1String("company") && tag.aggregateId.isEmpty();
    };
    QHash<QString, QVector<int>> holders;
    int longest = 0;
    for (const FoundTag& tag : qAsConst(tags)) {
        if (dropped(tag)) {
            holders.insert(tag.name, {});
            longest = std::max(longest, int(tag.name.size()));
        }
    }
    for (int index = 0; index < tags.size(); ++index) {
        const FoundTag& other = tags.at(index);
        if (other.type != QLatin1String("company"))
            continue;
        const QString& longer = other.name;
        const int size = int(longer.size());
        for (int start = 0; start < size; ++start) {
            if (start > 0 && longer.at(start - 1).isLetterOrNumber())
                continue;
            for (int end = start + 1; end <= std::min(size, start + longest); ++end) {
                if ((end == size || !longer.at(end).isLetterOrNumber()) && end - start < size) {
                    const auto found = holders.find(longer.mid(start, end - start));
                    if (found != holders.end() && (found->isEmpty() || found->last() != index))
                        found->append(index);
                }
            }
        }
    }
    auto writtenOnlyInside = [&](const FoundTag& tag) {
        if (!dropped(tag))
            return false;
        const QVector<int> others = holders.value(tag.name);
        return std::any_of(others.begin(), others.end(), [&](int index) {
            const FoundTag& other = tags.at(index);
            return timesWritten(text, other.name) > 0
                ? countIn(text, tag.name) <= timesWritten(text, other.name)
                : timesWrittenOverLines(text, tag.name) <= timesWrittenOverLines(text, other.name);
        });
    };
    QList<FoundTag> kept;
    for (const FoundTag& tag : tags) {
        if (!writtenOnlyInside(tag))
            kept.append(tag);
    }
    tags = kept;
}

// A firm's name with its town after it ("Bestellung – Bäckerei Sommer Husum"), where the text names
// the firm without the town before more words of its own ("Bäckerei Sommer GmbH"): the town is the
// seat's, no word of the name.
void dropTownsAfterNames(QList<FoundTag>& tags)
{
    constexpr int fewestWords = 3;
    QList<FoundTag> kept;
    auto named = [&](const QString& name) {
        auto isName
            = [&](const FoundTag& tag) { return tag.type == QLatin1String("company") && tag.name == name; };
        return std::any_of(tags.begin(), tags.end(), isName) || std::any_of(kept.begin(), kept.end(), isName);
    };
    for (FoundTag tag : tags) {
        const QStringList words = tag.name.split(QLatin1Char(' '));
        if (tag.type == QLatin1String("company") && tag.aggregateId.isEmpty() && words.size() >= fewestWords
            && !Gazetteer::installed().placeNamed(words.last()).isEmpty()) {
            const QString shorter = words.mid(0, words.size() - 1).join(QLatin1Char(' '));
            const bool namedWithoutTown = std::any_of(tags.begin(), tags.end(), [&](const FoundTag& other) {
                return other.type == QLatin1String("company")
                    && other.name.startsWith(shorter + QLatin1Char(' ')) && !other.name.startsWith(tag.name);
            });
            // The name without its town may have been found on its own too.
            if (namedWithoutTown && named(shorter))
                continue;
            if (namedWithoutTown)
                tag.name = shorter;
        }
        kept.append(tag);
    }
    tags = kept;
}

// Whether the text writes a name's words only apart by a column's gap, four blanks on one line
// ("TEMİNATLAR                Sigorta Bedeli", a table's two headings); a justified page spreads its
// words by a tab or two blanks ("Artifex\tSoftware,  Inc."), and a line's break between them is a name
// broken over two lines.
bool writtenOnlyAcrossColumns(const QString& text, const QString& name)
{
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2 || holds(text, name))
        return false;
    constexpr int columnGap = 4;
    bool acrossColumns = false;
    for (int at = indexIn(text, words.first()); at >= 0; at = indexIn(text, words.first(), at + 1)) {
        int end = at + int(words.first().size());
        bool gap = false;
        bool whole = true;
        for (int i = 1; i < words.size() && whole; ++i) {
            const int from = end;
            while (end < text.size() && text.at(end).isSpace())
                ++end;
            const QStringRef blanks = text.midRef(from, end - from);
            gap = gap || (!blanks.contains(QLatin1Char('\n')) && blanks.size() >= columnGap);
            whole = end > from && text.midRef(end, words.at(i).size()) == words.at(i);
            end += int(words.at(i).size());
        }
        if (whole && !gap)
            return false;
        acrossColumns = acrossColumns || whole;
    }
    return acrossColumns;
}

// Drops the firms' names found only across a column's gap: two cells of a table, no name.
void dropNamesAcrossColumns(QList<FoundTag>& tags, const QString& text)
{
    tags.erase(std::remove_if(tags.begin(), tags.end(),
                   [&](const FoundTag& tag) {
                       return tag.type == QLatin1String("company") && tag.aggregateId.isEmpty()
                           && writtenOnlyAcrossColumns(text, tag.name);
                   }),
        tags.end());
}

// Whether the text writes a cooperative's form after the name ("LIMPIEZAS ASTUR, S.COOP.", "Cantina
// Sociale Soc. Coop."), or the name ends in a Spanish or Catalan cooperative's ("Frutas Genil S.C.A.",
// "… SCCL"): a cooperative, which names no firm, whose form the legal forms' rule does not know.
bool namedAsCooperative(const QString& text, const QString& name)
{
    static const QRegularExpression ownForm(
        QStringLiteral("[ \\t,](?:S\\.C\\.A\\.|SCA|S\\.C\\.L\\.|SCCL|S\\.C\\.C\\.L\\.)$"));
    if (ownForm.match(name).hasMatch())
        return true;
    static const QRegularExpression form(
        QStringLiteral("^,?[ \\t]*(?:S|Soc|Sdad|Sociedad)\\.?[ \\t]*Coop(?:erativ[ao])?\\.?(?![\\p{L}])"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    bool found = false;
    forEachWholeWord(text, name, Qt::CaseSensitive, [&](int, int end) {
        found = form.match(text.midRef(end, 30)).hasMatch();
        return !found;
    });
    return found;
}

// A name in lower case without a language's rules, so that one name in capitals and in mixed case is one
// tag in Turkish and Greek too ("KARADENİZ FINDIK A.Ş." is "Karadeniz Fındık A.Ş.", "ΟΔΟΣ" is "Οδος").
QString caseless(const QString& name)
{
    return name.toLower()
        .remove(QChar(0x0307))
        .replace(QChar(0x0131), QLatin1Char('i'))
        .replace(QChar(0x03C2), QChar(0x03C3));
}

namespace {

// The rule and the data row each name came from, kept only when asked for.
class Origins
{
public:
    explicit Origins(bool on)
        : m_on(on)
    {
    }
    bool on() const { return m_on; }
    // The first rule that found a name is its origin.
    void note(const QString& name, const char* rule, const QString& data = QString())
    {
        if (m_on && !m_origins.contains(name))
            m_origins.insert(name, { QString::fromLatin1(rule), data });
    }
    void noteAll(const QStringList& names, const char* rule)
    {
        for (const QString& name : names)
            note(name, rule);
    }
    // A name made by joining or cutting others takes the origin of one it holds or that holds it.
    QPair<QString, QString> of(const QString& name) const
    {
        const auto it = m_origins.constFind(name);
        if (it != m_origins.cend())
            return *it;
        for (auto other = m_origins.cbegin(); other != m_origins.cend(); ++other) {
            if (name.contains(other.key()) || other.key().contains(name))
                return { other->first + QStringLiteral(" (then joined or cut)"), other->second };
        }
        return { QStringLiteral("unknown"), QString() };
    }

private:
    bool m_on;
    QHash<QString, QPair<QString, QString>> m_origins;
};

// The row of legal-forms.rules that a form found in the text is, as "legal-forms.rules:LINE FORM".
QString legalFormRow(const QString& form)
{
    const RuleSection* forms = ruleData(QStringLiteral("legal-forms.rules")).find(QStringLiteral("forms"));
    for (const RuleRow& row : forms->rows) {
        if (QRegularExpression(QStringLiteral("^(?:") + row.value + QStringLiteral(")$"))
                .match(form)
                .hasMatch())
            return QStringLiteral("legal-forms.rules:%1 %2").arg(row.line).arg(row.value);
    }
    return QString();
}

QList<FoundTag> findTagsNoting(const QString& input, const QList<KnownCompany>& companies,
    const QString& language, const QString& type, Origins& origins)
{
    const QString text = withoutSoftHyphens(input);
    const TextIndex textIndex(text);
    QList<FoundTag> tags;
    QSet<QString> seen; // lower-case names already tagged
    auto add = [&](const QString& found, const QString& type, const QString& aggregateId) {
        // A bracket closed after a name that did not open it is its sentence's ("(… bus of the
        // Petra Tours Co)").
        const QString name = found.endsWith(QLatin1Char(')'))
                && found.count(QLatin1Char('(')) < found.count(QLatin1Char(')'))
            ? found.chopped(1).trimmed()
            : found;
        const QString key = type + QLatin1Char('/') + caseless(name);
        if (name.isEmpty() || seen.contains(key))
            return;
        seen.insert(key);
        tags.append({ name, type, aggregateId });
    };
    for (const KnownCompany& company : companies) {
        for (const QString& name : company.names) {
            if (containsPhrase(text, name)) {
                origins.note(company.name, "provisioned company", name);
                add(company.name, QStringLiteral("company"), company.aggregateId);
                seen.insert(QStringLiteral("company/") + caseless(name));
                break;
            }
        }
    }
    // The names a licence gives (its author's, its address) say nothing about the licence's file;
    // only its copyright notices name the firms that hold it.
    const QString cased = text.left(200000);
    const QString lower = cased.toLower();
    // Asked of the text lowered as the type's rules lower it, whose answer they keep: the same text is
    // not read twice for it where Turkish or Greek capitals lower another way there.
    const bool licence = checkedForLicence(lowerCaseOf(cased, lower)).isLicence;
    // Up to five capitalised words (one may start with a short lower-case prefix: "i-Connect",
    // "eGenix.com", or be a letter and digits: "g10 Code GmbH"), then a legal form; before "Inc.", "Ltd." and
    // their kind the name may end in a comma. A name starts no word ("Connect Corp." in "i-Connect Corp." is
    // none). An apostrophe between letters is the name's own ("O'Reilly", "McDonald's"), not its start, and
    // so are plus signs ("Canal+ SA", "URW++ Design and Development GmbH"); a plus sign between words joins
    // them as "&" does ("KÜHN DRUCK + MEDIEN OHG").
    // A Commonwealth firm writes its country or its kind in brackets inside its name ("Swift Relocations
    // (India) Pvt Ltd", "Bugfree Pest Management (S) Pte Ltd", "UMHLANGA CASTINGS (PTY) LTD"), not as
    // its first word, where a copyright's or a trade mark's sign stands.
    // A name in Latin letters in quotes counts as one word ("Przedsiębiorstwo Handlowe „Agromax” Sp. z
    // o.o."); other scripts' quoted names have rules of their own. Czech and Slovak write a son or the
    // partners after the owner in lower case ("Pekárna Šimek & syn s.r.o.", "Truhlářství Vrba a syn
    // s.r.o.", "Novák a spol., s.r.o.").
    static const QString word
        = QStringLiteral("(?:(?<=[\\p{L}&][ \\t])a(?=[ \\t]+(?:syn|synové|synovia|spol\\.)[ \\t,])|"
                         "(?<=(?:&|\\ba)[ \\t])(?:syn|synové|synovia|spol\\.)(?=[ \\t,])|"
                         "(?:\\p{Ll}{1,2}-?)?\\p{Lu}(?:[\\p{L}\\p{N}&.\\-+]|['’](?="
                         "\\p{L})|(?<=[lL])·(?=[lL]))*|\\p{Ll}{1,2}\\p{N}+[\\p{L}\\p{N}]*|[„\"“«](?=\\p{"
                         "Latin})\\p{Lu}[^„\"“”«»\\n]{0,40}[”\"“»]|"
                         "(?<=[\\p{L}\\p{N}.][ \\t])\\((?!(?:C|R|TM)\\))\\p{Lu}[\\p{L}.]{0,11}\\))");
    static const QRegularExpression legalForm(
        QStringLiteral(
            "(?<!(?!%2)[\\p{L}\\p{N}\\-])((?:(?:%1|&|(?<=[\\p{L}\\p{N}.] )\\+(?= \\p{Lu}))[ "
            "\\t]{1,3}){0,4}(?:%1|&))"
            "([ \\t]{1,3}|-(?=GmbH(?![\\p{L}\\p{N}]))|,[ "
            "\\t]*(?=(?:Inc|INC|Ltd|LTD|LLC|LLP|L\\.L\\.C\\.|Corp|CORP|L\\.P\\.|S\\.A\\.|S\\.L\\.|"
            "SA\\b|SLU?\\b|Unipessoal|UNIPESSOAL|Lda|LDA|s\\. ?r\\. ?o\\.|a\\. ?s\\.|spol\\.|j?d\\.o\\."
            "o\\.|d\\.d\\.|S\\.P\\.R\\.|S\\. de R\\.|Soc\\. (?:Coop|Agr)\\.)))(")
            .arg(word, wordlessScript())
        + legalForms()
        // Greek's semicolon is a raised dot ("… Α.Β.Ε.Ε.· τα ποτήρια …"); Estonian joins a case's ending
        // to a form after a hyphen ("… Korstnameistri OÜ-d", "… AS-iga"); Japanese and Chinese texts space
        // with an ideographic blank ("KAWABE SEIKI Co., Ltd.　KS100").
        + QStringLiteral(
            ")(?=[\\s,;)\\]*\"'”’»·\\x{0387}]|:(?!:)|\\.?(?:[\\s\\x{3000}]|$|%1)|(?<=\\.)-\\p{Ll}|"
            "(?<=OÜ|AS)-\\p{Ll}{1,4}(?![\\p{L}\\p{N}]))")
              .arg(wordlessScript()));
    // Of a licence, only the notices are read.
    const QString notices = licence ? copyrightNotices(text) : QString();
    const QString& scanned = licence ? notices : text;
    // The statements are looked for once, and only in a text that names a company.
    std::optional<QStringList> statements;
    auto isNonProfit = [&](const QString& name, int start, int end) {
        if (calledNonProfit(scanned, start, end))
            return true;
        if (!statements)
            statements = nonProfitStatements(text);
        return namedIn(name, *statements, text);
    };
    QStringList byLegalForm;
    QStringList holders; // named in a copyright notice
    // A place in a company's name ("Berlin Chemie AG", "Banca di Roma S.p.A.") is no place the
    // text names: the companies are blanked out before the places are looked for.
    QString placeText = text;
    std::optional<bool> turkishLetters;
    const std::function<bool()> writesTurkishLetters = [&] {
        if (!turkishLetters) {
            static const QRegularExpression letters(QStringLiteral("[ıİşŞğĞ]"));
            turkishLetters = letters.match(scanned).hasMatch();
        }
        return *turkishLetters;
    };
    LegalFormMatches it(legalForm, scanned);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Ireland's counties follow "Co." in addresses ("Midleton Co. Cork"). Checked before the name is
        // read, which costs far more.
        if (match.captured(3) == QLatin1String("Co.") && irishCountyAfter(scanned, int(match.capturedEnd(3))))
            continue;
        if (!formOfTheTextsLanguage(match.captured(3), language, writesTurkishLetters)
            || ownerOfAShop(scanned, match))
            continue;
        QString name = companyName(scanned, match, language);
        if (name.isEmpty() || isFormAlone(name))
            continue;
        int tail = 0;
        if (name.endsWith(match.captured(3))) {
            const int formEnd = int(match.capturedEnd(3));
            const int formsRest = turkishFormsRestOnNextLine(scanned, match.captured(3), formEnd);
            tail = formsRest > 0 ? formsRest : greekBusinessAfterForm(scanned, match.captured(3), formEnd);
            // The form's rest joins it by a blank, not by the line's break.
            name += formsRest > 0 ? QLatin1Char(' ') + scanned.mid(formEnd, tail).trimmed()
                                  : scanned.mid(formEnd, tail);
        }
        if (name.startsWith(match.captured(1).simplified())) {
            const int tradeStart = soleTradersTradeName(scanned, int(match.capturedStart(1)), name);
            if (tradeStart >= 0) {
                name = scanned.mid(tradeStart, int(match.capturedStart(1)) - tradeStart).simplified()
                    + QLatin1Char(' ') + name;
            }
        }
        if (!licence) {
            placeText.replace(match.capturedStart(1), match.capturedLength(0) + tail,
                QString(match.capturedLength(0) + tail, QLatin1Char(' ')));
        }
        if (licence || onCopyrightLine(text, int(match.capturedStart(1)))) {
            // The name ends where its form or tail does; blanks in it may have been more than one.
            const QString firstWord = name.section(QLatin1Char(' '), 0, 0);
            const int nameStart
                = lastIndexIn(scanned, firstWord, int(match.capturedEnd(3)) + tail - int(name.size()));
            const int holderStart = nameStart < 0 ? -1 : holderStartBeforeParticle(scanned, nameStart);
            if (holderStart >= 0 && holderStart < nameStart)
                name = scanned.mid(holderStart, nameStart - holderStart).simplified() + QLatin1Char(' ')
                    + name;
            holders.append(name);
        }
        if (origins.on())
            origins.note(name, "companyName (a name before its legal form)", legalFormRow(match.captured(3)));
        if (!namesNoFirm(name) && !byLegalForm.contains(name, Qt::CaseInsensitive)
            && !isNonProfit(name, int(match.capturedStart(1)), int(match.capturedEnd(0))))
            byLegalForm.append(name);
    }
    for (const NameAt& found : namesBrokenBeforeForm(scanned, it.lines())) {
        origins.note(found.name, "namesBrokenBeforeForm");
        if (!licence)
            placeText.replace(found.start, found.length, QString(found.length, QLatin1Char(' ')));
        if (!namesNoFirm(found.name) && !byLegalForm.contains(found.name, Qt::CaseInsensitive)
            && std::none_of(byLegalForm.begin(), byLegalForm.end(),
                [&](const QString& name) { return name.endsWith(QLatin1Char(' ') + found.name); })
            && !isNonProfit(found.name, found.start, found.start + found.length))
            byLegalForm.append(found.name);
    }
    for (const NameAt& found : namesWithLowerCaseNoun(scanned)) {
        origins.note(found.name, "namesWithLowerCaseNoun");
        if (!licence)
            placeText.replace(found.start, found.length, QString(found.length, QLatin1Char(' ')));
        if (!namesNoFirm(found.name) && !byLegalForm.contains(found.name)
            && !isNonProfit(found.name, found.start, found.start + found.length))
            byLegalForm.append(found.name);
    }
    for (const NameAt& found : namesWithAffiliates(scanned)) {
        origins.note(found.name, "namesWithAffiliates");
        if (!licence)
            placeText.replace(found.start, found.length, QString(found.length, QLatin1Char(' ')));
        // "Oracle America, Inc." and "Oracle America and/or its affiliates": one firm.
        if (std::any_of(byLegalForm.begin(), byLegalForm.end(), [&](const QString& name) {
                return name.startsWith(found.name + QLatin1Char(' '))
                    || name.startsWith(found.name + QLatin1Char(','));
            }))
            continue;
        if (licence || onCopyrightLine(text, found.start))
            holders.append(found.name);
        if (!namesNoFirm(found.name) && !byLegalForm.contains(found.name))
            byLegalForm.append(found.name);
    }
    const Scripts scripts = scriptsOf(text);
    if (origins.on()) {
        for (const NameAt& found : namesWithJoinedForms(scanned, scripts))
            origins.note(found.name, "namesWithJoinedForms");
    }
    for (NameAt found :
        namesWithJoinedForms(scanned, scripts) + namesInOtherScripts(scanned, scripts, language)) {
        const int country = foreignCountryBeforeChineseName(found.name);
        found.name.remove(0, country);
        origins.note(found.name, "namesInOtherScripts");
        found.start += country;
        found.length -= country;
        if (!licence && found.hidesPlaces)
            placeText.replace(found.start, found.length, QString(found.length, QLatin1Char(' ')));
        if (!namesNoFirm(found.name) && !byLegalForm.contains(found.name)
            && !isNonProfit(found.name, found.start, found.start + found.length))
            byLegalForm.append(found.name);
    }
    byLegalForm = withoutJoinedPrepositions(withoutJoinedPieces(
        withoutOtherSpellings(withoutSentenceDots(withoutLeadingWords(byLegalForm, scanned), scanned))));
    // A Greek name quoted whole takes the place of its end ("… Αλευρόμυλοι Σερρών Α.Β.Ε.Ε.").
    if (scripts.greek) {
        for (const QString& name : greekQuotedNames(scanned)) {
            origins.note(name, "greekQuotedNames");
            byLegalForm.erase(
                std::remove_if(byLegalForm.begin(), byLegalForm.end(),
                    [&](const QString& found) { return name.endsWith(QLatin1Char(' ') + found); }),
                byLegalForm.end());
            if (!byLegalForm.contains(name) && !namesNoFirm(name))
                byLegalForm.append(name);
        }
    }
    {
        QStringList found = byLegalForm;
        std::sort(found.begin(), found.end());
        byLegalForm.erase(std::remove_if(byLegalForm.begin(), byLegalForm.end(),
                              [&](const QString& name) { return cutByLineBreak(scanned, name, found); }),
            byLegalForm.end());
    }
    // "id Software, Inc.": the rule of capitalised words saw only its end.
    for (const NameAt& found : lowerCaseHolders(scanned)) {
        origins.note(found.name, "lowerCaseHolders");
        if (namesNoFirm(found.name))
            continue;
        holders.append(found.name);
        byLegalForm.erase(
            std::remove_if(byLegalForm.begin(), byLegalForm.end(),
                [&](const QString& name) { return found.name.endsWith(QLatin1Char(' ') + name); }),
            byLegalForm.end());
        if (!byLegalForm.contains(found.name))
            byLegalForm.append(found.name);
    }
    // Names by a trade's word: one with its legal form takes the place of the end the legal form's
    // rule saw ("Cristalería do Miño, S.A." for "Miño, S.A.").
    QStringList tradeNames;
    if (!licence) {
        for (const QString& name : firmsByTradeWord(text, language)) {
            if (origins.on())
                origins.note(name, "firmsByTradeWord", tradeWordRow(name, language));
            if (hasLegalForm(name)) {
                byLegalForm.erase(std::remove_if(byLegalForm.begin(), byLegalForm.end(),
                                      [&](const QString& found) {
                                          // Not a short name the text writes on its own ("Kübler GmbH").
                                          return found.size() < name.size() && name.endsWith(found)
                                              && countIn(text, found) <= countOverLines(text, name);
                                      }),
                    byLegalForm.end());
                // Nor the end of a longer name found whole ("Král s.r.o." of "Stavební firma Král s.r.o."),
                // in capitals too where the text writes it in both ("CARPINTARIA E SERRALHARIA VALE DO
                // SOUSA, LDA."), nor its start ("Autotrasporti Bianchi S.n.c." of "… S.n.c. di Bianchi Paolo
                // e C.").
                if (!byLegalForm.contains(name)
                    && std::none_of(byLegalForm.begin(), byLegalForm.end(), [&](const QString& found) {
                           return found.endsWith(QLatin1Char(' ') + name, Qt::CaseInsensitive)
                               || found.startsWith(name + QLatin1Char(' '));
                       }))
                    byLegalForm.append(name);
            } else {
                // Kept where the text writes it without the form too ("Reality Haná s.r.o." …
                // "společnosti Reality Haná"); a letterhead in capitals counts with the mixed case.
                const Qt::CaseSensitivity cs
                    = name == name.toUpper() ? Qt::CaseInsensitive : Qt::CaseSensitive;
                int withForm = 0;
                for (const QString& found : byLegalForm) {
                    if (found.startsWith(name, cs))
                        withForm += timesWritten(text, found, cs);
                }
                if (withForm == 0 || countIn(text, name, cs) > withForm)
                    tradeNames.append(name);
            }
        }
    }
    for (const NameAt& found : holdersByTheirTrade(scanned, text)) {
        origins.note(found.name, "holdersByTheirTrade");
        if (namesNoFirm(found.name))
            continue;
        holders.append(found.name);
        if (std::none_of(byLegalForm.begin(), byLegalForm.end(),
                [&](const QString& name) { return name.startsWith(found.name); }))
            byLegalForm.append(found.name);
    }
    // A bank statement's payees are the firms it names, not a register: one per line, many of them.
    // The holders of a work's copyright are what its notices are about, however many they are.
    const int firmsByLegalForm = distinctFirms(byLegalForm);
    for (const QString& name : byLegalForm) {
        if (firmsByLegalForm <= maxLegalFormCompanies
            || std::any_of(
                holders.begin(), holders.end(), [&](const QString& holder) { return holder.endsWith(name); }))
            add(name, QStringLiteral("company"), QString());
    }
    // A licence's text names its steward's address ("51 Franklin Street, Fifth Floor, Boston, MA
    // 02110-1301 USA"): a place the file names, as the towns of its copyright holders are.
    if (licence) {
        QHash<QString, QString> placeOrigins;
        for (const QString& place :
            Gazetteer::installed().placesIn(placeText, language, origins.on() ? &placeOrigins : nullptr)) {
            origins.note(place, "Gazetteer::placesIn (a licence's places)", placeOrigins.value(place));
            add(place, QStringLiteral("location"), QString());
        }
        return tags;
    }
    // A register names companies by the dozen; their trades say nothing about it.
    const QStringList byTrade
        = firmsByLegalForm <= maxLegalFormCompanies ? namesByTheirTrade(text) : QStringList();
    // Cooperatives' forms are looked for after a name only where the text writes one.
    const bool cooperatives = lower.contains(QLatin1String("coop"));
    // Each rule's names apart, in the order they are weighed in, so that each name's rule is known.
    const std::pair<const char*, QStringList> ruleNames[] { { "labelledParties",
                                                                labelledParties(text, type) },
        { "receiptLetterhead", receiptLetterhead(text, type) },
        { "namesByTheirTrade", byTrade.size() <= maxLegalFormCompanies ? byTrade : QStringList() },
        { "namesInCompanyColumn", namesInCompanyColumn(text) },
        { "sponsorsNamed", sponsorsNamed(text, lower) }, { "publishersNamed", publishersNamed(text) },
        { "quotedFirmNames", quotedFirmNames(text) },
        { "employersOnCvLines", employersOnCvLines(text, type) },
        { "banksNamed", banksNamed(text, scripts, language) } };
    QStringList byRule;
    for (const auto& [rule, names] : ruleNames) {
        byRule += names;
        for (const QString& name : origins.on() ? names : QStringList()) {
            origins.note(withoutHebrewCompanyWord(name), rule,
                qstrcmp(rule, "namesByTheirTrade") == 0 ? nameEndingTradeRow(name)
                    : qstrcmp(rule, "banksNamed") == 0  ? bankWordRow(name)
                                                        : QString());
        }
    }
    // A name of the rules is compared below with every name with a form: most share too few characters.
    QVector<quint64> byLegalFormCharacters;
    for (const QString& found : byLegalForm)
        byLegalFormCharacters.append(foldedCharacters(found, true));
    for (const QString& listed : byRule) {
        const QString name = withoutHebrewCompanyWord(listed);
        // A legal form's rule finds such a name already, with its form after or before it ("Realtek
        // Semiconductor Co., Ltd.", "株式会社ほっかいどう書店"), in a letterhead's capitals too, or in quotes
        // before it ("фирма „Бързи колела“ ЕООД"); another rule may find the whole name where this one saw
        // its start ("Crédit Mutuel" of "Crédit Mutuel de Bretagne").
        auto quotedIn = [&](const QString& found) {
            const int at = int(found.indexOf(name));
            return at > 0 && QStringLiteral("«„“\"").contains(found.at(at - 1));
        };
        // Nor the middle of one with its form that the text writes no more often ("Humber Bank" of
        // "Yorkshire & Humber Bank plc").
        auto middleOf = [&](const QString& found) {
            return found.contains(QLatin1Char(' ') + name + QLatin1Char(' '))
                && countIn(text, name) <= countIn(text, found);
        };
        auto foundWithForm = [&] {
            const QStringList quoted = inQuotes(name);
            const quint64 characters = foldedCharacters(name, false);
            for (int i = 0; i < byLegalForm.size(); ++i) {
                const QString& found = byLegalForm.at(i);
                // Each holds the name, in some case.
                if (found.size() < name.size() || (characters & ~byLegalFormCharacters.at(i)) != 0)
                    continue;
                if (found.startsWith(name, Qt::CaseInsensitive) || found.endsWith(name, Qt::CaseInsensitive)
                    || quotedIn(found) || quotedInside(found, quoted) || middleOf(found))
                    return true;
            }
            return false;
        };
        const QString nameAndBlank = name + QLatin1Char(' ');
        if (!hasLegalForm(name) && !namesNoFirm(name) && !namesNoFirmWithoutForm(name)
            && !namedWithMailbox(text, name) && !(cooperatives && namedAsCooperative(text, name))
            && !foundWithForm() && !std::any_of(byRule.begin(), byRule.end(), [&](const QString& longer) {
                   return longer.startsWith(nameAndBlank)
                       && countIn(text, name) <= countOverLines(text, longer);
               }))
            add(name, QStringLiteral("company"), QString());
    }
    QStringList sortedByLegalForm = byLegalForm;
    std::sort(sortedByLegalForm.begin(), sortedByLegalForm.end());
    for (const QString& name : tradeNames) {
        // The end of a name another rule found whole, not written on its own ("Vojtěch Kubala" of
        // "Stavební firma Vojtěch Kubala").
        const QString blankAndName = QLatin1Char(' ') + name;
        const bool endOfLonger = std::any_of(byRule.begin(), byRule.end(), [&](const QString& longer) {
            return longer.endsWith(blankAndName) && countIn(text, name) <= countOverLines(text, longer);
        });
        if (!endOfLonger && !namesNoFirm(name) && !namesNoFirmWithoutForm(name)
            && !cutByLineBreak(text, name, sortedByLegalForm)
            && !(cooperatives && namedAsCooperative(text, name)))
            add(name, QStringLiteral("company"), QString());
    }
    // A shop named by its trade may be the middle of a firm's name with its form ("Стъкларски завод
    // „Бяла“ АД"), or its quoted name may stand before its form ("Печатница „Принт“ ЕООД"); so may a
    // bank ("Τράπεζας Πειραιώς Α.Ε.") and a shop ("Toko Roti Sari Mentega" in "PT Toko Roti Sari Mentega").
    for (const QString& name : cyrillicTradeNames(text, scripts) + greekBanks(text)
            + indonesianTradeNames(text, language) + (scripts.arabic ? persianBanks(text) : QStringList())) {
        origins.note(name, "cyrillicTradeNames, greekBanks, indonesianTradeNames or persianBanks");
        const QString ownName = name.mid(int(name.indexOf(QLatin1Char(' '))) + 1);
        // A quoted name of one word is that firm's only when quoted alone ("„Шумадија“ д.о.о."), not
        // inside another's ("„Путеви Шумадија“ д.о.о." beside "Хотел „Шумадија“").
        auto holds = [&](const QString& found) {
            if (ownName != name)
                return found.contains(ownName, Qt::CaseInsensitive);
            const int at = int(found.indexOf(name, 0, Qt::CaseInsensitive));
            return at >= 0 && (at == 0 || QStringLiteral("«„“\"").contains(found.at(at - 1)));
        };
        if (!namesNoFirm(name) && !std::any_of(byLegalForm.begin(), byLegalForm.end(), holds))
            add(name, QStringLiteral("company"), QString());
    }
    if (firmsByLegalForm <= maxLegalFormCompanies) {
        for (const QString& name : bareNamesOfFirms(text, byLegalForm, scripts)) {
            origins.note(name, "bareNamesOfFirms");
            if (!namesNoFirm(name))
                add(name, QStringLiteral("company"), QString());
        }
    }
    joinNamesCutAtAPreposition(tags, text);
    joinOverlappingNames(tags, text);
    dropNamesOnlyWrittenInsideOthers(tags, text);
    dropNamesAcrossColumns(tags, text);
    dropTownsAfterNames(tags);
    QHash<QString, QString> placeOrigins;
    for (const QString& place :
        Gazetteer::installed().placesIn(placeText, language, origins.on() ? &placeOrigins : nullptr)) {
        origins.note(place, "Gazetteer::placesIn", placeOrigins.value(place));
        add(place, QStringLiteral("location"), QString());
    }
    return tags;
}

} // namespace

QList<FoundTag> findTags(
    const QString& text, const QList<KnownCompany>& companies, const QString& language, const QString& type)
{
    Origins none(false);
    return findTagsNoting(text, companies, language, type, none);
}

QList<TagOrigin> findTagOrigins(
    const QString& text, const QList<KnownCompany>& companies, const QString& language, const QString& type)
{
    Origins origins(true);
    QList<TagOrigin> found;
    for (const FoundTag& tag : findTagsNoting(text, companies, language, type, origins)) {
        const QPair<QString, QString> origin = origins.of(tag.name);
        found.append({ tag.name, tag.type, origin.first, origin.second });
    }
    return found;
}

} // namespace vaj::dizez
