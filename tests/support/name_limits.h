// How each system refuses a name longer than a folder can hold (one part of a
// path over 255 characters), for the tests that hand one to the program.
//   POSIX:   ENAMETOOLONG (filename_too_long).
//   Windows: the file system finds no valid name in it (STATUS_OBJECT_NAME_INVALID,
//            so ERROR_INVALID_NAME, which means no generic condition), or the
//            path is past the length the system takes (ERROR_FILENAME_EXCED_RANGE,
//            filename_too_long).
//   Wine:    it checks no name's length against the file system's and answers
//            that the name is not there (ERROR_FILE_NOT_FOUND or
//            ERROR_PATH_NOT_FOUND, no_such_file_or_directory).
#pragma once

#include <system_error>

namespace velunar::testing {

// Whether `ec` is the refusal of an over-long name on this system.
bool IsTooLongNameRefusal(const std::error_code& ec);
// Whether this system says that an over-long name is not there (Wine).
bool TooLongNamesAreMissing();

}  // namespace velunar::testing
