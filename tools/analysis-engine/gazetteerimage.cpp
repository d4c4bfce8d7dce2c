// The gazetteer's image: its tables written by the build and mapped by the engine at start.
#include "gazetteer.h"
#include "gazetteerparts.h"
#include "ruledata.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <memory>

namespace vaj::dizez {

using namespace places;

namespace {

// The image's first and last bytes, and the version of the engine and of the image's layout with a
// digest of the rows of data it was built with: the build makes the image with the engine, and an
// image of another version or of other rows (a test's) is built anew, not read.
constexpr quint32 imageMagic = 0x647a6731; // "dzg1"

// Builds the image's stamp once: the engine version, a "/2/" layout tag, then the hex SHA-1 of
// every section and row of the two rule files. load compares it byte for byte, so changing a
// single rule row makes the engine refuse an image built from the old rows.
const QByteArray& imageBuild()
{
    static const QByteArray build = [] {
        QCryptographicHash digest(QCryptographicHash::Sha1);
        // Given names make places' names ambiguous.
        for (const QString& name : { QStringLiteral("places.rules"), QStringLiteral("first-names.rules") }) {
            for (const RuleSection& section : ruleData(name).sections) {
                // The section's name and key and each row's kind and value go in as newline-ended
                // lines, so moving a row to another section also changes the digest.
                digest.addData(QStringLiteral("[%1 %2]\n").arg(section.name, section.key).toUtf8());
                for (const RuleRow& row : section.rows)
                    digest.addData(QStringLiteral("%1 %2\n").arg(row.kind, row.value).toUtf8());
            }
        }
        return QByteArrayLiteral(VAJ_ENGINE_VERSION "/2/") + digest.result().toHex();
    }();
    return build;
}

// save, imageTable and the readers all set this version, so QString and QVector values decode in
// the same format they were written in.
constexpr int imageStreamVersion = QDataStream::Qt_5_15;

} // namespace

// The image beside the executable is used only when a QCoreApplication exists and the file is
// there; otherwise the build-folder path is returned without checking that it exists.
QString Gazetteer::imagePath()
{
    // Beside the engine where it is installed; in the build's folders for the tests and benchmarks.
    if (QCoreApplication::instance()) {
        const QString beside
            = QCoreApplication::applicationDirPath() + QStringLiteral("/" VAJ_GAZETTEER_IMAGE_NAME);
        if (QFileInfo::exists(beside))
            return beside;
    }
    return QStringLiteral(VAJ_GAZETTEER_IMAGE_FOLDER "/" VAJ_GAZETTEER_IMAGE_NAME);
}

// QSaveFile replaces the file at path only on commit, so a failed save leaves any earlier image in
// place. The fields must follow the order load reads them in, and the magic number on both sides
// brackets the streamed part.
bool Gazetteer::save(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setVersion(imageStreamVersion);
    out << imageMagic << imageBuild() << m_addressTownNames << m_addressTownStarts << m_addressTownPlaces
        << m_addressTownFirstWords << m_countries << m_cityStems << qint32(m_longestCityStem)
        << m_runNameStarts << m_runCountries << qint32(m_longestRunCountry) << m_regionStems
        << m_addressTownStems << imageMagic;
    // The table of first words follows, aligned for its numbers.
    const qint64 tableStart = (file.pos() + 7) / 8 * 8;
    // Pads with zero bytes up to the next multiple of 8. For example, position 1234 gives
    // tableStart 1240 and 6 zero bytes; load rounds its own stream position the same way to find
    // the table.
    out.writeRawData(
        QByteArray(int(tableStart - file.pos()), '\0').constData(), int(tableStart - file.pos()));
    // The table must come last, because mapImageTable requires it to end exactly at the end of the
    // file.
    const QByteArray table = m_byFirstWord.imageTable();
    out.writeRawData(table.constData(), table.size());
    // commit is only attempted when every write succeeded, since the check short-circuits.
    return out.status() == QDataStream::Ok && file.commit();
}

// Everything is read into a local Gazetteer and moved into *this only after every check passes, so
// a failed load leaves the current tables untouched.
bool Gazetteer::load(const QString& path)
{
    // The QFile is shared because FirstWords keeps it in m_image, and its pointers address the
    // mapping that this file holds.
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return false;
    // Mapped, not read: only the pages of the names looked up are ever read from the file.
    uchar* mapped = file->map(0, file->size());
    if (!mapped)
        return false;
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), int(file->size()));
    QDataStream in(bytes);
    in.setVersion(imageStreamVersion);
    quint32 magic = 0;
    QByteArray build;
    in >> magic >> build;
    // The stamp is checked before any table is decoded, so an image from another engine version or
    // other rows is never parsed.
    if (magic != imageMagic || build != imageBuild() || in.status() != QDataStream::Ok)
        return false;
    Gazetteer read;
    qint32 longestCityStem = 0;
    qint32 longestRunCountry = 0;
    quint32 end = 0;
    in >> read.m_addressTownNames >> read.m_addressTownStarts >> read.m_addressTownPlaces
        >> read.m_addressTownFirstWords >> read.m_countries >> read.m_cityStems >> longestCityStem
        >> read.m_runNameStarts >> read.m_runCountries >> longestRunCountry >> read.m_regionStems
        >> read.m_addressTownStems >> end;
    // in.device()->pos() is the offset just past the closing magic. Rounding it up to 8 gives the
    // same offset that save padded to.
    if (in.status() != QDataStream::Ok || end != imageMagic
        || !read.m_byFirstWord.mapImageTable(file, mapped, (in.device()->pos() + 7) / 8 * 8))
        return false;
    read.m_longestCityStem = longestCityStem;
    read.m_longestRunCountry = longestRunCountry;
    *this = std::move(read);
    return true;
}

