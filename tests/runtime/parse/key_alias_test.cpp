// qel has no key aliases; the corpus's key_aliases.out8 shows it reading
// such a script without them.
#ifndef QEL_ANSI
#include <gtest/gtest.h>

#include "runtime/error.h"
#include "runtime/lib/run_state.h"
#include "runtime/parse/key_alias.h"
#include "scan_util.h"
#include "support/temp_folder.h"
#include "support/text_util.h"
#include "runtime/sys/sys_util.h"

using namespace runtime;

namespace {

// Each pair is wrapped as <name|value> so that empty names, empty values and spaces are visible.
std::string Pairs(std::string_view file) {
  std::string pairs;
  for (const CKeyAlias& pair : ReadKeyAliases(Widen(file))) {
    pairs += '<';
    pairs += Narrow(pair.name);
    pairs += '|';
    pairs += Narrow(pair.value);
    pairs += '>';
  }
  return pairs;
}

std::string Alias(std::string_view word) { return Narrow(KeyAlias(Widen(word))); }

// Each test loads into a run of its own.
class KeyAliasTest : public ::testing::Test {
protected:
  const CRunState run_;
};

class KeyAliasFileTest : public TempFolderTest {
protected:
  const CRunState run_;
};

}  // namespace

// A line is split at its first '=', and later '=' characters are dropped, so a=b=c gives bc.
// Spaces are kept. A line with no '=' has an empty value, and a blank line gives an empty pair.
// Lines end at CRLF, LF or a lone CR, so \r\r\n ends one line and then an empty one.
TEST(KeyAliasFile, Format) {
  struct {
    const char* file;
    const char* pairs;
  } cases[] = {
      {"si=if\r\nalors=then\r\n", "<si|if><alors|then>"},
      {"a=b=c\r\n", "<a|bc>"},
      {" x y = z \r", "< x y | z >"},
      {"noValue\r\n\r\n=v\r\n", "<noValue|><|><|v>"},
      {"a=b\r\nlast=kept", "<a|b><last|kept>"},
      {"a=b\nc=d\n", "<a|b><c|d>"},
      {"a=b\nc=d", "<a|b><c|d>"},
      {"a=\nb\r", "<a|><b|>"},
      {"a=b\r\r\nc=d\n\r\n", "<a|b><|><c|d><|>"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Pairs(c.file), c.pairs) << c.file;
}

TEST_F(KeyAliasTest, WordsScanAsTheirAliasesButKeepTheirText) {
  LoadKeyAliasText(Widen("si=if\r\nalors=then\r\nfin=end\r\n"));
  // Each aliased word scans as its keyword's token, but the token keeps the word's own text, such
  // as IF:si.
  EXPECT_EQ(ScanAll("si x alors fin si"), "IF:si IDENT:x THEN:alors END:fin IF:si");
  EXPECT_EQ(Alias("if"), "if") << "a word without an alias stays";
}

// The names appear in no order in the file, and every one of them is still found.
TEST_F(KeyAliasTest, AnUnsortedFileStillFindsEveryName) {
  LoadKeyAliasText(Widen("zz=while\r\nmm=loop\r\naa=do\r\nqq=end\r\nbb=if\r\n"));
  EXPECT_EQ(ScanAll("zz mm aa qq bb"), "WHILE:zz LOOP:mm DO:aa END:qq IF:bb");
}

// With x appearing twice, the alias from the first line is the one kept.
TEST_F(KeyAliasTest, TheFirstOfTwoPairsWithOneNameWins) {
  LoadKeyAliasText(Widen("x=first\r\na=b\r\nx=second\r\n"));
  EXPECT_EQ(Alias("x"), "first");
}

TEST_F(KeyAliasTest, AFileWithoutPairsKeepsTheTable) {
  LoadKeyAliasText(Widen("si=if\r\n"));
  LoadKeyAliasText(Widen(""));
  EXPECT_EQ(Alias("si"), "if");
  LoadKeyAliasText(Widen("x=y\r\n"));
  // A non-empty file replaces the whole table, so si loses the alias it was given earlier.
  EXPECT_EQ(Alias("si"), "si") << "a file with pairs replaces the table";
}

TEST_F(KeyAliasTest, BitAndItsOperatorsMayBeAliased) {
  LoadKeyAliasText(Widen("bitweise=bit\r\nund=and\r\nnicht=not\r\nwenn=if\r\n"));
  // After an aliased bit, an aliased and reads as a bitwise operator. The first nicht after
  // bitweise is BITNOT, while the later one is a plain NOT. Bit followed by if is an error
  // reported at the word wenn.
  EXPECT_EQ(ScanAll("a bitweise und b"), "IDENT:a BIT_OP:und IDENT:b");
  EXPECT_EQ(ScanAll("bitweise nicht a nicht b"), "BITNOT:nicht IDENT:a NOT:nicht IDENT:b");
  EXPECT_EQ(ScanAll("bit wenn"), "error:wenn");
}

TEST_F(KeyAliasFileTest, LoadsAFileWithAByteOrderMark) {
  // The UTF-8 byte order mark is skipped, so the first name is si and not the mark plus si.
  WriteFile(u"key.ini", "\xEF\xBB\xBFsi=if\r\n");
  LoadKeyAliases(TextFromUtf16(Path(u"key.ini")));
  EXPECT_EQ(Alias("si"), "if");
}

TEST_F(KeyAliasFileTest, AMissingFileRaises) {
  // A file that cannot be read raises an error; it is not treated as an empty table.
  EXPECT_THROW(LoadKeyAliases(TextFromUtf16(Path(u"missing.ini"))), EScriptError);
}

TEST_F(KeyAliasFileTest, LoadsAFileWithLineFeedsOnlyAndNoFinalLineEnd) {
  WriteFile(u"key.ini", "si=if\nalors=then\nfin=end");
  LoadKeyAliases(TextFromUtf16(Path(u"key.ini")));
  EXPECT_EQ(ScanAll("si x alors fin"), "IF:si IDENT:x THEN:alors END:fin");
}

#endif
