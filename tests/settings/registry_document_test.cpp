/*
 * Checks RegistryDocument, an editable model of a registry export file. ParseDocument reads the
 * text; FindValue, KeyExists and HasSubKeys answer as an import that applies the lines in file
 * order would; SetValue, CreateKey, DeleteValue and DeleteKey edit the document. An edit changes
 * only the lines it touches, so Text() gives back the comments, spacing, other keys and line ends
 * of a hand-edited file unchanged.
 */
#include "settings/registry_document.h"

#include <gtest/gtest.h>

#include "tests/settings/utf16_text.h"

namespace velunar::settings::regfile {
namespace {

using namespace std::string_literals;

// Spelled in the case the program uses; the files in these tests spell it differently to exercise
// case-blind matching.
constexpr char kAppKey[] = "HKEY_LOCAL_MACHINE\\Software\\KORVAT RODUVEZ\\Velunar\\1.0";

// A parse failure is reported through EXPECT_TRUE, and the test goes on with an empty Document
// rather than dereferencing an empty result.
RegistryDocument Parse(const std::string& text) {
  auto document = ParseDocument(text);
  EXPECT_TRUE(document) << text;
  return RegistryDocument(document ? std::move(*document) : Document{});
}

// A REG_SZ value (type 1) as stored, with the text followed by its terminating zero byte, which is
// the form SetValue takes and FindValue returns.
Value Text(const std::string& text) {
  return {1, text + '\0'};
}

TEST(RegistryDocumentTest, HandEditedFileKeepsEverythingButTheTouchedLines) {
  const std::string before =
      "Windows Registry Editor Version 5.00\n"
      "\n"
      "; Velunar ayarları, elle düzenlendi\n"
      "[HKEY_CURRENT_USER\\Software\\Baska]\n"
      "\"KaynakDizin\"=\"dokunma\"\n"
      "\n"
      "[hkey_local_machine\\software\\korvat roduvez\\velunar\\1.0\\]\n"
      "   \"kaynakdizin\"   =   \"/eski/yol\"\n"
      "; sıradaki değer\n"
      "\"Renk\"=dword:000000ff\n"
      "\n"
      ";; son yorum\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Diger]\n"
      "@=\"x\"\n";
  RegistryDocument document = Parse(before);
  // The existing value is matched without case, and its line is rewritten in canonical form with
  // the file's spelling of the name. A new value goes after the last value line of the last
  // section for the key, before the blank line and the comments that follow.
  document.SetValue(kAppKey, "KaynakDizin", Text("/home/ayşe/Belgeler"));
  document.SetValue(kAppKey, "HedefDizin", Text("/media/yedek"));
  EXPECT_EQ(document.Text(),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "; Velunar ayarları, elle düzenlendi\n"
            "[HKEY_CURRENT_USER\\Software\\Baska]\n"
            "\"KaynakDizin\"=\"dokunma\"\n"
            "\n"
            "[hkey_local_machine\\software\\korvat roduvez\\velunar\\1.0\\]\n"
            "\"kaynakdizin\"=\"/home/ayşe/Belgeler\"\n"
            "; sıradaki değer\n"
            "\"Renk\"=dword:000000ff\n"
            "\"HedefDizin\"=\"/media/yedek\"\n"
            "\n"
            ";; son yorum\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Diger]\n"
            "@=\"x\"\n");
  // FindValue returns a pointer to the stored Value, and the value of the same name under another
  // key is left as it was.
  EXPECT_EQ(*document.FindValue(kAppKey, "KAYNAKDIZIN"), Text("/home/ayşe/Belgeler"));
  EXPECT_EQ(*document.FindValue("HKEY_CURRENT_USER\\Software\\Baska", "KaynakDizin"),
            Text("dokunma"));
}

TEST(RegistryDocumentTest, FirstWriteMakesAWholeFile) {
  RegistryDocument document;
  EXPECT_FALSE(document.KeyExists(kAppKey));
  document.SetValue(kAppKey, "KaynakDizin", Text("/a"));
  document.SetValue(kAppKey, "HedefDizin", Text("/b"));
  // Compared through testing::FileText, a first write into an empty document gives a header, a
  // blank line, the section and the values, all with CRLF ends.
  EXPECT_EQ(testing::FileText(document.Text()),
            "Windows Registry Editor Version 5.00\r\n\r\n[" + std::string(kAppKey) +
                "]\r\n\"KaynakDizin\"=\"/a\"\r\n\"HedefDizin\"=\"/b\"\r\n");
}

TEST(RegistryDocumentTest, NewLinesFollowTheFilesLineEnds) {
  RegistryDocument document =
      Parse("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"x\"=\"1\"");
  // Type 4 with four little-endian bytes is written as dword:00000002. The last line, which lacked
  // a line end, gains one; new lines copy the file's CRLF; and a new key gets a blank line and a
  // section of its own.
  document.SetValue("HKEY_CURRENT_USER\\A", "y", {4, "\x02\0\0\0"s});
  document.SetValue("HKEY_CURRENT_USER\\B", "z", Text(""));
  EXPECT_EQ(document.Text(),
            "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"x\"=\"1\"\r\n"
            "\"y\"=dword:00000002\r\n\r\n[HKEY_CURRENT_USER\\B]\r\n\"z\"=\"\"\r\n");
}

TEST(RegistryDocumentTest, KeysAndNamesCompareWithoutCaseTurkishLettersIncluded) {
  RegistryDocument document = Parse(
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Şirket\\Ürün]\n"
      "\"Çıktı\"=\"1\"\n");
  EXPECT_TRUE(document.KeyExists("hkey_current_user\\şIRKET\\üRÜN"));
  // Matching works on whole path components, so a leading part of the section's key exists as its
  // parent.
  EXPECT_TRUE(document.KeyExists("HKEY_CURRENT_USER\\ŞIRKET"));
  // As in the Windows registry, "i" and "ı" both match "I"; "İ" matches only itself.
  EXPECT_FALSE(document.KeyExists("HKEY_CURRENT_USER\\ŞİRKET"));
  ASSERT_NE(document.FindValue("HKEY_CURRENT_USER\\şirket\\ürün", "çIKTI"), nullptr);
  // Letters with and without marks stay apart, so "Cikti" does not find "Çıktı".
  EXPECT_EQ(document.FindValue("HKEY_CURRENT_USER\\şirket\\ürün", "Cikti"), nullptr);
  document.SetValue("HKEY_CURRENT_USER\\ŞIRKET\\ÜRÜN", "ÇIKTI", Text("2"));
  // Setting through an upper-case name rewrites the value but keeps the name as the file spelled
  // it.
  EXPECT_NE(document.Text().find("\"Çıktı\"=\"2\""), std::string::npos) << document.Text();
}

TEST(RegistryDocumentTest, LinesCountInOrderAsAnImportWould) {
  // Sections for one key may repeat, and a later line wins: v ends as "2", "w"=- removes w, and
  // [-HKEY_CURRENT_USER\C] removes C and every key below it.
  RegistryDocument document = Parse(
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\A\\B]\n\"v\"=\"1\"\n\"w\"=\"1\"\n"
      "[HKEY_CURRENT_USER\\A\\B]\n\"v\"=\"2\"\n\"w\"=-\n"
      "[HKEY_CURRENT_USER\\C\\D]\n\"v\"=\"1\"\n"
      "[-HKEY_CURRENT_USER\\C]\n");
  EXPECT_EQ(*document.FindValue("HKEY_CURRENT_USER\\A\\B", "v"), Text("2"));
  EXPECT_EQ(document.FindValue("HKEY_CURRENT_USER\\A\\B", "w"), nullptr);
  EXPECT_TRUE(document.KeyExists("HKEY_CURRENT_USER\\A"));
  EXPECT_TRUE(document.HasSubKeys("HKEY_CURRENT_USER\\A"));
  EXPECT_FALSE(document.HasSubKeys("HKEY_CURRENT_USER\\A\\B"));
  EXPECT_FALSE(document.KeyExists("HKEY_CURRENT_USER\\C"));
  EXPECT_FALSE(document.KeyExists("HKEY_CURRENT_USER\\C\\D"));

