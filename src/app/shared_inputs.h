// An input that is another name of one of the run's files would be destroyed
// or read half-written: a document that is a link to t1.txt is emptied when
// t1.txt is made, a word file that is a second hard link of matrix.dbf is
// read while the matrix is rewritten. Before any work, the word file and
// every document (links followed) are compared by device and inode with each
// file of the working folder under a name of the catalogue.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/file_catalogue.h"

namespace coword {

// Why the inputs cannot be read, naming the input and the run's file it
// shares; nothing when no input is a run's file. `wordFile` is the word
// file's path as the run reads it; the documents are text1.txt to
// text<lastDocument>.txt of the working folder in any case, and the run's
// numbered files count up to the same number.
std::optional<std::string> inputSharingRefusal(const std::string& wordFile,
                                               std::int64_t lastDocument,
                                               const FileCatalogue& files);

}  // namespace coword
