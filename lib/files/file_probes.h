// Reading and writing whole text files, deleting files by name or pattern,
// and probing whether a folder exists or takes new files.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace velunar::files {

// Creates the file, or cuts it to length 0, and writes the text in the
// system's 8-bit code page (platform/code_page.h): unchanged UTF-8 on POSIX,
// the ANSI code page on Windows, where a character it cannot hold becomes
// its default character "?". No line break is added, so ReadTextFile gives
// the same text back (on POSIX byte for byte). Only a regular
// file (or a new name) is written: a FIFO, a socket or a device is refused at
// once ("not a regular file", invalid_argument), never waited on, and a
// read-only file (owner's write bit clear, which holds for root too) is left
// as it was (permission_denied). Throws std::filesystem::filesystem_error
// (path and reason) when the file cannot be created or written.
void WriteTextFile(const std::string& path, std::string_view text,
                   platform::FileSystem& fs = platform::NativeFileSystem());

// The file's whole content read in the system's 8-bit code page, as UTF-8
// (on POSIX byte for byte); "" for an empty file. Throws
// std::filesystem::filesystem_error when the file cannot be opened or read;
// anything but a regular file is refused as for WriteTextFile.
std::string ReadTextFile(const std::string& path,
                         platform::FileSystem& fs = platform::NativeFileSystem());

// Deletes the plain files that the path names, as the system names them
// (on Windows letter case ignored, "/" a separator, "V:name" in drive V:'s
// current folder); its last part may hold the listing's wildcards "*" and "?". True when at least one file matched and
// every matching file was deleted. Nothing matching, a folder's path, a
// hidden file, a read-only file (owner's write bit clear, which holds for
// root too) and any refusal of the system give false; every file that can go
// still goes. Never throws.
bool RemoveFile(const std::string& path, platform::FileSystem& fs = platform::NativeFileSystem());

// Whether the file can be opened for reading and, with `non_empty`, holds at
// least one byte; a folder gives false. Never throws.
bool FileExists(const std::string& path, bool non_empty,
                platform::FileSystem& fs = platform::NativeFileSystem());

// Whether a file can be created in the folder ("" is the current folder).
// The probe file gets a new hidden name of its own, created exclusively, so
// no file of the user's is ever opened, cut or deleted; it is removed again
// at once. Never throws.
bool IsFolderWritable(std::string_view folder,
                      platform::FileSystem& fs = platform::NativeFileSystem());

// Whether the path (with or without a trailing separator; blanks around it
// are ignored) names an existing folder that the listing delivers, so hidden
// folders and links give false. With wildcards in its last part the first
// match decides. A bare name is looked up in the current folder; a root
// that exists ("/"; "C:\" or "\\server\share\" on Windows) is a folder.
// Never throws.
bool IsFolder(std::string_view path, platform::FileSystem& fs = platform::NativeFileSystem());

}  // namespace velunar::files
