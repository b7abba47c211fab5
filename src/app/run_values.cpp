#include "app/run_values.h"

namespace coword {

std::string deriveWordFileName(std::string_view answer) {
  std::string name(answer);
  if (name.find_first_not_of(' ') == std::string::npos) name = "words";
  // The extension is the file name's own: a full stop in a directory part
  // ("../corpus/words") is none.
  const std::size_t nameStart = name.rfind('/') + 1;  // 0 without a directory part
  const std::size_t stop = name.rfind('.');
  if (stop == std::string::npos || stop < nameStart) return name + ".txt";
  return name.substr(0, stop + 1) + "txt";
}

}  // namespace coword
