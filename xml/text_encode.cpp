// Encoding UTF-16 text into the bytes of a text file (the writing half of
// CXmlDocument::WriteTextFile).

#include <algorithm>

#include "xml/byte_order_marks.h"
#include "xml/code_page.h"
#include "xml/encoding_declaration.h"
#include "xml/text_format.h"
#include "xml/unicode_codec.h"
#include "xml/xml_document.h"

using namespace korvex::xml;

namespace {

void AppendUtf16Units(std::u16string_view text, bool bigEndian, std::string& bytes) {
  std::size_t at = bytes.size();
  bytes.resize(at + 2 * text.size());
  char* out = bytes.data() + at;
  for (char16_t unit : text) {
    char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    *out++ = bigEndian ? high : low;
    *out++ = bigEndian ? low : high;
  }
}

// Bytes that a reader without a declaration takes for UTF-8: well-formed
// UTF-8 beyond plain ASCII.
bool ReadsAsUtf8(std::string_view bytes) {
  bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) != 0; });
  return beyondAscii && IsWellFormedUtf8(bytes);
}

bool StartsWithMark(std::string_view bytes) {
  return std::any_of(std::begin(kByteOrderMarks), std::end(kByteOrderMarks),
                     [bytes](const ByteOrderMark& mark) { return bytes.substr(0, mark.bytes.size()) == mark.bytes; });
}

const ByteOrderMark* MarkOfFlag(unsigned flag) {
  for (const auto& mark : kByteOrderMarks)
    if (mark.flag == flag) return &mark;
  return nullptr;
}

}  // namespace

bool CXmlDocument::EncodeTextBytes(std::u16string_view text, bool fileEmpty, std::string& bytes,
                                   std::u16string* result, unsigned* flags) {
  unsigned localFlags = flags ? *flags : 0;
  localFlags |= XML_FLAG_WRITING;
  bytes.clear();

  const ByteOrderMark* mark = nullptr;
  for (const auto& candidate : kByteOrderMarks) {
    if (localFlags & candidate.flag) {
      mark = &candidate;
      break;
    }
  }
  std::u16string encoding;
  unsigned codePage = kCodePageAnsi;
  bool undeclaredAnsi = false;
  if (mark) {
    AppendAscii(encoding, mark->name);
    codePage = mark->codePage;
  } else {
    encoding = DeclaredEncodingOfFile(text);
    codePage = CodePageFromCharset(encoding);
    // UTF-32 has no mark here, and without one readers do not believe its
    // declaration: the declaration is passed over.
    if (IsUtf32CodePage(codePage)) {
      encoding.clear();
      codePage = kCodePageAnsi;
    }
    // Readers follow a declared single-byte encoding; a declared UTF-16
    // without its mark they ignore, deciding by the bytes.
    bool declared = !encoding.empty() && !IsUtf16CodePage(codePage);
    // Otherwise the encoding a read found is kept, so that a file is written
    // back the way it was read whatever its text starts with.
    unsigned found = declared ? 0 : localFlags & (XML_FLAG_UTF8 | XML_FLAG_ANSI);
    if ((found & XML_FLAG_UTF8) || (!found && encoding.empty() && !text.empty() && text[0] == '<')) {
      encoding.clear();
      AppendAscii(encoding, "UTF-8");
      codePage = kCodePageUtf8;
    } else if (found || encoding.empty()) {
      encoding.clear();
      AppendAscii(encoding, "ANSI");
      codePage = kCodePageAnsi;
      undeclaredAnsi = true;
    }
    // Text that declares UTF-16 is written as UTF-16 with its mark: without
    // the mark a reader would take the file for single bytes.
    if (IsUtf16CodePage(codePage)) {
      mark = MarkOfFlag(codePage == kCodePageUtf16BE ? XML_FLAG_UTF16BE : XML_FLAG_UTF16LE);
      localFlags |= mark->flag;
    }
  }
  if (mark && fileEmpty) bytes.append(mark->bytes);
  std::size_t markLength = bytes.size();

  std::u16string notes;
  bool ok = true;
  std::size_t written = 0;
  if (text.empty()) {
    AppendAscii(notes, "0 length ");
  } else if (IsUtf16CodePage(codePage)) {
    bool bigEndian = codePage == kCodePageUtf16BE;
    AppendUtf16Units(text, bigEndian, bytes);
    if (bigEndian) AppendAscii(notes, "endian swap ");
    written = text.size();
  } else {
    AppendAscii(notes, "from wide length ");
    AppendDecimal(notes, static_cast<long long>(text.size()));
    AppendAscii(notes, " ");
    bool lost = false;
    ok = AppendUtf16AsBytes(codePage, text, bytes, lost);
    if (!ok && codePage != kCodePageAnsi) {
      // A code page the platform cannot convert to: write the ANSI code page.
      bytes.resize(markLength);
      ok = AppendUtf16AsBytes(kCodePageAnsi, text, bytes, lost);
    }
    // Some bytes would not read back as the text: undeclared ANSI bytes that
    // readers take for UTF-8 or that lost a character, and bytes without a
    // mark that begin like one (readers would take them for the mark). UTF-8
    // holds every character; it gets its own mark in front where it would
    // begin like one too, or where only a mark outranks a declaration.
    bool posingAsMark = !mark && fileEmpty && StartsWithMark(bytes);
    bool ansiMisread = undeclaredAnsi && (lost || ReadsAsUtf8(bytes));
    if (ok && (posingAsMark || ansiMisread)) {
      bytes.clear();
      lost = false;
      ok = AppendUtf16AsBytes(kCodePageUtf8, text, bytes, lost);
      if (posingAsMark || StartsWithMark(bytes)) {
        mark = MarkOfFlag(XML_FLAG_UTF8_BOM);
        localFlags |= mark->flag;
        bytes.insert(0, mark->bytes);
        markLength = mark->bytes.size();
      }
      encoding.clear();
      AppendAscii(encoding, "UTF-8");
      codePage = kCodePageUtf8;
      undeclaredAnsi = false;
    }
    if (lost) AppendAscii(notes, "(chars lost in conversion!) ");
    written = bytes.size() - markLength;
  }
  // The flags describe the file as written.
  localFlags &= ~(XML_FLAG_UTF8 | XML_FLAG_ANSI);
  if (!mark && codePage == kCodePageUtf8) localFlags |= XML_FLAG_UTF8;
  if (undeclaredAnsi) localFlags |= XML_FLAG_ANSI;

  if (result) {
    *result = encoding;
    AppendAscii(*result, " ");
    *result += notes;
    AppendAscii(*result, "length ");
    AppendDecimal(*result, static_cast<long long>(written));
    AppendAscii(*result, " ");
  }
  localFlags &= ~XML_FLAG_WRITING;
  if (flags) *flags = localFlags;
  return ok;
}
