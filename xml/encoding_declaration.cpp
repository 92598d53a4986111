/*
 * Scans the start of a document for the encoding it declares, with one template serving bytes
 * (char) and UTF-16 text (char16_t). Find looks first for an XML declaration and reads its
 * encoding attribute; otherwise it walks the tags with NextTag, requires the first to be an html
 * start tag, and looks inside head for a meta that carries charset or an http-equiv Content-Type
 * whose content holds "charset=". NextTag keeps its place in pos_, so one scanner reads forward
 * only once. The File variants first drop NUL units and keep at most kDeclarationHeadSize of the
 * rest.
 */
#include "xml/encoding_declaration.h"

#include <array>
#include <optional>
#include <type_traits>

namespace korvex::xml {
namespace {

template <typename Char>
class DeclarationScanner {
 public:
  using View = std::basic_string_view<Char>;
  explicit DeclarationScanner(View text) : text_(text) {}

  std::u16string Find() {
    // The blank after "<?xml" keeps a processing instruction such as "<?xml-stylesheet" from being
    // taken for the declaration.
    if (StartsWith(0, "<?xml") && text_.size() > 5 && IsBlank(text_[5])) {
      // For `<?xml version="1.0" encoding="UTF-8"?>` the attribute text is ` version="1.0"
      // encoding="UTF-8"` and the result "UTF-8"; without "?>" the text runs to the end.
      std::size_t end = text_.find(View(QuestionClose().data(), 2));
      auto value = Attribute(text_.substr(5, end == View::npos ? View::npos : end - 5), "encoding",
                             /*ignoreCase=*/false);
      return value ? Widen(*value) : std::u16string();
    }
    return FromHtmlMeta();
  }

 private:
  static constexpr std::array<Char, 2> QuestionClose() { return {Char('?'), Char('>')}; }

