// Damaged header streams: every one fails with the tree's error before the
// header changes, and whatever reads leaves a header that ordinary use keeps
// working with.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include "tests/treeview/header/header_stream_replay.h"
#include "toolkit/core/stream.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"

namespace header_stream_checks_test {

using namespace treeview;

namespace {

class HeaderStreamChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    toolkit::headless::Install();
    // Keeps the trees' shared worker thread between the many short-lived trees.
    keeper = std::make_unique<TBaseLazyTree>(nullptr);
  }
  std::unique_ptr<TBaseLazyTree> keeper;
};

// A header of the current version with three columns in the order 2, 0, 1,
// main column 2 and height limits of its own.
std::vector<std::uint8_t> WrittenHeader() {
  TBaseLazyTree tree(nullptr);
  TLTHeader& header = tree.Header();
  for (int i = 0; i < 3; ++i) header.Columns().Add()->SetWidth(30 + i);
  header.Columns()[2]->SetPosition(0);
  header.Columns()[1]->SetText(u"Size");
  header.SetMainColumn(2);
  header.SetMaxHeight(40);
  header.FixedAreaConstraints().SetMaxWidthPercent(60);
  toolkit::MemoryStream stream;
  header.WriteHeaderStream(stream);
  const auto* bytes = static_cast<const std::uint8_t*>(stream.Memory());
  return {bytes, bytes + stream.Size()};
}

// Where the numbers after the three column records start.
std::size_t AfterColumns(const std::vector<std::uint8_t>& bytes) {
  std::size_t at = 12;
  for (int i = 0; i < 3; ++i) {
    for (int text = 0; text < 2; ++text) {
      std::int32_t length = 0;
      std::memcpy(&length, bytes.data() + at, 4);
      at += 4 + 2 * static_cast<std::size_t>(length);
    }
    at += 13 * 4;
  }
  return at;
}

void Put(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
  std::memcpy(bytes.data() + at, &value, 4);
}

TEST_F(HeaderStreamChecksTest, EveryShortenedStreamFailsAndLeavesTheHeader) {
  const std::vector<std::uint8_t> whole = WrittenHeader();
  for (std::size_t size = 0; size < whole.size(); ++size)
    EXPECT_EQ(treeview_test::ReadUntrustedHeader({whole.data(), size}), "") << size;
  EXPECT_EQ(treeview_test::ReadUntrustedHeader(whole), "");
}

TEST_F(HeaderStreamChecksTest, DamagedValuesAreRefusedBeforeAnythingChanges) {
  const std::vector<std::uint8_t> whole = WrittenHeader();
  const std::size_t positions = AfterColumns(whole);
  const std::size_t afterFont = whole.size() - 11 * 4;  // main column, sort column, direction, ...
  const struct {
    const char* name;
    std::size_t offset;
    std::int32_t value;
  } cases[] = {
      {"a column twice in the order", positions + 4, 2},
      {"a column beyond the columns in the order", positions + 8, 3},
      {"a sort direction beyond its members", afterFont + 8, 2},
      {"a minimum height above the maximum", afterFont + 20, 50},
      {"a negative minimum height", afterFont + 20, -1},
      {"a maximum width share below the minimum", afterFont + 40, 70},
  };
  TBaseLazyTree tree(nullptr);
  for (int i = 0; i < 3; ++i) tree.Header().Columns().Add();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = whole;
    Put(bytes, c.offset, c.value);
    EXPECT_EQ(treeview_test::ReadUntrustedHeader(bytes), "");
    // After the failure the header is as it was and takes further changes.
    toolkit::MemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    EXPECT_THROW(tree.Header().ReadHeaderStream(stream), ELazyTreeError);
    EXPECT_EQ(tree.Header().Columns().Count(), 3);
    EXPECT_EQ(tree.Header().MainColumn(), 0);
    tree.Header().SetMainColumn(1);
    EXPECT_EQ(tree.Header().MainColumn(), 1);
    tree.Header().SetMainColumn(0);
  }
}

// Bytes flipped at random: a stream reads into a sound header or fails
// leaving the header as it was.
TEST_F(HeaderStreamChecksTest, RandomlyDamagedStreamsFailCleanly) {
  const std::vector<std::uint8_t> whole = WrittenHeader();
  std::mt19937 random(66);
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::uint8_t> bytes = whole;
    const int flips = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
    const std::string problem = treeview_test::ReadUntrustedHeader(bytes);
    ASSERT_EQ(problem, "") << "round " << round;
  }
}

TEST_F(HeaderStreamChecksTest, ReplayedFuzzInputsReadOrFailCleanly) {
  const std::filesystem::path corpus = QEL_HEADER_STREAM_CORPUS;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(treeview_test::ReadUntrustedHeader(bytes), "");
    ++files;
  }
  EXPECT_GE(files, 5);
}

}  // namespace

}  // namespace header_stream_checks_test
