/*
 * Extracts the text of an old binary Excel workbook by forking a child that reads it through
 * FreeXL under memory and processor limits and streams UTF-8 text back over a pipe. The parent
 * reads the pipe with a clock deadline and stops once it holds more than maxBytes. It then kills
 * the child if it cut the stream or ran out of time. Otherwise it maps the child's exit code to an
 * error. The child's exit codes and these error messages must stay in step.
 */
#include "legacyspreadsheet.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vaj::dizez {

namespace {

// The child's exit codes besides 0.
constexpr int protectedExit = 2;
constexpr int unreadableExit = 3;
constexpr int tooLargeExit = 4;
// How long the child may take by the clock, beyond its processor time: a child that waits on a
// lock it inherited from another thread of the engine does not burn its processor limit.
constexpr int wallSecondsPerCpuSecond = 4;

Extraction failure(const QString& error)
{
    Extraction result;
    result.error = error;
    return result;
}

// The process's data size (private writable memory) in bytes, from /proc; 0 when unknown.
qint64 dataBytes()
{
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char buffer[128] = {};
    const ssize_t got = ::read(fd, buffer, sizeof(buffer) - 1);
    ::close(fd);
    if (got <= 0)
        return 0;
    unsigned long long size = 0, resident = 0, shared = 0, text = 0, library = 0, data = 0;
    if (std::sscanf(
            buffer, "%llu %llu %llu %llu %llu %llu", &size, &resident, &shared, &text, &library, &data)
        != 6)
        return 0;
    // statm counts pages and its sixth field is data, so 1000 pages at a 4096-byte page size give
    // 4,096,000 bytes.
    return qint64(data) * qint64(sysconf(_SC_PAGESIZE));
}

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // Short writes are resumed from done until every byte is out; a zero or failed write other
        // than an interrupt gives up.
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += size_t(written);
    }
    return true;
}

std::string cellText(const FreeXL_CellValue& cell)
{
    char number[64];
    switch (cell.type) {
    case FREEXL_CELL_INT:
        std::snprintf(number, sizeof(number), "%d", cell.value.int_value);
        return number;
    case FREEXL_CELL_DOUBLE:
        // Fifteen significant digits, trailing zeros dropped: 0.1 gives "0.1" and 1e20 gives
        // "1e+20".
        std::snprintf(number, sizeof(number), "%.15g", cell.value.double_value);
        return number;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? std::string(cell.value.text_value) : std::string();
    default:
        // Blank and unknown cells yield nothing, and the row loop skips empty values, so they add
        // no tabs.
        return std::string();
    }
}

// In the child: reads the workbook and writes its text, UTF-8, to out until maxBytes are written.
[[noreturn]] void readWorkbook(const char* path, int out, qint64 maxBytes, const LegacyLimits& limits)
{
    // The limits count from what the engine already holds, which the child shares.
    const rlim_t memory = rlim_t(dataBytes() + limits.memoryBytes);
    // Soft and hard limits are equal; with 200 MiB already in use and the default 512 MiB, the cap
    // is 712 MiB.
    const rlimit data { memory, memory };
    // At the soft limit the kernel sends SIGXCPU and at the hard one SIGKILL; either ends the
    // child by a signal, which the parent reports as beyond the limits.
    const rlimit cpu { rlim_t(limits.cpuSeconds), rlim_t(limits.cpuSeconds) + 1 };
    if (setrlimit(RLIMIT_DATA, &data) != 0 || setrlimit(RLIMIT_CPU, &cpu) != 0)
        _exit(unreadableExit);
    const void* handle = nullptr;
    const int opened = freexl_open(path, &handle);
    if (opened != FREEXL_OK)
        _exit(opened == FREEXL_INSUFFICIENT_MEMORY ? tooLargeExit : unreadableExit);
    unsigned int password = 0;
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) != FREEXL_OK
        || freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        _exit(unreadableExit);
    if (password == FREEXL_BIFF_OBFUSCATED)
        _exit(protectedExit);
    // Every workbook has a sheet; the library reports none where it ran out of memory making one.
    if (sheets == 0)
        _exit(tooLargeExit);
    qint64 written = 0;
    std::string text;
    auto flush = [&] {
        if (!writeAll(out, text))
            _exit(0); // the engine has all it wants
        written += qint64(text.size());
        text.clear();
        // Writing just past maxBytes is what tells the parent the text was cut.
        if (written > maxBytes)
            _exit(0);
    };
    bool any = false;
    for (unsigned int sheet = 0; sheet < sheets; ++sheet) {
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(sheet)) != FREEXL_OK
            || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
            continue;
        bool sheetStarted = false;
        for (unsigned int row = 0; row < rows; ++row) {
            std::string line;
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle, row, column, &cell) != FREEXL_OK)
                    continue;
                const std::string value = cellText(cell);
                if (value.empty())
                    continue;
                if (!line.empty())
                    line += '\t';
                line += value;
            }
            if (line.empty())
                continue;
            // Sheets apart by a blank line, rows by a line break.
            if (any)
                text += sheetStarted ? "\n" : "\n\n";
            text += line;
            any = sheetStarted = true;
            // Text is buffered and sent in pieces of a little over 64 KiB, which bounds the
            // child's buffer.
            if (text.size() > 64 * 1024)
                flush();
        }
    }
    flush();
    freexl_close(handle);
    _exit(0);
}

} // namespace

