#pragma once
// The file name with extension at the end of a path, in either separator
// style: what the dialog's program button and the key labels show of a
// program path.

#include <string>
#include <string_view>

inline std::u16string FileNameOfPath(std::u16string_view path) {
  const std::size_t separator = path.find_last_of(u"\\/");
  return std::u16string(separator == std::u16string_view::npos ? path : path.substr(separator + 1));
}
