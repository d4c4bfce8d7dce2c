#pragma once

#include <QByteArray>
#include <QString>

struct zip;

namespace vaj::dizez {

// Read-only access to the parts of a zip container (office documents, e-books) that never trusts
// the sizes the archive declares: every read is bounded by what is left of one budget for the
// whole archive, so a small file that unpacks to gigabytes costs no more than the budget.
class ZipArchive
{
public:
    // One part's bytes, or why there are none.
    struct Part
    {
        bool ok = false;
        QByteArray bytes;
        bool cut = false; // the part holds more than the budget let through
        QString error;
    };

    // The budget covers the unpacked bytes of every part read, and each part at most perPartBytes.
    ZipArchive(qint64 budgetBytes, qint64 perPartBytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // False, with an error, when the file is no zip archive or a damaged one.
    bool open(const QString& path);
    QString error() const { return m_error; }

    // Whether a part of that name (compared without case, as office containers name them) exists.
    bool contains(const QString& name) const;
    // A part's unpacked bytes. A missing, encrypted or damaged part fails; one larger than what is
    // left of the budget comes back cut.
    Part read(const QString& name);
    // Whether the budget is spent: nothing more can be read.
    bool spent() const { return m_budget <= 0; }

private:
    zip* m_archive = nullptr;
    qint64 m_budget;
    qint64 m_perPart;
    QString m_error;
};

} // namespace vaj::dizez
