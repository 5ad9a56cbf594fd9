#pragma once

#include "app/TEXEVersionData.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kovrex {

class RegularFile;

// Reads the version record (a VS_VERSIONINFO block) of a program or library file from the file's
// bytes, without loading the file: from a PE file's RT_VERSION resource or from an ELF file's
// section ".versioninfo".
//
// Only a regular file is read (RegularFile): a FIFO or a device is refused as a missing file.
// Throws OsError: the errno error for a missing or unreadable file, 1813 for a file without a
// version record or without a translation table, 13 for a damaged record.
TEXEVersionData GetEXEVersionData(const QString &FileName, TEXEVersionData initial = {});
// The same, from a file already open (what is read is that file, whatever its name names now).
TEXEVersionData GetEXEVersionData(const RegularFile &file, TEXEVersionData initial = {});

namespace versioninfo {

// The raw block of a file (throws as above).
QByteArray readBlock(const QString &fileName);
QByteArray readBlock(const RegularFile &file);

// Fills the twelve fields from a block (throws OsError 13 when damaged, 1813 without translation).
TEXEVersionData parseBlock(const QByteArray &block, TEXEVersionData initial = {});

// Looks a value up by path ("\\VarFileInfo\\Translation", "\\StringFileInfo\\041604E4\\FileVersion"),
// keys compared without regard to letter case. Returns the value's bytes, or nothing when the path
// does not exist. Throws OsError 13 when the block is damaged.
std::optional<QByteArray> queryValue(const QByteArray &block, const QString &path);

} // namespace versioninfo
} // namespace kovrex
