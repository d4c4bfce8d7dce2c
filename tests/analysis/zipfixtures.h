#pragma once

// Zip archives written at test time, sound and hostile, for the engine's office-document reader.
// A writer of our own rather than a library, so that a test can lie in an archive's headers.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <zlib.h>

namespace testing {

struct ZipEntryOptions
{
    bool deflate = true;
    bool encrypted = false; // flagged as encrypted with the traditional scheme, the data noise
    qint64 declaredSize = -1; // the unpacked size written into the headers; -1 the true one
};

class ZipWriter
{
public:
    using Options = ZipEntryOptions;

    explicit ZipWriter(const QString& path)
        : m_file(path)
    {
        m_ok = m_file.open(QIODevice::WriteOnly);
    }

    void add(const QString& name, const QByteArray& data, Options options = Options())
    {
        bool first = true;
        addGenerated(
            name,
            [&](QByteArray& chunk) {
                chunk = first ? data : QByteArray();
                first = false;
            },
            options);
    }

    // An entry whose bytes come chunk by chunk (an empty chunk ends it): large ones never sit in
    // memory whole.
    void addGenerated(
        const QString& name, const std::function<void(QByteArray&)>& next, Options options = Options())
    {
        Entry entry;
        entry.name = name.toUtf8();
        entry.offset = m_file.pos();
        entry.method = options.encrypted || !options.deflate ? 0 : 8;
        entry.flags = options.encrypted ? 1 : 0;
        writeLocalHeader(entry); // sizes and checksum written over once known
        const qint64 dataStart = m_file.pos();
        z_stream stream {};
        if (entry.method == 8)
            deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
        QByteArray chunk;
        QByteArray out(256 * 1024, '\0');
        for (;;) {
            next(chunk);
            const bool last = chunk.isEmpty();
            entry.size += chunk.size();
            entry.crc
                = crc32(entry.crc, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(chunk.size()));
            if (entry.method == 0) {
                if (options.encrypted && !chunk.isEmpty()) {
                    for (char& c : chunk)
                        c = char(c ^ 0x5a);
                }
                m_file.write(chunk);
            } else {
                stream.next_in = reinterpret_cast<Bytef*>(chunk.data());
                stream.avail_in = uInt(chunk.size());
                do {
                    stream.next_out = reinterpret_cast<Bytef*>(out.data());
                    stream.avail_out = uInt(out.size());
                    deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
                    m_file.write(out.constData(), out.size() - stream.avail_out);
                } while (stream.avail_out == 0);
            }
            if (last)
                break;
        }
        if (entry.method == 8)
            deflateEnd(&stream);
        entry.compressed = m_file.pos() - dataStart;
        if (options.declaredSize >= 0)
            entry.size = options.declaredSize;
        const qint64 end = m_file.pos();
        m_file.seek(entry.offset);
        writeLocalHeader(entry);
        m_file.seek(end);
        m_entries.append(entry);
    }

    // Writes the central directory; false when anything failed.
    bool finish()
    {
        const qint64 start = m_file.pos();
        for (const Entry& entry : m_entries) {
            QByteArray header;
            put32(header, 0x02014b50);
            put16(header, 20);
            putEntryFields(header, entry);
            put16(header, 0);
            put16(header, 0);
            put16(header, 0);
            put32(header, 0);
            put32(header, quint32(entry.offset));
            m_file.write(header + entry.name);
        }
        const qint64 size = m_file.pos() - start;
        QByteArray end;
        put32(end, 0x06054b50);
        put16(end, 0);
        put16(end, 0);
        put16(end, quint16(m_entries.size()));
        put16(end, quint16(m_entries.size()));
        put32(end, quint32(size));
        put32(end, quint32(start));
        put16(end, 0);
        m_file.write(end);
        m_file.close();
        return m_ok && m_file.error() == QFileDevice::NoError;
    }

private:
    struct Entry
    {
        QByteArray name;
        qint64 offset = 0;
        quint16 method = 8;
        quint16 flags = 0;
        quint32 crc = 0;
        qint64 compressed = 0;
        qint64 size = 0;
    };

    static void put16(QByteArray& bytes, quint16 value)
    {
        bytes.append(char(value & 0xff)).append(char(value >> 8));
    }
    static void put32(QByteArray& bytes, quint32 value)
    {
        put16(bytes, quint16(value & 0xffff));
        put16(bytes, quint16(value >> 16));
    }

    // The fields a local header and its central directory record share, in the same order: the
    // version needed to extract, flags, method, time and date, CRC, sizes, the name's length and
    // no extra field.
    static void putEntryFields(QByteArray& header, const Entry& entry)
    {
        put16(header, 20);
        put16(header, entry.flags);
        put16(header, entry.method);
        put16(header, 0);
        put16(header, 0x5021);
        put32(header, entry.crc);
        put32(header, quint32(entry.compressed));
        put32(header, quint32(entry.size));
        put16(header, quint16(entry.name.size()));
        put16(header, 0);
    }

    void writeLocalHeader(const Entry& entry)
    {
        QByteArray header;
        put32(header, 0x04034b50);
        putEntryFields(header, entry);
        m_file.write(header + entry.name);
    }

    QFile m_file;
    bool m_ok = false;
    QList<Entry> m_entries;
};

// A package of the named parts, written whole.
inline bool writeZip(const QString& path, const QList<QPair<QString, QByteArray>>& parts)
{
    ZipWriter writer(path);
    for (const auto& part : parts)
        writer.add(part.first, part.second);
    return writer.finish();
}

} // namespace testing
