// CXmlDocument's file operations: reading and writing whole text files, and
// loading and saving a document.

#include "xml/atomic_file.h"
#include "xml/file_bytes.h"
#include "xml/text_format.h"
#include "xml/xml_document.h"

using namespace korvex::xml;

namespace {

// ReadTextFile, also handing back the bytes the file held.
bool ReadText(const std::filesystem::path& path, std::u16string& text, std::u16string* result,
              unsigned* flags, std::string& bytes) {
  text.clear();
  std::u16string error;
  if (!ReadFileBytes(path, bytes, &error)) {
    if (result) *result = error;
    return false;
  }
  return CXmlDocument::DecodeTextBytes(bytes, text, result, flags);
}

// WriteTextFile, except that a replacement whose bytes equal `current` (the
// bytes the file is known to hold, when known) writes nothing. `bytes`
// receives the bytes the text encodes to.
bool WriteText(const std::filesystem::path& path, std::u16string_view text, std::u16string* result,
               unsigned* flags, const std::string* current, std::string& bytes) {
  unsigned localFlags = flags ? *flags : 0;
  bool append = (localFlags & XML_FLAG_APPEND) != 0;
  bool fileEmpty = !append || IsMissingOrEmpty(path);
  std::u16string summary;
  bool ok = CXmlDocument::EncodeTextBytes(text, fileEmpty, bytes, &summary, &localFlags);
  std::u16string error;
  if (ok && !append && current && *current == bytes) {
    AppendAscii(summary, "(unchanged, not written) ");
  } else if (ok) {
    ok = append ? AppendFileBytes(path, bytes, &error)
                : korvex::ReplaceFileContents(path, bytes, &error);
    if (!ok) summary = error;
  }
  if (result) *result = summary;
  if (flags) *flags = localFlags;
  return ok;
}

}  // namespace

bool CXmlDocument::ReadTextFile(const std::filesystem::path& path, std::u16string& text,
                                std::u16string* result, unsigned* flags) {
  std::string bytes;
  return ReadText(path, text, result, flags, bytes);
}

bool CXmlDocument::WriteTextFile(const std::filesystem::path& path, std::u16string_view text,
                                 std::u16string* result, unsigned* flags) {
  std::string bytes;
  return WriteText(path, text, result, flags, nullptr, bytes);
}

bool CXmlDocument::LoadFile(const std::filesystem::path& path) {
  std::string bytes;
  bool read = ReadText(path, text_, &result_, &flags_, bytes);
  RememberFileBytes(path, read, std::move(bytes));
  // The parse message follows the read's result, which ends with a blank.
  if (!result_.empty() && result_.back() != u' ') result_ += u' ';
  bool parsed = Parse();
  return read && parsed;
}

bool CXmlDocument::SaveFile(const std::filesystem::path& path) {
  const std::string* current = fileKnown_ && path == filePath_ ? &fileBytes_ : nullptr;
  std::string bytes;
  bool appended = (flags_ & XML_FLAG_APPEND) != 0;
  bool ok = WriteText(path, text_, &result_, &flags_, current, bytes);
  if (!appended && ok) {
    RememberFileBytes(path, true, std::move(bytes));
  } else if (appended && path == filePath_) {
    RememberFileBytes(path, false, {});  // only the file knows its contents now
  }
  return ok;
}

void CXmlDocument::RememberFileBytes(const std::filesystem::path& path, bool known,
                                     std::string bytes) {
  fileKnown_ = known;
  filePath_ = known ? path : std::filesystem::path();
  fileBytes_ = known ? std::move(bytes) : std::string();
}
