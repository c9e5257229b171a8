#pragma once
// Files and folders packed into and unpacked from the file pack format: the
// script's CompressDirectory, CompressFile and DecompressFiles and the
// packing of listed files under chosen entry names.
#include <string>
#include <string_view>
#include <vector>

namespace util {

// Packs the files in list order, each under the entry name at the same
// index. Every source is opened and measured before the pack is touched,
// and the pack is written under a temporary name in its folder and then
// put in place, so a failure (a missing source: EFOpenError) leaves an
// existing pack as it was. Nothing is written for an empty list.
void PackFiles(const std::vector<std::u16string>& sourceFiles, const std::vector<std::u16string>& entryNames,
               std::u16string_view packFile);

// Every file below the folder, at every depth, named by its path relative
// to the folder with backslashes between folder names. Folders themselves
// are not stored; a folder without files (or none at all) writes nothing.
void CompressDirectory(std::u16string_view directoryName, std::u16string_view zlibFilename);
// The one file, named by its file name alone.
void CompressFile(std::u16string_view fileName, std::u16string_view zlibFilename);
// Every entry written to the destination folder under its name (backslashes
// or slashes separating folders), creating missing folders and overwriting
// existing files; an entry without data becomes an empty file. A name that
// would lead out of the destination folder ("..") is refused.
void DecompressFiles(std::u16string_view zlibFilename, std::u16string_view destDirectory);

} // namespace util
