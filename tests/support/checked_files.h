#pragma once

// Files a test reads for its assertions and writes as its fixtures. A file that cannot be read or written
// fails the running test at the line that asked for it (a QVERIFY inside a helper would only leave the
// helper), so a lost file never passes for the value expected, an empty record or no bytes, and a fixture
// that is not there never goes unnoticed. Use them directly in comparisons:
//
//     QCOMPARE(albumOnDisk(path).title, u"夏"_qs);
#include "tests/support/raw_records.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTest>

#include <source_location>

namespace pokoperi::testing {

inline void failAt(const QString& failure, const std::source_location& where)
{
    QTest::qFail(qPrintable(failure), where.file_name(), int(where.line()));
}

// The whole content of the file.
inline QByteArray fileBytes(const QString& path,
                            const std::source_location& where = std::source_location::current())
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failAt(u"cannot read %1: %2"_qs.arg(path, file.errorString()), where);
        return {};
    }
    return file.readAll();
}

// Every file under a folder, subfolders too, as its path relative to the folder and its bytes: what a test
// compares to tell that nothing in the folder was made, changed or removed. The lock of a folder of albums,
// there while one of them is open, is left out; hidden and special files are not, so an odd file made
// fails the comparison (or its reading).
inline QMap<QString, QByteArray>
filesUnder(const QString& folder, const std::source_location& where = std::source_location::current())
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName() != u"pokoperi-albums.lock"_qs)
            files.insert(QDir(folder).relativeFilePath(path), fileBytes(path, where));
    }
    return files;
}

// Writes the bytes as the whole file; false, and the test failed, when they could not be written.
inline bool putFile(const QString& path, const QByteArray& bytes,
                    const std::source_location& where = std::source_location::current())
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        failAt(u"cannot write %1: %2"_qs.arg(path, file.errorString()), where);
        return false;
    }
    return true;
}

// Copies a file of the project's test data (a path below tests/data) to the path; gives the path, or an
// empty path and the test failed at the caller's line when it could not be copied.
inline QString copyTestFile(const QString& testFile, const QString& path,
                            const std::source_location& where = std::source_location::current())
{
    const QString source = QStringLiteral(POKOPERI_TESTDATA "/") + testFile;
    if (!QFile::copy(source, path)) {
        failAt(u"cannot copy %1 to %2"_qs.arg(source, path), where);
        return {};
    }
    return path;
}

// A data file as its bare record, read in the format's field order.
template <class Record>
Record recordOnDisk(const QString& path, record::RecordFailure (*read)(const QString&, Record&),
                    const QString& kind, const std::source_location& where)
{
    Record onDisk;
    if (const auto failure = read(path, onDisk))
        failAt(u"cannot read the %1 %2 (field %3): %4"_qs.arg(kind, path)
                   .arg(failure->field)
                   .arg(failure->detail),
               where);
    return onDisk;
}

// The album file, read without the album code under test.
inline AlbumRecord albumOnDisk(const QString& path,
                               const std::source_location& where = std::source_location::current())
{
    return recordOnDisk<AlbumRecord>(path, readAlbumRecord, u"album file"_qs, where);
}

// The page file, read without the page code under test.
inline PageRecord pageOnDisk(const QString& path,
                             const std::source_location& where = std::source_location::current())
{
    return recordOnDisk<PageRecord>(path, readPageRecord, u"page file"_qs, where);
}

} // namespace pokoperi::testing
