/*
 * Reads iso-codes data from fixed folders: JSON tables come back as arrays, and gettext .mo
 * catalogues are parsed by hand into hashes from original text to translation. translations opens
 * one catalogue file and hands its bytes to readCatalogue. languageCode builds its map once from
 * the 639-3 table and then answers lookups from it.
 */
#include "isocodes.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace vaj::dizez::isocodes {

QJsonArray table(const QString& standard)
{
    QFile file(QStringLiteral(VAJ_ISO_CODES_FOLDER "iso_%1.json").arg(standard));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonArray();
    // The entries sit under a key named as the standard, such as "639-3". Text that is not JSON,
    // or that lacks this key, gives an empty array.
    return QJsonDocument::fromJson(file.readAll()).object().value(standard).toArray();
}

QHash<QString, QString> translations(const QString& domain, const QString& locale)
{
    QFile file(QStringLiteral(VAJ_LOCALE_FOLDER "%1/LC_MESSAGES/%2.mo").arg(locale, domain));
    return file.open(QIODevice::ReadOnly) ? readCatalogue(file.readAll()) : QHash<QString, QString>();
}

QHash<QString, QString> readCatalogue(const QByteArray& mo)
{
    QHash<QString, QString> strings;
    // Twenty bytes hold the magic number and the count and both table offsets, which sit at 8, 12
    // and 16.
    if (mo.size() < 20)
        return strings;
    const auto* bytes = reinterpret_cast<const uchar*>(mo.constData());
    const quint32 magic = qFromLittleEndian<quint32>(bytes);
    // The magic number read as little-endian tells the file's byte order. Its byte-swapped value
    // means a big-endian file, and any other value means the bytes are not a catalogue.
    const bool little = magic == 0x950412deU;
    if (!little && magic != 0xde120495U)
        return strings;
    auto number = [&](qint64 at) -> qint64 {
        // A read past either end gives -1, which every caller tests for.
        if (at < 0 || at + 4 > mo.size())
            return -1;
        return little ? qFromLittleEndian<quint32>(bytes + at) : qFromBigEndian<quint32>(bytes + at);
    };
    // One string of a table: its length and offset; a plural's or a context's extra parts dropped.
    auto text = [&](qint64 table, qint64 index) -> QString {
        // Each table entry is 8 bytes, a length and then an offset, so entry i starts at table + 8
        // * i.
        const qint64 length = number(table + 8 * index);
        const qint64 offset = number(table + 8 * index + 4);
        if (length < 0 || offset < 0 || offset + length > mo.size())
            return QString();
        // Read in place: a catalogue of towns holds tens of thousands of strings.
        const char* value = mo.constData() + offset;
        const auto* nul = static_cast<const char*>(std::memchr(value, '\0', size_t(length)));
        const qint64 end = nul ? nul - value : length;
        const auto* context = static_cast<const char*>(std::memchr(value, '\x04', size_t(end)));
        // A context precedes the text after \x04 and is dropped, so "month\x04May" gives "May".
        const qint64 start = context ? context - value + 1 : 0;
        // Most are ASCII, which Latin-1 reads as UTF-8 does, only faster.
        const char* first = value + start;
        const int size = int(end - start);
        const bool ascii = std::all_of(first, first + size, [](char c) { return uchar(c) < 0x80; });
        return ascii ? QString::fromLatin1(first, size) : QString::fromUtf8(first, size);
    };
    const qint64 count = number(8);
    const qint64 originals = number(12);
    const qint64 translated = number(16);
    // A count above size / 8 cannot fit its entries, and rejecting it also bounds the reserve.
    if (count < 0 || originals < 0 || translated < 0 || count > mo.size() / 8)
        return strings;
    strings.reserve(int(count));
    for (qint64 i = 0; i < count; ++i) {
        const QString original = text(originals, i);
        const QString translation = text(translated, i);
        // Empty originals (gettext's header) and untranslated entries are skipped. On duplicates
        // the later entry wins.
        if (!original.isEmpty() && !translation.isEmpty())
            strings.insert(original, translation);
    }
    return strings;
}

QString languageCode(const QString& code)
{
    static const QHash<QString, QString> codes = [] {
        QHash<QString, QString> map;
        for (const QJsonValue& entry : table(QStringLiteral("639-3"))) {
            const QString three = entry.toObject().value(QStringLiteral("alpha_3")).toString();
            const QString two = entry.toObject().value(QStringLiteral("alpha_2")).toString();
            // Each three-letter code maps to itself, so both forms of a code find it.
            map.insert(three, three);
            if (!two.isEmpty())
                map.insert(two, three);
        }
        return map;
    }();
    // Only the part before the first hyphen is looked up, lowercased: "EN-gb" becomes "en", then
    // "eng".
    return codes.value(code.section(QLatin1Char('-'), 0, 0).toLower());
}

} // namespace vaj::dizez::isocodes