// The words are sorted so that constFind can binary-search the keys. Each key records where its
// word's characters start (in QChars) and where its serialised entries start (in bytes).
QByteArray Gazetteer::FirstWords::imageTable() const
{
    QStringList words = built.keys();
    std::sort(words.begin(), words.end());
    QVector<Key> keys;
    QString characters;
    QByteArray entries;
    for (const QString& word : qAsConst(words)) {
        QByteArray serialised;
        QDataStream out(&serialised, QIODevice::WriteOnly);
        out.setVersion(imageStreamVersion);
        const QVector<Entry>& list = built[word];
        // The count comes first, then each entry's fields in the exact order constFind reads them
        // back.
        out << quint32(list.size());
        for (const Entry& entry : list)
            out << entry.words << entry.place << entry.ambiguous << entry.languages << entry.origin;
        // For example, sorted words "Bad" then "Berlin" give keys {0, 3, 0, n} and {3, 6, n, m},
        // where n and m are the byte sizes of their serialised entries.
        keys.append({ quint32(characters.size()), quint32(word.size()), quint32(entries.size()),
            quint32(serialised.size()) });
        characters += word;
        entries += serialised;
    }
    // Count, sizes, keys, characters, entries; native order, as the build's machine is the engine's.
    QByteArray table;
    // 12 bytes of counts plus the 4 padding bytes make 16, which is why mapImageTable places the
    // keys at offset + 16.
    const quint32 header[3] = { quint32(keys.size()), quint32(characters.size()), quint32(entries.size()) };
    table.append(reinterpret_cast<const char*>(header), sizeof header);
    table.append(QByteArray(4, '\0')); // aligns the keys to 8 bytes
    table.append(reinterpret_cast<const char*>(keys.constData()), int(keys.size() * sizeof(Key)));
    table.append(
        reinterpret_cast<const char*>(characters.constData()), int(characters.size() * sizeof(QChar)));
    table.append(entries);
    return table;
}

