/*
 * Tests ReadCaptionFont, which takes a face from the FONT element and a height from the SIZE
 * element under GLOBAL in a strings document, keeping the given default for any field that is
 * absent or unusable. The second test gives it a file path with a document that starts empty. It
 * checks that the document stays empty while the file is missing, and that once the file is loaded
 * the held document is used instead of the file.
 */
#include "controls/core/caption_font_source.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_folder.h"
#include "xml/xml_document.h"

namespace korvex::controls {
namespace {

const CaptionFont kSettingsDefaults{u"Arial", 14};

// Passes a default-constructed path, so each case depends only on the text set here.
CaptionFont FromText(std::u16string_view xml, const CaptionFont& defaults = kSettingsDefaults) {
  CXmlDocument strings;
  strings.SetText(xml);
  return ReadCaptionFont(strings, {}, defaults);
}

TEST(CaptionFontSource, FaceAndSizeEachOnlyWhenGiven) {
  EXPECT_EQ(FromText(u"<R><GLOBAL><FONT>Tahoma</FONT><SIZE>16</SIZE></GLOBAL></R>"),
            (CaptionFont{u"Tahoma", 16}));
  // An empty FONT element counts as not given, so the face stays Arial while the size 12 still
  // applies.
  EXPECT_EQ(FromText(u"<R><GLOBAL><FONT></FONT><SIZE>12</SIZE></GLOBAL></R>"),
            (CaptionFont{u"Arial", 12}));
  EXPECT_EQ(FromText(u"<R><GLOBAL><FONT>Verdana</FONT></GLOBAL></R>"),
            (CaptionFont{u"Verdana", 14}));
  // A size that is no positive number keeps the default.
  for (auto size : {u"abc", u"0", u"-3", u""})
    EXPECT_EQ(FromText(u"<R><GLOBAL><SIZE>" + std::u16string(size) + u"</SIZE></GLOBAL></R>").height,
              14);
  // The main program's defaults: the platform's face.
  EXPECT_EQ(FromText(u"<R><GLOBAL><SIZE>18</SIZE></GLOBAL></R>", {u"", 14}),
            (CaptionFont{u"", 18}));
}

TEST(CaptionFontSource, AnEmptyDocumentIsLoadedFirstAndRetriedWhileTheFileIsMissing) {
  korvex::testing::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "strings.xml";
  CXmlDocument strings;
  // The file does not exist yet: the defaults come back and the document text is still empty, so a
  // later call tries again.
  EXPECT_EQ(ReadCaptionFont(strings, file, kSettingsDefaults), kSettingsDefaults);
  EXPECT_TRUE(strings.GetText().empty());

  std::ofstream(file) << "<R><GLOBAL><FONT>Georgia</FONT><SIZE>11</SIZE></GLOBAL></R>";
  EXPECT_EQ(ReadCaptionFont(strings, file, kSettingsDefaults), (CaptionFont{u"Georgia", 11}));

  // Once loaded, the document is kept: the file is not read again.
  std::filesystem::remove(file);
  // The file is gone, yet Georgia 11 still comes back, because the document was already filled.
  EXPECT_EQ(ReadCaptionFont(strings, file, kSettingsDefaults), (CaptionFont{u"Georgia", 11}));
}

}  // namespace
}  // namespace korvex::controls