  // A value written after a deletion must come after it to count.
  document.SetValue("HKEY_CURRENT_USER\\C\\D", "v", Text("3"));
  document.SetValue("HKEY_CURRENT_USER\\A\\B", "w", Text("4"));
  EXPECT_EQ(*document.FindValue("HKEY_CURRENT_USER\\C\\D", "v"), Text("3"));
  EXPECT_EQ(*document.FindValue("HKEY_CURRENT_USER\\A\\B", "w"), Text("4"));
  // Reparsing Text() shows the new lines were placed after the deletions, so importing the written
  // file gives the same values.
  const auto reparsed = ParseDocument(document.Text());
  ASSERT_TRUE(reparsed);
  const RegistryDocument again(*reparsed);
  EXPECT_EQ(*again.FindValue("HKEY_CURRENT_USER\\C\\D", "v"), Text("3"));
  EXPECT_EQ(*again.FindValue("HKEY_CURRENT_USER\\A\\B", "w"), Text("4"));
  EXPECT_EQ(*again.FindValue("HKEY_CURRENT_USER\\A\\B", "v"), Text("2"));
}

TEST(RegistryDocumentTest, SubKeyTestDoesNotMistakeSiblingsForChildren) {
  RegistryDocument document = Parse(
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n[HKEY_CURRENT_USER\\A B]\n"
      "[HKEY_CURRENT_USER\\A0]\n[HKEY_CURRENT_USER\\AZ\\X]\n");
  // Only a key followed by a backslash counts as a child: "A B" and "A0" share the prefix but are
  // siblings, while AZ\X makes AZ a parent.
  EXPECT_FALSE(document.HasSubKeys("HKEY_CURRENT_USER\\A"));
  EXPECT_TRUE(document.HasSubKeys("HKEY_CURRENT_USER\\AZ"));
}

