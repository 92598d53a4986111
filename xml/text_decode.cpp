// Decoding the bytes of a whole text file into UTF-16 (the reading half of
// CXmlDocument::ReadTextFile).

#include <algorithm>

#include "xml/byte_order_marks.h"
#include "xml/code_page.h"
#include "xml/encoding_declaration.h"
#include "xml/text_format.h"
#include "xml/unicode_codec.h"
#include "xml/xml_document.h"

using namespace korvex::xml;

namespace {

// UTF-16 units from bytes in the given byte order; NUL units are dropped and
// counted. A trailing odd byte is ignored.
std::size_t AppendUtf16Units(std::string_view bytes, bool bigEndian, std::u16string& text) {
  std::size_t nulls = 0;
  text.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto b0 = static_cast<unsigned char>(bytes[i]);
    auto b1 = static_cast<unsigned char>(bytes[i + 1]);
    auto unit = static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : b0 | (b1 << 8));
    if (unit == 0)
      ++nulls;
    else
      text.push_back(unit);
  }
  return nulls;
}

void NoteNulls(std::u16string& notes, std::size_t nulls) {
  if (nulls == 0) return;
  AppendAscii(notes, "(");
  AppendDecimal(notes, static_cast<long long>(nulls));
  AppendAscii(notes, " nulls removed) ");
}

}  // namespace

bool CXmlDocument::DecodeTextBytes(std::string_view bytes, std::u16string& text,
                                   std::u16string* result, unsigned* flags) {
  unsigned localFlags = flags ? *flags : 0;
  localFlags |= XML_FLAG_READING;
  // The encoding flags describe the file just read, so none survives from
  // before.
  localFlags &= ~kFileEncodingFlags;
  text.clear();

  std::u16string encoding;
  const ByteOrderMark* mark = nullptr;
  for (const auto& candidate : kByteOrderMarks) {
    if (bytes.substr(0, candidate.bytes.size()) == candidate.bytes) {
      mark = &candidate;
      localFlags |= candidate.flag;
      AppendAscii(encoding, candidate.name);
      bytes.remove_prefix(candidate.bytes.size());
      break;
    }
  }
  unsigned codePage = kCodePageAnsi;
  bool known = mark != nullptr;
  bool leadingTag = false;
  if (mark) {
    codePage = mark->codePage;
  } else {
    encoding = DeclaredEncodingOfFile(bytes);
    codePage = CodePageFromCharset(encoding);
    // A declaration readable as single bytes cannot be true of a UTF-16 or
    // UTF-32 file: decide by the bytes instead (reading them as wide units
    // would turn every few characters into one meaningless one).
    if (IsUtf16CodePage(codePage) || IsUtf32CodePage(codePage)) {
      encoding.clear();
      codePage = kCodePageAnsi;
    }
    known = !encoding.empty();
    // Undeclared, a leading "<" stands for UTF-8, as in XML, but only when the
    // bytes are UTF-8: read as UTF-8, an ANSI file would lose every byte
    // outside ASCII to a replacement character, and its save-back would make
    // the loss permanent. Such bytes are read in the ANSI code page instead.
    leadingTag = !known && !bytes.empty() && bytes[0] == '<';
  }

  std::u16string notes;
  bool ok = true;
  if (bytes.empty()) {
    AppendAscii(notes, "0 length ");
  } else if (IsUtf16CodePage(codePage)) {
    bool bigEndian = codePage == kCodePageUtf16BE;
    NoteNulls(notes, AppendUtf16Units(bytes, bigEndian, text));
    if (bigEndian) AppendAscii(notes, "endian swap ");
  } else {
    std::string withoutNulls;
    std::string_view content = bytes;
    std::size_t nulls = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\0'));
    if (nulls > 0) {
      withoutNulls.reserve(bytes.size() - nulls);
      std::copy_if(bytes.begin(), bytes.end(), std::back_inserter(withoutNulls),
                   [](char b) { return b != '\0'; });
      content = withoutNulls;
      NoteNulls(notes, nulls);
    }
    if (!known) {
      codePage = IsWellFormedUtf8(content) ? kCodePageUtf8 : kCodePageAnsi;
      if (!leadingTag || codePage != kCodePageUtf8) AppendAscii(notes, "(used UTF-8 detection) ");
    }
    ok = AppendBytesAsUtf16(codePage, content, text);
    if (!ok && codePage != kCodePageAnsi) {
      // A code page the platform cannot convert: read it as the ANSI code page.
      text.clear();
      ok = AppendBytesAsUtf16(kCodePageAnsi, content, text);
    }
    AppendAscii(notes, "to ");
    AppendDecimal(notes, static_cast<long long>(text.size()));
    AppendAscii(notes, " wide chars ");
  }

  if (result) {
    result->clear();
    if (known)
      *result = encoding;
    else
      AppendAscii(*result, codePage == kCodePageUtf8 ? "UTF-8" : "ANSI");
    if (mark) AppendAscii(*result, " BOM +");
    AppendAscii(*result, " ");
    *result += notes;
  }
  if (!ok) text.clear();
  // Without a mark, the encoding found is remembered for writing the file
  // back: UTF-8 whether declared, implied by a leading "<" or detected, and
  // the ANSI code page when the bytes chose it. The text alone does not tell:
  // a detected UTF-8 file whose text does not start with "<" would be written
  // in the ANSI code page and lose every character outside it.
  if (ok && !mark && !bytes.empty()) {
    if (codePage == kCodePageUtf8)
      localFlags |= XML_FLAG_UTF8;
    else if (!known && codePage == kCodePageAnsi)
      localFlags |= XML_FLAG_ANSI;
  }
  localFlags &= ~XML_FLAG_READING;
  if (flags) *flags = localFlags;
  return ok;
}
