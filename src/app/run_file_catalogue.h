// The one catalogue of the files a run makes in its working folder, gathered
// from the floors that make them. The program builds it once and hands it
// down: the word file and the documents are checked against it, the stages
// delete its structure tables by name, and a failed run cleans up and reports
// by it.
#pragma once

#include "base/file_catalogue.h"

namespace coword {

FileCatalogue runFileCatalogue();

}  // namespace coword