TEST(RegistryDocumentTest, ABigFileOfDeepKeysIsReadWhole) {
  // 2,000 keys 512 levels deep below 40 first parts, each with a value: about 2.5 MB. Every
  // key line costs its own length; storing every prefix of every path would take gigabytes.
  constexpr int kKeys = 2000;
  std::string deep;
  // The loop adds 510 levels, so with K and Son each key lies 512 levels below the root.
  for (int level = 1; level < 511; ++level) deep += "\\seviye";
  std::string text = "Windows Registry Editor Version 5.00\n";
  for (int i = 0; i < kKeys; ++i) {
    text += "\n[HKEY_CURRENT_USER\\K" + std::to_string(i % 40) + deep + "\\Son" +
            std::to_string(i) + "]\n\"v\"=dword:" + std::to_string(1000 + i) + "\n";
  }
  const RegistryDocument document = Parse(text);
  // Rows whose index has the same remainder mod 40 share this parent, so it has many Son children;
  // the last row uses K39, since 1999 % 40 = 39.
  const std::string last = "HKEY_CURRENT_USER\\K" + std::to_string((kKeys - 1) % 40) + deep;
  EXPECT_TRUE(document.KeyExists(last));
  EXPECT_TRUE(document.HasSubKeys(last));
  EXPECT_FALSE(document.HasSubKeys(last + "\\son" + std::to_string(kKeys - 1)));
  ASSERT_NE(document.FindValue(last + "\\SON" + std::to_string(kKeys - 1), "V"), nullptr);
  EXPECT_EQ(document.FindValue(last + "\\SON" + std::to_string(kKeys - 1), "V")->data,
            "\x99\x29\0\0"s);  // dword:2999 in hexadecimal is 0x2999
  // Son0 comes from row 0, so it hangs under K0, not under K39.
  EXPECT_EQ(document.FindValue(last + "\\Son0", "v"), nullptr);  // Son0 is below K0
  EXPECT_TRUE(document.KeyExists("HKEY_CURRENT_USER\\K0" + deep + "\\Son0"));
}

TEST(RegistryDocumentTest, CreateKeyAddsASectionOnlyWhenTheKeyIsMissing) {
  RegistryDocument document =
      Parse("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A\\B]\n");
  const std::string before = document.Text();
  // CreateKey leaves the text alone when the key or a key below it already exists, matching
  // without case. Otherwise it appends a blank line and the new section, and the key's parents
  // then count as existing through it.
  document.CreateKey("HKEY_CURRENT_USER\\a");  // exists as the parent of A\B
  document.CreateKey("HKEY_CURRENT_USER\\A\\b");
  EXPECT_EQ(document.Text(), before);
  document.CreateKey("HKEY_CURRENT_USER\\A\\C\\D");
  EXPECT_EQ(document.Text(), before + "\n[HKEY_CURRENT_USER\\A\\C\\D]\n");
  EXPECT_TRUE(document.KeyExists("HKEY_CURRENT_USER\\A\\C"));
}

TEST(RegistryDocumentTest, DeleteValueRemovesOnlyItsLines) {
  RegistryDocument document = Parse(
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n; not\n\"x\"=\"1\"\n"
      "\"y\"=hex:01,\\\n  02\n[HKEY_CURRENT_USER\\A]\n\"Y\"=\"2\"\n");
  // DeleteValue returns true only when it removed lines. It removes a value spanning a continued
  // hex line whole, and also the "Y" in the repeated section of the same key. A second call or an
  // unknown key returns false.
  EXPECT_TRUE(document.DeleteValue("HKEY_CURRENT_USER\\A", "y"));
  EXPECT_FALSE(document.DeleteValue("HKEY_CURRENT_USER\\A", "y"));
  EXPECT_FALSE(document.DeleteValue("HKEY_CURRENT_USER\\B", "x"));
  EXPECT_EQ(document.Text(),
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n; not\n\"x\"=\"1\"\n"
            "[HKEY_CURRENT_USER\\A]\n");
}

TEST(RegistryDocumentTest, DeleteKeyKeepsCommentsAndAParentThatWouldVanish) {
  RegistryDocument document = Parse(
      "Windows Registry Editor Version 5.00\n\n; ust\n[HKEY_CURRENT_USER\\P\\K]\n\"x\"=\"1\"\n"
      "; alt\n[HKEY_CURRENT_USER\\Q]\n[HKEY_CURRENT_USER\\Q\\K]\n");
  // P\K is removed but the comment above it stays, and its header turns into
  // [HKEY_CURRENT_USER\p], spelled as the call gave it, because P existed only through that
  // section. Q\K goes whole because Q has a section of its own.
  document.DeleteKey("HKEY_CURRENT_USER\\p\\k");
  document.DeleteKey("HKEY_CURRENT_USER\\Q\\K");
  EXPECT_EQ(document.Text(),
            "Windows Registry Editor Version 5.00\n\n; ust\n[HKEY_CURRENT_USER\\p]\n"
            "; alt\n[HKEY_CURRENT_USER\\Q]\n");
  EXPECT_TRUE(document.KeyExists("HKEY_CURRENT_USER\\P"));
  EXPECT_FALSE(document.KeyExists("HKEY_CURRENT_USER\\P\\K"));
}

}  // namespace
}  // namespace velunar::settings::regfile
