// Which export format a file's text is, told from its content alone: a file
// named .txt may hold any of them, and users rename their downloads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "prepare/export_record.h"

namespace coword {

// The format of the text (UTF-8, export_text.h), or none.
std::optional<ExportFormat> exportFormatOf(std::string_view text);

// Why a text is not read: "not an export this program reads; it begins: "
// and its first two lines that are not blank, each cut to 60 characters and
// with control characters shown as escapes.
std::string refusalOf(std::string_view text);

}  // namespace coword
