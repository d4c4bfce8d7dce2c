#pragma once

#include "platform/mappedfile/mappedfile.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace vaj::ui::logview {

// One line of a log file, "yyyy-MM-dd HH:mm:ss.zzz - [thread][logger - LEVEL] - text", as
// byte positions in the file. Only the line's start is stored with 64 bits; everything else
// follows from the fixed layout and the lengths, so two million lines cost under 50 MB.
struct LogEntry
{
    static constexpr int DateLength = 23;
    static constexpr int ThreadOffset = 27; // after "<date> - ["

    qint64 start = 0;
    quint32 loggerLength = 0;
    quint32 textLength = 0;
    quint16 threadLength = 0;
    quint8 levelLength = 0;
    qint8 level = -1; // LogView::Level, -1 for a word that is no level

    qint64 threadStart() const { return start + ThreadOffset; }
    qint64 loggerStart() const { return threadStart() + threadLength + 2; } // "]["
    qint64 levelStart() const { return loggerStart() + loggerLength + 3; } // " - "
    qint64 textStart() const { return levelStart() + levelLength + 4; } // "] - "
};

// Parsed lines in blocks, so growing never copies and the room left over is one block, whose
// untouched pages take no memory. Blocks are aligned to large pages (2 MiB).
class LogEntries
{
public:
    int count() const { return m_count; }
    const LogEntry& at(int row) const
    {
        return m_blocks[size_t(row) / BlockEntries].get()[size_t(row) % BlockEntries];
    }
    void append(const LogEntry& entry);
    // Appends the other's lines after these. The other's blocks are taken over: its lines move
    // up within them to fill these blocks' gap, so no fresh memory is touched.
    void take(LogEntries&& other);
    void clear();
    // The heap bytes that the lines take (untouched room at the end included).
    qint64 memoryUse() const { return qint64(m_blocks.size()) * BlockBytes; }

private:
    static constexpr size_t BlockAlignment = size_t(2) << 20;
    static constexpr size_t BlockBytes = size_t(4) << 20;
    static constexpr size_t BlockEntries = BlockBytes / sizeof(LogEntry);
    struct FreeBlock
    {
        void operator()(LogEntry* block) const { std::free(block); }
    };

    std::vector<std::unique_ptr<LogEntry, FreeBlock>> m_blocks;
    int m_count = 0;
};

// The lines of one log file. Parsing and searching read the file in large pieces, in order;
// the cells shown and the sorting read the file mapped into memory, which stays for the
// object's life. A file truncated meanwhile yields empty cells, never a crash. Parsed by one
// load (which shares a large file's parts among threads of its own), then only read (from any
// one thread).
class LogFile
{
public:
    enum Column { Date = 0, Thread, Logger, Level, Text, ColumnCount };

    // started(file size) once, progress(bytes consumed) after every piece, both on the calling
    // thread; cancelled() as often, also from the load's own threads at once, so it must be safe
    // to call from several. A file that cannot be opened leaves no lines; a cancelled load keeps
    // a start of the file.
    bool load(const QString& path, const std::function<void(qint64 total)>& started,
        const std::function<void(qint64 done)>& progress, const std::function<bool()>& cancelled);

    // Whether load() has returned: its results are then visible to the thread that asks.
    bool isLoaded() const { return m_loaded.load(std::memory_order_acquire); }

    qint64 size() const { return m_file.size(); }
    int count() const { return m_lines.count(); }
    const LogEntry& entry(int row) const { return m_lines.at(row); }
    qint64 memoryUse() const { return m_lines.memoryUse(); }

    // A large file is parsed in up to this many parts at once, each at least minPartBytes long
    // (a part ends at a line end). For tests; by default as many parts as processors, at most 4.
    void setParallelism(int maxParts, qint64 minPartBytes);

    // The raw bytes of a cell (the level column gives the level's own name); empty when the
    // file no longer holds them.
    QByteArray cellBytes(int row, int column) const;
    QString cellText(int row, int column) const { return QString::fromUtf8(cellBytes(row, column)); }
    // For every row whether one of its cells contains the needle, case ignored, in one pass
    // over the file. An ASCII needle is matched on the raw bytes; any other is compared with
    // the decoded cells.
    std::vector<bool> rowsContaining(const QString& needle) const;
    // Compares one column of two rows as their texts compare (byte order of UTF-8 is code-point
    // order); negative, 0 or positive.
    int compare(int left, int right, int column) const;

    static QString levelName(int level); // "TRACE" … "ERROR", empty for anything else
    // The level of a level word in any letter case, -1 for other words.
    static int levelOf(const char* word, int length);
    // Parses one line (without its line feed) found at offset; false when it is no log line.
    static bool parseLine(const char* line, qint64 length, qint64 offset, LogEntry* entry);

private:
    struct Span
    {
        qint64 offset = 0;
        qint64 length = 0;
    };
    Span span(int row, int column) const;
    bool rowContains(
        int row, const char* line, const QString& needle, const QByteArray& asciiLowerNeedle) const;

    bool readLines(const std::function<void(qint64)>& started, const std::function<void(qint64)>& progress,
        const std::function<bool()>& cancelled);
    std::vector<qint64> partBounds(qint64 size) const;
    // Parses the lines that start in [from, to); a line longer than a piece is parsed where the
    // file is mapped. Safe on several threads at once, each with lines of its own.
    void parsePart(qint64 from, qint64 to, LogEntries* lines, std::atomic<qint64>* consumed,
        const std::function<bool()>& cancelled, const std::function<void()>& pieceDone) const;
    bool parseLongLine(qint64 offset, qint64 length, LogEntry* entry) const;

    std::atomic<bool> m_loaded { false };
    platform::MappedFile m_file;
    LogEntries m_lines;
    int m_maxParts = 0; // 0: one per processor, at most 4
    qint64 m_minPartBytes = qint64(16) << 20;
};

} // namespace vaj::ui::logview