// The raw pointers are copied rather than moved because they point into the mapping now owned
// through m_image. m_mutex is not transferred.
Gazetteer::FirstWords& Gazetteer::FirstWords::operator=(FirstWords&& other) noexcept
{
    built = std::move(other.built);
    m_image = std::move(other.m_image);
    m_keys = other.m_keys;
    m_keyCount = other.m_keyCount;
    m_words = other.m_words;
    m_entries = other.m_entries;
    m_read = std::move(other.m_read);
    return *this;
}

// Trusts nothing in the header. The three sections must end exactly at the file's end, and every
// key's ranges must fit inside them, before any pointer or the file is kept. For example, 2 keys
// and 9 characters give wordsAt = keysAt + 2·sizeof(Key) and entriesAt = wordsAt + 18.
bool Gazetteer::FirstWords::mapImageTable(std::shared_ptr<QFile> image, const uchar* mapped, qint64 offset)
{
    const qint64 size = image->size();
    if (offset + 16 > size)
        return false;
    quint32 header[3];
    std::memcpy(header, mapped + offset, sizeof header);
    const qint64 keysAt = offset + 16;
    const qint64 wordsAt = keysAt + qint64(header[0]) * qint64(sizeof(Key));
    const qint64 entriesAt = wordsAt + qint64(header[1]) * qint64(sizeof(QChar));
    if (entriesAt + qint64(header[2]) != size)
        return false;
    m_keys = reinterpret_cast<const Key*>(mapped + keysAt);
    m_keyCount = header[0];
    m_words = reinterpret_cast<const QChar*>(mapped + wordsAt);
    m_entries = reinterpret_cast<const char*>(mapped + entriesAt);
    for (quint32 i = 0; i < m_keyCount; ++i) {
        const Key& key = m_keys[i];
        // The sums are widened to qint64 so that adding two quint32 values cannot wrap around and
        // pass the check.
        if (qint64(key.wordStart) + key.wordLength > header[1]
            || qint64(key.entriesStart) + key.entriesLength > header[2])
            return false;
    }
    m_image = std::move(image);
    return true;
}

// Without an image, the lookup goes to the built hash. With one, it binary-searches the mapped
// keys, then decodes that word's entries once and caches them in m_read by key index, so repeated
// lookups skip decoding.
const QVector<Gazetteer::Entry>* Gazetteer::FirstWords::constFind(const QString& word) const
{
    if (!m_image) {
        const auto found = built.constFind(word);
        return found == built.cend() ? nullptr : &*found;
    }
    auto wordOf
        = [&](const Key& key) { return QStringView(m_words + key.wordStart, qsizetype(key.wordLength)); };
    const Key* end = m_keys + m_keyCount;
    const Key* at = std::lower_bound(m_keys, end, QStringView(word),
        [&](const Key& key, QStringView wanted) { return wordOf(key) < wanted; });
    if (at == end || wordOf(*at) != QStringView(word))
        return nullptr;
    const quint32 index = quint32(at - m_keys);
    // The lock is taken only after the search, which reads nothing but the unchanging mapped data.
    // It guards the lookup and insertion in m_read.
    const QMutexLocker lock(&m_mutex);
    const auto known = m_read.find(index);
    if (known != m_read.end())
        return &known->second;
    QDataStream in(QByteArray::fromRawData(m_entries + at->entriesStart, int(at->entriesLength)));
    in.setVersion(imageStreamVersion);
    quint32 count = 0;
    in >> count;
    QVector<Entry> entries;
    // Stops at the first stream error, so a short slice yields fewer entries rather than reading
    // past it.
    for (quint32 k = 0; k < count && in.status() == QDataStream::Ok; ++k) {
        Entry entry;
        in >> entry.words >> entry.place >> entry.ambiguous >> entry.languages >> entry.origin;
        entries.append(entry);
    }
    return &m_read.emplace(index, std::move(entries)).first->second;
}

// For an absent word this returns a static empty vector, so callers never test for null.
const QVector<Gazetteer::Entry>& Gazetteer::FirstWords::value(const QString& word) const
{
    static const QVector<Entry> none;
    const QVector<Entry>* found = constFind(word);
    return found ? *found : none;
}

} // namespace vaj::dizez