Extraction legacySpreadsheetText(const QString& path, qint64 maxBytes, const LegacyLimits& limits)
{
    const QByteArray file = QFile::encodeName(path);
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return failure(QStringLiteral("cannot start the spreadsheet reader"));
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipe[0]);
        ::close(pipe[1]);
        return failure(QStringLiteral("cannot start the spreadsheet reader"));
    }
    if (child == 0) {
        ::close(pipe[0]);
        // readWorkbook never returns, so the child never reaches the parent's code below.
        readWorkbook(file.constData(), pipe[1], maxBytes, limits);
    }
    ::close(pipe[1]);

    // UTF-8 never takes more bytes than the text sent: a byte beyond maxBytes means a cut.
    QByteArray bytes;
    bool cut = false;
    bool late = false;
    // With the default 60 seconds this waits up to 240 seconds for each read.
    const int waitMs = limits.cpuSeconds * wallSecondsPerCpuSecond * 1000;
    for (;;) {
        pollfd ready { pipe[0], POLLIN, 0 };
        const int polled = ::poll(&ready, 1, waitMs);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0) {
            late = true;
            break;
        }
        char chunk[64 * 1024];
        const ssize_t got = ::read(pipe[0], chunk, sizeof(chunk));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        bytes.append(chunk, int(got));
        // The loop stops at the first byte past maxBytes; the child may still be writing, so it is
        // killed below.
        if (bytes.size() > maxBytes) {
            cut = true;
            break;
        }
    }
    ::close(pipe[0]);
    if (cut || late)
        ::kill(child, SIGKILL);
    int status = 0;
    // The child is always reaped, also after a kill, so it never lingers as a zombie.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (late)
        return failure(QStringLiteral("reading the spreadsheet took too long"));
    // After a cut the status comes from the kill, so only the text read so far matters.
    if (!cut) {
        if (WIFSIGNALED(status) || WEXITSTATUS(status) == tooLargeExit)
            return failure(QStringLiteral("the spreadsheet is empty or beyond the reader's limits"));
        if (WEXITSTATUS(status) == protectedExit)
            return failure(QStringLiteral("the spreadsheet is protected by a password"));
        if (WEXITSTATUS(status) != 0)
            return failure(QStringLiteral("not a readable Excel workbook"));
    }
    Extraction result;
    result.ok = true;
    result.text = cleanText(QString::fromUtf8(bytes));
    // The text is marked cut when the pipe overflowed or when capEncodedSize returns true for the
    // cleaned text.
    result.cut = capEncodedSize(result.text, maxBytes) || cut;
    return result;
}

} // namespace vaj::dizez