  static bool IsBlank(Char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  // Only ASCII A to Z are lowered; other characters compare as they are.
  static Char Fold(Char c) { return c >= 'A' && c <= 'Z' ? Char(c + ('a' - 'A')) : c; }

  // Only `a` is folded, so `b` must be given in lower case when case is ignored.
  static bool Equals(View a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      Char x = ignoreCase ? Fold(a[i]) : a[i];
      if (x != Char(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
  }

  bool StartsWith(std::size_t at, std::string_view s, bool ignoreCase = false) const {
    // At the very end the substring is empty and matches only an empty `s`.
    return at <= text_.size() && Equals(text_.substr(at, s.size()), s, ignoreCase);
  }

  static std::u16string Widen(View v) {
    std::u16string out;
    // Going through the unsigned type turns a byte above 0x7F into U+0080 to U+00FF instead of a
    // sign-extended value.
    for (Char c : v) out.push_back(static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(c)));
    return out;
  }

  // The value of attribute `name` inside a tag's attribute text.
  static std::optional<View> Attribute(View tag, std::string_view name, bool ignoreCase) {
    std::size_t i = 0;
    const std::size_t n = tag.size();
    while (i < n) {
      while (i < n && (IsBlank(tag[i]) || tag[i] == '/')) ++i;
      std::size_t nameStart = i;
      while (i < n && !IsBlank(tag[i]) && tag[i] != '=' && tag[i] != '/' && tag[i] != '>') ++i;
      View attribute = tag.substr(nameStart, i - nameStart);
      // A lone '=' or '>' yields an empty name; one character is skipped so the loop always
      // advances.
      if (attribute.empty()) {
        if (i < n) ++i;
        continue;
      }
      while (i < n && IsBlank(tag[i])) ++i;
      // A name with no '=' has no value, and scanning goes on with the next name.
      if (i >= n || tag[i] != '=') continue;
      ++i;
      while (i < n && IsBlank(tag[i])) ++i;
      std::size_t valueStart = i, valueEnd;
      if (i < n && (tag[i] == '"' || tag[i] == '\'')) {
        Char quote = tag[i];
        valueStart = ++i;
        while (i < n && tag[i] != quote) ++i;
        valueEnd = i;
        // Steps past the closing quote when there is one; an unclosed value runs to the end.
        if (i < n) ++i;
      } else {
        while (i < n && !IsBlank(tag[i]) && tag[i] != '>') ++i;
        valueEnd = i;
      }
      // The first attribute with a matching name wins, so `charset=utf-8` unquoted gives "utf-8".
      if (Equals(attribute, name, ignoreCase)) return tag.substr(valueStart, valueEnd - valueStart);
    }
    return std::nullopt;
  }

  // A tag found by NextTag: its name and its attribute text.
  struct Tag {
    View name;
    View attributes;
    bool end = false;
  };

  // Moves to the next start or end tag, passing over text, comments,
  // declarations and processing instructions.
  std::optional<Tag> NextTag() {
    while ((pos_ = text_.find(Char('<'), pos_)) != View::npos) {
      if (StartsWith(pos_, "<!--")) {
        std::size_t close = FindAscii("-->", pos_ + 4);
        // An unclosed comment hides everything after it.
        pos_ = close == View::npos ? text_.size() : close + 3;
        continue;
      }
      std::size_t close = text_.find(Char('>'), pos_);
      // A '<' with no later '>' ends the scan.
      if (close == View::npos) return std::nullopt;
      Tag tag;
      std::size_t i = pos_ + 1;
      pos_ = close + 1;
      // pos_ has already moved past this tag, so declarations like `<!DOCTYPE html>` and
      // processing instructions are skipped.
      if (text_[i] == '!' || text_[i] == '?') continue;
      if (text_[i] == '/') {
        tag.end = true;
        ++i;
      }
      std::size_t nameStart = i;
      while (i < close && !IsBlank(text_[i]) && text_[i] != '/') ++i;
      tag.name = text_.substr(nameStart, i - nameStart);
      tag.attributes = text_.substr(i, close - i);
      return tag;
    }
    return std::nullopt;
  }

  std::size_t FindAscii(std::string_view s, std::size_t from) const {
    for (std::size_t at = text_.find(Char(s[0]), from); at != View::npos;
         at = text_.find(Char(s[0]), at + 1))
      if (StartsWith(at, s)) return at;
    return View::npos;
  }

  static std::optional<View> CharsetOfContent(View content) {
    for (std::size_t i = 0; i + 8 <= content.size(); ++i) {
      if (!Equals(content.substr(i, 8), "charset=", true)) continue;
      std::size_t start = i + 8, end = start;
      while (end < content.size() && !IsBlank(content[end]) && content[end] != ';' &&
             content[end] != '"' && content[end] != '\'')
        ++end;
      // For `text/html; charset=ISO-8859-1` the value is "ISO-8859-1"; it stops at a blank, ';' or
      // quote.
      return content.substr(start, end - start);
    }
    return std::nullopt;
  }

  std::u16string FromHtmlMeta() {
    auto root = NextTag();
    // The html start tag must come first; comments, doctypes and processing instructions before it
    // are passed over by NextTag.
    if (!root || root->end || !Equals(root->name, "html", true)) return {};
    bool inHead = false;
    while (auto tag = NextTag()) {
      if (Equals(tag->name, "head", true)) {
        // The end of head or the start of body ends the search.
        if (tag->end) break;
        inHead = true;
      } else if (Equals(tag->name, "body", true)) {
        break;
      } else if (inHead && !tag->end && Equals(tag->name, "meta", true)) {
        // In one meta a charset attribute wins over an http-equiv Content-Type.
        if (auto charset = Attribute(tag->attributes, "charset", true)) return Widen(*charset);
        auto equiv = Attribute(tag->attributes, "http-equiv", true);
        if (!equiv || !Equals(*equiv, "content-type", true)) continue;
        if (auto content = Attribute(tag->attributes, "content", true))
          if (auto charset = CharsetOfContent(*content)) return Widen(*charset);
      }
    }
    return {};
  }

  View text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::u16string DeclaredEncoding(std::string_view head) {
  return DeclarationScanner<char>(head).Find();
}

std::u16string DeclaredEncoding(std::u16string_view text) {
  return DeclarationScanner<char16_t>(text).Find();
}

namespace {

template <typename Char>
std::basic_string<Char> HeadWithoutNuls(std::basic_string_view<Char> text) {
  std::basic_string<Char> head;
  // NULs are dropped before counting, so a UTF-16 file read as bytes still shows its ASCII
  // characters in sequence, and 2048 such bytes yield 1024 units.
  for (std::size_t i = 0; i < text.size() && head.size() < kDeclarationHeadSize; ++i)
    if (text[i] != Char(0)) head.push_back(text[i]);
  return head;
}

}  // namespace

std::u16string DeclaredEncodingOfFile(std::string_view bytes) {
  return DeclaredEncoding(std::string_view(HeadWithoutNuls(bytes)));
}

std::u16string DeclaredEncodingOfFile(std::u16string_view text) {
  return DeclaredEncoding(std::u16string_view(HeadWithoutNuls(text)));
}

}  // namespace korvex::xml
